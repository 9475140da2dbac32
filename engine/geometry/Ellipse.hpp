// Ellipse: an axis-aligned ellipse by its centre and its two radii, in double coordinates.
//
// a is the horizontal radius, b the vertical one; neither is required to be positive. A point lies
// in the ellipse when (px - x)^2 / a^2 + (py - y)^2 / b^2 <= 1, the rim included.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/Palette.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct Line;
	struct RectF;
	struct Circle;
	class Polygon;

	/// An axis-aligned ellipse given by its centre and its horizontal and vertical radii.
	struct Ellipse
	{
		/// The coordinate type.
		using value_type = double;

		union
		{
			struct
			{
				double x; ///< Centre x.
				double y; ///< Centre y.
			};

			Vec2 center; ///< The centre as a Vec2.
		};

		union
		{
			struct
			{
				double a; ///< Horizontal radius.
				double b; ///< Vertical radius.
			};

			Vec2 axes; ///< The radii as a Vec2 (a, b).
		};

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised ellipse.
		Ellipse() = default;

		/// An ellipse from its centre (the origin when left out) and radii (a single value gives a circle; a centre alone gives radii 0).
		///@{
		constexpr explicit Ellipse(double r) noexcept : x{ 0.0 }, y{ 0.0 }, a{ r }, b{ r } {}

		constexpr Ellipse(double a_, double b_) noexcept : x{ 0.0 }, y{ 0.0 }, a{ a_ }, b{ b_ } {}

		constexpr Ellipse(double x_, double y_, double r) noexcept : x{ x_ }, y{ y_ }, a{ r }, b{ r } {}

		constexpr Ellipse(double x_, double y_, double a_, double b_) noexcept : x{ x_ }, y{ y_ }, a{ a_ }, b{ b_ } {}

		// Both radii 0.
		constexpr explicit Ellipse(Vec2 center_) noexcept : x{ center_.x }, y{ center_.y }, a{ 0.0 }, b{ 0.0 } {}

		constexpr Ellipse(Vec2 center_, double r) noexcept : x{ center_.x }, y{ center_.y }, a{ r }, b{ r } {}

		constexpr Ellipse(Vec2 center_, double a_, double b_) noexcept : x{ center_.x }, y{ center_.y }, a{ a_ }, b{ b_ } {}

		constexpr Ellipse(double x_, double y_, Vec2 axes_) noexcept : x{ x_ }, y{ y_ }, a{ axes_.x }, b{ axes_.y } {}

		constexpr Ellipse(Vec2 center_, Vec2 axes_) noexcept : x{ center_.x }, y{ center_.y }, a{ axes_.x }, b{ axes_.y } {}
		///@}

		/// The ellipse of the circle.
		Ellipse(const Circle& circle) noexcept;

		/// The ellipse inscribed in the rectangle.
		explicit Ellipse(const RectF& rect) noexcept;

		/// Copies the ellipse.
		///@{
		constexpr Ellipse(const Ellipse&) noexcept = default;

		constexpr Ellipse& operator=(const Ellipse&) noexcept = default;
		///@}

		/// Two ellipses are equal when centre and radii are.
		[[nodiscard]] friend constexpr bool operator==(const Ellipse& e1, const Ellipse& e2) noexcept
		{
			return (e1.x == e2.x) && (e1.y == e2.y) && (e1.a == e2.a) && (e1.b == e2.b);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Sets centre and radii, as the constructors take them; returns *this.
		///@{
		constexpr Ellipse& set(double r) noexcept { return set(0.0, 0.0, r, r); }

		constexpr Ellipse& set(double a_, double b_) noexcept { return set(0.0, 0.0, a_, b_); }

		constexpr Ellipse& set(double x_, double y_, double r) noexcept { return set(x_, y_, r, r); }

		constexpr Ellipse& set(double x_, double y_, double a_, double b_) noexcept { x = x_; y = y_; a = a_; b = b_; return *this; }

		constexpr Ellipse& set(Vec2 center_) noexcept { return set(center_.x, center_.y, 0.0, 0.0); }

		constexpr Ellipse& set(Vec2 center_, double r) noexcept { return set(center_.x, center_.y, r, r); }

		constexpr Ellipse& set(Vec2 center_, double a_, double b_) noexcept { return set(center_.x, center_.y, a_, b_); }

		constexpr Ellipse& set(double x_, double y_, Vec2 axes_) noexcept { return set(x_, y_, axes_.x, axes_.y); }

		constexpr Ellipse& set(Vec2 center_, Vec2 axes_) noexcept { return set(center_.x, center_.y, axes_.x, axes_.y); }

		Ellipse& set(const Circle& circle) noexcept;

		Ellipse& set(const RectF& rect) noexcept;

		constexpr Ellipse& set(const Ellipse& other) noexcept { return set(other.x, other.y, other.a, other.b); }
		///@}

		/// Moves the centre to the point, keeping the radii (setPos is the same); returns *this.
		///@{
		constexpr Ellipse& setCenter(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr Ellipse& setCenter(Vec2 center_) noexcept { return setCenter(center_.x, center_.y); }

		constexpr Ellipse& setPos(double x_, double y_) noexcept { return setCenter(x_, y_); }

		constexpr Ellipse& setPos(Vec2 center_) noexcept { return setCenter(center_); }
		///@}

		/// Sets the radii (a single value for both); returns *this.
		///@{
		constexpr Ellipse& setAxes(double r) noexcept { a = r; b = r; return *this; }

		constexpr Ellipse& setAxes(double a_, double b_) noexcept { a = a_; b = b_; return *this; }

		constexpr Ellipse& setAxes(Vec2 axes_) noexcept { return setAxes(axes_.x, axes_.y); }
		///@}

		/// Moves the ellipse by (dx, dy) or by v; returns *this.
		///@{
		constexpr Ellipse& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr Ellipse& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr Ellipse movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), a, b }; }

		[[nodiscard]] constexpr Ellipse movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }
		///@}

		// ---- Geometry -----------------------------------------------------------------------------------

		/// A copy with the radii grown by the amount (or by da and db).
		///@{
		[[nodiscard]] constexpr Ellipse stretched(double d) const noexcept { return{ x, y, (a + d), (b + d) }; }

		[[nodiscard]] constexpr Ellipse stretched(double da, double db) const noexcept { return{ x, y, (a + da), (b + db) }; }
		///@}

		/// A copy with the radii multiplied by the factor (or by sa and sb).
		///@{
		[[nodiscard]] constexpr Ellipse scaled(double s) const noexcept { return{ x, y, (a * s), (b * s) }; }

		[[nodiscard]] constexpr Ellipse scaled(double sa, double sb) const noexcept { return{ x, y, (a * sa), (b * sb) }; }
		///@}

		/// The topmost point of the rim.
		[[nodiscard]] constexpr Vec2 top() const noexcept { return{ x, (y - b) }; }

		/// The rightmost point of the rim.
		[[nodiscard]] constexpr Vec2 right() const noexcept { return{ (x + a), y }; }

		/// The bottommost point of the rim.
		[[nodiscard]] constexpr Vec2 bottom() const noexcept { return{ x, (y + b) }; }

		/// The leftmost point of the rim.
		[[nodiscard]] constexpr Vec2 left() const noexcept { return{ (x - a), y }; }

		/// The horizontal diameter, from the left to the right point.
		[[nodiscard]] Line horizontalDiameter() const noexcept;

		/// The vertical diameter, from the top to the bottom point.
		[[nodiscard]] Line verticalDiameter() const noexcept;

		/// pi a b.
		[[nodiscard]] double area() const noexcept;

		/// The circle of the larger radius about the centre.
		[[nodiscard]] Circle boundingCircle() const noexcept;

		/// The smallest axis-aligned rectangle holding the ellipse.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// Centre and radii interpolated towards the other ellipse (t = 0 gives this one).
		[[nodiscard]] constexpr Ellipse lerp(const Ellipse& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (a + (other.a - a) * t), (b + (other.b - b) * t) };
		}

		/// A hash of centre and radii.
		[[nodiscard]] uint64 hash() const noexcept;

		/// The ellipse as a polygon: max(quality, 3) points from the rightmost one, clockwise on the
		/// screen, and a fan from point 0; the empty polygon when a or b is 0.
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether this ellipse intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the mouse cursor lies in the ellipse, the rim included; never for a radius of exactly 0.
		[[nodiscard]] bool mouseOver() const;

		/// Whether the left or right button was clicked, is held or was released this frame over the ellipse.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------

		/// Fills the ellipse with the colour.
		const Ellipse& draw(const ColorF& color = Palette::White) const;

		/// Fills the ellipse with a radial gradient: innerColor at the centre, outerColor at the rim.
		const Ellipse& draw(const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a ring `thickness` wide centred on the rim.
		const Ellipse& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a ring reaching `innerThickness` inside and `outerThickness` outside the rim.
		const Ellipse& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter; never anti-aliased) -------------

		/// Paints the ellipse into the image, blending by the colour's alpha (not anti-aliased).
		const Ellipse& paint(Image& image, const Color& color) const;

		/// Writes the ellipse into the image, replacing the pixels (not anti-aliased).
		const Ellipse& overwrite(Image& image, const Color& color) const;
	};

	static_assert(sizeof(Ellipse) == 32);

	/// Writes "(x, y, a, b)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Ellipse& value);
}

/// \cond
template <>
struct std::hash<qrv::Ellipse>
{
	[[nodiscard]] size_t operator ()(const qrv::Ellipse& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
