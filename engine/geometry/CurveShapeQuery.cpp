/*
 * Decides whether an ellipse or a line string meets another shape, by reducing each pair to a
 * handful of primitives in detail. Ellipse pairs turn the ellipse into a centre and two radii, or
 * scale the plane until it becomes a circle and test triangles. Line string pairs run one test per
 * segment through AnySegment and stop at the first hit. Overloads that take the ellipse or line
 * string second swap their arguments and forward, so the logic for a pair stands in one place.
 * Nothing is kept between calls.
 */
#include "geometry/CurveShapeQuery.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/EllipseQuery.hpp"
#include "geometry/detail/ShapeQueryPrimitives.hpp"

namespace qrv::ShapeQuery
{
	namespace
	{
		[[nodiscard]] detail::EllipseShape ToShape(const Ellipse& e) noexcept
		{
			return{ e.x, e.y, e.a, e.b };
		}

		[[nodiscard]] Vec2 ToVec2(const Point& p) noexcept
		{
			return{ static_cast<double>(p.x), static_cast<double>(p.y) };
		}

		// True at the first segment i -> i + 1, in order, for which the test holds.
		template <class Test>
		[[nodiscard]] bool AnySegment(const LineString& lineString, Test test)
		{
			// Starting at 1 and looking back keeps size() - 1 out of the code; on an empty line
			// string that unsigned subtraction would wrap to a huge count.
			for (size_t i = 1; i < lineString.size(); ++i)
			{
				if (test(lineString[i - 1], lineString[i]))
				{
					return true;
				}
			}

			return false;
		}

		// The triangle in the space where the ellipse is a circle of radius a at the origin.
		[[nodiscard]] bool EllipseIntersectsTriangle(const Ellipse& e, const Vec2& p0, const Vec2& p1, const Vec2& p2) noexcept
		{
			// Stretching y by a / b turns the ellipse into a circle while straight edges stay
			// straight, so the answer is unchanged. With a = 4 and b = 2, k is 2: the top of the
			// ellipse, 2 away from the centre, lands 4 away, on the circle of radius 4.
			const double k = (e.a / e.b);
			const auto toCircleSpace = [&](const Vec2& p) { return Vec2{ (p.x - e.x), ((p.y - e.y) * k) }; };
			return detail::CircleIntersectsTriangle(Vec2{ 0, 0 }, e.a, toCircleSpace(p0), toCircleSpace(p1), toCircleSpace(p2));
		}

		// The segment enters the polygon: an end point inside it, or a crossing with one of its edges.
		template <size_t N>
		[[nodiscard]] bool SegmentMeetsCorners(const Vec2& b, const Vec2& e, const Vec2 (&corners)[N], const bool inside)
		{
			// A segment wholly within the shape crosses no edge, so the loop below would miss it.
			// The caller works this flag out because the point test differs between a triangle and
			// a quad.
			if (inside)
			{
				return true;
			}

			for (size_t i = 0; i < N; ++i)
			{
				// The modulo closes the outline: with N = 4, i = 3 pairs corner 3 with corner 0.
				// Corners must therefore be listed in order around the shape.
				if (detail::SegmentsIntersect(b, e, corners[i], corners[(i + 1) % N]))
				{
					return true;
				}
			}

			return false;
		}
	}

	// ---- Ellipse with shape -----------------------------------------------------------------------------

	bool Intersects(const Ellipse& a, const Point& b) noexcept { return detail::PointInEllipse(ToVec2(b), ToShape(a)); }

	bool Intersects(const Ellipse& a, const Vec2& b) noexcept { return detail::PointInEllipse(b, ToShape(a)); }

	bool Intersects(const Ellipse& a, const Line& b) noexcept { return detail::SegmentIntersectsEllipse(b.begin, b.end, ToShape(a)); }

	bool Intersects(const Ellipse& a, const Rect& b) noexcept { return detail::RectIntersectsEllipse(detail::ToRectF(b), ToShape(a)); }

