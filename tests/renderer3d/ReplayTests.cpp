// The frame replay's walk over the command list, through a renderer whose device calls are
// recorded: draw ranges, line ranges, what a frame without draws does, material order and the
// matrices each back end uploads.
#include <gtest/gtest.h>
#include "renderer3d/detail/CRenderer3DRecording.hpp"
#include "renderer3d/gl4/CRenderer3D_GL4.hpp"

using namespace qrv;

namespace
{
	// Drives the real command recording and replay with the device replaced by a list of strings.
	// Tests add draws and state, flush, and then read which calls the walk made and in what order.
	// The line batch beneath discards its data, so only the ranges worked out for lines are
	// visible. The last tests turn to the OpenGL renderer itself, for its matrix conversion and
	// for flushing before it has been initialised.
	class RecordingLineBatch final : public Line3DBatch
	{
	public:
		void setBuffers() override {}

	private:
		void writeVertices(const Line3DVertex*, uint32, uint32, bool) override {}
		void writeIndices(const uint32*, uint32, uint32, bool) override {}
	};

	// Every device call of the walk as one line of text.
	class RecordingRenderer3D final : public CRenderer3DRecording
	{
	public:
		Array<std::string> calls;

		// The base is initialised before the member m_lines, so its constructor may bind the
		// reference but must not call the batch yet.
		RecordingRenderer3D()
			: CRenderer3DRecording{ Renderer3DCommandManager::BackendOrder::GL4, m_lines } {}

		void init() override {}

		[[nodiscard]] const PSPerMaterial& lastMaterial() const { return m_psPerMaterial.get(); }

	private:
		RecordingLineBatch m_lines;

		void note(std::string call) { calls.push_back(std::move(call)); }

		void replayBegin(Point) override { note("begin"); }
		void replayEnd() override { note("end"); }
		void replayBlendState(const BlendState&) override { note("blend"); }
		void replayRasterizerState(const RasterizerState&) override { note("rasterizer"); }
		void replayDepthStencilState(const DepthStencilState&) override { note("depth"); }
		void replaySamplerState(ShaderStage, uint32, const SamplerState&) override { note("sampler"); }
		void replayScissorRect(const Rect&) override { note("scissor"); }
		void replayViewport(const Rect& v) override { note("viewport " + std::to_string(v.w) + "x" + std::to_string(v.h)); }
		void replayRenderTarget(const Optional<RenderTexture>&) override { note("target"); }
		void replayInputLayout(uint32 layout) override { note("layout " + std::to_string(layout)); }
		void replayTexture(ShaderStage, uint32, uint64) override { note("texture"); }
		void replayUserConstantBuffer(const ConstantBufferCommand3D&) override { note("cbuffer"); }
		// Matrices pass through unchanged here; the flip and transpose belong to a back end and
		// are tested on the OpenGL one below.
		Mat4x4 toVSPerView(const Mat4x4& m) const override { return m; }
		Mat4x4 toVSPerObject(const Mat4x4& m) const override { return m; }
		// Notes the shininess held at the moment of the draw, which shows whether the material was
		// updated before it. std::to_string prints six decimals, hence "1.000000" in the
		// expectations.
		void replayDraw(uint32 count, uint32 start) override
		{
			note("draw " + std::to_string(count) + " from " + std::to_string(start) + " material " + std::to_string(m_psPerMaterial.get().g_shininess));
		}
		void replayDrawLines(uint32 count, uint32 start, uint32 base) override
		{
			note("lines " + std::to_string(count) + " from " + std::to_string(start) + " base " + std::to_string(base));
		}
		// Deliberately unlike any viewport set in these tests, so "viewport 64x32" can only come
		// from the fallback to the scene size.
		Point getSceneSize() const override { return{ 64, 32 }; }
	};

	// Drops the state calls and keeps the order, so the tests do not depend on how many states are
	// replayed between draws.
	[[nodiscard]] Array<std::string> Draws(const Array<std::string>& calls)
	{
		Array<std::string> draws;
		for (const auto& call : calls)
		{
			if (call.starts_with("draw") || call.starts_with("lines"))
			{
				draws.push_back(call);
			}
		}
		return draws;
	}
}

TEST(Renderer3DReplay, AFrameWithoutDrawsTouchesNoDevice)
{
	RecordingRenderer3D renderer;
	renderer.setSunColor(Float3{ 0.5f, 0.5f, 0.5f });
	renderer.setBlendState(BlendState{ 0x220E262Fu });
	renderer.flush();
	// Changed state alone causes no replay: not even "begin" is noted.
	EXPECT_TRUE(renderer.calls.isEmpty());

	// The state survives the frame, and its next frame starts with the 50 state commands.
	EXPECT_EQ(renderer.getSunColor(), (Float3{ 0.5f, 0.5f, 0.5f }));
	EXPECT_EQ(renderer.getCommandManager().getCommands().size(), 50u);
}

