/*
 * Draws short trails with CTrailRenderer into a recording renderer and checks the vertices,
 * indices and calls that result. Each trail point becomes two neighbouring vertices, one on either
 * side of the line, and each pair of points two triangles. The whole vertex array is passed with
 * every call, and the triangle count alone limits what is drawn.
 */
#include <gtest/gtest.h>
#include "renderer2d/detail/CTrailRenderer.hpp"
#include "renderer2d/Trail.hpp"
#include "fakes/RecordingRenderer2D.hpp"

using namespace qrv;

namespace
{
	Trail TrailOf(const std::vector<Float2>& positions)
	{
		Trail trail;
		// Constant functions keep size and opacity from varying along the trail, so the expected
		// positions depend on the points alone.
		trail.scaleFunction = [](double) { return 1.0; };
		trail.alphaFunction = [](double) { return 1.0; };

		for (const Float2& p : positions)
		{
			trail.add(p, 2.0f, Float4{ 1, 1, 1, 1 });
		}

		return trail;
	}
}

TEST(CTrailRenderer, TooShortTrailsMakeNoCall)
{
	fakes::ScopedRenderer2D scoped;
	CTrailRenderer renderer;
	renderer.draw(TrailOf({}));
	renderer.draw(TrailOf({ { 0, 0 } }));
	EXPECT_TRUE(scoped.renderer.calls.empty());
}

TEST(CTrailRenderer, TwoPointsMakeTwoTrianglesOverAGrownStrip)
{
	fakes::ScopedRenderer2D scoped;
	CTrailRenderer renderer;
	renderer.draw(TrailOf({ { 0, 0 }, { 10, 0 } }));
	ASSERT_EQ(scoped.renderer.calls.size(), 1u);
	EXPECT_EQ(scoped.renderer.calls[0].op, "addVertices");
	EXPECT_EQ(scoped.renderer.calls[0].args, (std::vector<float>{ 512, 2 }));
	// Room for 256 points: 512 vertices, with 255 quads of two triangles between them, hence 510.
	EXPECT_EQ(renderer.indices().size(), 510u);
	EXPECT_EQ(renderer.indices()[0], (TriangleIndex{ 0, 2, 1 }));
	EXPECT_EQ(renderer.indices()[1], (TriangleIndex{ 1, 2, 3 }));

	const auto& v = renderer.vertices();
	// Size 2 moves the vertices 2 units to each side, across the direction of the trail; the even
	// one gets the negative side.
	EXPECT_EQ(v[0].pos, (Float2{ 0, -2 }));
	EXPECT_EQ(v[1].pos, (Float2{ 0, 2 }));
	EXPECT_EQ(v[2].pos, (Float2{ 10, -2 }));
	EXPECT_EQ(v[0].tex, (Float2{ 0, 0 }));
	EXPECT_EQ(v[1].tex, (Float2{ 0, 1 }));
	EXPECT_EQ(v[3].tex, (Float2{ 1, 1 }));
}

TEST(CTrailRenderer, TextureCoordinatesRunAlongTheStrip)
{
	fakes::ScopedRenderer2D scoped;
	CTrailRenderer renderer;
	renderer.draw(TrailOf({ { 0, 0 }, { 1, 0 }, { 2, 0 } }));
	EXPECT_EQ(renderer.vertices()[2].tex.x, 0.25f);
	EXPECT_EQ(renderer.vertices()[4].tex.x, 1.0f);

	renderer.draw(TrailOf({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } }));
	const float expected[5] = { 0, 0.25f, 0.5f, 0.75f, 1 };
	for (uint32 k = 0; k < 5; ++k)
	{
		EXPECT_EQ(renderer.vertices()[k * 2].tex.x, expected[k]) << k;
	}
	// Five points make four segments and so 8 triangles, while the array stays at 512 vertices.
	// The renderer is the one used above, so values of the earlier trail must have been
	// overwritten.
	EXPECT_EQ(scoped.renderer.calls.back().args, (std::vector<float>{ 512, 8 }));

	// Turning straight back gives no direction, so zero width there.
	renderer.draw(TrailOf({ { 0, 0 }, { 5, 0 }, { 0, 0 } }));
	// These two vertices belong to the middle point, whose neighbours are both at (0, 0).
	EXPECT_EQ(renderer.vertices()[2].pos, renderer.vertices()[3].pos);
}
