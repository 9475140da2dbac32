/*
 * Checks distance, crossing points and intersection tests between Bezier curves and other shapes.
 * Two fixed curves with easily solved equations serve throughout: Arch is (10t, 20t(1 - t)) and
 * peaks at y = 5, while Hump has y = 300t(1 - t) and peaks at y = 75. Expected values follow from
 * these formulas.
 */
#include <gtest/gtest.h>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/BezierShapeQuery.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using testing::PointsNear;

	namespace
	{
		// y = 10 at t = 0.5: the arch through (0, 0), (5, 5) and (10, 0) when p1 is (5, 10).
		const Bezier2 Arch{ Vec2{ 0, 0 }, Vec2{ 5, 10 }, Vec2{ 10, 0 } };

		// Symmetric about x = 50, where t = 0.5 gives the top point (50, 75).
		const Bezier3 Hump{ Vec2{ 0, 0 }, Vec2{ 0, 100 }, Vec2{ 100, 100 }, Vec2{ 100, 0 } };

		// Runs the query in both argument orders and reports a mismatch itself, then returns the
		// first result for the caller to judge.
		template <class A, class B>
		[[nodiscard]] bool Symmetric(const A& a, const B& b)
		{
			const bool forward = ShapeQuery::Intersects(a, b);
			EXPECT_EQ(forward, ShapeQuery::Intersects(b, a));
			return forward;
		}
	}

	TEST(BezierDistance, NearestPointOfTheCurve)
	{
		EXPECT_NEAR(ShapeQuery::Distance(Vec2{ 5, 8 }, Arch), 3.0, 1e-9);
		// The nearest point is the end (0, 0), so the solver has to consider the ends of the curve
		// too: a 3-4-5 triangle gives 5.
		EXPECT_NEAR(ShapeQuery::Distance(Vec2{ -3, -4 }, Arch), 5.0, 1e-9);
		EXPECT_NEAR(ShapeQuery::Distance(Vec2{ 5, 5 }, Arch), 0.0, 1e-9);
		// A straight curve takes the quadratic path of the solver.
		EXPECT_NEAR(ShapeQuery::Distance(Vec2{ 5, 3 }, Bezier2{ Vec2{ 0, 0 }, Vec2{ 5, 0 }, Vec2{ 10, 0 } }), 3.0, 1e-9);
	}

	TEST(BezierIntersectsAt, CrossingPointsWithSegments)
	{
		// 20t(1 - t) = 3.75 gives t = 0.25 and 0.75, hence x = 2.5 and 7.5.
		EXPECT_TRUE(PointsNear(*ShapeQuery::IntersectsAt(Line{ -5, 3.75, 15, 3.75 }, Arch), { Vec2{ 2.5, 3.75 }, Vec2{ 7.5, 3.75 } }, 1e-9));
		// On the curve's line but beyond the segment's end.
		EXPECT_FALSE(ShapeQuery::IntersectsAt(Line{ -5, 3.75, 0, 3.75 }, Arch).has_value());
		EXPECT_FALSE(ShapeQuery::IntersectsAt(Line{ -5, 6, 15, 6 }, Arch).has_value());

		EXPECT_TRUE(PointsNear(*ShapeQuery::IntersectsAt(Line{ 50, 0, 50, 100 }, Hump), { Vec2{ 50, 75 } }, 1e-9));
		EXPECT_FALSE(ShapeQuery::IntersectsAt(Hump, Line{ 0, 80, 100, 80 }).has_value());

		const LineString zigzag{ Vec2{ -5, 3.75 }, Vec2{ 15, 3.75 }, Vec2{ 15, 100 }, Vec2{ 50, 100 }, Vec2{ 50, 0 } };
		// Both crossings lie on the first segment; the rest of the zigzag stays at x = 15 or
		// beyond, past the arch's end at x = 10.
		EXPECT_EQ(ShapeQuery::IntersectsAt(Arch, zigzag)->size(), 2u);
		// Near its start, up its side at x = 15 and at its top.
		EXPECT_EQ(ShapeQuery::IntersectsAt(zigzag, Hump)->size(), 3u);
		EXPECT_FALSE(ShapeQuery::IntersectsAt(Arch, LineString{ Vec2{ 0, 50 }, Vec2{ 10, 50 } }).has_value());
	}

	TEST(BezierIntersects, Pairs)
	{
		// A point needs to be close, not exactly on the curve: 0.9 from the peak counts as a hit,
		// while 1.0 does not.
		EXPECT_TRUE(Symmetric(Arch, Vec2{ 5, 5.9 }));
		EXPECT_FALSE(Symmetric(Arch, Vec2{ 5, 6 }));
		EXPECT_TRUE(Symmetric(Arch, Point{ 10, 0 }));
		EXPECT_TRUE(Symmetric(Arch, Line{ 5, 0, 5, 10 }));

		// End points inside a rectangle are enough, with no edge crossed.
		EXPECT_TRUE(Symmetric(Arch, RectF{ -1, -1, 12, 8 }));
		// Holds the peak (5, 5) but neither end point. The next rectangle starts at y = 6, beyond
		// the peak, and misses.
		EXPECT_TRUE(Symmetric(Arch, RectF{ 4, 4, 2, 2 }));
		EXPECT_FALSE(Symmetric(Arch, RectF{ 4, 6, 2, 2 }));
		EXPECT_TRUE(Symmetric(Arch, Rect{ 4, 4, 2, 2 }));

		// The tip at y = 3 reaches past the peak at y = 5, so the curve enters the triangle.
		// Moving the tip to y = 6 separates them.
		EXPECT_TRUE(Symmetric(Arch, Triangle{ Vec2{ 5, 3 }, Vec2{ 8, 8 }, Vec2{ 2, 8 } }));
		EXPECT_FALSE(Symmetric(Arch, Triangle{ Vec2{ 5, 6 }, Vec2{ 8, 8 }, Vec2{ 2, 8 } }));
		EXPECT_TRUE(Symmetric(Arch, Quad{ Vec2{ 9, -1 }, Vec2{ 11, -1 }, Vec2{ 11, 1 }, Vec2{ 9, 1 } }));
		EXPECT_TRUE(Symmetric(Arch, LineString{ Vec2{ 5, 0 }, Vec2{ 5, 10 } }));
		EXPECT_TRUE(Arch.intersects(Vec2{ 0, 0 }));

		EXPECT_TRUE(Symmetric(Hump, Line{ 50, 0, 50, 100 }));
		// y = 80 lies beyond the peak at 75, whereas y = 50 below cuts both sides of the hump.
		EXPECT_FALSE(Symmetric(Hump, LineString{ Vec2{ 0, 80 }, Vec2{ 100, 80 } }));
		EXPECT_TRUE(Hump.intersects(LineString{ Vec2{ 0, 50 }, Vec2{ 100, 50 } }));
	}
}
