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

	struct Ellipse
	{
		using value_type = double;

		union
		{
			struct
			{
				double x;
				double y;
			};

			Vec2 center;
		};

		union
		{
			struct
			{
				double a;
				double b;
			};

			Vec2 axes;
		};

		// ---- Construction -------------------------------------------------------------------------------

		Ellipse() = default;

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

		Ellipse(const Circle& circle) noexcept;

		// The ellipse inscribed in the rectangle.
		explicit Ellipse(const RectF& rect) noexcept;

		constexpr Ellipse(const Ellipse&) noexcept = default;

		constexpr Ellipse& operator=(const Ellipse&) noexcept = default;

		[[nodiscard]] friend constexpr bool operator==(const Ellipse& e1, const Ellipse& e2) noexcept
		{
			return (e1.x == e2.x) && (e1.y == e2.y) && (e1.a == e2.a) && (e1.b == e2.b);
		}

		// ---- Setters ------------------------------------------------------------------------------------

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

		constexpr Ellipse& setCenter(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr Ellipse& setCenter(Vec2 center_) noexcept { return setCenter(center_.x, center_.y); }

		constexpr Ellipse& setPos(double x_, double y_) noexcept { return setCenter(x_, y_); }

		constexpr Ellipse& setPos(Vec2 center_) noexcept { return setCenter(center_); }

		constexpr Ellipse& setAxes(double r) noexcept { a = r; b = r; return *this; }

		constexpr Ellipse& setAxes(double a_, double b_) noexcept { a = a_; b = b_; return *this; }

		constexpr Ellipse& setAxes(Vec2 axes_) noexcept { return setAxes(axes_.x, axes_.y); }

		constexpr Ellipse& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr Ellipse& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }

		[[nodiscard]] constexpr Ellipse movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), a, b }; }

		[[nodiscard]] constexpr Ellipse movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		// ---- Geometry -----------------------------------------------------------------------------------

		[[nodiscard]] constexpr Ellipse stretched(double d) const noexcept { return{ x, y, (a + d), (b + d) }; }

		[[nodiscard]] constexpr Ellipse stretched(double da, double db) const noexcept { return{ x, y, (a + da), (b + db) }; }

		[[nodiscard]] constexpr Ellipse scaled(double s) const noexcept { return{ x, y, (a * s), (b * s) }; }

		[[nodiscard]] constexpr Ellipse scaled(double sa, double sb) const noexcept { return{ x, y, (a * sa), (b * sb) }; }

		[[nodiscard]] constexpr Vec2 top() const noexcept { return{ x, (y - b) }; }

		[[nodiscard]] constexpr Vec2 right() const noexcept { return{ (x + a), y }; }

		[[nodiscard]] constexpr Vec2 bottom() const noexcept { return{ x, (y + b) }; }

		[[nodiscard]] constexpr Vec2 left() const noexcept { return{ (x - a), y }; }

		[[nodiscard]] Line horizontalDiameter() const noexcept;

		[[nodiscard]] Line verticalDiameter() const noexcept;

		[[nodiscard]] double area() const noexcept;

		[[nodiscard]] Circle boundingCircle() const noexcept;

		[[nodiscard]] RectF boundingRect() const noexcept;

		[[nodiscard]] constexpr Ellipse lerp(const Ellipse& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (a + (other.a - a) * t), (b + (other.b - b) * t) };
		}

		[[nodiscard]] uint64 hash() const noexcept;

		// max(quality, 3) points from the rightmost one, clockwise on the screen, and a fan from point
		// 0; the empty polygon when a or b is 0. Completed with Polygon.
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		// ---- Tests --------------------------------------------------------------------------------------

		// Every other shape: ShapeQuery::Intersects and ShapeQuery::Contains with this shape first.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }

		// ---- Mouse --------------------------------------------------------------------------------------

		// The cursor lies in the ellipse, the rim included; never for a radius of exactly 0.
		[[nodiscard]] bool mouseOver() const;

		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;

		// ---- Drawing ------------------------------------------------------------------------------------

		const Ellipse& draw(const ColorF& color = Palette::White) const;

		// innerColor at the centre, outerColor at the rim.
		const Ellipse& draw(const ColorF& innerColor, const ColorF& outerColor) const;

		// A ring `thickness` wide centred on the rim.
		const Ellipse& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		const Ellipse& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter; never anti-aliased) -------------

		const Ellipse& paint(Image& image, const Color& color) const;

		const Ellipse& overwrite(Image& image, const Color& color) const;
	};

	static_assert(sizeof(Ellipse) == 32);

	// "(x, y, a, b)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Ellipse& value);
}

template <>
struct std::hash<qrv::Ellipse>
{
	[[nodiscard]] size_t operator ()(const qrv::Ellipse& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
