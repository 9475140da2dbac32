/*
 * Pins down the boundary rules of ShapeQuery: which shapes meet or contain each other when they
 * just touch, miss by a hair, have no size or have no points. Many cases come in pairs a small
 * step apart, one on each side of the limit. Intersection tests mainly go through a helper that
 * asks both ways round, and a shared square with a hole serves the polygon tests. The remaining
 * tests cover intersection points, bounding rectangles, the removal of repeated points and the
 * mouse test of a rounded rectangle.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "fakes/ScriptedInput.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/EllipseQuery.hpp"

namespace qrv
{
	namespace
	{
		// The hole runs from 3 to 7 on both axes and is wound against the outer ring, leaving a
		// band 3 wide around it.
		Polygon SquareWithHole()
		{
			return Polygon{ Array<Vec2>{ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, { { { 3, 3 }, { 3, 7 }, { 7, 7 }, { 7, 3 } } } };
		}

		// Both argument orders give the same answer.
		template <class A, class B>
		void ExpectIntersects(const A& a, const B& b, const bool expected)
		{
			EXPECT_EQ(ShapeQuery::Intersects(a, b), expected);
			EXPECT_EQ(ShapeQuery::Intersects(b, a), expected);
		}
	}

	TEST(ShapeQuery, RectanglesThatOnlyTouchDoNotIntersect)
	{
		// Sharing the edge x = 10, or only a corner as in the next line, is not enough; an overlap
		// of 0.5 is.
		ExpectIntersects(RectF(0, 0, 10, 10), RectF(10, 0, 5, 5), false);
		ExpectIntersects(RectF(0, 0, 10, 10), RectF(10, 10, 5, 5), false);
		ExpectIntersects(RectF(0, 0, 10, 10), RectF(9.5, 0, 5, 5), true);
		ExpectIntersects(Rect(0, 0, 10, 10), RectF(10, 0, 5, 5), false);
		ExpectIntersects(Rect(0, 0, 10, 10), RectF(9.5, 9.5, 5, 5), true);
		EXPECT_FALSE(RectF(0, 0, 10, 10).intersects(RectF(0, 10, 10, 10)));

		// A circle touching an edge from outside does.
		ExpectIntersects(RectF(0, 0, 10, 10), Circle(15, 5, 5), true);
		ExpectIntersects(RectF(0, 0, 10, 10), Circle(15.001, 5, 5), false);
	}

	TEST(ShapeQuery, PointsOnRectangleEdgesAreHalfOpen)
	{
		// The left edge belongs to the rectangle and the right and bottom edges do not, so a point
		// on the border between two adjacent rectangles belongs to one of them only.
		ExpectIntersects(Vec2(0, 5), RectF(0, 0, 10, 10), true);
		ExpectIntersects(Vec2(10, 5), RectF(0, 0, 10, 10), false);
		ExpectIntersects(Vec2(5, 10), Rect(0, 0, 10, 10), false);
		ExpectIntersects(Point(9, 9), Rect(0, 0, 10, 10), true);
		EXPECT_TRUE(Rect(0, 0, 10, 10).intersects(Point(0, 0)));
	}

	TEST(ShapeQuery, PointNearALineIsWithinDistanceBelowOne)
	{
		const Line line{ 0, 0, 10, 0 };
		// A line has no area, so a point counts as on it when it is less than 1 away. The limit is
		// strict: exactly 1.0 misses.
		ExpectIntersects(Vec2(5, 0.999), line, true);
		ExpectIntersects(Vec2(5, 1.0), line, false);
		// Beyond the end the distance is to the end point.
		ExpectIntersects(Vec2(10.999, 0), line, true);
		ExpectIntersects(Vec2(11, 0), line, false);
		// The first two arguments are the segment and the last is the point. A segment without
		// length has no direction to project on, so the distance is to its single point: 9 + 16.
		EXPECT_DOUBLE_EQ(ShapeQuery::DistanceSq(Vec2(0, 0), Vec2(0, 0), Vec2(3, 4)), 25.0);
	}

	TEST(ShapeQuery, Segments)
	{
		struct Case
		{
			const char* name;
			Line a;
			Line b;
			bool expected;
		};

		// Unlike the point test, two segments must really share a point: parallels 1 apart and two
		// points 0.01 apart do not meet. Parallel and zero-length segments need cases of their
		// own, because the usual crossing formula would divide by zero for them.
		const Case cases[] = {
			{ "crossing", { 0, 0, 10, 10 }, { 0, 10, 10, 0 }, true },
			{ "touching at an end", { 0, 0, 10, 0 }, { 10, 0, 10, 5 }, true },
			{ "collinear overlapping", { 0, 0, 10, 0 }, { 5, 0, 20, 0 }, true },
			{ "collinear with a gap", { 0, 0, 10, 0 }, { 11, 0, 20, 0 }, false },
			{ "parallel 1 apart", { 0, 0, 10, 0 }, { 0, 1, 10, 1 }, false },
			{ "two points at the same place", { 3, 3, 3, 3 }, { 3, 3, 3, 3 }, true },
			{ "two points apart", { 3, 3, 3, 3 }, { 3, 3.01, 3, 3.01 }, false },
			{ "a point on a segment", { 5, 0, 5, 0 }, { 0, 0, 10, 0 }, true },
		};

		for (const auto& c : cases)
		{
			// The helper fails on the same two lines for each row, so the trace is what names the
			// row in the output.
			SCOPED_TRACE(c.name);
			ExpectIntersects(c.a, c.b, c.expected);
		}
	}

	TEST(ShapeQuery, CirclesAndTriangles)
	{
		// Inside a large triangle, far from its edges, in both windings.
		const Triangle clockwise{ Vec2{ 0, 0 }, Vec2{ 100, 0 }, Vec2{ 0, 100 } };
		const Triangle counterClockwise{ Vec2{ 0, 0 }, Vec2{ 0, 100 }, Vec2{ 100, 0 } };
		// The nearest edge is 20 away, so only a test for the centre being inside can find this
		// hit, and it must not depend on the winding.
		ExpectIntersects(Circle(20, 20, 1), clockwise, true);
		ExpectIntersects(Circle(20, 20, 1), counterClockwise, true);
		// Touches the edge x = 0 exactly; moving the circle 0.01 further away breaks the contact.
		ExpectIntersects(Circle(-2, 50, 2), clockwise, true);
		ExpectIntersects(Circle(-2.01, 50, 2), counterClockwise, false);
		// The centre distance equals the sum of the radii, which still counts.
		ExpectIntersects(Circle(0, 0, 1), Circle(2, 0, 1), true);
		ExpectIntersects(Circle(0, 0, 1), Circle(2.01, 0, 1), false);

		// The slanted edge is x + y = 100, so the corner (50, 50) lies right on it, while (51, 51)
		// in the next line is past it.
		ExpectIntersects(clockwise, Triangle(Vec2{ 50, 50 }, Vec2{ 60, 50 }, Vec2{ 50, 60 }), true);
		ExpectIntersects(clockwise, Triangle(Vec2{ 51, 51 }, Vec2{ 60, 51 }, Vec2{ 51, 60 }), false);
		ExpectIntersects(RectF(40, 40, 10, 10), clockwise, true);
		ExpectIntersects(RectF(51, 51, 10, 10), clockwise, false);
		ExpectIntersects(Quad(Vec2{ 60, 60 }, Vec2{ 70, 60 }, Vec2{ 70, 70 }, Vec2{ 60, 70 }), clockwise, false);
		ExpectIntersects(Line(-5, 10, 5, 10), clockwise, true);
	}

	TEST(ShapeQuery, RoundRectCorners)
	{
		const RoundRect rr{ 0, 0, 20, 20, 5 };
		// The cut-away corner is outside; the arc itself is inside.
		ExpectIntersects(Vec2(0.5, 0.5), rr, false);
		const double onArc = (5.0 - 5.0 / std::sqrt(2.0));
		// The arc crosses the diagonal at 5 - 5 / √2, about 1.4645. The nudge of 1e-9 inwards
		// keeps rounding from deciding the result.
		ExpectIntersects(Vec2(onArc + 1e-9, onArc + 1e-9), rr, true);
		ExpectIntersects(Vec2(10, 10), rr, true);
		ExpectIntersects(Circle(-1, -1, 1), rr, false);
		// Touches the straight left side in one point, which counts.
		ExpectIntersects(Circle(-1, 10, 1), rr, true);
		// The rectangle reaches only (0.5, 0.5), inside the bounds but still in the cut-away
		// corner.
		ExpectIntersects(RectF(-5, -5, 5.5, 5.5), rr, false);
		// The bounds overlap by 1, but the facing arcs are centred on (15, 15) and (24, 24), about
		// 12.7 apart with radii that sum to 10.
		ExpectIntersects(RoundRect(19, 19, 10, 10, 5), rr, false);
		ExpectIntersects(RoundRect(15, 5, 10, 10, 2), rr, true);
		ExpectIntersects(Line(-1, 10, 30, 10), rr, true);
		EXPECT_TRUE(rr.intersects(Triangle(Vec2{ 10, 10 }, Vec2{ 12, 10 }, Vec2{ 10, 12 })));
	}

	TEST(ShapeQuery, PolygonPairs)
	{
		const Polygon polygon = SquareWithHole();
		const Polygon empty;

		ExpectIntersects(Vec2(1, 1), polygon, true);
		ExpectIntersects(Vec2(5, 5), polygon, false);
		// The hole's edges are 2 away from the centre, so radius 1 stays within the hole and
		// radius 2.5 reaches the solid part.
		ExpectIntersects(Circle(5, 5, 1), polygon, false);
		ExpectIntersects(Circle(5, 5, 2.5), polygon, true);
		ExpectIntersects(RectF(4, 4, 2, 2), polygon, false);
		// Spans x = 4 to 8 and so crosses the hole's edge at x = 7.
		ExpectIntersects(RectF(4, 4, 4, 2), polygon, true);
		// Touching the outer edge from outside does not count, just as between two rectangles.
		ExpectIntersects(RectF(10, 0, 5, 5), polygon, false);
		ExpectIntersects(Line(5, 5, 5, 6), polygon, false);
		ExpectIntersects(Line(5, 5, 5, 20), polygon, true);
		ExpectIntersects(Triangle(Vec2{ 4, 4 }, Vec2{ 6, 4 }, Vec2{ 5, 6 }), polygon, false);
		ExpectIntersects(RoundRect(4, 4, 2, 2, 0.5), polygon, false);

		// Wholly inside the hole: no crossing, neither first point inside the other.
		const Polygon inHole{ Array<Vec2>{ { 4, 4 }, { 6, 4 }, { 6, 6 }, { 4, 6 } } };
		ExpectIntersects(inHole, polygon, false);
		const Polygon inside{ Array<Vec2>{ { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } } };
		// No edges cross here either, so the hit has to come from a point of one polygon lying
		// inside the other.
		ExpectIntersects(inside, polygon, true);

		// A polygon without points meets nothing.
		for (const bool hit : { ShapeQuery::Intersects(Vec2(0, 0), empty), ShapeQuery::Intersects(RectF(-1e9, -1e9, 2e9, 2e9), empty),
			ShapeQuery::Intersects(Circle(0, 0, 1e9), empty), ShapeQuery::Intersects(polygon, empty), ShapeQuery::Intersects(Line(-1, -1, 1, 1), empty) })
		{
			EXPECT_FALSE(hit);
		}
	}

	TEST(ShapeQuery, Containment)
	{
		// A rectangle contains its equal, although a point on its right edge is outside, as the
		// next line shows.
		EXPECT_TRUE(RectF(0, 0, 10, 10).contains(RectF(0, 0, 10, 10)));
		EXPECT_FALSE(RectF(0, 0, 10, 10).contains(Vec2(10, 5)));
		// Spans x = 0 to 4 and may touch the left edge. The next circle spans 6 to 10 and fails on
		// the excluded right edge.
		EXPECT_TRUE(RectF(0, 0, 10, 10).contains(Circle(2, 5, 2)));
		EXPECT_FALSE(RectF(0, 0, 10, 10).contains(Circle(8, 5, 2)));
		EXPECT_TRUE(Rect(0, 0, 10, 10).contains(RoundRect(0, 0, 10, 10, 3)));
		EXPECT_TRUE(Circle(0, 0, 5).contains(Circle(0, 0, 5)));
		// Centre distance plus the inner radius is 2 + 3 = 5, just within the limit; 2.01 exceeds
		// it.
		EXPECT_TRUE(Circle(0, 0, 5).contains(Circle(2, 0, 3)));
		EXPECT_FALSE(Circle(0, 0, 5).contains(Circle(2.01, 0, 3)));
		// The corners are about 5.66 from the centre, so they stick out although the sides do not;
		// with half-size 3 they are at about 4.24.
		EXPECT_FALSE(Circle(0, 0, 5).contains(RectF(-4, -4, 8, 8)));
		EXPECT_TRUE(Circle(0, 0, 5).contains(RectF(-3, -3, 6, 6)));
		EXPECT_TRUE(Triangle(Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 0, 10 }).contains(Line(1, 1, 2, 2)));
		EXPECT_FALSE(Quad(Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 }).contains(Line(1, 1, 11, 2)));
	}

	TEST(ShapeQuery, PolygonContainment)
	{
		const Polygon polygon = SquareWithHole();

		// Inside the hole: the centre fails; overlapping a hole edge: an edge comes within the circle.
		EXPECT_FALSE(polygon.contains(Circle(5, 5, 1)));
		EXPECT_FALSE(polygon.contains(Circle(3, 5, 0.5)));
		// The outer edges are 1.5 away and the hole's nearest corner about 2.12, so radius 1 fits.
		// In the next line the outer edges are only 1 away from a circle of radius 1.5.
		EXPECT_TRUE(polygon.contains(Circle(1.5, 1.5, 1)));
		EXPECT_FALSE(polygon.contains(Circle(1, 1, 1.5)));

		// Boundaries may touch.
		EXPECT_TRUE(polygon.contains(RectF(0, 0, 3, 3)));
		EXPECT_FALSE(polygon.contains(RectF(0, 0, 4, 4)));
		// The slanted side is y = 0.3x, which has reached only 2.1 at x = 7 and so passes clear of
		// the hole.
		EXPECT_TRUE(polygon.contains(Triangle(Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 3 })));
		// Shares the hole's whole right edge as well as part of the outer ring.
		EXPECT_TRUE(polygon.contains(Quad(Vec2{ 7, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 7, 10 })));
		EXPECT_TRUE(polygon.contains(Polygon{ Array<Vec2>{ { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } } }));
		EXPECT_FALSE(polygon.contains(Polygon{ Array<Vec2>{ { 4, 4 }, { 6, 4 }, { 6, 6 }, { 4, 6 } } }));
		EXPECT_TRUE(polygon.contains(Vec2(1, 1)));

		EXPECT_TRUE(RectF(-1, -1, 12, 12).contains(polygon));
		EXPECT_FALSE(RectF(0, 0, 9, 12).contains(polygon));
		// The corners are about 7.071 from the centre (5, 5).
		EXPECT_TRUE(Circle(5, 5, 7.1).contains(polygon));
		EXPECT_FALSE(Polygon{}.contains(Vec2(0, 0)));
		// A polygon without points is not contained even by a huge rectangle.
		EXPECT_FALSE(RectF(-1e9, -1e9, 2e9, 2e9).contains(Polygon{}));
	}

	TEST(ShapeQuery, CircleIntersectionPoints)
	{
		const auto points = ShapeQuery::IntersectsAt(Circle(0, 0, 1), Circle(1, 0, 1));
		ASSERT_TRUE(points.has_value());
		ASSERT_EQ(points->size(), 2u);
		for (const auto& p : *points)
		{
			// The crossing points lie halfway between the centres, at a height of √(1 - 0.25) on
			// either side.
			EXPECT_NEAR(p.x, 0.5, 1e-9);
			EXPECT_NEAR(std::abs(p.y), std::sqrt(0.75), 1e-9);
		}
		// The loop accepts either sign of y, so this makes sure that the two points differ. Their
		// order is left open.
		EXPECT_NE((*points)[0].y, (*points)[1].y);

		// Equal, nested, apart.
		EXPECT_EQ(ShapeQuery::IntersectsAt(Circle(0, 0, 1), Circle(0, 0, 1)), Array<Vec2>{});
		EXPECT_EQ(ShapeQuery::IntersectsAt(Circle(0, 0, 5), Circle(1, 0, 1)), Array<Vec2>{});
		EXPECT_FALSE(ShapeQuery::IntersectsAt(Circle(0, 0, 1), Circle(5, 0, 1)).has_value());
	}

	TEST(ShapeQuery, SegmentAndEllipse)
	{
		const detail::EllipseShape e{ 0, 0, 4, 2 };
		// The segment ends inside the rim on both sides, so it overlaps the ellipse without
		// crossing its outline.
		EXPECT_EQ(detail::SegmentEllipseIntersection(Vec2{ -1, 0 }, Vec2{ 1, 0 }, e), Array<Vec2>{});
		EXPECT_FALSE(detail::SegmentEllipseIntersection(Vec2{ -10, 5 }, Vec2{ 10, 5 }, e).has_value());

		const auto crossing = detail::SegmentEllipseIntersection(Vec2{ -10, 0 }, Vec2{ 10, 0 }, e);
		ASSERT_TRUE(crossing.has_value());
		ASSERT_EQ(crossing->size(), 2u);
		// The points come in the direction of the segment, entry first.
		EXPECT_NEAR((*crossing)[0].x, -4.0, 1e-9);
		EXPECT_NEAR((*crossing)[1].x, 4.0, 1e-9);

		const auto tangent = detail::SegmentEllipseIntersection(Vec2{ -10, 2 }, Vec2{ 10, 2 }, e);
		ASSERT_TRUE(tangent.has_value());
		// At y = 2 the line only grazes the rim, and the two solutions fall together into one
		// point instead of being listed twice.
		EXPECT_EQ(tangent->size(), 1u);

		// A zero-length segment inside never meets; a segment wholly inside does.
		EXPECT_FALSE(detail::SegmentIntersectsEllipse(Vec2{ 0, 0 }, Vec2{ 0, 0 }, e));
		EXPECT_TRUE(detail::SegmentIntersectsEllipse(Vec2{ -1, 0 }, Vec2{ 1, 0 }, e));
		EXPECT_FALSE(detail::PointInEllipse(Vec2{ 0, 0 }, { 0, 0, 4, 0 }));
	}

	TEST(ShapeQuery, BoundingRectAndRepeatedPoints)
	{
		EXPECT_EQ(ShapeQuery::BoundingRect(Array<Vec2>{}), RectF(0, 0, 0, 0));
		EXPECT_EQ(ShapeQuery::BoundingRect(Array<Vec2>{ { 3, 4 } }), RectF(3, 4, 0, 0));
		// The minimum is (-1, 2) and the maximum (3, 9), which gives a size of 4 by 7.
		EXPECT_EQ(ShapeQuery::BoundingRect(Array<Vec2>{ { 3, 4 }, { -1, 9 }, { 2, 2 } }), RectF(-1, 2, 4, 7));

		// Drops a point equal to the one before it, and also a last point equal to the first, as a
		// closed ring needs.
		EXPECT_EQ(ShapeQuery::RemoveRepeatedPoints({ { 1, 1 }, { 1, 1 }, { 2, 2 }, { 1, 1 } }), (Array<Vec2>{ { 1, 1 }, { 2, 2 } }));
		EXPECT_EQ(ShapeQuery::RemoveRepeatedPoints({ { 1, 1 }, { 2, 2 } }), (Array<Vec2>{ { 1, 1 }, { 2, 2 } }));
		// The only point is both first and last and must not be dropped as a repeat of itself.
		EXPECT_EQ(ShapeQuery::RemoveRepeatedPoints({ { 1, 1 } }), (Array<Vec2>{ { 1, 1 } }));
	}

	TEST(ShapeQuery, RoundRectMouseOverUsesTheRoundedCorners)
	{
		fakes::ScriptedInput input;
		const RoundRect rr{ 0, 0, 20, 20, 5 };
		// Both cursor positions are 0.5 below the top edge. This one is on the straight part; the
		// next falls in the cut-away corner.
		input.setCursor(Vec2{ 10, 0.5 });
		EXPECT_TRUE(rr.mouseOver());
		input.setCursor(Vec2{ 0.5, 0.5 });
		EXPECT_FALSE(rr.mouseOver());
		input.press(MouseL);
		input.setCursor(Vec2{ 10, 10 });
		// The press was scripted before the cursor moved here and still counts, because the
		// position is read when the question is asked.
		EXPECT_TRUE(rr.leftClicked());
	}
}
