/*
 * Builds shapes through the Shape2D factories and checks the vertex positions, the triangle
 * indices and the inputs that give an empty shape. Vertices are stored as floats, so they are
 * mainly compared through a helper with a small tolerance, while two other helpers walk the index
 * list to check the winding and to sum the area. The last test draws shapes while a recording
 * renderer is in scope and then reads back the calls it collected.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Shape2D.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;

	namespace
	{
		::testing::AssertionResult VerticesNear(const Shape2D& shape, const std::vector<Vec2>& expected, const double tolerance = 1e-5)
		{
			Array<Vec2> actual;

			for (const Float2& v : shape.vertices)
			{
				// Widened from float to double, so the tolerance also has to absorb float
				// rounding. Near 100 neighbouring floats lie about 7.6e-6 apart, just under the
				// default of 1e-5.
				actual.push_back(Vec2{ v.x, v.y });
			}

			return testing::PointsNear(actual, expected, tolerance);
		}

		// Every index addresses a vertex and every triangle turns clockwise on the screen (or is
		// degenerate), so the triangles fill the shape without folding over.
		void ExpectClockwiseTriangles(const Shape2D& shape)
		{
			for (const TriangleIndex& t : shape.indices)
			{
				// A failed ASSERT returns from this helper only, which prevents the out-of-range
				// reads below; the calling test carries on after it.
				ASSERT_LT(t.i0, shape.vertices.size());
				ASSERT_LT(t.i1, shape.vertices.size());
				ASSERT_LT(t.i2, shape.vertices.size());
				const Float2 a = shape.vertices[t.i0];
				const Float2 b = shape.vertices[t.i1];
				const Float2 c = shape.vertices[t.i2];
				// With y pointing down, a positive cross product means a clockwise turn. For
				// (0,-10), (8.66,5), (-8.66,5) it is 8.66 * 15 + 15 * 8.66, about 260. The small
				// negative bound lets degenerate triangles through when rounding pushes them just
				// below zero.
				EXPECT_GE(((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)), -1e-3f);
			}
		}

		// Sums signed triangle areas. Overlapping triangles count twice and counter-clockwise ones
		// subtract, so the result is the covered area only when the triangles neither overlap nor
		// turn back.
		[[nodiscard]] double Area(const Shape2D& shape)
		{
			double area = 0.0;

			for (const TriangleIndex& t : shape.indices)
			{
				const Float2 a = shape.vertices[t.i0];
				const Float2 b = shape.vertices[t.i1];
				const Float2 c = shape.vertices[t.i2];
				area += (((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0);
			}

			return area;
		}
	}

	TEST(Shape2D, Ngon)
	{
		const Shape2D triangle = Shape2D::Ngon(3, 10);
		// The first vertex is straight above the centre and the rest follow clockwise: 10 *
		// sin(120°) = 8.660254 and -10 * cos(120°) = 5.
		EXPECT_TRUE(VerticesNear(triangle, { Vec2{ 0, -10 }, Vec2{ 8.660254, 5 }, Vec2{ -8.660254, 5 } }));
		EXPECT_EQ(triangle.indices, (Array<TriangleIndex>{ { 0, 1, 2 } }));

		// Fewer than three sides or a zero radius gives the empty shape.
		EXPECT_TRUE(Shape2D::Ngon(2, 10).isEmpty());
		EXPECT_TRUE(Shape2D::Ngon(5, 0).isEmpty());
		EXPECT_EQ(Shape2D::Pentagon(10).vertices.size(), 5u);
		EXPECT_EQ(Shape2D::Hexagon(10, Vec2{ 5, 5 }).vertices[0], (Float2{ 5, -5 }));
		ExpectClockwiseTriangles(Shape2D::Hexagon(10));
	}

	TEST(Shape2D, MoreVerticesThanSixteenBitIndicesAddressGiveTheEmptyShape)
	{
		// 65536 vertices use the indices 0 to 65535, the whole 16-bit range; one more vertex could
		// not be addressed.
		EXPECT_EQ(Shape2D::Ngon(65536, 10).vertices.size(), 65536u);
		EXPECT_TRUE(Shape2D::Ngon(65537, 10).isEmpty());
		// A star has two vertices per point, so 40000 points would need 80000.
		EXPECT_TRUE(Shape2D::NStar(40000, 10, 5).isEmpty());
		EXPECT_TRUE(Shape2D::Squircle(10, Vec2{ 0, 0 }, 70000).isEmpty());
		EXPECT_TRUE(Shape2D::Squircle(10, Vec2{ 0, 0 }, 0).isEmpty());
		// n steps take 2n + 2 vertices, here 80002. A negative count must be caught as well,
		// before it is used as a size.
		EXPECT_TRUE(Shape2D::Stairs(Vec2{ 0, 0 }, 10, 10, 40000).isEmpty());
		EXPECT_TRUE(Shape2D::Stairs(Vec2{ 0, 0 }, 10, 10, -3).isEmpty());
	}

	TEST(Shape2D, Stars)
	{
		EXPECT_TRUE(Shape2D::NStar(1, 10, 5).isEmpty());

		// Two points are the smallest star: four vertices, two triangles.
		const Shape2D two = Shape2D::NStar(2, 10, 5);
		EXPECT_EQ(two.vertices.size(), 4u);
		EXPECT_EQ(two.indices.size(), 2u);

		const Shape2D star = Shape2D::Star(10);
		ASSERT_EQ(star.vertices.size(), 10u);
		EXPECT_EQ(star.indices.size(), 8u);

		for (size_t i = 0; i < star.vertices.size(); ++i)
		{
			// Outer points have even indices and inner ones odd. The inner radius is the pentagram
			// ratio (3 - √5) / 2 = 0.38196601 times the outer radius.
			EXPECT_NEAR(star.vertices[i].length(), ((i % 2) == 0) ? 10.0 : 3.8196601, 1e-4) << i;
		}

		EXPECT_NEAR(star.vertices[0].x, 0.0f, 1e-5f);
		EXPECT_NEAR(star.vertices[0].y, -10.0f, 1e-5f);
		ExpectClockwiseTriangles(star);
	}

	TEST(Shape2D, PlusCrossAndRhombus)
	{
		const Shape2D plus = Shape2D::Plus(10, 2);
		ASSERT_EQ(plus.vertices.size(), 12u);
		EXPECT_EQ(plus.vertices[0], (Float2{ 10, 1 }));
		// Two bars of 20 by 2 cover 80, less the 2 by 2 square in the middle that they share,
		// giving 76.
		EXPECT_NEAR(Area(plus), 2 * 20 * 2 - 4, 1e-4);
		ExpectClockwiseTriangles(plus);

		const Shape2D cross = Shape2D::Cross(10, 2);
		const Shape2D turned = Shape2D::Plus(10, 2, Vec2{ 0, 0 }, std::numbers::pi / 4);
		// Compared exactly, not within a tolerance: a cross has to come out as the very same
		// floats as a plus turned by 45 degrees.
		EXPECT_EQ(cross.vertices, turned.vertices);
		EXPECT_TRUE(Shape2D::Plus(10, 0).isEmpty());

		const Shape2D rhombus = Shape2D::Rhombus(20, 10, Vec2{ 100, 100 });
		EXPECT_TRUE(VerticesNear(rhombus, { Vec2{ 100, 95 }, Vec2{ 110, 100 }, Vec2{ 100, 105 }, Vec2{ 90, 100 } }));
		// Half of width times height: 20 * 10 / 2.
		EXPECT_NEAR(Area(rhombus), 100.0, 1e-4);
		ExpectClockwiseTriangles(rhombus);
		EXPECT_TRUE(Shape2D::Rhombus(0, 10).isEmpty());
	}

	TEST(Shape2D, Arrows)
	{
		const Shape2D arrow = Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 100, 0 }, 10, Vec2{ 20, 30 });
		// The head is 30 long, so its base lies at x = 70. Its width of 20 is added to the shaft
		// width, so each wing reaches 5 + 10 = 15 from the axis.
		EXPECT_TRUE(VerticesNear(arrow, { Vec2{ 0, -5 }, Vec2{ 70, -5 }, Vec2{ 70, -15 }, Vec2{ 100, 0 }, Vec2{ 70, 15 }, Vec2{ 70, 5 }, Vec2{ 0, 5 } }));
		EXPECT_EQ(arrow.indices, (Array<TriangleIndex>{ { 1, 5, 0 }, { 0, 5, 6 }, { 3, 4, 2 } }));
		EXPECT_EQ(Shape2D::Arrow(Line{ 0, 0, 100, 0 }, 10, Vec2{ 20, 30 }).vertices, arrow.vertices);

		// Shorter than its head: the head shrinks to length 15 and width 10.
		const Shape2D stub = Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 15, 0 }, 10, Vec2{ 20, 30 });
		// The head scales by 15 / 30, so the wings reach 5 + 5 = 10. Its base falls on the start
		// point and the shaft collapses to zero length, yet all seven vertices remain.
		EXPECT_TRUE(VerticesNear(stub, { Vec2{ 0, -5 }, Vec2{ 0, -5 }, Vec2{ 0, -10 }, Vec2{ 15, 0 }, Vec2{ 0, 10 }, Vec2{ 0, 5 }, Vec2{ 0, 5 } }));

		// Without a direction, or with a head of zero width, there is no arrow to build.
		EXPECT_TRUE(Shape2D::Arrow(Vec2{ 1, 1 }, Vec2{ 1, 1 }, 10, Vec2{ 20, 30 }).isEmpty());
		EXPECT_TRUE(Shape2D::Arrow(Vec2{ 0, 0 }, Vec2{ 10, 0 }, 10, Vec2{ 0, 30 }).isEmpty());

		const Shape2D both = Shape2D::DoubleHeadedArrow(Vec2{ 0, 0 }, Vec2{ 100, 0 }, 10, Vec2{ 20, 30 });
		// Each head takes 30 units, leaving the shaft from x = 30 to x = 70. The tail tip is
		// vertex 8.
		EXPECT_TRUE(VerticesNear(both, { Vec2{ 30, -5 }, Vec2{ 70, -5 }, Vec2{ 70, -15 }, Vec2{ 100, 0 }, Vec2{ 70, 15 },
			Vec2{ 70, 5 }, Vec2{ 30, 5 }, Vec2{ 30, 15 }, Vec2{ 0, 0 }, Vec2{ 30, -15 } }));
		ExpectClockwiseTriangles(both);
		ExpectClockwiseTriangles(arrow);
	}

	TEST(Shape2D, RectBalloon)
	{
		const Shape2D right = Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 200, 40 });
		// The pointer's base is a quarter of the side it leaves, centred a quarter of the way in
		// from the end nearer the target. On the right side of height 50 that is 12.5 wide around
		// y = 37.5, hence 31.25 to 43.75.
		EXPECT_TRUE(VerticesNear(right, { Vec2{ 100, 31.25 }, Vec2{ 200, 40 }, Vec2{ 100, 43.75 }, Vec2{ 100, 50 }, Vec2{ 0, 50 }, Vec2{ 0, 0 }, Vec2{ 100, 0 } }));
		EXPECT_EQ(right.indices, (Array<TriangleIndex>{ { 0, 1, 2 }, { 3, 4, 5 }, { 3, 5, 6 } }));

		// Below the rectangle, left of the centre: octant 2, the bottom side, pointer at index 1.
		const Shape2D below = Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 30, 200 });
		EXPECT_TRUE(VerticesNear(below, { Vec2{ 100, 50 }, Vec2{ 37.5, 50 }, Vec2{ 30, 200 }, Vec2{ 12.5, 50 }, Vec2{ 0, 50 }, Vec2{ 0, 0 }, Vec2{ 100, 0 } }));
		EXPECT_EQ(below.indices, (Array<TriangleIndex>{ { 1, 2, 3 }, { 0, 4, 5 }, { 0, 5, 6 } }));

		// Above: the pointer sits between the top-left and the top-right corners.
		const Shape2D above = Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ 80, -100 });
		// The pointer's place in the vertex list depends on the side it leaves, and the index list
		// has to move with it: here the tip is vertex 4.
		EXPECT_EQ(above.indices[0], (TriangleIndex{ 3, 4, 5 }));
		EXPECT_EQ(above.vertices[4], (Float2{ 80, -100 }));

		for (const Shape2D& shape : { right, below, above })
		{
			ExpectClockwiseTriangles(shape);
		}

		// A target at the centre or NaN still gives a shape.
		EXPECT_EQ(Shape2D::RectBalloon(RectF{ 0, 0, 100, 50 }, Vec2{ std::nan(""), 0 }).vertices.size(), 7u);
	}

	TEST(Shape2D, Stairs)
	{
		const Shape2D up = Shape2D::Stairs(Vec2{ 100, 100 }, 30, 30, 3);
		EXPECT_TRUE(VerticesNear(up, { Vec2{ 100, 100 }, Vec2{ 70, 100 }, Vec2{ 70, 90 }, Vec2{ 80, 90 }, Vec2{ 80, 80 }, Vec2{ 90, 80 }, Vec2{ 90, 70 }, Vec2{ 100, 70 } }));
		EXPECT_EQ(up.indices.size(), 6u);
		// Three columns, each 10 wide and 10, 20 and 30 high: 100 + 200 + 300.
		EXPECT_NEAR(Area(up), 600.0, 1e-3);
		ExpectClockwiseTriangles(up);

		const Shape2D down = Shape2D::Stairs(Vec2{ 100, 100 }, 30, 30, 3, false);
		// Passing false mirrors the stairs about the vertical line through the base point, so they
		// extend to x = 130 and the high side stays at x = 100.
		EXPECT_EQ(down.vertices[1], (Float2{ 130, 100 }));
		EXPECT_EQ(down.vertices.back(), (Float2{ 100, 70 }));
		// Counter-clockwise outline, but every triangle keeps the same winding.
		EXPECT_NEAR(Area(down), 600.0, 1e-3);
		ExpectClockwiseTriangles(down);
		EXPECT_TRUE(Shape2D::Stairs(Vec2{ 0, 0 }, 30, 30, 0).isEmpty());
	}

	TEST(Shape2D, Heart)
	{
		const Shape2D heart = Shape2D::Heart(10);
		EXPECT_EQ(heart.vertices.size(), 20u);
		EXPECT_EQ(heart.indices.size(), 18u);
		// The tip r below the centre, the cleft about 0.586 r above it, left and right mirrored.
		EXPECT_NEAR(heart.vertices[0].x, 0.0f, 1e-5f);
		EXPECT_NEAR(heart.vertices[0].y, 10.0f, 1e-5f);
		// The cleft is the vertex opposite the tip, at -10 * (2 - √2).
		EXPECT_NEAR(heart.vertices[10].y, -5.857864f, 1e-4f);

		for (size_t i = 1; i < 10; ++i)
		{
			// Vertices 0 and 10 lie on the axis, so vertex i on one side pairs with 20 - i on the
			// other.
			EXPECT_FLOAT_EQ(heart.vertices[i].x, -heart.vertices[20 - i].x) << i;
			EXPECT_FLOAT_EQ(heart.vertices[i].y, heart.vertices[20 - i].y) << i;
		}

		ExpectClockwiseTriangles(heart);
		// The vertex count grows with the size but stops at 120, even for a huge radius.
		EXPECT_EQ(Shape2D::Heart(700).vertices.size(), 120u);
		EXPECT_EQ(Shape2D::Heart(1e30).vertices.size(), 120u);
		EXPECT_TRUE(Shape2D::Heart(0).isEmpty());
		EXPECT_TRUE(Shape2D::Heart(std::nan("")).isEmpty());
	}

	TEST(Shape2D, Squircle)
	{
		// The diagonal point of x^4 + y^4 = 1 has 2 * d^4 = 1, so d is the fourth root of one
		// half.
		const double d = 0.8408964;
		const Shape2D squircle = Shape2D::Squircle(1, Vec2{ 0, 0 }, 1);
		EXPECT_TRUE(VerticesNear(squircle, { Vec2{ 0, -1 }, Vec2{ d, -d }, Vec2{ 1, 0 }, Vec2{ d, d }, Vec2{ 0, 1 }, Vec2{ -d, d }, Vec2{ -1, 0 }, Vec2{ -d, -d } }));
		EXPECT_EQ(squircle.indices.size(), 6u);

		// The vertex count is the quality rounded up to a multiple of eight: 1 to 8 give 8
		// vertices, 9 to 16 give 16.
		for (const uint32 quality : { 2u, 8u })
		{
			EXPECT_EQ(Shape2D::Squircle(1, Vec2{ 0, 0 }, quality).vertices.size(), 8u);
		}

		for (const uint32 quality : { 9u, 16u })
		{
			EXPECT_EQ(Shape2D::Squircle(1, Vec2{ 0, 0 }, quality).vertices.size(), 16u);
		}

		const Shape2D fine = Shape2D::Squircle(10, Vec2{ 5, 5 }, 64);

		for (const Float2& v : fine.vertices)
		{
			// Undoes the centre and the radius, so each vertex can be tested against the unit
			// curve.
			const double x = (v.x - 5) / 10.0;
			const double y = (v.y - 5) / 10.0;
			EXPECT_NEAR(x * x * x * x + y * y * y * y, 1.0, 1e-5);
		}

		ExpectClockwiseTriangles(fine);
	}

	TEST(Shape2D, Drawing)
	{
		ScopedRenderer2D scope;
		const Shape2D hexagon = Shape2D::Hexagon(10);
		hexagon.draw(ColorF{ 1, 0, 0, 1 });
		hexagon.drawFrame(2.0);
		hexagon.drawWireframe();
		Shape2D{}.drawWireframe();
		Line{ 0, 0, 100, 0 }.drawArrow(10, Vec2{ 20, 30 });

		const auto& calls = scope.renderer.calls;
		// One fill, one frame, four wireframe triangles for the hexagon, nothing for the empty
		// shape and one fill for the arrow. The ASSERT guards the indexing below.
		ASSERT_EQ(calls.size(), 7u);
		EXPECT_EQ(calls[0].op, "addPolygon");
		// The recorded arguments are the vertex count and the triangle count.
		EXPECT_EQ(calls[0].args, (std::vector<float>{ 6, 4 }));
		// A plain draw passes no offset at all, rather than a zero one.
		EXPECT_FALSE(calls[0].offset.has_value());
		EXPECT_EQ(calls[1].op, "addPolygonFrame");
		EXPECT_EQ(calls[1].points.size(), 6u);
		EXPECT_EQ(calls[1].args, (std::vector<float>{ 2.0f }));

		for (size_t i = 2; i < 6; ++i)
		{
			EXPECT_EQ(calls[i].op, "addPolygonFrame");
			EXPECT_EQ(calls[i].points.size(), 3u);
		}

		EXPECT_EQ(calls[6].op, "addPolygon");
		EXPECT_EQ(calls[6].args, (std::vector<float>{ 7, 3 }));
	}
}
