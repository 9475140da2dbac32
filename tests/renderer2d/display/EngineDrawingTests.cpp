// The engine's OpenGL option draws 2D through CRenderer2D_GL4: a texture drawn through the public
// API lands in the scene buffer with the scene's top row in the storage's first row.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <Morvane.hpp>
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/Texture.hpp"
#include "image/Image.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "fakes/GLProbe.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

namespace
{
	// Resolves the (multisampled) scene into a framebuffer of our own and reads it as stored.
	std::vector<Color> ReadScene(Point& sceneSize)
	{
		// The cast holds only while the engine runs with the OpenGL renderer, as in every test
		// here. Callers flush first, because 2D draws are recorded and reach the scene only when
		// they are replayed.
		GL4BackBuffer& backBuffer = static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer))->getBackBuffer();
		sceneSize = backBuffer.getSceneSize();
		return fakes::gl::ReadFramebufferResolved(backBuffer.getSceneFramebuffer(), sceneSize);
	}
}

// Four different colours make a flip visible: upside down, red and blue would change places, and
// mirrored, red and green.
TEST(EngineDrawing, TextureDrawnThroughThePublicAPIReachesTheScene)
{
	std::vector<Color> pixels;
	Point sceneSize{ 0, 0 };

	const int exitCode = test::RunEngineWith([&]
		{
			Image image(2, 2);
			image(0, 0) = Color{ 255, 0, 0, 255 };
			image(1, 0) = Color{ 0, 255, 0, 255 };
			image(0, 1) = Color{ 0, 0, 255, 255 };
			image(1, 1) = Color{ 255, 255, 255, 255 };
			const Texture texture{ image };
			// Nearest sampling at the texture's own size gives each texel exactly one pixel, so
			// the colours can be compared without tolerance.
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			texture.draw(4, 4);
			Graphics2D::Flush();

			// Read inside the callback, while the engine and its OpenGL context still exist; the
			// checks run on the copy after the engine has ended.
			pixels = ReadScene(sceneSize);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	// Wide enough that x = 5 stays in its row. If the callback never got as far as reading, the
	// width is still 0 and the test stops before indexing the empty vector.
	ASSERT_GT(sceneSize.x, 6);
	const auto at = [&](int32 x, int32 y) { return pixels[static_cast<size_t>(y * sceneSize.x + x)]; };
	EXPECT_EQ(at(4, 4), (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(at(5, 4), (Color{ 0, 255, 0, 255 }));
	EXPECT_EQ(at(4, 5), (Color{ 0, 0, 255, 255 }));
	EXPECT_EQ(at(5, 5), (Color{ 255, 255, 255, 255 }));
}

TEST(EngineDrawing, CustomPixelShaderReplacesTheEngineOneUntilCleared)
{
	std::vector<Color> pixels;
	Point sceneSize{ 0, 0 };

	const int exitCode = test::RunEngineWith([&]
		{
			const PixelShader green = PixelShader::GLSL(U"/Fixture/green.frag", { { U"PSConstants2D", 0 } });
			// A failed assertion leaves only the lambda, not the test; the width check after the
			// run then stops the test.
			ASSERT_NE(green.id(), 0u);
			{
				// The shader applies until the end of this block. Both rectangles are recorded as
				// red and replayed by the same flush, so a green first one shows that the shader
				// change keeps its place among the draws.
				const ScopedCustomShader2D custom{ green };
				MORVANE_ENGINE(Renderer2D)->addRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
			}
			MORVANE_ENGINE(Renderer2D)->addRect({ 10, 0, 20, 10 }, { 1, 0, 0, 1 });
			Graphics2D::Flush();
			pixels = ReadScene(sceneSize);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	ASSERT_GT(sceneSize.x, 20);
	const auto at = [&](int32 x, int32 y) { return pixels[static_cast<size_t>(y * sceneSize.x + x)]; };
	EXPECT_EQ(at(5, 5), (Color{ 0, 255, 0, 255 }));
	EXPECT_EQ(at(15, 5), (Color{ 255, 0, 0, 255 }));
}

TEST(EngineDrawing, RenderTargetScopeDrawsIntoTheTextureThenTheSceneSamplesIt)
{
	std::vector<Color> pixels;
	Point sceneSize{ 0, 0 };
	Optional<Rect> viewportInside;

	const int exitCode = test::RunEngineWith([&]
		{
			const RenderTexture target = RenderTexture::FromID(MORVANE_ENGINE(Texture)->createRT(Point{ 64, 32 }, TextureFormat::R8G8B8A8_Unorm, false, false));
			ASSERT_NE(target.id(), 0u);
			// Opaque, since the 2D blend keeps the destination's alpha.
			MORVANE_ENGINE(Texture)->clearRT(target.id(), ColorF{ 0, 0, 0, 1 });
			IMorvaneRenderer2D& renderer = *MORVANE_ENGINE(Renderer2D);
			{
				// The scope has to end before the texture is drawn below: sampling a texture that
				// is still the render target is undefined in OpenGL.
				const RenderTargetScope2D scope{ target };
				viewportInside = Graphics2D::GetViewport();
				renderer.addRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
			}
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			// 64 x 32 pixels at (100, 100), the size of the target, so scene pixel (105, 105)
			// shows target pixel (5, 5).
			renderer.addTexturedRect(target, { 100, 100, 164, 132 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
			Graphics2D::Flush();
			pixels = ReadScene(sceneSize);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	EXPECT_EQ(viewportInside, (Optional<Rect>{ Rect{ 0, 0, 64, 32 } }));
	const auto at = [&](int32 x, int32 y) { return pixels[static_cast<size_t>(y * sceneSize.x + x)]; };
	EXPECT_EQ(at(105, 105), (Color{ 255, 0, 0, 255 }));
	// The red rectangle was given the coordinates (0, 0) to (10, 10); red here would mean that it
	// went to the scene instead of the target.
	EXPECT_NE(at(5, 5), (Color{ 255, 0, 0, 255 }));
	// Target pixel (20, 20), outside the rectangle, still has the clear colour.
	EXPECT_EQ(at(120, 120), (Color{ 0, 0, 0, 255 }));
}

TEST(EngineDrawing, TexturedRoundRectSpreadsItsTextureAndCutsItsCorners)
{
	std::vector<Color> pixels;
	Point sceneSize{ 0, 0 };

	const int exitCode = test::RunEngineWith([&]
		{
			Image image(2, 1);
			image(0, 0) = Color{ 255, 0, 0, 255 };
			image(1, 0) = Color{ 0, 255, 0, 255 };
			const Texture texture{ image };
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			// Covers x from 10 to 50 and y from 10 to 30. The two texels meet at x = 30, so
			// samples left of it are red and samples right of it green.
			TexturedRoundRect{ texture, 0.0f, 0.0f, 1.0f, 1.0f, RoundRect{ 10, 10, 40, 20, 10 } }.draw();
			Graphics2D::Flush();

			pixels = ReadScene(sceneSize);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	ASSERT_GT(sceneSize.x, 60);
	const auto at = [&](int32 x, int32 y) { return pixels[static_cast<size_t>(y * sceneSize.x + x)]; };
	// Taken from a pixel far outside the shape, so the test does not depend on the scene's clear
	// colour.
	const Color background = at(100, 100);
	EXPECT_EQ(at(12, 20), (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(at(25, 12), (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(at(34, 27), (Color{ 0, 255, 0, 255 }));
	EXPECT_EQ(at(47, 20), (Color{ 0, 255, 0, 255 }));
	// The corner circle has its centre at (20, 20) and radius 10; the middle of this pixel is
	// about 13.4 away, so it is cut off. The opposite corner at (49, 29) lies just as far from
	// (40, 20).
	EXPECT_EQ(at(10, 10), background);
	EXPECT_EQ(at(49, 29), background);
}

TEST(EngineDrawing, TheReplayAppliesStatesThroughTheDevicesAppliers)
{
	bool blendEnabled = false, scissorEnabled = false;
	BlendState deviceBlend{};
	RasterizerState deviceRasterizer{};

	const int exitCode = test::RunEngineWith([&]
		{
			CRenderer_GL4& device = *static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer));
			Graphics2D::SetBlendState(BlendState{ BlendState::Default2D });
			Graphics2D::SetRasterizerState(RasterizerState{ RasterizerState::SolidCullNoneScissor });
			Graphics2D::SetScissorRect(Rect{ 0, 0, 8, 8 });
			// Something has to be drawn after the states are set, so that the flush has a draw to
			// replay with them.
			RectF{ 0, 0, 16, 16 }.draw();
			Graphics2D::Flush();

			// The 2D replay went through the device's own appliers: their cached values are what
			// the frame set, and OpenGL agrees with them.
			deviceBlend = device.getBlendState().current();
			deviceRasterizer = device.getRasterizerState().current();
			// Asks OpenGL itself, since the cached values alone would not show that the calls
			// reached the driver.
			blendEnabled = fakes::gl::IsEnabled(fakes::gl::Enum::Blend);
			scissorEnabled = fakes::gl::IsEnabled(fakes::gl::Enum::ScissorTest);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	EXPECT_EQ(deviceBlend, BlendState{ BlendState::Default2D });
	EXPECT_EQ(deviceRasterizer, RasterizerState{ RasterizerState::SolidCullNoneScissor });
	EXPECT_TRUE(blendEnabled);
	EXPECT_TRUE(scissorEnabled);
}

TEST(EngineDrawing, CustomConstantBufferReachesTheCustomShader)
{
	struct Tint
	{
		Float4 color;
	};

	std::vector<Color> pixels;
	Point sceneSize{ 0, 0 };

	const int exitCode = test::RunEngineWith([&]
		{
			// The slot given for the block must be the one passed to SetConstantBuffer below, here
			// 1.
			const PixelShader tint = PixelShader::GLSL(U"/Fixture/tint.frag", { { U"Tint", 1 } });
			ASSERT_NE(tint.id(), 0u);
			// Both buffers live until the callback ends, past the flush that replays the draws
			// using them.
			const ConstantBuffer<Tint> blue{ Tint{ { 0, 0, 1, 1 } } };
			const ConstantBuffer<Tint> yellow{ Tint{ { 1, 1, 0, 1 } } };
			{
				const ScopedCustomShader2D custom{ tint };
				Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, blue);
				MORVANE_ENGINE(Renderer2D)->addRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
				// Changed between two draws of the same flush: the first must still see blue, so
				// each draw has to keep the buffer that was set when it was recorded.
				Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, yellow);
				MORVANE_ENGINE(Renderer2D)->addRect({ 10, 0, 20, 10 }, { 1, 0, 0, 1 });
			}
			Graphics2D::Flush();
			pixels = ReadScene(sceneSize);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	ASSERT_GT(sceneSize.x, 20);
	const auto at = [&](int32 x, int32 y) { return pixels[static_cast<size_t>(y * sceneSize.x + x)]; };
	// Both rectangles are recorded as red, so blue and yellow can come only from the constants.
	EXPECT_EQ(at(5, 5), (Color{ 0, 0, 255, 255 }));
	EXPECT_EQ(at(15, 5), (Color{ 255, 255, 0, 255 }));
}

TEST(EngineDrawing, AGLErrorPendingAtThe2DReplayIsReportedByTheSharedCheck)
{
	// Made before the engine starts, so that messages logged during the run are captured.
	test::LogCapture log;
	const int exitCode = test::RunEngineWith([]
		{
			Rect{ 0, 0, 4, 4 }.draw(Palette::White);
			// OpenGL can hold several error flags and returns one per call, so the loop clears
			// them all; otherwise an older error might be reported instead of the one made next.
			while (glGetError() != GL_NO_ERROR) {}
			// Not a valid capability, so OpenGL records GL_INVALID_ENUM, which is 0x500. It stays
			// pending until the check during the flush picks it up.
			glEnable(0xFFFFu);
			Graphics2D::Flush();
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	EXPECT_TRUE(log.contains(LogLevel::Error, U"OpenGL Error: 0x500"));
	// The error is logged at the Error level and not as a failure, and the engine still ends with
	// code 0.
	EXPECT_FALSE(log.contains(LogLevel::Fail, U"OpenGL Error: 0x500"));
}
