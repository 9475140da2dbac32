/*
 * Checks a four-cornered shape against values worked out by hand: its stretching, measures,
 * transforms, accessors, drawing, texturing and triangulation. Most tests share two constant
 * squares that differ only in winding, and compare corners in order, so a result with the right
 * corners in another order fails. The drawing test puts a recording renderer in scope first, then
 * reads back the calls that each draw left in its list.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/ShapeTriangulation.hpp"
#include "geometry/Triangle.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TextureRegion.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::FloatsNear;
	using testing::Vec2Near;

	namespace
	{
		// With y pointing down, p0 to p3 run clockwise from the top left. The second square visits
		// the same corners the other way round, which is what turns stretching inward.
		const Quad ClockwiseSquare{ 0, 0, 10, 0, 10, 10, 0, 10 };
		const Quad CounterClockwiseSquare{ 0, 0, 0, 10, 10, 10, 10, 0 };

		// Compares corner by corner, so the order and the starting corner count as well as the
		// outline. The tolerance is there for results that come from floating-point intersections.
		void ExpectCorners(const Quad& q, const Quad& expected, const double tolerance)
		{
			for (size_t i = 0; i < 4; ++i)
			{
				EXPECT_TRUE(Vec2Near(q.p(i), expected.p(i), tolerance)) << "corner " << i;
			}
		}
	}

	TEST(Quad, StretchedMovesTheSidesByTheirWinding)
	{
		// The same amount grows the clockwise square from 0..10 to -1..11 but shrinks the
		// counter-clockwise one to 1..9.
		ExpectCorners(ClockwiseSquare.stretched(1), Quad{ -1, -1, 11, -1, 11, 11, -1, 11 }, 1e-12);
		ExpectCorners(CounterClockwiseSquare.stretched(1), Quad{ 1, 1, 1, 9, 9, 9, 9, 1 }, 1e-12);
		ExpectCorners(ClockwiseSquare.stretched(0), ClockwiseSquare, 1e-12);

		// Two neighbouring sides on one line have no meeting point.
		const Quad straight = Quad{ 0, 0, 5, 0, 10, 0, 5, 5 }.stretched(1);
		// The sides p0-p1 and p1-p2 both lie on y = 0 and stay parallel when moved. One non-finite
		// coordinate of p1 is enough to pass.
		EXPECT_FALSE(std::isfinite(straight.p1.x) && std::isfinite(straight.p1.y));
	}

	TEST(Quad, Measures)
	{
		EXPECT_DOUBLE_EQ(ClockwiseSquare.perimeter(), 40);
		EXPECT_DOUBLE_EQ(ClockwiseSquare.area(), 100);
		EXPECT_DOUBLE_EQ(CounterClockwiseSquare.area(), 100);
		EXPECT_DOUBLE_EQ(Quad(1, 1, 1, 1, 1, 1, 1, 1).perimeter(), 0);
		// x runs from 0 to 7 and y from -1 to 9, hence the size 7 by 10.
		EXPECT_EQ(Quad(0, 5, 3, -1, 7, 2, 1, 9).boundingRect(), (RectF{ 0, -1, 7, 10 }));
		EXPECT_EQ(Format(Quad(0, 0.5, 1, 0, 1, 1, 0, 1)), U"((0, 0.5), (1, 0), (1, 1), (0, 1))");
		// 64 bytes are the eight doubles of the four corners, so the hash depends on the object
		// holding nothing else.
		EXPECT_EQ(ClockwiseSquare.hash(), FNV1a64(&ClockwiseSquare, 64));
	}

	TEST(Quad, ConstructionFromRectanglesAndTransforms)
	{
		EXPECT_EQ((Quad{ Rect(1, 2, 3, 4) }), (Quad{ 1, 2, 4, 2, 4, 6, 1, 6 }));
		EXPECT_EQ((Quad{ RectF(1, 2, 3, 4) }), (Quad{ 1, 2, 4, 2, 4, 6, 1, 6 }));
		EXPECT_EQ(ClockwiseSquare.scaled(2, 3), (Quad{ 0, 0, 20, 0, 20, 30, 0, 30 }));
		// Each corner moves away from the fixed point: 10 + (0 - 10) * 2 = -10, while the corner
		// at (10, 10) stays.
		EXPECT_EQ(ClockwiseSquare.scaledAt(Vec2{ 10, 10 }, 2), (Quad{ -10, -10, 10, -10, 10, 10, -10, 10 }));
		EXPECT_EQ(ClockwiseSquare.movedBy(1, 2), (Quad{ 1, 2, 11, 2, 11, 12, 1, 12 }));

		// A positive angle turns clockwise on screen: (10, 0) goes to (0, 10). The cosine of the
		// rounded pi / 2 is not exactly zero, hence the tolerance.
		const Quad turned = ClockwiseSquare.rotatedAt(ClockwiseSquare.p0, std::numbers::pi / 2);
		EXPECT_TRUE(Vec2Near(turned.p0, Vec2{ 0, 0 }, 1e-12));
		EXPECT_TRUE(Vec2Near(turned.p1, Vec2{ 0, 10 }, 1e-12));
	}

	TEST(Quad, IndexedAccessors)
	{
		// The last side closes the outline, from p3 back to p0.
		EXPECT_EQ(ClockwiseSquare.side(3), (Line{ 0, 10, 0, 0 }));
		// The two triangles are p0, p1, p3 and p3, p1, p2, which share the diagonal p1-p3.
		EXPECT_EQ(ClockwiseSquare.triangle(0), (Triangle{ 0, 0, 10, 0, 0, 10 }));
		EXPECT_EQ(ClockwiseSquare.triangle(1), (Triangle{ 0, 10, 10, 0, 10, 10 }));
		EXPECT_TRUE(Vec2Near(ClockwiseSquare.point(2), Vec2{ 10, 10 }));

		const struct
		{
			std::function<void()> call;
			const char* message;
		} cases[] = {
			{ [] { (void)ClockwiseSquare.point(4); }, "Quad::point() index out of range" },
			{ [] { (void)ClockwiseSquare.side(4); }, "Quad::side() index out of range" },
			{ [] { (void)ClockwiseSquare.triangle(2); }, "Quad::triangle() index out of range" },
		};

		for (const auto& c : cases)
		{
			try
			{
				c.call();
				// Reached only when the call returns normally; it records the failure and lets the
				// loop go on to the next case.
				ADD_FAILURE() << "no exception for " << c.message;
			}
			catch (const std::out_of_range& e)
			{
				EXPECT_STREQ(e.what(), c.message);
			}
		}
	}

	TEST(QuadDraw, FillsAndFrames)
	{
		// Must exist before the first draw, because the calls are read from this scope's renderer.
		ScopedRenderer2D scope;
		const ColorF red{ 1.0, 0.0, 0.0 };

		ClockwiseSquare.draw(red);
		ClockwiseSquare.draw(red, red, red, ColorF{ 0.0, 0.0, 1.0 });
		ClockwiseSquare.drawFrame(2.0);
		ClockwiseSquare.drawFrame(1, 1);
		ClockwiseSquare.drawFrame(4, 0, red);

		const auto& calls = scope.renderer.calls;
		// Stops the test here on a wrong count, since the lines below index up to calls[4].
		ASSERT_EQ(calls.size(), 5u);
		EXPECT_EQ(calls[0].op, "addQuad");
		EXPECT_TRUE(FloatsNear(calls[0].args, { 0, 0, 10, 0, 10, 10, 0, 10 }));
		EXPECT_EQ(calls[1].op, "addQuadColors");
		EXPECT_EQ(calls[1].colors[3].z, 1.0f);

		for (size_t i = 2; i < 5; ++i)
		{
			EXPECT_EQ(calls[i].op, "addStyledLineString");
			EXPECT_TRUE(calls[i].style.hasSquareCap());
			EXPECT_TRUE(calls[i].closeRing);
			EXPECT_EQ(calls[i].points.size(), 4u);
		}

		// drawFrame(2) draws what drawFrame(1, 1) draws.
		EXPECT_EQ(calls[2].args, calls[3].args);
		// With equal bands the centre line lies on the outline itself, so corner 2 stays at (10,
		// 10).
		EXPECT_EQ(calls[2].flag, calls[3].flag);
		EXPECT_TRUE(Vec2Near(calls[3].points[2], Vec2{ 10, 10 }, 1e-12));

		// An inner-only band: the centre line two units inside, the inner flag set.
		EXPECT_TRUE(calls[4].flag);
		// The line is 4 + 0 units thick, and its centre lies 4 / 2 = 2 units inside the outline.
		EXPECT_EQ(calls[4].args[0], 4.0f);
		EXPECT_TRUE(Vec2Near(calls[4].points[0], Vec2{ 2, 2 }, 1e-12));
	}

	TEST(QuadTexture, CentredOnTheMeanOfTheCorners)
	{
		const Texture texture{ detail::UncheckedNullTexture{} };
		const TexturedQuad whole = Quad{ 0, 0, 10, 0, 12, 8, 2, 8 }(texture);
		EXPECT_EQ(whole.uvRect, (FloatRect{ 0, 0, 1, 1 }));
		// The mean of the corners: (0 + 10 + 12 + 2) / 4 = 6 and (0 + 0 + 8 + 8) / 4 = 4.
		EXPECT_EQ(whole.center.x, 6.0f);
		EXPECT_EQ(whole.center.y, 4.0f);

		// The region's coordinates run from 1 down to 0 in x and must arrive unswapped; its size
		// of 3 by 3 must not alter the quad.
		const TexturedQuad part = ClockwiseSquare(TextureRegion{ texture, FloatRect{ 1, 0, 0, 1 }, Vec2{ 3, 3 } });
		EXPECT_EQ(part.uvRect, (FloatRect{ 1, 0, 0, 1 }));
		EXPECT_EQ(part.quad, ClockwiseSquare);
	}

	TEST(QuadTriangulation, OnTheDiagonalP1P3)
	{
		const ShapeTriangulation t = detail::TriangulateQuad(Quad{ 0, 5, 3, -1, 7, 2, 1, 9 });
		ASSERT_EQ(t.indices.size(), 2u);
		// The indices give the same split and corner order as Quad::triangle().
		EXPECT_EQ(t.indices[0], (TriangleIndex{ 0, 1, 3 }));
		EXPECT_EQ(t.indices[1], (TriangleIndex{ 3, 1, 2 }));
		EXPECT_EQ(t.boundingRect, (RectF{ 0, -1, 7, 10 }));
	}
}
