/*
 * Checks the yes-or-no intersection queries of ellipses and line strings against the other shapes.
 * Mixed pairs go through Symmetric, which asks ShapeQuery::Intersects in both orders and hands the
 * answer back for the test to judge. Ellipses, rectangles and polygons count as filled areas, so
 * lying inside is a hit, while a line string is just its open chain of segments. Near misses sit
 * beside the hits to pin down the borders.
 */
#include <gtest/gtest.h>
#include "geometry/Circle.hpp"
#include "geometry/CurveShapeQuery.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	namespace
	{
		// Both argument orders give the same answer, which is returned.
		template <class A, class B>
		[[nodiscard]] bool Symmetric(const A& a, const B& b)
		{
			// A mismatch between the two orders is recorded as a failure without stopping the
			// test, and the forward answer is still returned.
			const bool forward = ShapeQuery::Intersects(a, b);
			EXPECT_EQ(forward, ShapeQuery::Intersects(b, a));
			return forward;
		}
	}

	TEST(EllipseIntersects, PointsLinesRectsAndCircles)
	{
		const Ellipse e{ 0, 0, 20, 10 };
		// The rim belongs to the ellipse.
		EXPECT_TRUE(e.intersects(Vec2{ 20, 0 }));
		EXPECT_FALSE(e.intersects(Vec2{ 0, 10.01 }));
		// A flat ellipse is hit by no point, not even its centre.
		EXPECT_FALSE((Ellipse{ 0, 0, 20, 0 }).intersects(Vec2{ 0, 0 }));
		EXPECT_TRUE(Symmetric(e, Point{ 19, 0 }));

		EXPECT_TRUE(Symmetric(e, Line{ -30, 5, 30, 5 }));
		EXPECT_FALSE(Symmetric(e, Line{ -30, 11, 30, 11 }));
		// A segment wholly inside meets the ellipse.
		EXPECT_TRUE(Symmetric(e, Line{ -1, 0, 1, 0 }));

		// The nearest corner decides. For (15, 5), 0.75^2 + 0.5^2 = 0.8125 is at most 1, so it is
		// inside; for (17, 8) the sum is about 1.36, so it is outside.
		EXPECT_TRUE(Symmetric(e, RectF{ 15, 5, 10, 10 }));
		EXPECT_FALSE(Symmetric(e, RectF{ 17, 8, 10, 10 }));
		EXPECT_TRUE(Symmetric(e, Rect{ -5, -5, 10, 10 }));

		// The circle reaches back to x = 25 - 6 = 19, inside the semi-axis of 20.
		EXPECT_TRUE(Symmetric(e, Circle{ 25, 0, 6 }));
		EXPECT_FALSE(Symmetric(e, Circle{ 0, 20, 9 }));
		EXPECT_TRUE(Symmetric(e, Circle{ 0, 0, 2 }));
	}

	TEST(EllipseIntersects, EllipsesTrianglesAndPolygons)
	{
		const Ellipse e{ 0, 0, 20, 10 };
		// The second ellipse starts at 35 - 16 = 19, just inside x = 20; centred at 40 it starts
		// at 24.
		EXPECT_TRUE(e.intersects(Ellipse{ 35, 0, 16, 4 }));
		EXPECT_FALSE(e.intersects(Ellipse{ 40, 0, 16, 4 }));
		EXPECT_TRUE(e.intersects(Ellipse{ 0, 0, 5, 5 }));
		EXPECT_TRUE(e.intersects(e));

		EXPECT_TRUE(Symmetric(e, Triangle{ Vec2{ 0, 8 }, Vec2{ 10, 30 }, Vec2{ -10, 30 } }));
		EXPECT_FALSE(Symmetric(e, Triangle{ Vec2{ 0, 11 }, Vec2{ 10, 30 }, Vec2{ -10, 30 } }));
		EXPECT_TRUE(Symmetric(e, Quad{ Vec2{ -100, -100 }, Vec2{ 100, -100 }, Vec2{ 100, 100 }, Vec2{ -100, 100 } }));

		// The outer ring is followed by a list of holes. The hole spans -50 to 50 and runs in the
		// opposite direction to the outer ring.
		const Polygon frame{ Array<Vec2>{ Vec2{ -100, -100 }, Vec2{ 100, -100 }, Vec2{ 100, 100 }, Vec2{ -100, 100 } },
			{ Array<Vec2>{ Vec2{ -50, -50 }, Vec2{ -50, 50 }, Vec2{ 50, 50 }, Vec2{ 50, -50 } } } };
		// An empty polygon meets nothing, so without this check the next expectation could pass
		// for the wrong reason.
		ASSERT_FALSE(frame.isEmpty());
		EXPECT_FALSE(Symmetric(e, frame));
		// Centred on the hole's edge at x = 50, this ellipse reaches into the solid part.
		EXPECT_TRUE(Symmetric(Ellipse{ 50, 0, 5, 5 }, frame));
		EXPECT_FALSE(Symmetric(e, Polygon{}));
	}

	TEST(LineStringIntersects, SegmentsInOrder)
	{
		const LineString path{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 } };
		EXPECT_TRUE(Symmetric(path, Vec2{ 10, 5.5 }));
		EXPECT_FALSE(Symmetric(path, Vec2{ 5, 1 }));
		EXPECT_TRUE(Symmetric(path, Line{ 5, 5, 15, 5 }));
		EXPECT_FALSE(Symmetric(path, Line{ 0, 5, 5, 5 }));
		EXPECT_TRUE(Symmetric(path, RectF{ 8, 4, 4, 2 }));
		EXPECT_TRUE(Symmetric(path, Rect{ 8, 4, 4, 2 }));
		// Touching is enough: the centre is exactly one radius from the first segment.
		EXPECT_TRUE(Symmetric(path, Circle{ 5, 3, 3 }));
		EXPECT_FALSE(Symmetric(path, Circle{ 5, 4, 3 }));
		// The lower semi-axis ends exactly on the path at (5, 0).
		EXPECT_TRUE(Symmetric(path, Ellipse{ 5, 4, 2, 4 }));

		// Wholly inside counts for triangles and quads, through the end points.
		EXPECT_TRUE(Symmetric(LineString{ Vec2{ 4, 1 }, Vec2{ 5, 1 } }, Triangle{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 0, 10 } }));
		// No path vertex lies in the quad; the segment at x = 10 passes through it.
		EXPECT_TRUE(Symmetric(path, Quad{ Vec2{ 9, 4 }, Vec2{ 12, 4 }, Vec2{ 12, 6 }, Vec2{ 9, 6 } }));
		EXPECT_TRUE(Symmetric(path, RoundRect{ 8, 4, 4, 2, 1 }));
		EXPECT_TRUE(Symmetric(path, Polygon{ Vec2{ 9, 4 }, Vec2{ 12, 4 }, Vec2{ 12, 6 }, Vec2{ 9, 6 } }));
		EXPECT_TRUE(path.intersects(LineString{ Vec2{ 5, -5 }, Vec2{ 5, 5 } }));
		EXPECT_FALSE(path.intersects(LineString{ Vec2{ 0, 5 }, Vec2{ 5, 5 } }));

		// The closing segment is no segment: the path does not return from (10, 10) to (0, 0).
		EXPECT_FALSE(path.intersects(Line{ 2, 4, 4, 2 }));

		// Fewer than two points meet nothing, not even a rectangle around them.
		EXPECT_FALSE(Symmetric(LineString{ Vec2{ 5, 5 } }, RectF{ 0, 0, 10, 10 }));
		EXPECT_FALSE(Symmetric(LineString{}, Vec2{ 0, 0 }));
	}
}
