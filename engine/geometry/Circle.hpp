// Circle: a disc by its centre and radius, in double coordinates.
//
// Angles are radians measured clockwise from straight up, so the point at angle a is
// (x + r sin a, y - r cos a). The radius may be 0 or negative; each member says what it does then.
// A point lies in the circle when its distance from the centre is at most r, the rim included.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/Palette.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct Line;
	struct RectF;
	struct Ellipse;
	struct TexturedCircle;
	struct TextureRegion;
	class Texture;
	class Polygon;

	/// A circle given by its centre and radius.
	///
	/// Like every shape it draws itself (`draw`, `drawFrame`), tests the mouse (`mouseOver`,
	/// `leftClicked`) and other shapes (`intersects`, `contains`), and paints into an `Image`.
	///
	/// @code
	/// const Circle button{ 400, 300, 60 };
	///
	/// while (System::Update())
	/// {
	/// 	button.draw(button.mouseOver() ? Palette::Orange : Palette::Gray);
	/// 	button.drawFrame(4, Palette::White);
	///
	/// 	if (button.leftClicked())
	/// 	{
	/// 		Print << U"clicked";
	/// 	}
	///
	/// 	Circle{ Cursor::PosF(), 10 }.draw(Palette::Skyblue);
	/// }
	/// @endcode
	struct Circle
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

		double r; ///< Radius.

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised circle.
		Circle() = default;

		/// A circle of radius r centred on the origin.
		constexpr explicit Circle(double r_) noexcept
			: x{ 0.0 }, y{ 0.0 }, r{ r_ } {}

		/// A circle from its centre and radius.
		///@{
		constexpr Circle(double x_, double y_, double r_) noexcept
			: x{ x_ }, y{ y_ }, r{ r_ } {}

		constexpr Circle(Vec2 center_, double r_) noexcept
			: x{ center_.x }, y{ center_.y }, r{ r_ } {}
		///@}

		/// Two circles are equal when centre and radius are.
		[[nodiscard]] friend constexpr bool operator==(const Circle& a, const Circle& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.r == b.r);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Sets centre and radius; returns *this.
		///@{
		constexpr Circle& set(double x_, double y_, double r_) noexcept { x = x_; y = y_; r = r_; return *this; }

		constexpr Circle& set(Vec2 center_, double r_) noexcept { return set(center_.x, center_.y, r_); }

		constexpr Circle& set(const Circle& circle) noexcept { return set(circle.x, circle.y, circle.r); }
		///@}

		/// Moves the centre to the point, keeping the radius (setPos is the same); returns *this.
		///@{
		constexpr Circle& setCenter(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr Circle& setCenter(Vec2 center_) noexcept { return setCenter(center_.x, center_.y); }

		constexpr Circle& setPos(double x_, double y_) noexcept { return setCenter(x_, y_); }

		constexpr Circle& setPos(Vec2 center_) noexcept { return setCenter(center_); }
		///@}

		/// Sets the radius; returns *this.
		constexpr Circle& setR(double r_) noexcept { r = r_; return *this; }

		/// Moves the circle by (dx, dy) or by v; returns *this.
		///@{
		constexpr Circle& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr Circle& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr Circle movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), r }; }

		[[nodiscard]] constexpr Circle movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }
		///@}

		// ---- Geometry -----------------------------------------------------------------------------------

		/// A copy with the radius grown by d.
		[[nodiscard]] constexpr Circle stretched(double d) const noexcept { return{ x, y, (r + d) }; }

		/// A copy with the radius multiplied by s.
		[[nodiscard]] constexpr Circle scaled(double s) const noexcept { return{ x, y, (r * s) }; }

		/// The topmost point of the rim.
		[[nodiscard]] constexpr Vec2 top() const noexcept { return{ x, (y - r) }; }

		/// The rightmost point of the rim.
		[[nodiscard]] constexpr Vec2 right() const noexcept { return{ (x + r), y }; }

		/// The bottommost point of the rim.
		[[nodiscard]] constexpr Vec2 bottom() const noexcept { return{ x, (y + r) }; }

		/// The leftmost point of the rim.
		[[nodiscard]] constexpr Vec2 left() const noexcept { return{ (x - r), y }; }

		/// The diameter from the left to the right point.
		[[nodiscard]] Line horizontalDiameter() const noexcept;

		/// The diameter from the top to the bottom point.
		[[nodiscard]] Line verticalDiameter() const noexcept;

		/// pi r^2.
		[[nodiscard]] double area() const noexcept;

		/// 2 pi r.
		[[nodiscard]] double perimeter() const noexcept;

		/// The smallest axis-aligned rectangle holding the circle.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// The point on the rim at the angle (clockwise from straight up): (x + sin(a) r, y - cos(a) r).
		[[nodiscard]] Vec2 getPointByAngle(double angle) const noexcept;

		/// Centre and radius interpolated towards the other circle (t = 0 gives this one).
		[[nodiscard]] constexpr Circle lerp(const Circle& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (r + (other.r - r) * t) };
		}

		/// A hash of centre and radius.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether this circle intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the mouse cursor lies in the circle, the rim included.
		[[nodiscard]] bool mouseOver() const;

		/// Whether the left or right button was clicked, is held or was released this frame over the circle.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------
		// None of these checks its arguments: a negative radius or thickness goes to the renderer as
		// it is.

		/// Fills the circle with the colour.
		const Circle& draw(const ColorF& color = Palette::White) const;

		/// Fills the circle with a radial gradient: innerColor at the centre, outerColor at the rim.
		const Circle& draw(const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a ring `thickness` wide centred on the rim.
		const Circle& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a ring centred on the rim, shaded from the inner colour to the outer one.
		const Circle& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// Draws a ring reaching `innerThickness` inside and `outerThickness` outside the rim.
		const Circle& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		/// Draws a ring reaching `innerThickness` inside and `outerThickness` outside, shaded from inner to outer colour.
		const Circle& drawFrame(double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		/// Fills the pie slice from startAngle sweeping by angle (clockwise when positive), in one colour or shaded from centre to rim.
		///@{
		const Circle& drawPie(double startAngle, double angle, const ColorF& color = Palette::White) const;

		const Circle& drawPie(double startAngle, double angle, const ColorF& innerColor, const ColorF& outerColor) const;
		///@}

		/// Draws a band along the rim over the sweep, reaching `innerThickness` inside and `outerThickness`
		/// outside it.
		///@{
		const Circle& drawArc(double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0, const ColorF& color = Palette::White) const;

		const Circle& drawArc(double startAngle, double angle, double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;
		///@}

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		/// Paints the disc into the image, blending by the colour's alpha.
		const Circle& paint(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// Writes the disc into the image, replacing the pixels.
		const Circle& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// Paints a ring reaching `innerThickness` inside and `outerThickness` outside the rim, blending by alpha.
		const Circle& paintFrame(Image& image, double innerThickness, double outerThickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// Writes a ring reaching `innerThickness` inside and `outerThickness` outside the rim, replacing the pixels.
		const Circle& overwriteFrame(Image& image, double innerThickness, double outerThickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// Draws an arc band with a line style; round caps add a half-disc at each end of the band.
		///@{
		const Circle& drawArc(const LineStyle& style, double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0, const ColorF& color = Palette::White) const;

		const Circle& drawArc(const LineStyle& style, double startAngle, double angle, double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;
		///@}

		/// Draws a soft shadow moved by the offset, blurred by the radius and grown by spread.
		/// Nothing for a negative blur radius. A blur of at least the shadow's diameter is drawn as the
		/// box-shadow texture on a square, which looks the same and costs far fewer vertices.
		const Circle& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }) const;

		// ---- Textures -----------------------------------------------------------------------------------

		/// A textured circle that maps the texture, or the region of one, onto the circle.
		///@{
		[[nodiscard]] TexturedCircle operator()(const Texture& texture) const;

		[[nodiscard]] TexturedCircle operator()(const TextureRegion& textureRegion) const;
		///@}

		// ---- Completed with Ellipse and Polygon ---------------------------------------------------------
		// Declared here, defined with the types they return; the vertices come from
		// detail::TriangulateCircle, TriangulateCirclePie and TriangulateCircleArc.

		/// An ellipse with the radius grown by dx across and dy down.
		[[nodiscard]] Ellipse stretched(double dx, double dy) const noexcept;

		/// An ellipse with the radius scaled by sx across and sy down.
		[[nodiscard]] Ellipse scaled(double sx, double sy) const noexcept;

		/// The disc as a polygon; quality sets how many vertices approximate the rim.
		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		/// The pie slice from startAngle sweeping by angle as a polygon.
		[[nodiscard]] Polygon pieAsPolygon(double startAngle, double angle, uint32 quality = 24) const;

		/// The arc band from startAngle sweeping by angle as a polygon.
		[[nodiscard]] Polygon arcAsPolygon(double startAngle, double angle, double innerThickness, double outerThickness, uint32 quality = 24) const;
	};

	static_assert(sizeof(Circle) == 24);

	/// Writes "(x, y, r)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Circle& value);
}

/// \cond
template <>
struct std::hash<qrv::Circle>
{
	[[nodiscard]] size_t operator ()(const qrv::Circle& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond

#include "geometry/VectorShapeCross.hpp"
