#include <algorithm>
#include <ostream>
#include <vector>
#include <gtest/gtest.h>
#include <GL/glew.h>
#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "renderer2d/gl4/GL4Vertex2DBatch.hpp"
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "base/Error.hpp"
#include "fakes/GLTestContext.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

namespace
{
	struct GL4Fixture : ::testing::Test
	{
		fakes::GLTestContext context{ Point{ 320, 240 } };

		std::unique_ptr<CRenderer2D_GL4> renderer;

		void SetUp() override
		{
			ASSERT_TRUE(context.isValid()) << "no OpenGL 4.1 context (run under xvfb-run)";
			renderer = std::make_unique<CRenderer2D_GL4>(context);
			renderer->init();
		}

		void TearDown() override
		{
			renderer.reset();
		}

		Image frame()
		{
			renderer->flush();
			context.finish();
			return context.readScene();
		}

		static void ExpectRGB(const Image& image, int32 x, int32 y, uint8 r, uint8 g, uint8 b)
		{
			const Color c = image(x, y);
			EXPECT_EQ(c.r, r) << "(" << x << ", " << y << ")";
			EXPECT_EQ(c.g, g) << "(" << x << ", " << y << ")";
			EXPECT_EQ(c.b, b) << "(" << x << ", " << y << ")";
		}
	};
}