	bool Intersects(const Ellipse& a, const RectF& b) noexcept { return detail::RectIntersectsEllipse(b, ToShape(a)); }

	bool Intersects(const Ellipse& a, const Circle& b)
	{
		// The circle goes in as an ellipse whose two radii are both b.r.
		return detail::EllipseEllipseIntersection({ b.x, b.y, b.r, b.r }, ToShape(a)).has_value();
	}

	bool Intersects(const Ellipse& a, const Ellipse& b)
	{
		const detail::EllipseShape first = ToShape(a);
		const detail::EllipseShape second = ToShape(b);

		// Quick rejection: an ellipse that misses the other's bounding box cannot meet the ellipse
		// within it.
		if ((not detail::RectIntersectsEllipse(b.boundingRect(), first)) || (not detail::RectIntersectsEllipse(a.boundingRect(), second)))
		{
			return false;
		}

		// Scaled by the radii, these give the four ends of an ellipse's axes. For a centre of (10,
		// 0) with radii 3 and 2 they are (10, 2), (13, 0), (10, -2) and (7, 0).
		const Vec2 offsets[4] = { { 0, 1 }, { 1, 0 }, { 0, -1 }, { -1, 0 } };
		// An ellipse with a zero radius holds no point, so the point tests against it are skipped;
		// its own axis ends may still be found inside the other one.
		const bool firstHasArea = ((a.a != 0.0) && (a.b != 0.0));
		const bool secondHasArea = ((b.a != 0.0) && (b.b != 0.0));

		for (const Vec2& o : offsets)
		{
			// An axis end of one inside the other settles the matter early. This also covers an
			// ellipse nested in the other, whose outlines need not cross.
			if (firstHasArea && detail::PointInEllipse(Vec2{ (b.x + b.a * o.x), (b.y + b.b * o.y) }, first))
			{
				return true;
			}

			if (secondHasArea && detail::PointInEllipse(Vec2{ (a.x + a.a * o.x), (a.y + a.b * o.y) }, second))
			{
				return true;
			}
		}

		// Still needed for overlaps that leave the axis ends outside. Unit circles centred at (0,
		// 0) and (1.2, 1.2) are about 1.70 apart and overlap, yet the end (0.2, 1.2) of the second
		// lies outside the first, as do its other three.
		return detail::EllipseEllipseIntersection(first, second).has_value();
	}

	bool Intersects(const Ellipse& a, const Triangle& b) noexcept { return EllipseIntersectsTriangle(a, b.p0, b.p1, b.p2); }

	bool Intersects(const Ellipse& a, const Quad& b) noexcept
	{
		// The quad is cut along the diagonal p1 to p3. The two triangles cover exactly the quad as
		// long as that diagonal runs inside it, as it does in a convex one.
		return (EllipseIntersectsTriangle(a, b.p0, b.p1, b.p3) || EllipseIntersectsTriangle(a, b.p1, b.p2, b.p3));
	}

	bool Intersects(const Ellipse& a, const Polygon& b) noexcept
	{
		// The empty check comes first so that boundingRect() is not asked of a polygon without
		// vertices; the box test then spares distant polygons the walk over their triangles.
		if (b.isEmpty() || (not detail::RectIntersectsEllipse(b.boundingRect(), ToShape(a))))
		{
			return false;
		}

		const auto& vertices = b.vertices();
		const auto widen = [](const Float2& v) { return Vec2{ v.x, v.y }; };

		// The triangles stand for the filled area, so there is no separate test for an ellipse
		// lying inside the outline.
		for (const TriangleIndex& t : b.indices())
		{
			if (EllipseIntersectsTriangle(a, widen(vertices[t.i0]), widen(vertices[t.i1]), widen(vertices[t.i2])))
			{
				return true;
			}
		}

		return false;
	}

	bool Intersects(const Ellipse& a, const LineString& b) noexcept
	{
		const detail::EllipseShape e = ToShape(a);
		return AnySegment(b, [&](const Vec2& p, const Vec2& q) { return detail::SegmentIntersectsEllipse(p, q, e); });
	}

