/*
 * Checks intersection, intersection points, distance and containment for line strings, ellipses
 * and Bezier curves against the other shapes. Intersection pairs mostly go through a helper that
 * asks in both argument orders, while containment is asked in one direction only. Where
 * intersection points are returned, a missing value means the shapes do not meet, and an empty
 * list means they overlap without their outlines crossing.
 */
#include <gtest/gtest.h>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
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
		// Calling both orders also makes the compiler require an overload for each, so a pair that
		// is supported one way round only does not build.
		template <class A, class B>
		void ExpectIntersects(const A& a, const B& b, const bool expected)
		{
			EXPECT_EQ(ShapeQuery::Intersects(a, b), expected);
			EXPECT_EQ(ShapeQuery::Intersects(b, a), expected);
		}
	}

	TEST(ShapeQueryCurves, LineStringsOfFewerThanTwoPointsMeetNothing)
	{
		// The point lies inside the rectangle and the circle and equals the tested point, so only
		// the rule on the point count can make these false.
		const LineString single{ Vec2{ 5, 5 } };
		const LineString empty;
		ExpectIntersects(single, RectF(0, 0, 10, 10), false);
		ExpectIntersects(single, Circle(5, 5, 3), false);
		ExpectIntersects(single, Vec2(5, 5), false);
		ExpectIntersects(empty, Ellipse(5, 5, 3, 3), false);
		EXPECT_FALSE(ShapeQuery::IntersectsAt(Bezier2(Vec2{ 0, 0 }, Vec2{ 5, 5 }, Vec2{ 10, 0 }), single).has_value());

		// Runs right along y = 5 and then down x = 5 to y = 20, so some of the shapes below meet
		// only the second segment.
		const LineString path{ Vec2{ -5, 5 }, Vec2{ 5, 5 }, Vec2{ 5, 20 } };
		ExpectIntersects(path, RectF(0, 0, 10, 10), true);
		ExpectIntersects(path, Line(4, 15, 6, 15), true);
		ExpectIntersects(path, LineString{ Vec2{ 0, 0 }, Vec2{ 0, 10 } }, true);
		ExpectIntersects(path, Triangle(Vec2{ 20, 0 }, Vec2{ 30, 0 }, Vec2{ 20, 10 }), false);
		ExpectIntersects(path, Polygon{ Vec2{ 4, 10 }, Vec2{ 10, 10 }, Vec2{ 10, 12 } }, true);
		EXPECT_TRUE(path.intersects(Quad(Vec2{ 4, 18 }, Vec2{ 6, 18 }, Vec2{ 6, 19 }, Vec2{ 4, 19 })));
	}

	TEST(ShapeQueryCurves, Ellipses)
	{
		const Ellipse e{ 0, 0, 10, 5 };
		// The rim belongs to the ellipse, but one with a zero semi-axis contains nothing, not even
		// its centre.
		ExpectIntersects(Vec2(10, 0), e, true);
		ExpectIntersects(Vec2(0, 5.01), e, false);
		ExpectIntersects(Vec2(0, 0), Ellipse(0, 0, 10, 0), false);
		ExpectIntersects(e, Circle(0, 0, 1), true);
		ExpectIntersects(e, Circle(0, 8, 2), false);
		ExpectIntersects(e, RectF(9, -1, 5, 2), true);
		// The bounding boxes overlap, but the nearest corner (9, 4) is outside: 0.81 + 0.64 is
		// more than 1.
		ExpectIntersects(e, RectF(9, 4, 5, 2), false);
		ExpectIntersects(e, Ellipse(15, 0, 6, 1), true);
		ExpectIntersects(e, Triangle(Vec2{ -1, -1 }, Vec2{ 1, -1 }, Vec2{ 0, 1 }), true);
		ExpectIntersects(e, RoundRect(8, -2, 10, 4, 1), true);
		// A segment without length does not meet the ellipse even at its centre; one with length
		// that lies wholly inside does.
		ExpectIntersects(e, Line(0, 0, 0, 0), false);
		ExpectIntersects(e, Line(-1, 0, 1, 0), true);

		// A segment crossing twice: the entry point first.
		const auto crossing = ShapeQuery::IntersectsAt(Line(-20, 0, 20, 0), e);
		ASSERT_TRUE(crossing.has_value());
		ASSERT_EQ(crossing->size(), 2u);
		EXPECT_NEAR((*crossing)[0].x, -10.0, 1e-9);

		// A small circle inside gives a value without points.
		const auto inside = ShapeQuery::IntersectsAt(Ellipse(0, 0, 1, 1), e);
		ASSERT_TRUE(inside.has_value());
		EXPECT_TRUE(inside->empty());
	}

	TEST(ShapeQueryCurves, Curves)
	{
		// The end points inside count even though no edge crosses the curve.
		const Bezier2 small{ Vec2{ 2, 2 }, Vec2{ 5, 4 }, Vec2{ 8, 2 } };
		ExpectIntersects(small, RectF(0, 0, 10, 10), true);
		ExpectIntersects(small, Circle(5, 3, 10), true);
		// The curve peaks at (5, 3), halfway between its ends. A point meets a curve when it is
		// less than 1 away: 0.5 here, 3 in the next line.
		ExpectIntersects(small, Vec2(5, 3.5), true);
		ExpectIntersects(small, Vec2(5, 6), false);
		ExpectIntersects(small, Line(5, -5, 5, 10), true);
		ExpectIntersects(small, Triangle(Vec2{ 20, 0 }, Vec2{ 30, 0 }, Vec2{ 20, 10 }), false);

		const Bezier3 s{ Vec2{ 0, 0 }, Vec2{ 10, 10 }, Vec2{ 20, -10 }, Vec2{ 30, 0 } };
		// The control points are symmetric about (15, 0), so the curve passes through that point
		// at its middle.
		ExpectIntersects(s, Line(15, -10, 15, 10), true);
		ExpectIntersects(s, Circle(15, 0, 1), true);
		ExpectIntersects(s, Ellipse(100, 0, 3, 3), false);
		ExpectIntersects(s, LineString{ Vec2{ 5, -10 }, Vec2{ 5, 10 } }, true);
		// Measured to the same middle point (5, 3): 8 - 3.
		EXPECT_NEAR(ShapeQuery::Distance(Vec2(5, 8), small), 5.0, 1e-9);
	}

	TEST(ShapeQueryCurves, Containment)
	{
		EXPECT_TRUE(Rect(0, 0, 10, 10).contains(LineString{}));
		EXPECT_FALSE(Circle(0, 0, 10).contains(LineString{}));
		EXPECT_TRUE(Circle(0, 0, 10).contains(LineString{ Vec2{ 1, 1 }, Vec2{ 2, 2 } }));
		// The ellipse exactly fills the rectangle and still counts as contained. One unit less
		// width puts the right edge at x = 9 and fails.
		EXPECT_TRUE(RectF(-10, -5, 20, 10).contains(Ellipse(0, 0, 10, 5)));
		EXPECT_FALSE(RectF(-10, -5, 19, 10).contains(Ellipse(0, 0, 10, 5)));
		EXPECT_TRUE(Circle(0, 0, 10).contains(Ellipse(0, 0, 9, 5)));
		// The same reach of 10, moved by 1, extends to x = 11.
		EXPECT_FALSE(Circle(0, 0, 10).contains(Ellipse(1, 0, 10, 5)));

		const Ellipse e{ 0, 0, 10, 5 };
		EXPECT_TRUE(e.contains(e));
		// The shorter semi-axis, 5, limits the radius of a centred circle.
		EXPECT_TRUE(e.contains(Circle(0, 0, 4.9)));
		EXPECT_FALSE(e.contains(Circle(0, 0, 5.1)));
		EXPECT_TRUE(e.contains(RectF(-2, -2, 4, 4)));
		EXPECT_TRUE(e.contains(Triangle(Vec2{ -1, -1 }, Vec2{ 1, -1 }, Vec2{ 0, 1 })));
		EXPECT_FALSE(e.contains(Line(0, 0, 11, 0)));
		EXPECT_FALSE(Ellipse(0, 0, 0, 5).contains(Vec2(0, 0)));
	}
}
