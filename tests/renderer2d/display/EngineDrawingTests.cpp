// The engine's OpenGL option draws 2D through CRenderer2D_GL4: a texture drawn through the public
// API lands in the scene buffer with the scene's top row in the storage's first row.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <Morvane.hpp>
#include "graphics/CRenderer_GL4.hpp"
#include "graphics/GL4BackBuffer.hpp"
#include "graphics/Texture.hpp"
#include "image/Image.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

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
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			texture.draw(4, 4);
			Graphics2D::Flush();

			// Resolve the (multisampled) scene into a framebuffer of our own and read it as stored.
			GL4BackBuffer& backBuffer = static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer))->getBackBuffer();
			sceneSize = backBuffer.getSceneSize();
			GLuint texture2 = 0, framebuffer = 0;
			glGenTextures(1, &texture2);
			glBindTexture(GL_TEXTURE_2D, texture2);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneSize.x, sceneSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
			glGenFramebuffers(1, &framebuffer);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
			glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture2, 0);
			glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.getSceneFramebuffer());
			glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
			glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
			pixels.resize(static_cast<size_t>(sceneSize.x * sceneSize.y));
			glPixelStorei(GL_PACK_ALIGNMENT, 1);
			glReadPixels(0, 0, sceneSize.x, sceneSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
			glBindFramebuffer(GL_FRAMEBUFFER, 0);
			glDeleteFramebuffers(1, &framebuffer);
			glDeleteTextures(1, &texture2);
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	ASSERT_GT(sceneSize.x, 6);
	const auto at = [&](int32 x, int32 y) { return pixels[static_cast<size_t>(y * sceneSize.x + x)]; };
	EXPECT_EQ(at(4, 4), (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(at(5, 4), (Color{ 0, 255, 0, 255 }));
	EXPECT_EQ(at(4, 5), (Color{ 0, 0, 255, 255 }));
	EXPECT_EQ(at(5, 5), (Color{ 255, 255, 255, 255 }));
}
