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

	struct Circle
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

		double r;

		// ---- Construction -------------------------------------------------------------------------------

		Circle() = default;

		// Centred on the origin.
		constexpr explicit Circle(double r_) noexcept
			: x{ 0.0 }, y{ 0.0 }, r{ r_ } {}

		constexpr Circle(double x_, double y_, double r_) noexcept
			: x{ x_ }, y{ y_ }, r{ r_ } {}

		constexpr Circle(Vec2 center_, double r_) noexcept
			: x{ center_.x }, y{ center_.y }, r{ r_ } {}

		[[nodiscard]] friend constexpr bool operator==(const Circle& a, const Circle& b) noexcept
		{
			return (a.x == b.x) && (a.y == b.y) && (a.r == b.r);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		constexpr Circle& set(double x_, double y_, double r_) noexcept { x = x_; y = y_; r = r_; return *this; }

		constexpr Circle& set(Vec2 center_, double r_) noexcept { return set(center_.x, center_.y, r_); }

		constexpr Circle& set(const Circle& circle) noexcept { return set(circle.x, circle.y, circle.r); }

		constexpr Circle& setCenter(double x_, double y_) noexcept { x = x_; y = y_; return *this; }

		constexpr Circle& setCenter(Vec2 center_) noexcept { return setCenter(center_.x, center_.y); }

		constexpr Circle& setPos(double x_, double y_) noexcept { return setCenter(x_, y_); }

		constexpr Circle& setPos(Vec2 center_) noexcept { return setCenter(center_); }

		constexpr Circle& setR(double r_) noexcept { r = r_; return *this; }

		constexpr Circle& moveBy(double dx, double dy) noexcept { x += dx; y += dy; return *this; }

		constexpr Circle& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }

		[[nodiscard]] constexpr Circle movedBy(double dx, double dy) const noexcept { return{ (x + dx), (y + dy), r }; }

		[[nodiscard]] constexpr Circle movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		// ---- Geometry -----------------------------------------------------------------------------------

		[[nodiscard]] constexpr Circle stretched(double d) const noexcept { return{ x, y, (r + d) }; }

		[[nodiscard]] constexpr Circle scaled(double s) const noexcept { return{ x, y, (r * s) }; }

		[[nodiscard]] constexpr Vec2 top() const noexcept { return{ x, (y - r) }; }

		[[nodiscard]] constexpr Vec2 right() const noexcept { return{ (x + r), y }; }

		[[nodiscard]] constexpr Vec2 bottom() const noexcept { return{ x, (y + r) }; }

		[[nodiscard]] constexpr Vec2 left() const noexcept { return{ (x - r), y }; }

		[[nodiscard]] Line horizontalDiameter() const noexcept;

		[[nodiscard]] Line verticalDiameter() const noexcept;

		[[nodiscard]] double area() const noexcept;

		[[nodiscard]] double perimeter() const noexcept;

		[[nodiscard]] RectF boundingRect() const noexcept;

		// (x + sin(a) r, y - cos(a) r), with the library sine and cosine.
		[[nodiscard]] Vec2 getPointByAngle(double angle) const noexcept;

		[[nodiscard]] constexpr Circle lerp(const Circle& other, double t) const noexcept
		{
			return{ (x + (other.x - x) * t), (y + (other.y - y) * t), (r + (other.r - r) * t) };
		}

		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		// Every other shape: ShapeQuery::Intersects and ShapeQuery::Contains with this shape first.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }

		// ---- Mouse --------------------------------------------------------------------------------------

		// The cursor lies in the circle, the rim included.
		[[nodiscard]] bool mouseOver() const;

		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;

		// ---- Drawing ------------------------------------------------------------------------------------
		// None of these checks its arguments: a negative radius or thickness goes to the renderer as
		// it is.

		const Circle& draw(const ColorF& color = Palette::White) const;

		// innerColor at the centre, outerColor at the rim.
		const Circle& draw(const ColorF& innerColor, const ColorF& outerColor) const;

		// A ring `thickness` wide centred on the rim.
		const Circle& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		const Circle& drawFrame(double thickness, const ColorF& innerColor, const ColorF& outerColor) const;

		// A ring reaching `innerThickness` inside and `outerThickness` outside the rim.
		const Circle& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		const Circle& drawFrame(double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		const Circle& drawPie(double startAngle, double angle, const ColorF& color = Palette::White) const;

		const Circle& drawPie(double startAngle, double angle, const ColorF& innerColor, const ColorF& outerColor) const;

		// A band along the rim over the sweep, reaching `innerThickness` inside and `outerThickness`
		// outside it.
		const Circle& drawArc(double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0, const ColorF& color = Palette::White) const;

		const Circle& drawArc(double startAngle, double angle, double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		const Circle& paint(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Circle& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Circle& paintFrame(Image& image, double innerThickness, double outerThickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		const Circle& overwriteFrame(Image& image, double innerThickness, double outerThickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// As above; a style with round caps adds a half-disc at each end of the band.
		const Circle& drawArc(const LineStyle& style, double startAngle, double angle, double innerThickness = 1.0, double outerThickness = 0.0, const ColorF& color = Palette::White) const;

		const Circle& drawArc(const LineStyle& style, double startAngle, double angle, double innerThickness, double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const;

		// Nothing for a negative blur radius. A blur of at least the shadow's diameter is drawn as the
		// box-shadow texture on a square, which looks the same and costs far fewer vertices.
		const Circle& drawShadow(const Vec2& offset, double blurRadius, double spread = 0.0, const ColorF& color = ColorF{ 0.0, 0.5 }) const;

		// ---- Textures -----------------------------------------------------------------------------------

		[[nodiscard]] TexturedCircle operator()(const Texture& texture) const;

		[[nodiscard]] TexturedCircle operator()(const TextureRegion& textureRegion) const;

		// ---- Completed with Ellipse and Polygon ---------------------------------------------------------
		// Declared here, defined with the types they return; the vertices come from
		// detail::TriangulateCircle, TriangulateCirclePie and TriangulateCircleArc.

		[[nodiscard]] Ellipse stretched(double dx, double dy) const noexcept;

		[[nodiscard]] Ellipse scaled(double sx, double sy) const noexcept;

		[[nodiscard]] Polygon asPolygon(uint32 quality = 24) const;

		[[nodiscard]] Polygon pieAsPolygon(double startAngle, double angle, uint32 quality = 24) const;

		[[nodiscard]] Polygon arcAsPolygon(double startAngle, double angle, double innerThickness, double outerThickness, uint32 quality = 24) const;
	};

	static_assert(sizeof(Circle) == 24);

	// "(x, y, r)", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Circle& value);
}

template <>
struct std::hash<qrv::Circle>
{
	[[nodiscard]] size_t operator ()(const qrv::Circle& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

#include "geometry/VectorShapeCross.hpp"
