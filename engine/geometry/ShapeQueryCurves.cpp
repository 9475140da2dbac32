// The pairs with ellipses, curves and line strings.
#include <algorithm>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/detail/EllipseQuery.hpp"
#include "geometry/detail/ShapeQueryPrimitives.hpp"

namespace qrv
{
	namespace
	{
		// The detail routines take this plain value of centre and semi-axes, so a and b must be
		// half extents, not full widths.
		[[nodiscard]] detail::EllipseShape ShapeOf(const Ellipse& e) noexcept { return{ e.x, e.y, e.a, e.b }; }

		// A circle becomes an ellipse with r for both semi-axes, which lets circle pairs reuse the
		// ellipse routines instead of needing their own.
		[[nodiscard]] detail::EllipseShape ShapeOf(const Circle& c) noexcept { return{ c.x, c.y, c.r, c.r }; }

		// Exact bounds of an axis-aligned ellipse: one with x = 10 and a = 4 gives a left edge of
		// 6 and a width of 8.
		[[nodiscard]] RectF BoxOf(const Ellipse& e) noexcept { return{ (e.x - e.a), (e.y - e.b), (2 * e.a), (2 * e.b) }; }

		// The first segment, in order, for which the test holds.
		template <class Test>
		[[nodiscard]] bool AnySegment(const LineString& lineString, Test test)
		{
			const Array<Vec2>& points = lineString.asArray();

			// Starting at 1 pairs each point with the one before it and keeps an empty array or a
			// single point from yielding a segment, so both answer false. The last point is not
			// joined back to the first; the string is treated as open.
			for (size_t i = 1; i < points.size(); ++i)
			{
				if (test(Line{ points[i - 1], points[i] }))
				{
					return true;
				}
			}

			return false;
		}

		// The curve's end points in the shape, then the shape's edges against the curve.
		template <class Shape>
		[[nodiscard]] bool CurveMeetsEdges(const Bezier2& curve, const Shape& shape, std::initializer_list<Vec2> corners)
		{
			// A curve lying wholly inside the shape crosses no edge, so the end points must be
			// tested as well. The control point p1 is left out because it generally lies off the
			// curve.
			if (ShapeQuery::Intersects(curve.p0, shape) || ShapeQuery::Intersects(curve.p2, shape))
			{
				return true;
			}

			const Vec2* c = corners.begin();
			const size_t n = corners.size();

			for (size_t i = 0; i < n; ++i)
			{
				// The modulo closes the outline: with four corners, i = 3 gives the edge from
				// corner 3 to corner 0. Corners must therefore come in boundary order, or
				// diagonals would be tested in place of edges. An empty list skips the loop, so n
				// = 0 is never used as a divisor.
				if (ShapeQuery::IntersectsAt(Line{ c[i], c[(i + 1) % n] }, curve))
				{
					return true;
				}
			}

			return false;
		}

		// Runs the routine on each segment in turn and merges the points it finds, in the
		// direction of the line string rather than of the curve.
		template <class Curve, class SegmentRoutine>
		[[nodiscard]] Optional<Array<Vec2>> CurveWithLineString(const Curve& curve, const LineString& lineString, SegmentRoutine routine)
		{
			const Array<Vec2>& points = lineString.asArray();

			if (points.size() < 2)
			{
				return none;
			}

			Array<Vec2> collected;

			for (size_t i = 1; i < points.size(); ++i)
			{
				if (const auto found = routine(Line{ points[i - 1], points[i] }, curve))
				{
					collected.append(*found);
				}
			}

			// Turning an empty collection into none matters to the overloads of Intersects for
			// line strings and curves, which report a hit for any engaged optional, even one
			// holding an empty array.
			if (collected.empty())
			{
				return none;
			}

			// A curve that passes through an inner vertex can be reported by both segments that
			// share it, hence the removal of repeats.
			return ShapeQuery::RemoveRepeatedPoints(std::move(collected));
		}

		[[nodiscard]] bool InEllipse(const Ellipse& e, const Vec2& p) noexcept { return detail::PointInEllipse(p, ShapeOf(e)); }
	}

