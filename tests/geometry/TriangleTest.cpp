/*
 * Checks the geometry of Triangle, then what it sends to the renderer and how it is triangulated.
 * Most expected values come from a right triangle with its right angle at the origin and legs
 * along the axes, so they can be worked out by hand. The y axis points down, which makes the
 * corner order (0, 0), (10, 0), (0, 10) clockwise on the screen. Drawing tests open a
 * ScopedRenderer2D before they draw and then compare the recorded calls in order.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/ShapeTriangulation.hpp"
#include "geometry/Triangle.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::FloatsNear;
	using testing::Vec2Near;

	TEST(Triangle, PointTestDependsOnTheWinding)
	{
		// Both triangles have the same corners in opposite order. A point on the boundary counts
		// as inside for the clockwise one and as outside for the other; strictly inside or
		// outside, the winding makes no difference.
		const Triangle clockwise{ 0, 0, 10, 0, 0, 10 };
		const Triangle counterClockwise{ 0, 0, 0, 10, 10, 0 };

		const struct
		{
			Vec2 point;
			bool inClockwise;
			bool inCounterClockwise;
		} cases[] = {
			{ { 1, 1 }, true, true },
			{ { 5, 0 }, true, false },	// on an edge
			{ { 0, 0 }, true, false },	// on a corner
			{ { 5, 5 }, true, false },	// on the hypotenuse
			{ { 6, 6 }, false, false },
			{ { -1, 1 }, false, false },
		};

		for (const auto& c : cases)
		{
			// The clockwise triangle is asked through intersects() and the other through
			// contains(), so both names are covered by one table.
			EXPECT_EQ(clockwise.intersects(c.point), c.inClockwise) << c.point.x << ", " << c.point.y;
			EXPECT_EQ(counterClockwise.contains(c.point), c.inCounterClockwise) << c.point.x << ", " << c.point.y;
		}

		// Three equal points contain every point.
		EXPECT_TRUE((Triangle{ 1, 1, 1, 1, 1, 1 }).intersects(Vec2{ 50, -7 }));
	}

	TEST(Triangle, EquilateralConstructors)
	{
		// With side 10 the corners lie 10 / sqrt(3) = 5.7735 from the centre. The first corner is
		// straight up, at negative y; the other two are half that distance below the centre and 5
		// to either side.
		const Triangle t{ 10.0 };
		EXPECT_TRUE(Vec2Near(t.p0, Vec2{ 0, -5.773502691896258 }));
		EXPECT_TRUE(Vec2Near(t.p1, Vec2{ 5, 2.886751345948129 }));
		EXPECT_TRUE(Vec2Near(t.p2, Vec2{ -5, 2.886751345948129 }));
		EXPECT_TRUE(Vec2Near(t.centroid(), Vec2{ 0, 0 }));

		const Triangle moved{ Vec2{ 3, 4 }, 10.0 };
		EXPECT_TRUE(Vec2Near(moved.p0, Vec2{ 3, 4 - 5.773502691896258 }));

		// By angle: the same triangle at angle 0, and its first point turned a quarter to the right.
		const Triangle byAngle{ 10.0, 0.0 };
		EXPECT_TRUE(Vec2Near(byAngle.p1, t.p1, 1e-12));
		// The arguments are the centre (1, 2), the side and the angle. A quarter turn clockwise
		// moves the first corner from above the centre to its right, at x = 1 + 5.7735.
		const Triangle turned{ 1, 2, 10.0, std::numbers::pi / 2 };
		EXPECT_TRUE(Vec2Near(turned.p0, Vec2{ 1 + 5.773502691896258, 2 }, 1e-12));
	}

	TEST(Triangle, Measures)
	{
		const Triangle t{ 0, 0, 10, 0, 0, 10 };
		EXPECT_DOUBLE_EQ(t.area(), 50);
		EXPECT_DOUBLE_EQ(t.perimeter(), 20 + std::sqrt(200.0));
		EXPECT_EQ(t.boundingRect(), (RectF{ 0, 0, 10, 10 }));
		// Side 2 closes the outline: it starts at the third corner and ends at the first.
		EXPECT_EQ(t.side(2), (Line{ 0, 10, 0, 0 }));

		// For a right triangle the radius is (10 + 10 - sqrt(200)) / 2 = 10 - 5 * sqrt(2), about
		// 2.93. The circle touches both legs, which lie on the axes, so its centre has that same
		// value for x and y.
		const Circle incircle = t.getInscribedCircle();
		EXPECT_NEAR(incircle.x, 10 - 5 * std::sqrt(2.0), 1e-12);
		EXPECT_NEAR(incircle.y, 10 - 5 * std::sqrt(2.0), 1e-12);
		EXPECT_NEAR(incircle.r, 10 - 5 * std::sqrt(2.0), 1e-12);

		EXPECT_EQ(Format(t), U"((0, 0), (10, 0), (0, 10))");
		// The hash covers the 48 bytes of six doubles, so the object must hold just its
		// coordinates, without padding.
		EXPECT_EQ(t.hash(), FNV1a64(&t, 48));
	}

	TEST(Triangle, TransformsScaleAboutTheOriginAndRotateAboutTheCentroid)
	{
		// scaled() multiplies the coordinates themselves, so a triangle away from the origin also
		// moves. scaledAt() keeps the given point fixed: about (1, 1), x = 2 becomes 1 + 1 * 2 =
		// 3.
		EXPECT_EQ((Triangle{ 1, 1, 2, 1, 1, 2 }).scaled(2), (Triangle{ 2, 2, 4, 2, 2, 4 }));
		EXPECT_EQ((Triangle{ 1, 1, 2, 1, 1, 2 }).scaledAt(Vec2{ 1, 1 }, 2), (Triangle{ 1, 1, 3, 1, 1, 3 }));

		Triangle t{ 0, 0, 3, 0, 0, 3 };
		t.setCentroid(10, 10);
		EXPECT_TRUE(Vec2Near(t.centroid(), Vec2{ 10, 10 }));

		// The centroid is (1, 1), so half a turn takes the corner (0, 0) to (2, 2).
		const Triangle turned = Triangle{ 0, 0, 3, 0, 0, 3 }.rotated(std::numbers::pi);
		EXPECT_TRUE(Vec2Near(turned.p0, Vec2{ 2, 2 }, 1e-12));
		// A positive angle turns clockwise on the screen: (2, 0) goes to (0, 2).
		const Triangle aboutOrigin = Triangle{ 1, 0, 2, 0, 1, 1 }.rotatedAt(0, 0, std::numbers::pi / 2);
		EXPECT_TRUE(Vec2Near(aboutOrigin.p1, Vec2{ 0, 2 }, 1e-12));
	}

	TEST(Triangle, StretchedPushesTheSidesOut)
	{
		// Each side moves out by 1. The legs end up on x = -1 and y = -1 and the hypotenuse on x +
		// y = 10 + sqrt(2), so each leg is now 12 + sqrt(2) long.
		const Triangle grown = Triangle{ 0, 0, 10, 0, 0, 10 }.stretched(1);
		EXPECT_TRUE(Vec2Near(grown.p0, Vec2{ -1, -1 }, 1e-12));
		EXPECT_NEAR(grown.p1.y, -1, 1e-12);
		EXPECT_NEAR(grown.p2.x, -1, 1e-12);
		EXPECT_NEAR(grown.area(), 0.5 * std::pow(12 + std::sqrt(2.0), 2), 1e-9);

		// An amount of 0 still may go through the calculation, so the corner is compared with a
		// tolerance.
		const Triangle same = Triangle{ 0, 0, 10, 0, 0, 10 }.stretched(0);
		EXPECT_TRUE(Vec2Near(same.p1, Vec2{ 10, 0 }, 1e-12));
	}

	TEST(Triangle, BadIndicesThrow)
	{
		const Triangle t{ 0, 0, 1, 0, 0, 1 };
		EXPECT_TRUE(Vec2Near(t.point(2), Vec2{ 0, 1 }));

		// The message is compared as well as the type, so that point() and side() each name
		// themselves.
		try
		{
			(void)t.point(3);
			FAIL();
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_STREQ(e.what(), "Triangle::point() index out of range");
		}

		try
		{
			(void)t.side(3);
			FAIL();
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_STREQ(e.what(), "Triangle::side() index out of range");
		}
	}

	TEST(TriangleDraw, FillsAndFrames)
	{
		ScopedRenderer2D scope;
		const Triangle t{ 0, 0, 10, 0, 0, 10 };
		const ColorF red{ 1.0, 0.0, 0.0 };

		t.draw(red);
		t.draw(red, ColorF{ 0.0, 1.0, 0.0 }, ColorF{ 0.0, 0.0, 1.0 });
		t.drawFrame(3.0);
		// With two arguments the first is the inner thickness and the second the outer one.
		t.drawFrame(2, 0);
		t.drawFrame(1, 1);

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 5u);
		EXPECT_EQ(calls[0].op, "addTriangle");
		EXPECT_TRUE(FloatsNear(calls[0].args, { 0, 0, 10, 0, 0, 10 }));
		EXPECT_EQ(calls[1].op, "addTriangleColors");
		// The third corner is blue, and z holds the blue component.
		EXPECT_EQ(calls[1].colors[2].z, 1.0f);

		// Calls 2 to 4 are the three frames. Each passes the three corners once and relies on
		// closeRing for the last side.
		for (size_t i = 2; i < 5; ++i)
		{
			EXPECT_EQ(calls[i].op, "addStyledLineString");
			EXPECT_TRUE(calls[i].style.hasSquareCap());
			EXPECT_TRUE(calls[i].closeRing);
			EXPECT_FALSE(calls[i].offset.has_value());
			EXPECT_EQ(calls[i].points.size(), 3u);
		}

		EXPECT_EQ(calls[2].args[0], 3.0f);
		EXPECT_FALSE(calls[2].flag);

		// Inner-only frames set the inner flag; the centre line moves inwards by half the thickness.
		EXPECT_EQ(calls[3].args[0], 2.0f);
		EXPECT_TRUE(calls[3].flag);
		EXPECT_TRUE(Vec2Near(calls[3].points[0], Vec2{ 1, 1 }, 1e-12));

		// With equal inner and outer thickness the centre line stays on the triangle's own
		// outline, so corner 1 is still (10, 0).
		EXPECT_FALSE(calls[4].flag);
		EXPECT_TRUE(Vec2Near(calls[4].points[1], Vec2{ 10, 0 }, 1e-12));
	}

	TEST(TriangleTriangulation, TheOneTriangleWhateverTheWinding)
	{
		// The input is counter-clockwise, and the indices are still 0, 1, 2: the corners are not
		// reordered.
		const ShapeTriangulation t = detail::TriangulateTriangle(Triangle{ 0, 0, 0, 10, 10, 0 });
		ASSERT_EQ(t.outer.size(), 3u);
		ASSERT_EQ(t.indices.size(), 1u);
		EXPECT_EQ(t.indices[0], (TriangleIndex{ 0, 1, 2 }));
		EXPECT_EQ(t.boundingRect, (RectF{ 0, 0, 10, 10 }));
	}
}
