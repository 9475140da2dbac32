/*
 * Tests the rounded rectangle from its plain values up to its drawing. Much of it concerns the
 * ring of outline points: how many each corner gets, which are shared when arcs meet, and how the
 * radius is limited to half the shape. The triangulation is then checked as a fan over that ring,
 * and the drawing tests read the calls that a recording renderer collected, including the cases
 * handed over to the plain rectangle.
 */
#include <gtest/gtest.h>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeTriangulation.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/TextureRegion.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::FloatsNear;
	using testing::Vec2Near;

	TEST(RoundRect, ValueMembers)
	{
		const RoundRect rr{ 0, 0, 100, 60, 10 };
		// The four corners lose (4 - pi) * r^2 of the rectangle's area, with r = 10. In the
		// perimeter, (8 - 2 * pi) * r is taken off 320.
		EXPECT_DOUBLE_EQ(rr.area(), 6000 - 0.8584073464102069 * 100);
		EXPECT_DOUBLE_EQ(rr.perimeter(), 320 - 17.168146928204138);
		// The order is top, right, bottom, left, as for Rect: x = -4, y = -1, w = 100 + 4 + 2, h =
		// 60 + 1 + 3. The radius does not grow along.
		EXPECT_EQ(rr.stretched(1, 2, 3, 4), (RoundRect{ -4, -1, 106, 64, 10 }));
		EXPECT_EQ(rr.stretched(Vec2{ 1, 2 }), (RoundRect{ -1, -2, 102, 64, 10 }));
		// Works on a copy, because setCenter() changes its object and rr is const.
		EXPECT_EQ(RoundRect(rr).setCenter(0, 0), (RoundRect{ -50, -30, 100, 60, 10 }));
		EXPECT_EQ((RoundRect{ Vec2{ 1, 2 }, 5.0, 3 }), (RoundRect{ 1, 2, 5, 5, 3 }));
		EXPECT_EQ((RoundRect{ RectF{ 1, 2, 3, 4 }, 5 }), (RoundRect{ 1, 2, 3, 4, 5 }));
		// All five fields are interpolated, the radius from 10 to 5 as well.
		EXPECT_EQ(rr.lerp(RoundRect{ 10, 10, 0, 0, 0 }, 0.5), (RoundRect{ 5, 5, 50, 30, 5 }));
		EXPECT_EQ(rr.rect, (RectF{ 0, 0, 100, 60 }));
		EXPECT_EQ(Format(RoundRect{ 1, 2.5, 3, 4, 0.25 }), U"(1, 2.5, 3, 4, 0.25)");
		// 40 bytes are five doubles: the rectangle's four and the radius.
		EXPECT_EQ(rr.hash(), FNV1a64(&rr, 40));
	}

	TEST(RoundRectRing, CornerCountsAndSharedEnds)
	{
		// The scale is quality / 24, so the first case has scale 1. A radius or width of zero and
		// a negative radius give an empty ring, not a square-cornered one.
		const struct
		{
			RoundRect roundRect;
			uint32 quality;
			size_t points;
		} cases[] = {
			{ { 0, 0, 100, 60, 10 }, 24, 32 },		// 8 points per corner
			{ { 0, 0, 40, 40, 100 }, 24, 36 },		// r' = 20 = w/2 = h/2: every arc loses its last point
			{ { 0, 0, 100, 40, 20 }, 24, 4 * 10 - 2 },	// r' = h/2 only: the side edges vanish
			{ { 0, 0, 100, 60, 10 }, 0, 4 * 5 },	// quality below 3 counts as 3: scale 1/8
			{ { 0, 0, 100, 60, 10 }, 3, 4 * 5 },
			{ { 0, 0, 100, 60, 10 }, 48, 4 * 10 },	// scale 2: CornerQuality(20) = 10
			{ { 0, 0, 100, 60, 0 }, 24, 0 },
			{ { 0, 0, 100, 60, -5 }, 24, 0 },
			{ { 0, 0, 0, 60, 10 }, 24, 0 },
		};

		for (const auto& c : cases)
		{
			EXPECT_EQ(c.roundRect.outerRing(c.quality).size(), c.points) << Format(c.roundRect) << " at " << c.quality;
		}

		// The ring starts where the top right arc leaves the top edge and runs clockwise. With 8
		// points per corner, index 7 ends the first arc, 8 and 16 begin the next two, and 31 ends
		// the last.
		const Array<Vec2> ring = RoundRect{ 0, 0, 100, 60, 10 }.outerRing();
		EXPECT_TRUE(Vec2Near(ring.front(), Vec2{ 90, 0 }, 1e-12));
		EXPECT_TRUE(Vec2Near(ring[7], Vec2{ 100, 10 }, 1e-5));
		EXPECT_TRUE(Vec2Near(ring[8], Vec2{ 100, 50 }, 1e-5));
		EXPECT_TRUE(Vec2Near(ring[16], Vec2{ 10, 60 }, 1e-5));
		EXPECT_TRUE(Vec2Near(ring[31], Vec2{ 10, 0 }, 1e-5));
	}

	TEST(RoundRectRing, OffsetAndScaling)
	{
		// A square corner pushed out by 2 is a quarter arc of radius 2 around the corner.
		const Array<Vec2> ring = RoundRectRing(RoundRect{ 0, 0, 10, 10, 0 }, 2, 1.0f);
		ASSERT_EQ(ring.size(), 4u * 5u);
		EXPECT_TRUE(Vec2Near(ring.front(), Vec2{ 10, -2 }, 1e-12));
		// The fifth point ends the first arc, level with the corner and 2 to its right.
		EXPECT_TRUE(Vec2Near(ring[4], Vec2{ 12, 0 }, 1e-5));

		// Without a quality scale the renderer's scaling decides.
		ScopedRenderer2D scope;
		scope.renderer.maxScaling = 2.0f;
		// The renderer's scaling of 2 gives a radius of 5 the 8 points that a radius of 10 has at
		// scale 1. An explicit scale, as in the next call, takes precedence over the renderer.
		EXPECT_EQ(RoundRectRing(RoundRect{ 0, 0, 100, 60, 5 }, 0, none).size(), 4u * 8u);
		EXPECT_EQ(RoundRectRing(RoundRect{ 0, 0, 100, 60, 5 }, 0, 1.0f).size(), 4u * 5u);
	}

	TEST(RoundRectTriangulation, FanOverTheRing)
	{
		const ShapeTriangulation t = detail::TriangulateRoundRect(RoundRect{ 0, 0, 100, 60, 10 }, 24);
		ASSERT_EQ(t.outer.size(), 32u);
		EXPECT_TRUE(Vec2Near(t.outer.front(), Vec2{ 90, 0 }, 1e-12));
		// A fan over n points has n - 2 triangles, here 32 - 2 = 30. All start at point 0, so
		// triangle i is (0, i + 1, i + 2).
		ASSERT_EQ(t.indices.size(), 30u);
		EXPECT_EQ(t.indices[0], (TriangleIndex{ 0, 1, 2 }));
		EXPECT_EQ(t.indices[29], (TriangleIndex{ 0, 30, 31 }));
		EXPECT_EQ(t.boundingRect, (RectF{ 0, 0, 100, 60 }));

		EXPECT_EQ(detail::TriangulateRoundRect(RoundRect{ 0, 0, 40, 40, 100 }, 24).outer.size(), 36u);
		EXPECT_EQ(detail::TriangulateRoundRect(RoundRect{ 0, 0, 100, 60, 10 }, 0).outer,
			detail::TriangulateRoundRect(RoundRect{ 0, 0, 100, 60, 10 }, 3).outer);
		// A zero radius gives no triangles at all, not those of the plain rectangle.
		EXPECT_TRUE(detail::TriangulateRoundRect(RoundRect{ 0, 0, 100, 60, 0 }, 24).isEmpty());
	}

	TEST(RoundRectDraw, FillPassesTheRadiusAsStored)
	{
		ScopedRenderer2D scope;
		RoundRect{ 1, 2, 10, 20, 50 }.draw();

		const auto& call = scope.renderer.calls.at(0);
		EXPECT_EQ(call.op, "addRoundRect");
		// The arguments are the four edges, then width, height and radius. The 50 arrives
		// unlimited although half the width is only 5.
		EXPECT_TRUE(FloatsNear(call.args, { 1, 2, 11, 22, 10, 20, 50 }));
	}

	TEST(RoundRectDraw, FrameCases)
	{
		// Frame arguments list x, y, width, height and radius of the outer shape, then of the
		// inner one. For bands 1 and 2 the radius 4 becomes 4 + 2 and 4 - 1; in the last case 41
		// and 38 are limited to 6 and 3, half the heights 12 and 6.
		const struct
		{
			RoundRect roundRect;
			double inner;
			double outer;
			// A null name means that no call is expected.
			const char* op;
			std::vector<float> args;
		} cases[] = {
			{ { 0, 0, 10, 10, 2 }, 0, 0, nullptr, {} },
			{ { 0, 0, 10, 10, 2 }, -1, 1, nullptr, {} },
			{ { 0, 0, 0, 10, 2 }, 1, 1, nullptr, {} },
			// No radius: the rectangle's frame.
			{ { 0, 0, 10, 10, 0 }, 1, 1, "addRectFrame", { 1, 1, 9, 9, 2 } },
			// The inner band covers the shape: the outer shape filled.
			{ { 0, 0, 3, 10, 1 }, 2, 0, "addRoundRect", { 0, 0, 3, 10, 3, 10, 1 } },
			{ { 0, 0, 20, 10, 4 }, 1, 2, "addRoundRectFrame", { -2, -2, 24, 14, 6, 1, 1, 18, 8, 3 } },
			// Radii clamped to the shapes' half sizes.
			{ { 0, 0, 20, 10, 40 }, 2, 1, "addRoundRectFrame", { -1, -1, 22, 12, 6, 2, 2, 16, 6, 3 } },
		};

		for (const auto& c : cases)
		{
			ScopedRenderer2D scope;
			c.roundRect.drawFrame(c.inner, c.outer, ColorF{ 1.0 });

			if (not c.op)
			{
				EXPECT_TRUE(scope.renderer.calls.empty()) << Format(c.roundRect);
				// Skips the checks below, which would read a first call that does not exist.
				continue;
			}

			ASSERT_EQ(scope.renderer.calls.size(), 1u) << Format(c.roundRect);
			EXPECT_EQ(scope.renderer.calls[0].op, c.op) << Format(c.roundRect);
			EXPECT_TRUE(FloatsNear(scope.renderer.calls[0].args, c.args)) << Format(c.roundRect);
		}
	}

	TEST(RoundRectDraw, Shadow)
	{
		ScopedRenderer2D scope;
		RoundRect{ 0, 0, 20, 10, 4 }.drawShadow(Vec2{ 1, 2 }, 30, 1, ColorF{ 0.0, 0.5 }, false);
		RoundRect{ 0, 0, 20, 10, 0 }.drawShadow(Vec2{ 0, 0 }, 3, 0, ColorF{ 0.0, 0.5 }, false);
		RoundRect{ 0, 0, 20, 10, 4 }.drawShadow(Vec2{ 0, 0 }, -1);

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_EQ(calls[0].op, "addRoundRectShadow");
		// Grown by 1 and moved by (1, 2) the shape is (0, 1, 22, 12) with radius 4 + 1 = 5, and
		// the blur of 30 is limited to the shorter side, 12.
		EXPECT_TRUE(FloatsNear(calls[0].args, { 0, 1, 22, 12, 5, 12 }));
		EXPECT_FALSE(calls[0].flag);
		// Without a radius the shadow goes through the rectangle's call, which has no radius
		// argument; the flag is still passed on.
		EXPECT_EQ(calls[1].op, "addRectShadow");
		EXPECT_TRUE(FloatsNear(calls[1].args, { 0, 0, 20, 10, 3 }));
		EXPECT_FALSE(calls[1].flag);
	}

	TEST(RoundRectTexture, WholeTextureOrTheRegionsCoordinates)
	{
		const Texture texture{ detail::UncheckedNullTexture{} };
		const TexturedRoundRect whole = RoundRect{ 1, 2, 3, 4, 1 }(texture);
		// The rounded rectangle travels along whole, radius included.
		EXPECT_EQ(whole.rect, (RoundRect{ 1, 2, 3, 4, 1 }));
		EXPECT_EQ(whole.uvRect, (FloatRect{ 0, 0, 1, 1 }));
		// Only the region's coordinates are used for uvRect; its size of 8 by 8 does not enter.
		EXPECT_EQ((RoundRect{ 1, 2, 3, 4, 1 }(TextureRegion{ texture, FloatRect{ 0, 0.5f, 0.5f, 1 }, Vec2{ 8, 8 } }).uvRect), (FloatRect{ 0, 0.5f, 0.5f, 1 }));
	}
}
