/*
 * Checks which vertices, indices and triangle count a TriangleBuffer2D hands to the 2D renderer,
 * with and without a texture, and that CTrailRenderer submits its strip the same way. A recording
 * renderer stands in for the engine while a ScopedRenderer2D is alive; one test draws without it
 * and expects the process to end.
 */
#include <gtest/gtest.h>
#include "fakes/RecordingRenderer2D.hpp"
#include "graphics/Texture.hpp"
#include "renderer2d/detail/CTrailRenderer.hpp"
#include "renderer2d/Trail.hpp"
#include "renderer2d/TriangleBuffer2D.hpp"

using namespace qrv;

namespace
{
	TriangleBuffer2D BufferOf(const size_t vertexCount, const size_t triangleCount)
	{
		TriangleBuffer2D buffer;
		buffer.vertices.resize(vertexCount);
		// Vertices and triangles stay at their default values, since the tests compare counts and
		// addresses and nothing is rasterized.
		buffer.indices.resize(triangleCount);
		return buffer;
	}
}

TEST(TriangleBuffer2D, DrawsTheRangeCutToTheBuffer)
{
	struct Case
	{
		size_t start;
		size_t count;
		size_t drawn; // 0: no call
	};

	// The drawn count is the smaller of count and 10 - start, and 0 once start reaches 10: from 6,
	// ten requested triangles become 4.
	const Case cases[] = {
		{ 0, 10, 10 },
		{ 3, 4, 4 },
		{ 6, 10, 4 }, // cut at the end
		{ 9, 1, 1 },
		{ 10, 1, 0 }, // starts at the end
		{ 25, 3, 0 },
		{ 2, 0, 0 },
	};

	const TriangleBuffer2D buffer = BufferOf(12, 10);
	const Texture texture{ detail::UncheckedNullTexture{} };

	for (const Case& c : cases)
	{
		// A new recorder for every case, so the call count below covers just these two draws.
		fakes::ScopedRenderer2D scoped;
		buffer.draw(c.start, c.count);
		buffer.draw(c.start, c.count, texture);
		const auto& calls = scoped.renderer.calls;

		if (c.drawn == 0)
		{
			EXPECT_TRUE(calls.empty()) << c.start << " " << c.count;
			continue;
		}

		ASSERT_EQ(calls.size(), 2u) << c.start << " " << c.count;
		EXPECT_EQ(calls[0].op, "addVertices");
		EXPECT_EQ(calls[1].op, "addTexturedVertices");
		// Compared by address: the texture given to draw must reach the renderer as the same
		// object, not as a copy.
		EXPECT_EQ(calls[1].texture, &texture);

		for (const auto& call : calls)
		{
			// Always the whole vertex array, the indices from the first triangle of the range on.
			EXPECT_EQ(call.args, (std::vector<float>{ 12, static_cast<float>(c.drawn) })) << c.start << " " << c.count;
			EXPECT_EQ(call.vertices, buffer.vertices.data());
			EXPECT_EQ(call.indices, (buffer.indices.data() + c.start));
		}
	}
}

TEST(TriangleBuffer2D, WithoutAnEngineADrawEndsWithTheOneLineNotAFault)
{
	const TriangleBuffer2D buffer = BufferOf(4, 2);
	// The range must not be empty here, because an empty one returns without calling the engine.
	// GoogleTest runs the statement in a child process and matches the message against its error
	// output.
	EXPECT_EXIT(buffer.draw(0, 2), testing::ExitedWithCode(1), "the engine was called while it is not running");
	EXPECT_EXIT(buffer.draw(0, 2, Texture{ detail::UncheckedNullTexture{} }), testing::ExitedWithCode(1), "the engine was called while it is not running");
}

TEST(CTrailRenderer, DrawsItsStripThroughTheTriangleBuffer)
{
	Trail trail;
	trail.scaleFunction = [](double) { return 1.0; };
	trail.alphaFunction = [](double) { return 1.0; };
	trail.add(Float2{ 0, 0 }, 1.0f, Float4{ 1, 1, 1, 1 });
	trail.add(Float2{ 4, 0 }, 1.0f, Float4{ 1, 1, 1, 1 });
	trail.add(Float2{ 8, 0 }, 1.0f, Float4{ 1, 1, 1, 1 });

	fakes::ScopedRenderer2D scoped;
	CTrailRenderer renderer;
	const Texture texture{ detail::UncheckedNullTexture{} };
	renderer.drawTextured(trail, &texture);
	// A null texture is allowed and falls back to the untextured call.
	renderer.drawTextured(trail, nullptr);

	const auto& calls = scoped.renderer.calls;
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].op, "addTexturedVertices");
	EXPECT_EQ(calls[0].texture, &texture);
	EXPECT_EQ(calls[1].op, "addVertices");

	for (const auto& call : calls)
	{
		// Three points make two segments, so 4 triangles.
		EXPECT_EQ(call.args, (std::vector<float>{ 512, 4 }));
		EXPECT_EQ(call.vertices, renderer.vertices().data());
		EXPECT_EQ(call.indices, renderer.indices().data());
	}
}