	namespace ShapeQuery
	{
		// ---- Intersection points ------------------------------------------------------------------------

		Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier2& b) { return detail::SegmentBezier2Intersection(a.begin, a.end, b.p0, b.p1, b.p2); }

		Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier3& b) { return detail::SegmentBezier3Intersection(a.begin, a.end, b.p0, b.p1, b.p2, b.p3); }

		Optional<Array<Vec2>> IntersectsAt(const Line& a, const Ellipse& b) { return detail::SegmentEllipseIntersection(a.begin, a.end, ShapeOf(b)); }

		Optional<Array<Vec2>> IntersectsAt(const Ellipse& a, const Ellipse& b) { return detail::EllipseEllipseIntersection(ShapeOf(a), ShapeOf(b)); }

		Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const Ellipse& b) { return detail::Bezier2EllipseIntersection(a.p0, a.p1, a.p2, ShapeOf(b)); }

		Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const Ellipse& b) { return detail::Bezier3EllipseIntersection(a.p0, a.p1, a.p2, a.p3, ShapeOf(b)); }

		Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const LineString& b)
		{
			// The lambda is needed because IntersectsAt is an overload set, which cannot be
			// deduced as a template argument; inside it, the parameter types choose the segment
			// and curve overload.
			return CurveWithLineString(a, b, [](const Line& line, const Bezier2& curve) { return IntersectsAt(line, curve); });
		}

		Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const LineString& b)
		{
			return CurveWithLineString(a, b, [](const Line& line, const Bezier3& curve) { return IntersectsAt(line, curve); });
		}

		Optional<Array<Vec2>> IntersectsAt(const Ellipse& a, const RoundRect& b) { return detail::EllipseRoundRectIntersection(ShapeOf(a), b); }

		double Distance(const Vec2& point, const Bezier2& curve) { return detail::DistanceToBezier2(point, curve.p0, curve.p1, curve.p2); }

		// ---- Points -------------------------------------------------------------------------------------

		bool Intersects(const Point& a, const Ellipse& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const LineString& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Bezier2& b) { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Vec2& a, const Ellipse& b) noexcept { return InEllipse(b, a); }

		bool Intersects(const Vec2& a, const LineString& b) noexcept
		{
			// The limit is one unit squared, so the point hits when it is strictly less than one
			// unit from a segment. For a segment from (0, 0) to (10, 0), the point (5, 0.5) gives
			// 0.25 and hits, while (5, 1) gives 1.0 and misses.
			return AnySegment(b, [&a](const Line& s) { return (DistanceSq(s.begin, s.end, a) < 1.0); });
		}

		// Same tolerance as for line strings, but on the plain distance. The two limits agree only
		// because 1 squared is 1; any other value would have to be squared there.
		bool Intersects(const Vec2& a, const Bezier2& b) { return (Distance(a, b) < 1.0); }

		// ---- Lines --------------------------------------------------------------------------------------

		bool Intersects(const Line& a, const Ellipse& b) noexcept { return detail::SegmentIntersectsEllipse(a.begin, a.end, ShapeOf(b)); }

		bool Intersects(const Line& a, const LineString& b) noexcept
		{
			return AnySegment(b, [&a](const Line& s) { return detail::SegmentsIntersect(s.begin, s.end, a.begin, a.end); });
		}

		bool Intersects(const Line& a, const Bezier2& b) { return IntersectsAt(a, b).has_value(); }
		bool Intersects(const Line& a, const Bezier3& b) { return IntersectsAt(a, b).has_value(); }

		// ---- Rectangles ---------------------------------------------------------------------------------

		bool Intersects(const Rect& a, const Ellipse& b) noexcept { return detail::RectIntersectsEllipse(detail::ToRectF(a), ShapeOf(b)); }
		bool Intersects(const Rect& a, const LineString& b) noexcept { return Intersects(detail::ToRectF(a), b); }
		bool Intersects(const Rect& a, const Bezier2& b) { return Intersects(detail::ToRectF(a), b); }
		bool Intersects(const RectF& a, const Ellipse& b) noexcept { return detail::RectIntersectsEllipse(a, ShapeOf(b)); }

		bool Intersects(const RectF& a, const LineString& b) noexcept
		{
			return AnySegment(b, [&a](const Line& s) { return detail::SegmentIntersectsRect(s.begin, s.end, a); });
		}

		bool Intersects(const RectF& a, const Bezier2& b)
		{
			// Corners run around the outline from the top left, as CurveMeetsEdges requires: a
			// rectangle at (0, 0) sized 10 by 5 gives (0, 0), (10, 0), (10, 5), (0, 5). Swapping
			// two neighbours would replace two sides with diagonals.
			return CurveMeetsEdges(b, a, { Vec2{ a.x, a.y }, Vec2{ (a.x + a.w), a.y }, Vec2{ (a.x + a.w), (a.y + a.h) }, Vec2{ a.x, (a.y + a.h) } });
		}

		// ---- Circles ------------------------------------------------------------------------------------

		bool Intersects(const Circle& a, const Ellipse& b) { return detail::EllipseEllipseIntersection(ShapeOf(a), ShapeOf(b)).has_value(); }

		bool Intersects(const Circle& a, const LineString& b) noexcept
		{
			return AnySegment(b, [&a](const Line& s) { return detail::SegmentIntersectsCircle(s.begin, s.end, a.center, a.r); });
		}

		bool Intersects(const Circle& a, const Bezier2& b) { return detail::Bezier2EllipseIntersection(b.p0, b.p1, b.p2, ShapeOf(a)).has_value(); }
		bool Intersects(const Circle& a, const Bezier3& b) { return detail::Bezier3EllipseIntersection(b.p0, b.p1, b.p2, b.p3, ShapeOf(a)).has_value(); }

		// ---- Triangles, quads, rounded rectangles, polygons ---------------------------------------------

		bool Intersects(const Triangle& a, const Ellipse& b) noexcept { return detail::EllipseIntersectsTriangle(ShapeOf(b), a.p0, a.p1, a.p2); }
		bool Intersects(const Triangle& a, const LineString& b) noexcept { return AnySegment(b, [&a](const Line& s) { return Intersects(s, a); }); }
		// Three corners are enough, as the wrap-around in CurveMeetsEdges supplies the side from
		// p2 back to p0.
		bool Intersects(const Triangle& a, const Bezier2& b) { return CurveMeetsEdges(b, a, { a.p0, a.p1, a.p2 }); }

		bool Intersects(const Quad& a, const Ellipse& b) noexcept
		{
			const detail::EllipseShape e = ShapeOf(b);
			// The quad is cut along the diagonal from p1 to p3 into two triangles that together
			// cover a convex quad. The second is tested only if the first misses.
			return detail::EllipseIntersectsTriangle(e, a.p0, a.p1, a.p3) || detail::EllipseIntersectsTriangle(e, a.p1, a.p2, a.p3);
		}

		bool Intersects(const Quad& a, const LineString& b) noexcept { return AnySegment(b, [&a](const Line& s) { return Intersects(s, a); }); }
		bool Intersects(const Quad& a, const Bezier2& b) { return CurveMeetsEdges(b, a, { a.p0, a.p1, a.p2, a.p3 }); }
		bool Intersects(const RoundRect& a, const Ellipse& b) { return detail::EllipseIntersectsRoundRect(ShapeOf(b), a); }
		bool Intersects(const RoundRect& a, const LineString& b) noexcept { return AnySegment(b, [&a](const Line& s) { return Intersects(s, a); }); }

		bool Intersects(const Polygon& a, const Ellipse& b) noexcept
		{
			// Emptiness is checked first, so the bounding rectangle is read only for a polygon
			// that has content. The rectangle test then rejects distant ellipses before the walk
			// over the triangles.
			if (a.isEmpty() || (not detail::RectIntersectsEllipse(a.boundingRect(), ShapeOf(b))))
			{
				return false;
			}

			const detail::EllipseShape e = ShapeOf(b);
			const auto& v = a.vertices();

			for (const auto& t : a.indices())
			{
				if (detail::EllipseIntersectsTriangle(e, Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] }))
				{
					return true;
				}
			}

			return false;
		}

		bool Intersects(const Polygon& a, const LineString& b) noexcept { return AnySegment(b, [&a](const Line& s) { return Intersects(s, a); }); }

		// ---- Ellipse first ------------------------------------------------------------------------------

		bool Intersects(const Ellipse& a, const Point& b) noexcept { return Intersects(b, a); }
		// Swapped-order overloads forward to the version with the other argument first. Only one
		// of each such pair may do the forwarding: if both did, the calls would recurse without
		// end.
		bool Intersects(const Ellipse& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const RectF& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const Circle& b) { return Intersects(b, a); }
		// Ellipse pairs use a test of their own, while a circle with an ellipse goes through
		// EllipseEllipseIntersection. A change to one path does not reach the other.
		bool Intersects(const Ellipse& a, const Ellipse& b) { return detail::EllipsesIntersect(ShapeOf(a), ShapeOf(b)); }
		bool Intersects(const Ellipse& a, const Triangle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const Quad& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const RoundRect& b) { return Intersects(b, a); }
		bool Intersects(const Ellipse& a, const Polygon& b) noexcept { return Intersects(b, a); }

		bool Intersects(const Ellipse& a, const LineString& b) noexcept
		{
			const detail::EllipseShape e = ShapeOf(a);
			// This overload does the work for the pair, and the LineString-first one forwards
			// here. The ellipse is converted once, outside the loop over the segments.
			return AnySegment(b, [&e](const Line& s) { return detail::SegmentIntersectsEllipse(s.begin, s.end, e); });
		}

		bool Intersects(const Ellipse& a, const Bezier2& b) { return IntersectsAt(b, a).has_value(); }
		bool Intersects(const Ellipse& a, const Bezier3& b) { return IntersectsAt(b, a).has_value(); }

		// ---- LineString first ---------------------------------------------------------------------------

		bool Intersects(const LineString& a, const Point& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const RectF& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Circle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Ellipse& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Triangle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Quad& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const RoundRect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const LineString& a, const Polygon& b) noexcept { return Intersects(b, a); }

		bool Intersects(const LineString& a, const LineString& b) noexcept
		{
			// Each segment of b is tested against the whole of a through the Line overload, so the
			// cost grows with the product of the lengths: 4 points against 3 means up to 3 x 2 = 6
			// segment tests. If either string has fewer than two points, the answer is false.
			return AnySegment(b, [&a](const Line& s) { return Intersects(s, a); });
		}

		bool Intersects(const LineString& a, const Bezier2& b) { return IntersectsAt(b, a).has_value(); }
		bool Intersects(const LineString& a, const Bezier3& b) { return IntersectsAt(b, a).has_value(); }

		// ---- Curves first -------------------------------------------------------------------------------

		bool Intersects(const Bezier2& a, const Point& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Vec2& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Line& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Rect& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const RectF& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Circle& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Ellipse& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Triangle& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const Quad& b) { return Intersects(b, a); }
		bool Intersects(const Bezier2& a, const LineString& b) { return Intersects(b, a); }
		bool Intersects(const Bezier3& a, const Line& b) { return Intersects(b, a); }
		bool Intersects(const Bezier3& a, const Circle& b) { return Intersects(b, a); }
		bool Intersects(const Bezier3& a, const Ellipse& b) { return Intersects(b, a); }
		bool Intersects(const Bezier3& a, const LineString& b) { return Intersects(b, a); }

		// ---- Containment --------------------------------------------------------------------------------

		bool Contains(const Rect& a, const Ellipse& b) noexcept { return Contains(a, BoxOf(b)); }

		bool Contains(const Rect& a, const LineString& b) noexcept
		{
			const auto& points = b.asArray();
			// Checking the points is enough, because a rectangle is convex and a segment between
			// two inside points stays inside. std::all_of is true for an empty range, so a line
			// string without points counts as contained here; the circle overload answers false
			// instead.
			return std::all_of(points.begin(), points.end(), [&a](const Vec2& p) { return detail::PointInRect(p, a); });
		}

		// An axis-aligned ellipse touches all four sides of its box, so it fits in the rectangle
		// exactly when the box does.
		bool Contains(const RectF& a, const Ellipse& b) noexcept { return Contains(a, BoxOf(b)); }

		bool Contains(const RectF& a, const LineString& b) noexcept
		{
			const auto& points = b.asArray();
			return std::all_of(points.begin(), points.end(), [&a](const Vec2& p) { return detail::PointInRect(p, a); });
		}

		bool Contains(const Circle& a, const Ellipse& b)
		{
			// The four axis ends are a first filter but do not prove containment. With a circle of
			// radius 10 at the origin and an ellipse of a = b = 8 at (1.5, 1.5), the farthest end
			// (9.5, 1.5) is about 9.62 away and passes, yet the outline reaches about 10.12 along
			// the diagonal.
			for (const Vec2 p : { Vec2{ b.x, (b.y - b.b) }, Vec2{ b.x, (b.y + b.b) }, Vec2{ (b.x - b.a), b.y }, Vec2{ (b.x + b.a), b.y } })
			{
				if (not Contains(a, p))
				{
					return false;
				}
			}

			const auto crossing = detail::EllipseEllipseIntersection(ShapeOf(a), ShapeOf(b));
			// An engaged, empty result stands for overlap without boundary points, which together
			// with the ends being inside means containment. None gives false, and so does any
			// reported point, even from a mere touch.
			return (crossing && crossing->empty());
		}

		bool Contains(const Circle& a, const LineString& b) noexcept
		{
			const auto& points = b.asArray();
			// The explicit emptiness check is needed because std::all_of alone would be true for
			// no points.
			return (not points.empty()) && std::all_of(points.begin(), points.end(), [&a](const Vec2& p) { return Contains(a, p); });
		}

		bool Contains(const Ellipse& a, const Point& b) noexcept { return InEllipse(a, Vec2{ b }); }
		bool Contains(const Ellipse& a, const Vec2& b) noexcept { return InEllipse(a, b); }
		// Both ends suffice because an ellipse is convex; the same reasoning covers the corner
		// tests for rectangles, triangles and quads below.
		bool Contains(const Ellipse& a, const Line& b) noexcept { return InEllipse(a, b.begin) && InEllipse(a, b.end); }

		bool Contains(const Ellipse& a, const Rect& b) noexcept
		{
			const RectF r = detail::RectWithIntegerEdges(b);
			return InEllipse(a, Vec2{ r.x, r.y }) && InEllipse(a, Vec2{ (r.x + r.w), r.y })
				&& InEllipse(a, Vec2{ r.x, (r.y + r.h) }) && InEllipse(a, Vec2{ (r.x + r.w), (r.y + r.h) });
		}

		bool Contains(const Ellipse& a, const RectF& b) noexcept
		{
			return InEllipse(a, Vec2{ b.x, b.y }) && InEllipse(a, Vec2{ (b.x + b.w), b.y })
				&& InEllipse(a, Vec2{ b.x, (b.y + b.h) }) && InEllipse(a, Vec2{ (b.x + b.w), (b.y + b.h) });
		}

		bool Contains(const Ellipse& a, const Circle& b)
		{
			// An ellipse with a zero semi-axis is treated as holding no circle, not even one of
			// radius 0. The comparison is exact, so only 0.0 is caught here.
			if ((a.a == 0.0) || (a.b == 0.0))
			{
				return false;
			}

			for (const Vec2 p : { Vec2{ b.x, (b.y - b.r) }, Vec2{ b.x, (b.y + b.r) }, Vec2{ (b.x - b.r), b.y }, Vec2{ (b.x + b.r), b.y } })
			{
				if (not InEllipse(a, p))
				{
					return false;
				}
			}

			// The circle can bulge past the ellipse between the four tested points, so the
			// outlines are checked for crossings too. Only an engaged, empty result counts as
			// containment.
			const auto crossing = detail::EllipseEllipseIntersection(ShapeOf(b), ShapeOf(a));
			return (crossing && crossing->empty());
		}

		bool Contains(const Ellipse& a, const Ellipse& b) { return detail::EllipseContainsEllipse(ShapeOf(a), ShapeOf(b)); }
		bool Contains(const Ellipse& a, const Triangle& b) noexcept { return InEllipse(a, b.p0) && InEllipse(a, b.p1) && InEllipse(a, b.p2); }

		bool Contains(const Ellipse& a, const Quad& b) noexcept
		{
			return InEllipse(a, b.p0) && InEllipse(a, b.p1) && InEllipse(a, b.p2) && InEllipse(a, b.p3);
		}
	}
}
