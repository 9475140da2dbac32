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

	/// A triangle given by its three points.
	struct Triangle
	{
		/// The coordinate type.
		using value_type = double;

		Vec2 p0; ///< First point.

		Vec2 p1; ///< Second point.

		Vec2 p2; ///< Third point.

		// ---- Construction -------------------------------------------------------------------------------

		/// Makes an uninitialised triangle.
		Triangle() = default;

		/// An equilateral triangle with side length `sides`, centred on the origin (or on the position) and pointing up.
		///@{
		explicit Triangle(double sides) noexcept;

		Triangle(double x, double y, double sides) noexcept;

		Triangle(Vec2 pos, double sides) noexcept;
		///@}

		/// An equilateral triangle, its first point at `angle` (radians, clockwise from straight up) on the
		/// circumcircle.
		///@{
		Triangle(double sides, double angle) noexcept;

		Triangle(double x, double y, double sides, double angle) noexcept;

		Triangle(Vec2 pos, double sides, double angle) noexcept;
		///@}

		/// A triangle from its three points.
		///@{
		constexpr Triangle(double x0, double y0, double x1, double y1, double x2, double y2) noexcept
			: p0{ x0, y0 }, p1{ x1, y1 }, p2{ x2, y2 } {}

		constexpr Triangle(Vec2 p0_, Vec2 p1_, Vec2 p2_) noexcept
			: p0{ p0_ }, p1{ p1_ }, p2{ p2_ } {}
		///@}

		/// Two triangles are equal when their points are, in order.
		[[nodiscard]] friend constexpr bool operator==(const Triangle& a, const Triangle& b) noexcept
		{
			return (a.p0.x == b.p0.x) && (a.p0.y == b.p0.y) && (a.p1.x == b.p1.x) && (a.p1.y == b.p1.y)
				&& (a.p2.x == b.p2.x) && (a.p2.y == b.p2.y);
		}

		// ---- Setters ------------------------------------------------------------------------------------

		/// Sets the three points; returns *this.
		///@{
		constexpr Triangle& set(double x0, double y0, double x1, double y1, double x2, double y2) noexcept
		{
			p0 = Vec2{ x0, y0 };
			p1 = Vec2{ x1, y1 };
			p2 = Vec2{ x2, y2 };
			return *this;
		}

		constexpr Triangle& set(Vec2 p0_, Vec2 p1_, Vec2 p2_) noexcept { return set(p0_.x, p0_.y, p1_.x, p1_.y, p2_.x, p2_.y); }

		constexpr Triangle& set(const Triangle& t) noexcept { return set(t.p0, t.p1, t.p2); }
		///@}

		/// Moves the triangle by (dx, dy) or by v; returns *this.
		///@{
		constexpr Triangle& moveBy(double dx, double dy) noexcept
		{
			return set((p0.x + dx), (p0.y + dy), (p1.x + dx), (p1.y + dy), (p2.x + dx), (p2.y + dy));
		}

		constexpr Triangle& moveBy(Vec2 v) noexcept { return moveBy(v.x, v.y); }
		///@}

		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr Triangle movedBy(double dx, double dy) const noexcept { return Triangle{ *this }.moveBy(dx, dy); }

		[[nodiscard]] constexpr Triangle movedBy(Vec2 v) const noexcept { return movedBy(v.x, v.y); }
		///@}

		/// Moves the triangle so that its centroid lands on the point.
		///@{
		Triangle& setCentroid(double x, double y) noexcept;

		Triangle& setCentroid(Vec2 pos) noexcept;
		///@}

		// ---- Points -------------------------------------------------------------------------------------

		/// The point by index, without a range check: the caller keeps to 0..2.
		///@{
		[[nodiscard]] constexpr Vec2& p(size_t index) noexcept { return ((index == 0) ? p0 : ((index == 1) ? p1 : p2)); }

		[[nodiscard]] constexpr const Vec2& p(size_t index) const noexcept { return ((index == 0) ? p0 : ((index == 1) ? p1 : p2)); }
		///@}

		/// Point 0..2; throws std::out_of_range for any other index.
		[[nodiscard]] Vec2 point(size_t index) const;

		/// Side 0..2: (p0, p1), (p1, p2), (p2, p0); throws std::out_of_range for any other index.
		[[nodiscard]] Line side(size_t index) const;

		// ---- Geometry -----------------------------------------------------------------------------------

		/// The centroid, the mean of the three points.
		[[nodiscard]] Vec2 centroid() const noexcept;

		/// The area (never negative).
		[[nodiscard]] double area() const noexcept;

		/// The sum of the side lengths.
		[[nodiscard]] double perimeter() const noexcept;

		/// The smallest axis-aligned rectangle holding the triangle.
		[[nodiscard]] RectF boundingRect() const noexcept;

		/// A copy rotated by the angle about the centroid; positive angles turn clockwise on screen.
		[[nodiscard]] Triangle rotated(double angle) const noexcept;

		/// A copy rotated by the angle about the point; positive angles turn clockwise on screen.
		///@{
		[[nodiscard]] Triangle rotatedAt(double x, double y, double angle) const noexcept;

		[[nodiscard]] Triangle rotatedAt(Vec2 pos, double angle) const noexcept;
		///@}

		/// A copy with every coordinate multiplied: scaled about the origin, not the centroid.
		///@{
		[[nodiscard]] Triangle scaled(double s) const noexcept;

		[[nodiscard]] Triangle scaled(double sx, double sy) const noexcept;

		[[nodiscard]] Triangle scaled(Vec2 s) const noexcept;
		///@}

		/// Multiplies every coordinate, scaling about the origin; returns *this.
		///@{
		Triangle& scale(double s) noexcept;

		Triangle& scale(double sx, double sy) noexcept;

		Triangle& scale(Vec2 s) noexcept;
		///@}

		/// A copy scaled about `pos`.
		///@{
		[[nodiscard]] Triangle scaledAt(Vec2 pos, double s) const noexcept;

		[[nodiscard]] Triangle scaledAt(Vec2 pos, double sx, double sy) const noexcept;

		[[nodiscard]] Triangle scaledAt(Vec2 pos, Vec2 s) const noexcept;
		///@}

		/// Scales the triangle about `pos`; returns *this.
		///@{
		Triangle& scaleAt(Vec2 pos, double s) noexcept;

		Triangle& scaleAt(Vec2 pos, double sx, double sy) noexcept;

		Triangle& scaleAt(Vec2 pos, Vec2 s) noexcept;
		///@}

		/// A copy with the three sides pushed outwards by `d` (for a triangle wound clockwise on screen). Parallel
		/// sides are not guarded against: a degenerate triangle gives non-finite coordinates.
		[[nodiscard]] Triangle stretched(double d) const noexcept;

		/// The incircle: centre weighted by the opposite side lengths, radius twice the area over the
		/// perimeter. A triangle whose points coincide gives non-finite values.
		[[nodiscard]] Circle getInscribedCircle() const noexcept;

		/// The points interpolated towards the other triangle's (t = 0 gives this one).
		[[nodiscard]] constexpr Triangle lerp(const Triangle& other, double t) const noexcept
		{
			return{ (p0.x + (other.p0.x - p0.x) * t), (p0.y + (other.p0.y - p0.y) * t),
				(p1.x + (other.p1.x - p1.x) * t), (p1.y + (other.p1.y - p1.y) * t),
				(p2.x + (other.p2.x - p2.x) * t), (p2.y + (other.p2.y - p2.y) * t) };
		}

		/// A hash of the three points.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether the point lies in the triangle; `contains` is the same test. Wound clockwise on screen,
		/// the edges and corners count as inside; wound the other way, outside.
		///@{
		[[nodiscard]] bool intersects(const Vec2& p) const noexcept { return detail::IsPointInTriangle(p, p0, p1, p2); }

		[[nodiscard]] bool contains(const Vec2& p) const noexcept { return intersects(p); }
		///@}

		/// Whether this triangle intersects or contains the other shape.
		///@{
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		template <class Shape2DType>
		[[nodiscard]] bool contains(const Shape2DType& other) const { return ShapeQuery::Contains(*this, other); }
		///@}

		// ---- Mouse --------------------------------------------------------------------------------------

		/// Whether the mouse cursor lies in the triangle.
		[[nodiscard]] bool mouseOver() const;

		/// Whether the left or right button was clicked, is held or was released this frame over the triangle.
		///@{
		[[nodiscard]] bool leftClicked() const;

		[[nodiscard]] bool leftPressed() const;

		[[nodiscard]] bool leftReleased() const;

		[[nodiscard]] bool rightClicked() const;

		[[nodiscard]] bool rightPressed() const;

		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Drawing ------------------------------------------------------------------------------------

		/// Fills the triangle with the colour.
		const Triangle& draw(const ColorF& color = Palette::White) const;

		/// Fills the triangle with one colour per point, blended across it.
		const Triangle& draw(const ColorF& color0, const ColorF& color1, const ColorF& color2) const;

		/// Draws a frame: a band `thickness` wide centred on the sides.
		const Triangle& drawFrame(double thickness = 1.0, const ColorF& color = Palette::White) const;

		/// Draws a frame reaching `innerThickness` inside and `outerThickness` outside the sides, for a
		/// triangle wound clockwise on screen.
		const Triangle& drawFrame(double innerThickness, double outerThickness, const ColorF& color = Palette::White) const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		/// Paints the triangle into the image, blending by the colour's alpha.
		const Triangle& paint(Image& image, const Color& color) const;

		/// Writes the triangle into the image, replacing the pixels.
		const Triangle& overwrite(Image& image, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		/// Paints the closed outline into the image as a line string of that thickness.
		const Triangle& paintFrame(Image& image, int32 thickness, const Color& color) const;

		/// Writes the closed outline into the image as a line string of that thickness, replacing the pixels.
		const Triangle& overwriteFrame(Image& image, int32 thickness, const Color& color, Antialiased antialiased = Antialiased::Yes) const;

		// ---- Completed with Polygon and LineString ------------------------------------------------------
		// Declared here, defined with the types they return.

		/// The triangle as a polygon: vertices p0, p1, p2 and the one triangle (0, 1, 2); no check of size or winding.
		[[nodiscard]] Polygon asPolygon() const;

		/// The outline as a line string from p0; CloseRing::Yes repeats the first point.
		[[nodiscard]] LineString outline(CloseRing closeRing = CloseRing::No) const;

		/// The part of the outline `length` long that starts `distanceFromOrigin` along it from p0.
		[[nodiscard]] LineString outline(double distanceFromOrigin, double length) const;

		/// The offset polygon: a positive distance grows the shape whichever way its corners turn; a
		/// distance of exactly 0 gives asPolygon().
		[[nodiscard]] Polygon calculateBuffer(double distance) const;

		/// The offset polygon with rounded corners.
		[[nodiscard]] Polygon calculateRoundBuffer(double distance) const;
	};

	static_assert(sizeof(Triangle) == 48);

	/// Writes "((x0, y0), (x1, y1), (x2, y2))", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Triangle& value);
}

/// \cond
template <>
struct std::hash<qrv::Triangle>
{
	[[nodiscard]] size_t operator ()(const qrv::Triangle& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