	// In these swapped forms the argument types select the overload with the ellipse first, so the
	// call does not recurse into itself.
	bool Intersects(const Point& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Vec2& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Line& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Rect& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const RectF& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Circle& a, const Ellipse& b) { return Intersects(b, a); }

	bool Intersects(const Triangle& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Quad& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Polygon& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	bool Intersects(const LineString& a, const Ellipse& b) noexcept { return Intersects(b, a); }

	// ---- LineString with shape --------------------------------------------------------------------------

	bool Intersects(const LineString& a, const Point& b) noexcept { return Intersects(a, ToVec2(b)); }

	bool Intersects(const LineString& a, const Vec2& b) noexcept
	{
		// A line has no area, so a point counts as a hit when it is less than 1 away. For a
		// segment from (0, 0) to (10, 0), the point (5, 0.9) gives 0.81 and hits, while (5, 1)
		// gives exactly 1.0 and does not.
		return AnySegment(a, [&](const Vec2& p, const Vec2& q) { return (DistanceSq(p, q, b) < 1.0); });
	}

	bool Intersects(const LineString& a, const Line& b) noexcept
	{
		return AnySegment(a, [&](const Vec2& p, const Vec2& q) { return detail::SegmentsIntersect(p, q, b.begin, b.end); });
	}

	bool Intersects(const LineString& a, const Rect& b) noexcept { return Intersects(a, detail::ToRectF(b)); }

	bool Intersects(const LineString& a, const RectF& b) noexcept
	{
		return AnySegment(a, [&](const Vec2& p, const Vec2& q) { return detail::SegmentIntersectsRect(p, q, b); });
	}

	bool Intersects(const LineString& a, const Circle& b) noexcept
	{
		return AnySegment(a, [&](const Vec2& p, const Vec2& q) { return detail::SegmentIntersectsCircle(p, q, b.center, b.r); });
	}

	bool Intersects(const LineString& a, const Triangle& b) noexcept
	{
		const Vec2 corners[3] = { b.p0, b.p1, b.p2 };
		return AnySegment(a, [&](const Vec2& p, const Vec2& q)
		{
			return SegmentMeetsCorners(p, q, corners, (b.intersects(p) || b.intersects(q)));
		});
	}

	bool Intersects(const LineString& a, const Quad& b) noexcept
	{
		// Listed around the outline, since SegmentMeetsCorners joins neighbouring entries; another
		// order would test diagonals in place of sides.
		const Vec2 corners[4] = { b.p0, b.p1, b.p2, b.p3 };
		return AnySegment(a, [&](const Vec2& p, const Vec2& q)
		{
			return SegmentMeetsCorners(p, q, corners, (detail::PointInQuad(p, b) || detail::PointInQuad(q, b)));
		});
	}

	bool Intersects(const LineString& a, const RoundRect& b) noexcept
	{
		// Built once before the walk and shared by the segment tests, as it depends only on the
		// rounded rectangle.
		const detail::RoundRectParts parts{ b };
		return AnySegment(a, [&](const Vec2& p, const Vec2& q) { return parts.intersects(Line{ p, q }); });
	}

	bool Intersects(const LineString& a, const Polygon& b) noexcept
	{
		return AnySegment(a, [&](const Vec2& p, const Vec2& q) { return Intersects(b, Line{ p, q }); });
	}

	bool Intersects(const LineString& a, const LineString& b) noexcept
	{
		// Walks b outside and, through the overload for a Line, a inside. Without a hit, 5 points
		// against 4 cost 4 * 3 = 12 segment tests, so the work grows with the product of the
		// lengths.
		return AnySegment(b, [&](const Vec2& p, const Vec2& q) { return Intersects(a, Line{ p, q }); });
	}

	bool Intersects(const Point& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Vec2& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Line& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Rect& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const RectF& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Circle& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Triangle& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Quad& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const RoundRect& a, const LineString& b) noexcept { return Intersects(b, a); }

	bool Intersects(const Polygon& a, const LineString& b) noexcept { return Intersects(b, a); }
}