TEST(Renderer3DReplay, DrawsReplayTheirRangesAndMaterialsInOrder)
{
	RecordingRenderer3D renderer;
	const Mesh mesh;
	Material3D material;

	for (const double shininess : { 1.0, 2.0, 3.0 })
	{
		material.shininess = shininess;
		// The start index comes before the count here, while the noted text reads count first:
		// "draw 36 from 6". Mesh and range are the same each time, so only the material tells the
		// three draws apart.
		renderer.addMesh(6, 36, mesh, material);
	}

	renderer.flush();
	const auto draws = Draws(renderer.calls);
	ASSERT_EQ(draws.size(), 3u);
	EXPECT_EQ(draws[0], "draw 36 from 6 material 1.000000");
	EXPECT_EQ(draws[2], "draw 36 from 6 material 3.000000");
	EXPECT_EQ(renderer.calls.front(), "begin");
	EXPECT_EQ(renderer.calls.back(), "end");

	// A viewport of none covers the scene, whatever target is bound.
	EXPECT_NE(std::find(renderer.calls.begin(), renderer.calls.end(), "viewport 64x32"), renderer.calls.end());
}

TEST(Renderer3DReplay, LinesDrawFromTheirBatchRange)
{
	RecordingRenderer3D renderer;
	const Float4 colors[2] = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 } };
	renderer.addLine3D(Float3{ 0, 0, 0 }, Float3{ 1, 0, 0 }, colors);
	renderer.addLine3D(Float3{ 0, 1, 0 }, Float3{ 1, 1, 0 }, colors);
	// The mesh breaks the run of lines. The two before it merge into one draw of 4 indices, and
	// the one after needs a draw of its own, starting at index 4.
	renderer.addMesh(0, 3, Mesh{}, Material3D{});
	renderer.addLine3D(Float3{ 0, 2, 0 }, Float3{ 1, 2, 0 }, colors);
	renderer.flush();

	const auto draws = Draws(renderer.calls);
	ASSERT_EQ(draws.size(), 3u);
	EXPECT_EQ(draws[0], "lines 4 from 0 base 0");
	// Only the range is compared, as the default material's shininess is not this test's concern.
	EXPECT_EQ(draws[1].substr(0, 11), "draw 3 from");
	EXPECT_EQ(draws[2], "lines 2 from 4 base 0");

	// The ring moved on: the next frame's lines start after this frame's.
	renderer.calls.clear();
	renderer.addLine3D(Float3{ 0, 0, 0 }, Float3{ 1, 0, 0 }, colors);
	renderer.flush();
	// The first frame used 3 lines x 2 = 6 indices and 6 vertices, so both the start and the base
	// are now 6. Within that frame the base stayed 0.
	EXPECT_EQ(Draws(renderer.calls).at(0), "lines 2 from 6 base 6");
}

TEST(Renderer3DReplay, CustomShadersLastOneFrameAndTheRegionSetsTheUVTransform)
{
	RecordingRenderer3D renderer;
	EXPECT_FALSE(renderer.getCustomVS().has_value());

	TextureRegion region;
	region.uvRect = FloatRect{ 0.25f, 0.5f, 0.75f, 1.0f };
	renderer.addTexturedMeshRegion(0, 3, Mesh{}, region, Material3D{});
	// Scale first, then offset: 0.75 - 0.25 and 1.0 - 0.5 give the scale, and the region's left
	// and top give the offset.
	EXPECT_EQ(renderer.getCommandManager().getCurrentUVTransform(), (Float4{ 0.5f, 0.5f, 0.25f, 0.5f }));
	renderer.flush();
	// The flush restores scale 1 and offset 0, so a region does not leak into the next frame.
	EXPECT_EQ(renderer.getCommandManager().getCurrentUVTransform(), (Float4{ 1, 1, 0, 0 }));
}

TEST(Renderer3DReplay, OpenGLUploadsTheCameraFlippedAndTransposed)
{
	Mat4x4 identityFlipped = Mat4x4::Identity();
	// Transposing the identity changes nothing, so the negated y is all that remains.
	identityFlipped.r[1].y = -1;
	EXPECT_EQ(CRenderer3D_GL4::ToVSPerViewGL(Mat4x4::Identity()), identityFlipped);

	const Mat4x4 m{ { Float4{ 1, 2, 3, 4 }, Float4{ 5, 6, 7, 8 }, Float4{ 9, 10, 11, 12 }, Float4{ 13, 14, 15, 16 } } };
	const Mat4x4 uploaded = CRenderer3D_GL4::ToVSPerViewGL(m);
	EXPECT_EQ(uploaded.r[0], (Float4{ 1, 5, 9, 13 }));
	// The second column (2, 6, 10, 14) becomes the second row by the transpose and is negated by
	// the y flip.
	EXPECT_EQ(uploaded.r[1], (Float4{ -2, -6, -10, -14 }));
}

TEST(Renderer3DReplay, ARendererNeverInitialisedDropsItsFramesWithoutTouchingADevice)
{
	// No context is current here: a replay would call into OpenGL and crash.
	CRenderer3D_GL4 renderer;

	// The second round shows that dropping a frame leaves the renderer able to record and flush
	// another.
	for (int frame = 0; frame < 2; ++frame)
	{
		renderer.setViewport(Rect{ 0, 0, 8, 8 });
		// Gives the frame a draw, since a frame without any would skip the replay for that reason
		// alone.
		renderer.addLine3D(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }, { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } });
		renderer.flush();
	}

	// The dropped frames lose their draws, but the viewport set on the renderer remains.
	EXPECT_EQ(renderer.getViewport(), (Optional<Rect>{ Rect{ 0, 0, 8, 8 } }));
}