TEST_F(GL4Fixture, TextureLandsTopRowFirst)
{
	Image pixels(2, 2);
	pixels(0, 0) = Color{ 255, 0, 0, 255 };
	pixels(1, 0) = Color{ 0, 255, 0, 255 };
	pixels(0, 1) = Color{ 0, 0, 255, 255 };
	pixels(1, 1) = Color{ 255, 255, 255, 255 };
	const Texture texture = context.createTexture(pixels);
	renderer->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
	renderer->addTexturedRect(texture, { 4, 4, 6, 6 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	const Image image = frame();
	ExpectRGB(image, 4, 4, 255, 0, 0);
	ExpectRGB(image, 5, 4, 0, 255, 0);
	ExpectRGB(image, 4, 5, 0, 0, 255);
	ExpectRGB(image, 5, 5, 255, 255, 255);
	ExpectRGB(image, 6, 6, 0, 0, 0);
}

TEST_F(GL4Fixture, ColorAddIsAddedAfterShading)
{
	renderer->setColorAdd({ 0, 0, 1, 0 });
	renderer->addRect({ 10, 10, 20, 20 }, { 1, 0, 0, 1 });
	const Image image = frame();
	ExpectRGB(image, 15, 15, 255, 0, 255);
	ExpectRGB(image, 9, 9, 0, 0, 0);
}

TEST_F(GL4Fixture, ColorAddFollowsEveryDrawOfAFrame)
{
	// The offset changes between draws of one shader and between shaders, back to zero and away.
	const Texture texture = context.createTexture(Image(2, 2, Color{ 255, 0, 0, 255 }));
	renderer->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
	renderer->addTexturedRect(texture, { 0, 0, 10, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->setColorAdd({ 0, 0, 1, 0 });
	renderer->addTexturedRect(texture, { 10, 0, 20, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->addRect({ 20, 0, 30, 10 }, { 0, 1, 0, 1 });
	renderer->setColorAdd({ 0, 0, 0, 0 });
	renderer->addRect({ 30, 0, 40, 10 }, { 0, 1, 0, 1 });
	renderer->addTexturedRect(texture, { 40, 0, 50, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->setColorAdd({ 0, 0.5f, 0, 0 });
	renderer->addTexturedRect(texture, { 50, 0, 60, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->setColorAdd({ -0.0f, 0, 0, 0 });
	renderer->addRect({ 60, 0, 70, 10 }, { 1, 1, 1, 1 });
	const Image image = frame();
	ExpectRGB(image, 5, 5, 255, 0, 0);
	ExpectRGB(image, 15, 5, 255, 0, 255);
	ExpectRGB(image, 25, 5, 0, 255, 255);
	ExpectRGB(image, 35, 5, 0, 255, 0);
	ExpectRGB(image, 45, 5, 255, 0, 0);
	ExpectRGB(image, 55, 5, 255, 128, 0);
	ExpectRGB(image, 65, 5, 255, 255, 255);

	// The next frame starts from the recorded offset, not from the last one bound.
	renderer->addTexturedRect(texture, { 0, 20, 10, 30 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	ExpectRGB(frame(), 5, 25, 255, 0, 0);
}

TEST_F(GL4Fixture, TheDefaultBlendKeepsTheDestinationAlphaAndLeavesTheWriteMaskWhole)
{
	// Blending off writes the source's alpha; the default state then blends colour over it.
	renderer->setBlendState(BlendState{}.withEnable(false));
	renderer->addRect({ 0, 0, 20, 20 }, { 0, 0, 0, 0.25f });
	renderer->setBlendState(BlendState{});
	renderer->addRect({ 0, 0, 10, 20 }, { 1, 0, 0, 0.5f });
	const Image image = frame();
	EXPECT_NEAR(image(5, 5).r, 128, 1);
	EXPECT_EQ(image(5, 5).a, 64);
	EXPECT_EQ(image(15, 5).r, 0);
	EXPECT_EQ(image(15, 5).a, 64);

	// What follows the replay (a clear among them) writes all four channels again.
	GLboolean mask[4] = {};
	glGetBooleanv(GL_COLOR_WRITEMASK, mask);
	EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);

	// A state that blends alpha itself (source one, destination one minus source alpha) is drawn
	// as recorded: 0.5 + 0.5 * 0.25 over the alpha the first frame left.
	renderer->setBlendState(BlendState{ (BlendState{}.word & 0x0007FFFFu) | (2u << 19) | (6u << 24) | (1u << 29) });
	renderer->addRect({ 0, 0, 10, 20 }, { 1, 0, 0, 0.5f });
	EXPECT_NEAR(frame()(5, 5).a, 159, 2);
}

TEST_F(GL4Fixture, ViewportConfinesTheScene)
{
	renderer->setViewport(Rect{ 100, 50, 200, 100 });
	renderer->addRect({ 0, 0, 10, 10 }, { 1, 1, 1, 1 });
	const Image image = frame();
	ExpectRGB(image, 100, 50, 255, 255, 255);
	ExpectRGB(image, 109, 59, 255, 255, 255);
	ExpectRGB(image, 110, 60, 0, 0, 0);
	ExpectRGB(image, 99, 49, 0, 0, 0);
	ExpectRGB(image, 5, 5, 0, 0, 0);
}

TEST_F(GL4Fixture, StatisticsCountDrawsOfTheReplayAndTheCopy)
{
	renderer->resetStat();
	renderer->flush();
	EXPECT_EQ(renderer->getStat().drawCalls, 0u);

	const Texture texture = context.createTexture(Image(4, 4, Color{ 255, 255, 255, 255 }));
	renderer->addTexturedRect(texture, { 0, 0, 4, 4 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->addTexturedRect(texture, { 4, 0, 8, 4 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->flush();
	EXPECT_EQ(renderer->getStat().drawCalls, 1u);
	EXPECT_EQ(renderer->getStat().triangleCount, 4u);

	renderer->drawFullScreenTriangle(false);
	EXPECT_EQ(renderer->getStat().drawCalls, 2u);
	EXPECT_EQ(renderer->getStat().triangleCount, 5u);
}

TEST_F(GL4Fixture, ShapesBatchesAndShadowsReachTheScene)
{
	// More than one vertex batch in a frame: 20,000 rects need 80,000 vertices.
	for (int32 i = 0; i < 20000; ++i)
	{
		const float x = static_cast<float>(i % 300);
		renderer->addRect({ x, 100, x + 1, 101 }, { 0, 1, 0, 1 });
	}

	renderer->addCircle({ 50, 50 }, 20, { 1, 1, 1, 1 }, { 1, 1, 1, 1 });
	renderer->addRectShadow({ 200, 20, 260, 60 }, 8.0f, { 1, 1, 1, 1 }, true);
	const Image image = frame();
	ExpectRGB(image, 150, 100, 0, 255, 0);
	ExpectRGB(image, 50, 50, 255, 255, 255);
	// The shadow's covered middle samples the box-shadow texture's centre, filtered.
	EXPECT_GE(image(230, 40).r, 250);
	EXPECT_EQ(image(230, 75).r, 0);
	EXPECT_EQ(image(50, 75).r, 0);
}

TEST_F(GL4Fixture, InitMakesTheStandardShadersThroughTheShaderComponent)
{
	test::LogCapture log;
	CRenderer2D_GL4 second{ context };
	second.init();
	std::vector<String> loading;
	for (const String& text : log.texts())
	{
		if (text.starts_with(U"📦 "))
		{
			loading.push_back(text);
		}
	}
	EXPECT_EQ(loading, (std::vector<String>{ U"📦 Loading vertex shaders for CRenderer2D_GL4:", U"📦 Loading pixel shaders for CRenderer2D_GL4:" }));
	for (const test::LogLine& line : log.lines())
	{
		EXPECT_NE(line.level, LogLevel::Fail) << line.text.narrow();
	}

	// Each renderer holds sprite and fullscreen_triangle, and the seven pixel shaders (shape,
	// square_dot, round_dot, texture, fullscreen_triangle and the two without the colour add), as
	// shaders of the component.
	CShader_GL4& shaders = context.getShaders();
	for (uint64 id = 1; id <= 4; ++id)
	{
		EXPECT_NE(shaders.getProgramVS(id), 0u) << id;
	}
	EXPECT_EQ(shaders.getProgramVS(5), 0u);
	for (uint64 id = 1; id <= 14; ++id)
	{
		EXPECT_NE(shaders.getProgramPS(id), 0u) << id;
	}
	EXPECT_EQ(shaders.getProgramPS(15), 0u);

	// The copy is drawn with the renderer's own pair and counted once.
	second.resetStat();
	second.drawFullScreenTriangle(true);
	EXPECT_EQ(second.getStat().drawCalls, 1u);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace
{
	// Whether the program is one of the component's vertex (or pixel) shaders 1 to count.
	bool IsComponentProgram(CShader_GL4& shaders, const GLint program, const bool vertex, const uint64 count)
	{
		for (uint64 id = 1; id <= count; ++id)
		{
			if ((program != 0) && (static_cast<uint32>(program) == (vertex ? shaders.getProgramVS(id) : shaders.getProgramPS(id))))
			{
				return true;
			}
		}
		return false;
	}
}

TEST_F(GL4Fixture, TheReplayAndTheCopyDrawWithTheComponentsPipelineAndTheBlocksConstantBuffers)
{
	CShader_GL4& shaders = context.getShaders();
	renderer->setColorAdd({ 0, 0, 0.5f, 0 });
	renderer->setColorMul({ 0.5f, 1, 1, 1 });
	renderer->addRect({ 10, 10, 20, 20 }, { 1, 0, 0, 1 });
	const Image image = frame();
	ExpectRGB(image, 15, 15, 128, 0, 128);

	GLint pipeline = 0;
	glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &pipeline);
	ASSERT_NE(pipeline, 0);
	GLint vertex = 0;
	GLint fragment = 0;
	glGetProgramPipelineiv(static_cast<GLuint>(pipeline), GL_VERTEX_SHADER, &vertex);
	glGetProgramPipelineiv(static_cast<GLuint>(pipeline), GL_FRAGMENT_SHADER, &fragment);
	EXPECT_TRUE(IsComponentProgram(shaders, vertex, true, 2));
	EXPECT_TRUE(IsComponentProgram(shaders, fragment, false, 7));

	// Binding points 0 and 12 hold the two blocks as the frame left them: g_colorMul is the vertex
	// block's third vector, g_colorAdd the pixel block's first.
	const auto block = [](const GLuint binding, const size_t vector)
		{
			GLint buffer = 0;
			glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, binding, &buffer);
			Float4 value{ -1, -1, -1, -1 };
			if (buffer != 0)
			{
				glGetNamedBufferSubData(static_cast<GLuint>(buffer), static_cast<GLintptr>(vector * 16), 16, &value);
			}
			return value;
		};
	EXPECT_EQ(block(0, 2), (Float4{ 0.5f, 1, 1, 1 }));
	EXPECT_EQ(block(12, 0), (Float4{ 0, 0, 0.5f, 0 }));

	// The copy into the window puts the fullscreen_triangle pair into the same pipeline.
	renderer->drawFullScreenTriangle(false);
	GLint copyPipeline = 0;
	glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &copyPipeline);
	EXPECT_EQ(copyPipeline, pipeline);
	glGetProgramPipelineiv(static_cast<GLuint>(pipeline), GL_VERTEX_SHADER, &vertex);
	glGetProgramPipelineiv(static_cast<GLuint>(pipeline), GL_FRAGMENT_SHADER, &fragment);
	EXPECT_EQ(static_cast<uint32>(vertex), shaders.getProgramVS(2));
	EXPECT_EQ(static_cast<uint32>(fragment), shaders.getProgramPS(5));

	// The next frame puts the 2D shaders back.
	renderer->addRect({ 30, 10, 40, 20 }, { 0, 1, 0, 1 });
	ExpectRGB(frame(), 35, 15, 0, 255, 128);
}

TEST_F(GL4Fixture, ARendererNeverInitialisedReplaysNothingAndLeavesTheCopyToTheDevice)
{
	CRenderer2D_GL4 idle{ context };
	idle.flush();
	EXPECT_EQ(idle.getStat().drawCalls, 0u);
	EXPECT_FALSE(idle.drawSceneCopy(false));
	idle.drawFullScreenTriangle(false);
	EXPECT_EQ(idle.getStat().drawCalls, 0u);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The GPU rings are 2,097,120 bytes of vertices (65,535 of 32 bytes) and 524,288 bytes of indices;
// init gives them that store, and the uploads after it write into it.
TEST(GL4Vertex2DBatchRings, InitGivesTheRingsTheirWholeStore)
{
	fakes::GLTestContext context{ Point{ 64, 64 } };
	ASSERT_TRUE(context.isValid()) << "no OpenGL 4.1 context (run under xvfb-run)";

	const auto sizes = [](GL4Vertex2DBatch& batch)
	{
		batch.bind();
		GLint vertexBytes = -1, indexBytes = -1;
		glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
		glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
		return std::pair{ vertexBytes, indexBytes };
	};

	GL4Vertex2DBatch batch;
	ASSERT_TRUE(batch.init());
	EXPECT_EQ(sizes(batch), (std::pair{ 2'097'120, 524'288 }));

	Renderer2DCommandManager manager;
	const Vertex2DBufferPointer p = batch.requestBuffer(4, 6, manager);
	ASSERT_NE(p.pVertex, nullptr);
	(void)batch.updateBuffers(0);
	EXPECT_EQ(sizes(batch), (std::pair{ 2'097'120, 524'288 }));
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	glBindVertexArray(0);
}

// A driver that cannot give a ring its store (GL_OUT_OF_MEMORY: the buffer keeps no store) fails
// init, which the 2D renderer turns into its start-up failure.
TEST(GL4Vertex2DBatchRings, ARingThatGetsNoStoreFailsInit)
{
	fakes::GLTestContext context{ Point{ 64, 64 } };
	ASSERT_TRUE(context.isValid()) << "no OpenGL 4.1 context (run under xvfb-run)";

	struct RefusingStores
	{
		PFNGLBUFFERDATAPROC real = glBufferData;

		RefusingStores() { glBufferData = [](GLenum, GLsizeiptr, const void*, GLenum) {}; }

		~RefusingStores() { glBufferData = real; }
	};

	GL4Vertex2DBatch batch;
	{
		const RefusingStores refusing;
		EXPECT_FALSE(batch.init());
	}
	glBindVertexArray(0);
}

namespace
{
	struct BufferStore
	{
		GLenum target;
		GLsizeiptr size;
		bool hasData;
		GLenum usage;

		bool operator==(const BufferStore&) const = default;

		friend std::ostream& operator<<(std::ostream& out, const BufferStore& s)
		{
			return out << "{ target 0x" << std::hex << s.target << std::dec << ", " << s.size << " bytes, data " << s.hasData << ", usage 0x" << std::hex << s.usage << std::dec << " }";
		}
	};

	struct BufferMap
	{
		GLenum target;
		GLintptr offset;
		GLsizeiptr length;
		GLbitfield access;

		bool operator==(const BufferMap&) const = default;

		friend std::ostream& operator<<(std::ostream& out, const BufferMap& m)
		{
			return out << "{ target 0x" << std::hex << m.target << std::dec << ", at " << m.offset << ", " << m.length << " bytes, access 0x" << std::hex << m.access << std::dec << " }";
		}
	};

	// While it lives, notes every buffer store and map asked for, and passes them on.
	struct BufferCallRecording
	{
		static inline std::vector<BufferStore> stores;
		static inline std::vector<BufferMap> maps;
		static inline PFNGLBUFFERDATAPROC realBufferData = nullptr;
		static inline PFNGLMAPBUFFERRANGEPROC realMapBufferRange = nullptr;

		BufferCallRecording()
		{
			stores.clear();
			maps.clear();
			realBufferData = glBufferData;
			realMapBufferRange = glMapBufferRange;
			glBufferData = [](const GLenum target, const GLsizeiptr size, const void* data, const GLenum usage)
			{
				stores.push_back({ target, size, (data != nullptr), usage });
				realBufferData(target, size, data, usage);
			};
			glMapBufferRange = [](const GLenum target, const GLintptr offset, const GLsizeiptr length, const GLbitfield access)
			{
				maps.push_back({ target, offset, length, access });
				return realMapBufferRange(target, offset, length, access);
			};
		}

		~BufferCallRecording()
		{
			glBufferData = realBufferData;
			glMapBufferRange = realMapBufferRange;
		}
	};
}

// A ring that has no room for a batch restarts at its start and gives up its whole old store as it
// maps, never unsynchronised, so the draws still reading the old contents keep them; it asks for no
// new store. Every other upload maps exactly its own range for writing without waiting for the GPU,
// and the other ring goes on behind its last upload.
TEST(GL4Vertex2DBatchRings, ARestartedRingGivesUpItsOldStoreAndEveryOtherUploadMapsItsOwnRangeUnsynchronised)
{
	fakes::GLTestContext context{ Point{ 64, 64 } };
	ASSERT_TRUE(context.isValid()) << "no OpenGL 4.1 context (run under xvfb-run)";

	constexpr GLbitfield Access = (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
	GL4Vertex2DBatch batch;
	ASSERT_TRUE(batch.init());
	Renderer2DCommandManager manager;
	{
		const BufferCallRecording recording;

		// A batch that fills the vertex ring from its start needs no new store.
		ASSERT_NE(batch.requestBuffer(65535, 6, manager).pVertex, nullptr);
		(void)batch.updateBuffers(0);
		EXPECT_TRUE(BufferCallRecording::stores.empty());
		EXPECT_EQ(BufferCallRecording::maps, (std::vector<BufferMap>{ { GL_ARRAY_BUFFER, 0, 2'097'120, Access }, { GL_ELEMENT_ARRAY_BUFFER, 0, 12, Access } }));

		batch.reset();
		BufferCallRecording::maps.clear();
		const Vertex2DBufferPointer p = batch.requestBuffer(4, 6, manager);
		ASSERT_NE(p.pVertex, nullptr);
		p.pVertex[0] = Vertex2D{ { 12.5f, -3.0f }, { 0.25f, 0.75f }, { 1.0f, 0.5f, 0.25f, 1.0f } };
		std::fill_n(p.pIndex, 6, Vertex2D::IndexType{ 3 });
		const Vertex2DBatch::BatchInfo info = batch.updateBuffers(0);
		EXPECT_EQ(info.baseVertex, 0u);
		EXPECT_EQ(info.startIndex, 6u);
		EXPECT_TRUE(BufferCallRecording::stores.empty());
		EXPECT_EQ(BufferCallRecording::maps, (std::vector<BufferMap>{ { GL_ARRAY_BUFFER, 0, 128, (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT) },
			{ GL_ELEMENT_ARRAY_BUFFER, 12, 12, Access } }));
	}

	// The upload landed at the start of the buffer, which kept the ring's whole size.
	batch.bind();
	GLint vertexBytes = -1;
	glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
	EXPECT_EQ(vertexBytes, 2'097'120);
	Vertex2D first{};
	glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(first), &first);
	EXPECT_EQ(first.pos, (Float2{ 12.5f, -3.0f }));
	EXPECT_EQ(first.tex, (Float2{ 0.25f, 0.75f }));
	EXPECT_EQ(first.color, (Float4{ 1.0f, 0.5f, 0.25f, 1.0f }));
	Vertex2D::IndexType indices[2] = {};
	glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 10, sizeof(indices), indices);
	EXPECT_EQ(indices[0], 0) << "the index ring kept its store";
	EXPECT_EQ(indices[1], 3);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
	glBindVertexArray(0);
}
