/*
 * Checks circles from plain geometry through triangulation to the calls they make on a renderer.
 * Triangulation tests compare point counts, key vertices and indices, and pass most meshes through
 * one shared winding check. Drawing tests work on a recording renderer, whose call list is
 * compared in the order the draws were made. Angles start at the top and grow clockwise, with y
 * pointing down, and the expected coordinates depend on that.
 */
#include <gtest/gtest.h>
#include <numbers>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/ShapeTriangulation.hpp"
#include "graphics/TexturedCircle.hpp"
#include "graphics/TextureRegion.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::FloatsNear;
	using testing::Vec2Near;

	constexpr double Pi = std::numbers::pi;

	// Every index lies within the outline and every triangle is wound clockwise on screen (or is
	// degenerate), so the fan or strip covers the shape without folding over.
	void ExpectWellFormed(const ShapeTriangulation& t)
	{
		for (const TriangleIndex& index : t.indices)
		{
			// Checked before the points are read, since a bad index would reach past the array. A
			// failed assertion leaves only this helper, and the calling test goes on.
			ASSERT_LT(index.i0, t.outer.size());
			ASSERT_LT(index.i1, t.outer.size());
			ASSERT_LT(index.i2, t.outer.size());
			const Vec2 a = t.outer[index.i0];
			const Vec2 b = t.outer[index.i1];
			const Vec2 c = t.outer[index.i2];
			// With y pointing down, a positive cross product means clockwise: (0, -10), (10, 0),
			// (0, 10) gives 10 * 20 - 10 * 0 = 200. The small negative limit lets rounding in
			// degenerate triangles pass.
			EXPECT_GE(((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)), -1e-9);
		}
	}

	TEST(Circle, Geometry)
	{
		const Circle c{ 1, 2, 3 };
		EXPECT_TRUE(Vec2Near(c.top(), Vec2{ 1, -1 }));
		EXPECT_TRUE(Vec2Near(c.right(), Vec2{ 4, 2 }));
		EXPECT_EQ(c.horizontalDiameter(), (Line{ -2, 2, 4, 2 }));
		EXPECT_EQ(c.verticalDiameter(), (Line{ 1, -1, 1, 5 }));
		EXPECT_DOUBLE_EQ(c.area(), 9 * Pi);
		EXPECT_DOUBLE_EQ(c.perimeter(), 6 * Pi);
		EXPECT_EQ(c.boundingRect(), (RectF{ -2, -1, 6, 6 }));
		// A quarter turn from the top lands on the rightmost point, x = 1 + 3.
		EXPECT_TRUE(Vec2Near(c.getPointByAngle(Pi / 2), Vec2{ 4, 2 }, 1e-12));
		// stretched adds to the radius, 3 + 1 = 4, while scaled multiplies it, 3 * 2 = 6.
		EXPECT_EQ(c.stretched(1), (Circle{ 1, 2, 4 }));
		EXPECT_EQ(c.scaled(2), (Circle{ 1, 2, 6 }));
		EXPECT_EQ(Format(Circle{ 0.5, -1, 2 }), U"(0.5, -1, 2)");
		// 24 bytes cover the centre and the radius as three doubles; the hash is taken over the
		// object's raw bytes.
		EXPECT_EQ(c.hash(), FNV1a64(&c, 24));
	}

	TEST(CircleTriangulation, DiscIsAFanFromTheTop)
	{
		const ShapeTriangulation disc = detail::TriangulateCircle(Circle{ 0, 0, 10 }, 24);
		ASSERT_EQ(disc.outer.size(), 24u);
		// A fan over n rim points needs n - 2 triangles, all sharing point 0: 24 points give 22.
		EXPECT_EQ(disc.indices.size(), 22u);
		EXPECT_TRUE(Vec2Near(disc.outer[0], Vec2{ 0, -10 }, 1e-12));
		// Six of 24 steps are a quarter turn, which leads from the top to the right.
		EXPECT_TRUE(Vec2Near(disc.outer[6], Vec2{ 10, 0 }, 1e-5));
		EXPECT_EQ(disc.indices[0], (TriangleIndex{ 0, 1, 2 }));
		EXPECT_EQ(disc.indices[21], (TriangleIndex{ 0, 22, 23 }));
		EXPECT_NEAR(disc.boundingRect.x, -10, 1e-5);
		EXPECT_NEAR(disc.boundingRect.h, 20, 1e-5);
		ExpectWellFormed(disc);

		// A quality below 3 is raised to 3, the fewest points that enclose an area.
		EXPECT_EQ(detail::TriangulateCircle(Circle{ 0, 0, 10 }, 2).outer.size(), 3u);
		EXPECT_TRUE(detail::TriangulateCircle(Circle{ 5, 5, 0 }, 24).isEmpty());
		EXPECT_TRUE(detail::TriangulateCircle(Circle{ 5, 5, 1 }, 65537).isEmpty()) << "16-bit indices cannot address it";
		// The largest count that 16-bit indices allow: the last point has index 65535.
		EXPECT_EQ(detail::TriangulateCircle(Circle{ 5, 5, 1 }, 65536).outer.size(), 65536u);
	}

	TEST(CircleTriangulation, PieWalksClockwiseWhateverTheSweepsSign)
	{
		const ShapeTriangulation quarter = detail::TriangulateCirclePie(Circle{ 0, 0, 100 }, 0, Pi / 2, 24);
		// The centre comes first, followed by 20 arc points; their 19 gaps give one triangle each.
		ASSERT_EQ(quarter.outer.size(), 21u);
		EXPECT_EQ(quarter.indices.size(), 19u);
		EXPECT_TRUE(Vec2Near(quarter.outer[0], Vec2{ 0, 0 }));
		EXPECT_TRUE(Vec2Near(quarter.outer[1], Vec2{ 0, -100 }, 1e-4));
		EXPECT_TRUE(Vec2Near(quarter.outer[20], Vec2{ 100, 0 }, 1e-3));
		ExpectWellFormed(quarter);

		const ShapeTriangulation back = detail::TriangulateCirclePie(Circle{ 0, 0, 100 }, 0, -Pi / 2, 24);
		ASSERT_EQ(back.outer.size(), 21u);
		// The sweep runs from the top back to the left, but the points start at its far end, so
		// they still go clockwise and finish at the top.
		EXPECT_TRUE(Vec2Near(back.outer[1], Vec2{ -100, 0 }, 1e-3));
		EXPECT_TRUE(Vec2Near(back.outer[20], Vec2{ 0, -100 }, 1e-3));
		ExpectWellFormed(back);

		// A sweep beyond one turn is the whole disc.
		const ShapeTriangulation whole = detail::TriangulateCirclePie(Circle{ 0, 0, 100 }, 0, 10, 24);
		// The centre and 40 rim points. The last rim point repeats the top, which closes the disc.
		EXPECT_EQ(whole.outer.size(), 41u);
		EXPECT_TRUE(Vec2Near(whole.outer[40], Vec2{ 0, -100 }, 1e-3));

		// A zero sweep gives no triangles, and neither does a zero radius on the next line.
		EXPECT_TRUE(detail::TriangulateCirclePie(Circle{ 0, 0, 100 }, 1, 0, 24).isEmpty());
		EXPECT_TRUE(detail::TriangulateCirclePie(Circle{ 0, 0, 0 }, 1, 1, 24).isEmpty());
		// A doubled quality doubles the radius ArcQuality sees: 0.225 * 200 + 18 = 63 points.
		EXPECT_EQ(detail::TriangulateCirclePie(Circle{ 0, 0, 100 }, 0, Pi, 48).outer.size(), 64u);
	}

	TEST(CircleTriangulation, ArcIsABandOfTwiceTheArcPoints)
	{
		const ShapeTriangulation arc = detail::TriangulateCircleArc(Circle{ 0, 0, 100 }, 0, Pi, 10, 0, 24);
		// 40 points on the rim at radius 100, then 40 on the inner edge at radius 90. The 39 gaps
		// take two triangles each, 78 in total.
		ASSERT_EQ(arc.outer.size(), 80u);
		EXPECT_EQ(arc.indices.size(), 78u);
		EXPECT_TRUE(Vec2Near(arc.outer[0], Vec2{ 0, -100 }, 1e-4));
		EXPECT_TRUE(Vec2Near(arc.outer[79], Vec2{ 0, -90 }, 1e-4));
		EXPECT_TRUE(Vec2Near(arc.outer[39], Vec2{ 0, 100 }, 1e-3));
		// The inner edge is walked backwards, from the bottom up to the top, so rim point i faces
		// inner point 79 - i.
		EXPECT_TRUE(Vec2Near(arc.outer[40], Vec2{ 0, 90 }, 1e-3));
		// The first gap lies between rim points 0 and 1 and inner points 79 and 78; these two
		// triangles split it.
		EXPECT_EQ(arc.indices[0], (TriangleIndex{ 0, 1, 79 }));
		EXPECT_EQ(arc.indices[1], (TriangleIndex{ 79, 1, 78 }));
		ExpectWellFormed(arc);
	}

	TEST(CircleDraw, OperationsAndGeometry)
	{
		ScopedRenderer2D scope;
		const Circle c{ 1, 2, 10 };
		const ColorF red{ 1.0, 0.0, 0.0 };
		const ColorF blue{ 0.0, 0.0, 1.0 };

		c.draw(red, blue);
		c.drawFrame(2.0);
		c.drawFrame(1.0, 1.0);
		c.drawFrame(3.0, 1.0, red, blue);
		c.drawPie(0.5, 1.5, red);
		c.drawArc(0, Pi);
		c.drawArc(LineStyleParameters::RoundCap, 0, Pi, 2, 3, red, blue);

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 7u);
		EXPECT_EQ(calls[0].op, "addCircle");
		EXPECT_TRUE(FloatsNear(calls[0].args, { 1, 2, 10 }));
		EXPECT_EQ(calls[0].colors[1].z, 1.0f);

		EXPECT_EQ(calls[1].op, "addCircleFrame");
		// A frame is passed on as inner radius and total thickness: half of 2 goes inwards, so 10
		// - 1 = 9, and the thickness stays 2.
		EXPECT_TRUE(FloatsNear(calls[1].args, { 1, 2, 9, 2 }));
		EXPECT_EQ(calls[1].args, calls[2].args) << "drawFrame(2) is drawFrame(1, 1)";
		// 3 inwards and 1 outwards: the inner radius is 10 - 3 = 7 and the thickness 3 + 1 = 4.
		EXPECT_TRUE(FloatsNear(calls[3].args, { 1, 2, 7, 4 }));

		EXPECT_EQ(calls[4].op, "addCirclePie");
		EXPECT_TRUE(FloatsNear(calls[4].args, { 1, 2, 10, 0.5f, 1.5f }));

		// The default arc is one pixel inside the rim.
		EXPECT_EQ(calls[5].op, "addCircleArc");
		EXPECT_TRUE(FloatsNear(calls[5].args, { 1, 2, 9, 0, static_cast<float>(Pi), 1 }));
		EXPECT_TRUE(calls[5].style.hasSquareCap());
		// Arcs follow the same rule as frames: 10 - 2 = 8 for the inner radius and 2 + 3 = 5 for
		// the thickness.
		EXPECT_TRUE(FloatsNear(calls[6].args, { 1, 2, 8, 0, static_cast<float>(Pi), 5 }));
		EXPECT_TRUE(calls[6].style.hasRoundCap());
	}

	TEST(CircleDraw, ShadowPicksTheBoxTextureForLargeBlurs)
	{
		ScopedRenderer2D scope;
		const Circle c{ 0, 0, 10 };
		c.drawShadow(Vec2{ 0, 0 }, 30, 0);
		c.drawShadow(Vec2{ 1, 2 }, 19, 0);
		c.drawShadow(Vec2{ 0, 0 }, 20, 1);
		c.drawShadow(Vec2{ 0, 0 }, -1);

		const auto& calls = scope.renderer.calls;
		// Four shadows were requested, but the one with a negative blur draws nothing.
		ASSERT_EQ(calls.size(), 3u);
		EXPECT_EQ(calls[0].op, "addTexturedQuad");
		// The blur of 30 exceeds the diameter of 20, so a textured square is drawn. It reaches
		// half the blur beyond the rim: 10 + 30 / 2 = 25.
		EXPECT_TRUE(FloatsNear(calls[0].args, { -25, -25, 25, -25, 25, 25, -25, 25, 0, 0, 1, 1 }));
		EXPECT_EQ(calls[0].texture, &scope.renderer.boxShadowTexture);
		EXPECT_EQ(calls[0].colors[0].w, 0.5f);

		EXPECT_EQ(calls[1].op, "addCircleShadow");
		// A blur of 19 is still below the diameter of 20, so the circle shadow is used, moved by
		// the offset (1, 2).
		EXPECT_TRUE(FloatsNear(calls[1].args, { 1, 2, 10, 19 }));

		// Spread grows the shadow circle, and its diameter 22 is above the blur.
		EXPECT_EQ(calls[2].op, "addCircleShadow");
		EXPECT_TRUE(FloatsNear(calls[2].args, { 0, 0, 11, 20 }));
	}

	TEST(CircleTexture, WholeTextureOrTheRegionsCoordinates)
	{
		const Texture texture{ detail::UncheckedNullTexture{} };
		const TexturedCircle whole = Circle{ 1, 2, 3 }(texture);
		EXPECT_EQ(whole.circle, (Circle{ 1, 2, 3 }));
		EXPECT_EQ(whole.uvRect, (FloatRect{ 0, 0, 1, 1 }));

		// The region's own texture coordinates are taken over, in place of the full 0 to 1 range
		// used for a whole texture.
		const TexturedCircle part = Circle{ 1, 2, 3 }(TextureRegion{ texture, 0.5f, 0.5f, 1.0f, 0.75f, 16, 16 });
		EXPECT_EQ(part.uvRect, (FloatRect{ 0.5f, 0.5f, 1.0f, 0.75f }));
	}

	TEST(CircleTexture, DrawsTheStoredRadiusAtTheGivenCentre)
	{
		ScopedRenderer2D scope;
		const Texture texture{ detail::UncheckedNullTexture{} };
		const TexturedCircle textured{ texture, 0.25f, 0.0f, 0.75f, 0.5f, Circle{ 1, 2, 3 } };
		const ColorF red{ 1, 0, 0, 0.5 };

		// Drawing at a position returns the circle as drawn: the given centre with the stored
		// radius 3.
		EXPECT_EQ(textured.draw(10, 20, red), (Circle{ 10, 20, 3 }));
		EXPECT_EQ(textured.draw(Vec2{ -4, 5 }), (Circle{ -4, 5, 3 }));
		// Without a position, a reference to the stored circle comes back instead of a new one,
		// which is why addresses are compared.
		EXPECT_EQ(&textured.draw(red), &textured.circle);
		EXPECT_EQ(textured.circle, (Circle{ 1, 2, 3 }));

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 3u);
		for (const auto& call : calls)
		{
			EXPECT_EQ(call.op, "addTexturedCircle");
			EXPECT_EQ(call.texture, &textured.texture);
		}
		EXPECT_TRUE(FloatsNear(calls[0].args, { 10, 20, 3, 0.25f, 0, 0.75f, 0.5f }));
		EXPECT_EQ(calls[0].colors[0], (Float4{ 1, 0, 0, 0.5f }));
		EXPECT_TRUE(FloatsNear(calls[1].args, { -4, 5, 3, 0.25f, 0, 0.75f, 0.5f }));
		// With no colour given, the texture is drawn with opaque white.
		EXPECT_EQ(calls[1].colors[0], (Float4{ 1, 1, 1, 1 }));
		EXPECT_TRUE(FloatsNear(calls[2].args, { 1, 2, 3, 0.25f, 0, 0.75f, 0.5f }));
	}
}
