// Triangle: three points p0, p1, p2 in double coordinates, in either winding.
//
// A drawable shape, a hit area, the unit into which polygons are triangulated and the building
// block of the quad's point test. The points may be collinear or equal; degenerate triangles give
// what the formulas give.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Point.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct Line;
	struct RectF;
	struct Circle;
	class Polygon;
	class LineString;

	namespace detail
	{
		// Whether p lies in the triangle (a, b, c). For a triangle wound clockwise on screen the edges
		// and corners count as inside; wound the other way, they count as outside. A triangle whose
		// three points coincide contains every point.
		[[nodiscard]] bool IsPointInTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) noexcept;
	}

	struct Triangle
	{
		using value_type = double;

		Vec2 p0;

		Vec2 p1;

		Vec2 p2;

		// ---- Construction -------------------------------------------------------------------------------

		Triangle() = default;

		// Equilateral with side length `sides`, centred on the origin and pointing up.
		explicit Triangle(double sides) noexcept;

		Triangle(double x, double y, double sides) noexcept;

		Triangle(Vec2 pos, double sides) noexcept;

		// Equilateral, its first point at `angle` (radians, clockwise from straight up) on the
		// circumcircle.
		Triangle(double sides, double angle) noexcept;

		Triangle(double x, double y, double sides, double angle) noexcept;

		Triangle(Vec2 pos, double sides, double angle) noexcept;

		constexpr Triangle(double x0, double y0, double x1, double y1, double x2, double y2) noexcept
			: p0{ x0, y0 }, p1{ x1, y1 }, p2{ x2, y2 } {}

		constexpr Triangle(Vec2 p0_, Vec2 p1_, Vec2 p2_) noexcept
			: p0{ p0_ }, p1{ p1_ }, p2{ p2_ } {}

		[[nodiscard]] friend constexpr bool operator==(const Triangle& a, const Triangle& b) noexcept
		{
			return (a.p0.x == b.p0.x) && (a.p0.y == b.p0.y) && (a.p1.x == b.p1.x) && (a.p1.y == b.p1.y)
				&& (a.p2.x == b.p2.x) && (a.p2.y == b.p2.y);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		constexpr Triangle& set(double x0, double y0, double x1, double y1, double x2, double y2) noexcept
		{
			p0 = Vec2{ x0, y0 };
			p1 = Vec2{ x1, y1 };
			p2 = Vec2{ x2, y2 };
			return *this;
		}

		constexpr Triangle& set(Vec2 p0_, Vec2 p1_, Vec2 p2_) noexcept { return set(p0_.x, p0_.y, p1_.x, p1_.y, p2_.x, p2_.y); }

		constexpr Triangle& set(const Triangle& t) noexcept { return set(t.p0, t.p1, t.p2); }

		constexpr Triangle& moveBy(double dx, double dy) noexcept
		{
			return set((p0.x + dx), (p0.y + dy), (p1.x + dx), (p1.y + dy), (p2.x + dx), (p2.y + dy));
		}

		constexpr Triangle& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }

		[[nodiscard]] constexpr Triangle movedBy(double dx, double dy) const noexcept { return Triangle{ *this }.moveBy(dx, dy); }

		[[nodiscard]] constexpr Triangle movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }

		// Moves the triangle so that its centroid lands on the point.
		Triangle& setCentroid(double x, double y) noexcept;

		Triangle& setCentroid(Vec2 pos) noexcept;

		// ---- Points -------------------------------------------------------------------------------------

		// Point 0..2 without a range check: the caller keeps to 0..2.
		[[nodiscard]] constexpr Vec2& p(size_t index) noexcept { return ((index == 0) ? p0 : ((index == 1) ? p1 : p2)); }

		[[nodiscard]] constexpr const Vec2& p(size_t index) const noexcept { return ((index == 0) ? p0 : ((index == 1) ? p1 : p2)); }

		// Point 0..2; throws std::out_of_range for any other index.
		[[nodiscard]] Vec2 point(size_t index) const;

		// (p0, p1), (p1, p2), (p2, p0); throws std::out_of_range for any other index.
		[[nodiscard]] Line side(size_t index) const;

		// ---- Geometry -----------------------------------------------------------------------------------

		[[nodiscard]] Vec2 centroid() const noexcept;

		[[nodiscard]] double area() const noexcept;

		[[nodiscard]] double perimeter() const noexcept;

		[[nodiscard]] RectF boundingRect() const noexcept;

		// Rotated about the centroid; positive angles turn clockwise on screen.
		[[nodiscard]] Triangle rotated(double angle) const noexcept;

		[[nodiscard]] Triangle rotatedAt(double x, double y, double angle) const noexcept;

		[[nodiscard]] Triangle rotatedAt(Vec2 pos, double angle) const noexcept;

		// Every coordinate multiplied: scaled about the origin, not the centroid.
		[[nodiscard]] Triangle scaled(double s) const noexcept;

		[[nodiscard]] Triangle scaled(double sx, double sy) const noexcept;

		[[nodiscard]] Triangle scaled(Vec2 s) const noexcept;

		Triangle& scale(double s) noexcept;

		Triangle& scale(double sx, double sy) noexcept;

		Triangle& scale(Vec2 s) noexcept;

		// Scaled about `pos`.
		[[nodiscard]] Triangle scaledAt(Vec2 pos, double s) const noexcept;

		[[nodiscard]] Triangle scaledAt(Vec2 pos, double sx, double sy) const noexcept;

		[[nodiscard]] Triangle scaledAt(Vec2 pos, Vec2 s) const noexcept;

		Triangle& scaleAt(Vec2 pos, double s) noexcept;

		Triangle& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		Triangle& scaleAt(Vec2 pos, Vec2 s) noexcept;

		// The three sides pushed outwards by `d` (for a triangle wound clockwise on screen). Parallel
		// sides are not guarded against: a degenerate triangle gives non-finite coordinates.
		[[nodiscard]] Triangle stretched(double d) const noexcept;

		// The incircle: centre weighted by the opposite side lengths, radius twice the area over the
		// perimeter. A triangle whose points coincide gives non-finite values.
		[[nodiscard]] Circle getInscribedCircle() const noexcept;

		[[nodiscard]] constexpr Triangle lerp(const Triangle& other, double t) const noexcept
		{
			return{ (p0.x + (other.p0.x - p0.x) * t), (p0.y + (other.p0.y - p0.y) * t),
				(p1.x + (other.p1.x - p1.x) * t), (p1.y + (other.p1.y - p1.y) * t),
				(p2.x + (other.p2.x - p2.x) * t), (p2.y + (other.p2.y - p2.y) * t) };
		}

		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		// The point-in-triangle test (see detail::IsPointInTriangle); `contains` is the same test.
		[[nodiscard]] bool intersects(const Vec2& p) const noexcept { return detail::IsPointInTriangle(p, p0, p1, p2); }

		[[nodiscard]] bool contains(const Vec2& p) const noexcept { return intersects(p); }

		// Every other shape: ShapeQuery::Intersects and ShapeQuery::Contains with this shape first.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }

		// ---- Mouse --------------------------------------------------------------------------------------

		[[nodiscard]] bool mouseOver() const;

		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;

		// ---- Drawing ------------------------------------------------------------------------------------

		const Triangle& draw(const ColorF& color = Palette::White) const;

		// One colour per point.
		const Triangle& draw(const ColorF& color0, const ColorF& color1, const ColorF& color2) const;

		// A band `thickness` wide centred on the sides.
		const Triangle& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		// A band reaching `innerThickness` inside and `outerThickness` outside the sides, for a
		// triangle wound clockwise on screen.
		const Triangle& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		const Triangle& paint(Image& image, const Color& color) const;

		const Triangle& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// The closed outline as a line string of that thickness.
		const Triangle& paintFrame(Image& image, int32 thickness, const Color& color) const;

		const Triangle& overwriteFrame(Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// ---- Completed with Polygon and LineString ------------------------------------------------------
		// Declared here, defined with the types they return.

		// Vertices p0, p1, p2 and the one triangle (0, 1, 2); no check of size or winding.
		[[nodiscard]] Polygon asPolygon() const;

		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		// The offset polygon: a positive distance grows the shape whichever way its corners turn; a
		// distance of exactly 0 gives asPolygon().
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;
	};

	static_assert(sizeof(Triangle) == 48);

	// "((x0, y0), (x1, y1), (x2, y2))", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Triangle& value);
}

template <>
struct std::hash<qrv::Triangle>
{
	[[nodiscard]] size_t operator ()(const qrv::Triangle& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
