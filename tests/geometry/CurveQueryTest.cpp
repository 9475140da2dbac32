/*
 * Checks the curve and ellipse helpers on small figures whose answers can be worked out by hand.
 * The optional results have three states: no value when the shapes do not meet, an empty list when
 * one lies wholly inside the other, and otherwise the points where the outlines cross. The tests
 * therefore assert has_value before they dereference a result. Points come from numeric solving
 * and are compared with tolerances.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "geometry/RoundRect.hpp"
#include "geometry/detail/EllipseQuery.hpp"

namespace qrv
{
	using detail::EllipseShape;

	TEST(CurveQuery, QuadraticCurveAndEllipse)
	{
		// Centre first, then the semi-axes: the rim meets the x axis at -10 and 10 and the y axis
		// at -5 and 5.
		const EllipseShape e{ 0, 0, 10, 5 };

		// Wholly inside: a value without points.
		const auto inside = detail::Bezier2EllipseIntersection(Vec2{ -2, 0 }, Vec2{ 0, 2 }, Vec2{ 2, 0 }, e);
		ASSERT_TRUE(inside.has_value());
		EXPECT_TRUE(inside->empty());

		// Crossing the rim twice: both points lie on the ellipse.
		const auto crossing = detail::Bezier2EllipseIntersection(Vec2{ -20, 0 }, Vec2{ 0, 0 }, Vec2{ 20, 0 }, e);
		ASSERT_TRUE(crossing.has_value());
		ASSERT_EQ(crossing->size(), 2u);
		for (const auto& p : *crossing)
		{
			// This curve runs along the x axis, so a point on the rim must have |x| = 10. The
			// absolute value leaves the order of the points open.
			EXPECT_NEAR(std::abs(p.x), 10.0, 1e-6);
		}

		EXPECT_FALSE(detail::Bezier2EllipseIntersection(Vec2{ 20, 20 }, Vec2{ 25, 30 }, Vec2{ 30, 20 }, e).has_value());
	}

	TEST(CurveQuery, CubicCurveAndEllipse)
	{
		const EllipseShape circle{ 0, 0, 5, 5 };
		const auto crossing = detail::Bezier3EllipseIntersection(Vec2{ -10, 0 }, Vec2{ -3, 0 }, Vec2{ 3, 0 }, Vec2{ 10, 0 }, circle);
		ASSERT_TRUE(crossing.has_value());
		ASSERT_EQ(crossing->size(), 2u);
		// Here the order is checked too: the points follow the curve from its start at x = -10.
		EXPECT_NEAR((*crossing)[0].x, -5.0, 1e-5);
		EXPECT_NEAR((*crossing)[1].x, 5.0, 1e-5);

		const auto inside = detail::Bezier3EllipseIntersection(Vec2{ -1, 0 }, Vec2{ 0, 1 }, Vec2{ 0, -1 }, Vec2{ 1, 0 }, circle);
		ASSERT_TRUE(inside.has_value());
		EXPECT_TRUE(inside->empty());
	}

	TEST(CurveQuery, SegmentAndQuadraticCurve)
	{
		// The curve crosses the x axis at x = -2 and x = 2.
		const Vec2 p0{ -2, 0 }, p1{ 0, -4 }, p2{ 2, 0 };

		const auto both = detail::SegmentBezier2Intersection(Vec2{ -5, 0 }, Vec2{ 5, 0 }, p0, p1, p2);
		ASSERT_TRUE(both.has_value());
		EXPECT_EQ(both->size(), 2u);

		// The line meets the curve 1.5 beyond the segment's end: nothing; 0.5 beyond: reported.
		EXPECT_FALSE(detail::SegmentBezier2Intersection(Vec2{ -0.5, 0 }, Vec2{ 0.5, 0 }, p0, p1, p2).has_value());
		// The accepted hits lie past the segment's ends, so a caller cannot assume that reported
		// points are on the segment itself.
		const auto near = detail::SegmentBezier2Intersection(Vec2{ -1.5, 0 }, Vec2{ 1.5, 0 }, p0, p1, p2);
		ASSERT_TRUE(near.has_value());
		EXPECT_EQ(near->size(), 2u);

		const auto cubic = detail::SegmentBezier3Intersection(Vec2{ 0, -5 }, Vec2{ 0, 5 }, Vec2{ -3, 0 }, Vec2{ -1, 0 }, Vec2{ 1, 0 }, Vec2{ 3, 0 });
		ASSERT_TRUE(cubic.has_value());
		ASSERT_EQ(cubic->size(), 1u);
		EXPECT_NEAR((*cubic)[0].x, 0.0, 1e-9);

		// With its control point on the chord this curve is a straight piece from -2 to 2. The
		// point (5, 0) lies beyond the end, so its distance is measured to (2, 0), which gives 3.
		EXPECT_NEAR(detail::DistanceToBezier2(Vec2{ 0, 1 }, Vec2{ -2, 0 }, Vec2{ 0, 0 }, Vec2{ 2, 0 }), 1.0, 1e-9);
		EXPECT_NEAR(detail::DistanceToBezier2(Vec2{ 5, 0 }, Vec2{ -2, 0 }, Vec2{ 0, 0 }, Vec2{ 2, 0 }), 3.0, 1e-9);
	}

	TEST(CurveQuery, EllipseAndRoundRect)
	{
		const RoundRect rr{ 0, 0, 40, 20, 5 };

		const auto inside = detail::EllipseRoundRectIntersection({ 20, 10, 5, 3 }, rr);
		ASSERT_TRUE(inside.has_value());
		EXPECT_TRUE(inside->empty());
		EXPECT_TRUE(detail::EllipseIntersectsRoundRect({ 20, 10, 5, 3 }, rr));

		// A small circle on the top-left arc: every point found lies in that corner's square.
		const EllipseShape corner{ 1.5, 1.5, 1, 1 };
		const auto points = detail::EllipseRoundRectIntersection(corner, rr);
		ASSERT_TRUE(points.has_value());
		ASSERT_FALSE(points->empty());
		for (const auto& p : *points)
		{
			EXPECT_LE(0.0, p.x);
			EXPECT_LT(p.x, 5.0);
			EXPECT_LE(0.0, p.y);
			EXPECT_LT(p.y, 5.0);
			EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 5.0, 1e-6);
		}

		EXPECT_FALSE(detail::EllipseRoundRectIntersection({ 100, 100, 5, 5 }, rr).has_value());
		EXPECT_FALSE(detail::EllipseIntersectsRoundRect({ 100, 100, 5, 5 }, rr));
	}

	TEST(CurveQuery, EllipsePairs)
	{
		const EllipseShape e{ 0, 0, 10, 5 };
		// Containment includes the rim, so an ellipse contains itself.
		EXPECT_TRUE(detail::EllipseContainsEllipse(e, e));
		EXPECT_TRUE(detail::EllipseContainsEllipse(e, { 1, 0, 2, 2 }));
		EXPECT_FALSE(detail::EllipseContainsEllipse(e, { 9, 0, 2, 2 }));
		// An ellipse with a zero semi-axis contains nothing, not even a point at its own centre.
		EXPECT_FALSE(detail::EllipseContainsEllipse({ 0, 0, 0, 5 }, { 0, 0, 0, 0 }));

		// The semi-axes add up to 10 + 3 = 13 along x: a distance of 12 overlaps and 14 does not.
		EXPECT_TRUE(detail::EllipsesIntersect(e, { 12, 0, 3, 3 }));
		EXPECT_FALSE(detail::EllipsesIntersect(e, { 14, 0, 3, 3 }));
		EXPECT_TRUE(detail::EllipsesIntersect(e, { 0, 0, 1, 1 }));

		// All three corners lie outside; only the edge at y = 4 cuts the ellipse, whose rim
		// reaches y = 5.
		EXPECT_TRUE(detail::EllipseIntersectsTriangle(e, Vec2{ -100, 4 }, Vec2{ 100, 4 }, Vec2{ 0, 100 }));
		EXPECT_FALSE(detail::EllipseIntersectsTriangle(e, Vec2{ -100, 6 }, Vec2{ 100, 6 }, Vec2{ 0, 100 }));
	}
}
