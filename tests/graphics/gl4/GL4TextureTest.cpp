// The OpenGL 4 texture component and the texture handles, under Xvfb.
#include <gmock/gmock.h>
#include <atomic>
#include <limits>
#include <optional>
#include <set>
#include <thread>
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/TextureRegion.hpp"
#include "image/Image.hpp"
#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	[[nodiscard]]
	CTexture_GL4& Textures()
	{
		return dynamic_cast<CTexture_GL4&>(*MORVANE_ENGINE(Texture));
	}

	[[nodiscard]]
	CShader_GL4& Shaders()
	{
		return dynamic_cast<CShader_GL4&>(*MORVANE_ENGINE(Shader));
	}

	[[nodiscard]]
	CRenderer_GL4& Renderer()
	{
		return dynamic_cast<CRenderer_GL4&>(*MORVANE_ENGINE(Renderer));
	}

	// What other threads handed to the engine thread and it has not run yet.
	[[nodiscard]]
	size_t PendingCalls()
	{
		return Renderer().getOwnerThreadQueue()->size();
	}

	void RunOnGL(std::function<void()> body)
	{
		EXPECT_EQ(test::RunEngineWith(std::move(body), EngineOption::Renderer::OpenGL), 0);
	}

	MATCHER_P4(IsRGBA, r, g, b, a, "")
	{
		return (arg.r == r) && (arg.g == g) && (arg.b == b) && (arg.a == a);
	}
}

TEST(GL4Texture, TheNullTextureStandsInAndDrawsYellow)
{
	RunOnGL([]
		{
			EXPECT_EQ(Textures().getSize(0), (Point{ 16, 16 }));
			EXPECT_EQ(Textures().getFormat(0), TextureFormat::R8G8B8A8_Unorm);
			EXPECT_EQ(Textures().getDesc(0), TextureDesc::Mipped);
			EXPECT_EQ(Textures().create(Image{}, TextureDesc::Unmipped), 0u);

			const TextureRegion region{ Texture{} };
			EXPECT_EQ(region.size, (Float2{ 16, 16 }));

			// The region's texture through the scene's full-screen pass, over the whole window.
			probe::BindTexture(0, Textures().getTexture(region.texture.id()));
			static_cast<CRenderer2D_GL4*>(MORVANE_ENGINE(Renderer2D))->drawFullScreenTriangle(false);
			probe::BindTexture(0, 0);
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(16, 16), IsRGBA(255, 255, 0, 255));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(700, 500), IsRGBA(255, 255, 0, 255));
		});
}

TEST(GL4Texture, RegionsOfATextureTakeItsSize)
{
	RunOnGL([]
		{
			const size_t before = Textures().getTextureCount();
			const Texture texture{ Image{ 256, 256, Palette::White } };
			ASSERT_FALSE(texture.isEmpty());
			EXPECT_EQ(Textures().getTextureCount(), (before + 1));

			const TextureRegion region = texture(16, 32, 16, 16);
			EXPECT_EQ(region.uvRect, (FloatRect{ 0.0625f, 0.125f, 0.125f, 0.1875f }));
			EXPECT_EQ(region.size, (Float2{ 16, 16 }));
			EXPECT_EQ(region.mirrored().uvRect, (FloatRect{ 0.125f, 0.125f, 0.0625f, 0.1875f }));

			const TextureRegion stretched = region.stretched(1, 1);
			EXPECT_EQ(stretched.size, (Float2{ 18, 18 }));
			EXPECT_FLOAT_EQ(stretched.uvRect.left, 0.0625f - 0.00390625f);
			EXPECT_FLOAT_EQ(stretched.uvRect.bottom, 0.1875f + 0.00390625f);

			const Texture wide{ Image{ 200, 50, Palette::White } };
			EXPECT_EQ(wide.fitted(100, 100).size, (Float2{ 100, 25 }));
			EXPECT_EQ(wide.fitted(400, 400, false).size, (Float2{ 200, 50 }));
			EXPECT_EQ(wide.resized(100).size, (Float2{ 100, 25 }));

			// Copies share the id; the texture goes with the last one.
			Texture copy = texture;
			EXPECT_TRUE(copy == texture);
			const TextureID id = texture.id();
			copy.release();
			EXPECT_EQ(Textures().getSize(id), (Point{ 256, 256 }));
		});
}

TEST(GL4Texture, AWorkerThreadsCreationsAreServedAFewAFrame)
{
	RunOnGL([]
		{
			constexpr size_t Count = 6;
			std::atomic<TextureID> results[Count];
			std::atomic<bool> done[Count];
			std::vector<std::thread> workers;

			for (size_t i = 0; i < Count; ++i)
			{
				done[i] = false;
				workers.emplace_back([&, i]
					{
						results[i] = MORVANE_ENGINE(Texture)->create(Image{ 4, 4, Palette::Red }, TextureDesc::Unmipped);
						done[i] = true;
					});
			}

			const auto doneCount = [&]
				{
					size_t n = 0;
					for (const auto& d : done) { n += d.load() ? 1 : 0; }
					return n;
				};

			for (int i = 0; (i < 1000) && (PendingCalls() < Count); ++i)
			{
				System::Sleep(1);
			}

			ASSERT_EQ(PendingCalls(), Count);
			EXPECT_EQ(doneCount(), 0u);

			MORVANE_ENGINE(Texture)->updateAsyncTextureLoad(4);
			for (int i = 0; (i < 1000) && (doneCount() < 4); ++i) { System::Sleep(1); }
			System::Sleep(20);
			EXPECT_EQ(doneCount(), 4u);
			EXPECT_EQ(PendingCalls(), 2u);

			MORVANE_ENGINE(Texture)->updateAsyncTextureLoad(4);

			for (auto& worker : workers)
			{
				worker.join();
			}

			std::set<TextureID> ids;
			for (const auto& result : results) { ids.insert(result.load()); }
			EXPECT_EQ(ids.size(), Count);
			EXPECT_FALSE(ids.contains(0));

			// A request still pending when the queue is dropped gets the null texture.
			std::atomic<TextureID> dropped{ 99 };
			std::thread late{ [&] { dropped = MORVANE_ENGINE(Texture)->create(Image{ 2, 2 }, TextureDesc::Unmipped); } };

			for (int i = 0; (i < 1000) && (PendingCalls() < 1); ++i) { System::Sleep(1); }

			MORVANE_ENGINE(Texture)->updateAsyncTextureLoad(std::numeric_limits<size_t>::max());
			late.join();
			EXPECT_EQ(dropped.load(), 0u);

			for (const auto& result : results) { MORVANE_ENGINE(Texture)->release(result.load()); }
		});
}

// A handle's last copy may go on a worker, which has no GL context: the engine thread deletes the
// texture's GL objects at its next frame, where a worker's own delete would do nothing and leave
// them on the GPU.
TEST(GL4Texture, ATextureReleasedOnAWorkerIsDeletedByTheEngineThread)
{
	RunOnGL([]
		{
			const size_t before = Textures().getTextureCount();
			std::optional<Texture> texture{ Texture{ Image{ 4, 4, Palette::Red } } };
			ASSERT_FALSE(texture->isEmpty());
			const uint32 name = Textures().getTexture(texture->id());
			ASSERT_TRUE(probe::IsTexture(name));

			std::thread{ [&] { texture.reset(); } }.join();
			ASSERT_TRUE(System::Update());
			EXPECT_FALSE(probe::IsTexture(name));
			EXPECT_EQ(Textures().getTextureCount(), before);
		});
}

// A release on a worker takes the id out of its table at once, so the count is right again before
// any frame; the GL objects wait for the engine thread, which may be drawing with them, and go at
// its next turn. Shaders alike.
TEST(GL4Texture, AWorkersReleaseTakesTheIdAtOnceAndLeavesTheGLObjectsToTheEngineThread)
{
	RunOnGL([]
		{
			const size_t before = Textures().getTextureCount();
			std::optional<Texture> texture{ Texture{ Image{ 4, 4, Palette::Red } } };
			std::optional<PixelShader> shader{ PixelShader::GLSL(Resource(U"engine/shader/glsl/copy.frag"), {}) };
			ASSERT_EQ(Textures().getTextureCount(), (before + 1));
			const uint32 name = Textures().getTexture(texture->id());
			const PixelShaderID ps = shader->id();
			const uint32 program = Shaders().getProgramPS(ps);
			ASSERT_NE(program, 0u);

			std::thread{ [&] { texture.reset(); shader.reset(); } }.join();
			EXPECT_EQ(Textures().getTextureCount(), before);
			EXPECT_EQ(Shaders().getProgramPS(ps), 0u);
			EXPECT_TRUE(probe::IsTexture(name));
			EXPECT_TRUE(probe::IsProgram(program));

			Renderer().getOwnerThreadQueue()->runCalls();
			EXPECT_FALSE(probe::IsTexture(name));
			EXPECT_FALSE(probe::IsProgram(program));
			EXPECT_EQ(PendingCalls(), 0u);
		});
}

// A texture GL refuses (larger than it makes any, or with more mipmap levels than a texture may
// have) is not made, whatever its kind: the creation answers 0 and GL's report is logged. The
// handle of one is the empty texture, whose fills answer false.
TEST(GL4Texture, ATextureGLRefusesIsNotMadeWhateverItsKind)
{
	RunOnGL([]
		{
			probe::DrainErrors();
			test::LogCapture log;
			const size_t before = Textures().getTextureCount();
			const Point huge{ 100'000, 100'000 };
			const Array<Image> tooManyLevels(16, Image{ 1, 1, Palette::Red });
			const std::pair<const char*, std::function<TextureID()>> kinds[] = {
				{ "dynamic", [&] { return Textures().createDynamic(huge, nullptr, 0, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped); } },
				{ "dynamic, mipmapped", [&] { return Textures().createDynamic(huge, nullptr, 0, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped); } },
				{ "default with its mipmaps", [&] { return Textures().create(Image{ 2, 2, Palette::Red }, tooManyLevels, TextureDesc::Mipped); } },
				{ "render", [&] { return Textures().createRT(huge, TextureFormat::R8G8B8A8_Unorm, false, false); } },
				{ "render with depth", [&] { return Textures().createRT(huge, TextureFormat::R8G8B8A8_Unorm, true, false); } },
				{ "multisample render", [&] { return Textures().createMSRT(huge, TextureFormat::R8G8B8A8_Unorm, false, false); } },
			};

			for (const auto& [kind, make] : kinds)
			{
				SCOPED_TRACE(kind);
				log.clear();
				EXPECT_EQ(make(), 0u);
				EXPECT_EQ(Textures().getTextureCount(), before);
				EXPECT_TRUE(log.contains(LogLevel::Error, U"OpenGL Error: 0x501")) << "GL_INVALID_VALUE";
			}

			DynamicTexture refused{ huge, TextureFormat::R8G8B8A8_Unorm };
			ASSERT_TRUE(refused.isEmpty());
			EXPECT_FALSE(refused.fill(ColorF{ 1.0 }));
			EXPECT_FALSE(refused.fillRegion(ColorF{ 1.0 }, Rect{ 0, 0, 4, 4 }));
			EXPECT_FALSE(refused.fillRegion(Image{ 4, 4 }, Rect{ 0, 0, 4, 4 }));
			EXPECT_EQ(probe::DrainErrors(), 0u) << "every error is read where it happened";
		});
}

TEST(GL4Texture, DynamicTexturesFillOnlyWhatTheyHold)
{
	RunOnGL([]
		{
			test::LogCapture log;
			DynamicTexture texture{ Point{ 4, 4 }, ColorF{ 0.0, 0.0, 1.0 } };
			ASSERT_FALSE(texture.isEmpty());

			// A rectangle that sticks out uploads nothing.
			const Image image{ 4, 4, Palette::Red };
			EXPECT_FALSE(texture.fillRegion(image, Rect{ 2, 0, 4, 4 }));
			EXPECT_TRUE(texture.fillRegion(image, Rect{ 0, 0, 2, 2 }));
			EXPECT_FALSE(texture.fill(Image{ 3, 4 }));

			const uint32 name = Textures().getTexture(texture.id());
			EXPECT_THAT(probe::ReadTexel(name, 0, 0), IsRGBA(255, 0, 0, 255));
			EXPECT_THAT(probe::ReadTexel(name, 3, 3), IsRGBA(0, 0, 255, 255));

			DynamicTexture empty;
			EXPECT_TRUE(empty.fill(image));
			EXPECT_EQ(empty.size(), (Point{ 4, 4 }));

			const DynamicTexture floats{ Point{ 2, 2 }, ColorF{ 0.5 }, TextureFormat::R32_Float };
			EXPECT_FALSE(Textures().fill(floats.id(), image.data(), 16, true));
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"DynamicTexture image fill for R32_Float is not yet implemented"));

			// The packed formats upload one 32-bit word a pixel.
			probe::DrainErrors();
			const uint32 packed[4] = { 0x3FFFFFFFu, 0, 0, 0 };
			const TextureID r11 = Textures().createDynamic(Point{ 2, 2 }, packed, 8, TextureFormat::R11G11B10_UFloat, TextureDesc::Unmipped);
			const TextureID r10 = Textures().createDynamic(Point{ 2, 2 }, packed, 8, TextureFormat::R10G10B10A2_Unorm, TextureDesc::Unmipped);
			EXPECT_NE(r11, 0u);
			EXPECT_NE(r10, 0u);
			EXPECT_EQ(probe::DrainErrors(), 0u);
			Textures().release(r11);
			Textures().release(r10);

			const Texture plain{ image };
			EXPECT_FALSE(Textures().fill(plain.id(), ColorF{ 1.0 }, true));
		});
}

TEST(GL4Texture, RenderTexturesAndTheirRefusals)
{
	RunOnGL([]
		{
			test::LogCapture log;
			EXPECT_EQ(Textures().createMSRT(Point{ 8, 8 }, TextureFormat::Unknown, false, false), 0u);
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"TextureFormat `Unknown` is not supported in MSRenderTexture"));

			const TextureID rt = Textures().createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm_SRGB, false, true);
			ASSERT_NE(rt, 0u);
			EXPECT_EQ(Textures().getDesc(rt), TextureDesc::MippedSRGB);

			const TextureID ms = Textures().createMSRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, true, false);
			ASSERT_NE(ms, 0u);
			EXPECT_TRUE(Textures().hasDepth(ms));
			Textures().clearRT(ms, ColorF{ 0.0, 1.0, 0.0 });
			Textures().resolveMSRT(ms);
			Image read;
			Textures().readRT(ms, read);
			ASSERT_EQ(read.size(), (Point{ 4, 4 }));
			EXPECT_THAT(read[0][0], IsRGBA(0, 255, 0, 255));

			// Released render textures take their GL objects with them.
			const uint32 texture = Textures().getTexture(ms);
			const uint32 frameBuffer = Textures().getFramebuffer(ms);
			EXPECT_TRUE(probe::IsTexture(texture));
			Textures().release(ms);
			EXPECT_FALSE(probe::IsTexture(texture));
			EXPECT_FALSE(probe::IsFramebuffer(frameBuffer));
			Textures().release(rt);
			Renderer().getDepthStencilState().set(detail::MakeDepthStencilState(false, false, 8));
		});
}

TEST(GL4Texture, ReadBacksTakeRenderTexturesOfTheirFormatOnly)
{
	RunOnGL([]
		{
			test::LogCapture log;
			const Image image{ 2, 2, Palette::Red };
			const Texture plain{ image };
			const DynamicTexture dynamic{ Point{ 2, 2 }, ColorF{ 0.5 }, TextureFormat::R32_Float };

			// Not a render texture: nothing happens, not even a message.
			Image untouched{ 1, 1, Color{ 1, 2, 3, 4 } };
			Textures().readRT(plain.id(), untouched);
			Grid<float> floats(1, 1, 7.0f);
			Textures().readRT(dynamic.id(), floats);
			EXPECT_EQ(untouched.size(), (Point{ 1, 1 }));
			EXPECT_EQ(floats.width(), 1u);
			EXPECT_EQ(floats[0][0], 7.0f);
			EXPECT_TRUE(log.lines().empty());

			// A render texture of another format: the message, and the output as it was.
			const TextureID rt = Textures().createRT(Point{ 3, 2 }, TextureFormat::R8G8B8A8_Unorm, false, false);
			ASSERT_NE(rt, 0u);
			Textures().readRT(rt, floats);
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"GL4Texture::readRT(): Grid<float> is not supported in this format"));
			EXPECT_EQ(floats.width(), 1u);
			Textures().clearRT(rt, ColorF{ 0.0, 0.0, 1.0 });
			Textures().readRT(rt, untouched);
			ASSERT_EQ(untouched.size(), (Point{ 3, 2 }));
			EXPECT_THAT(untouched[1][2], IsRGBA(0, 0, 255, 255));
			Textures().release(rt);
		});
}

// The scene's textures are made with the back buffer and cleared to the background of the start;
// a background set after that is the next clear's.
TEST(GL4BackBuffer, TheSceneIsMadeAndClearedWithTheBackBuffer)
{
	RunOnGL([]
		{
			GL4BackBuffer backBuffer{ Point{ 64, 64 }, Point{ 32, 16 } };
			const uint32 scene = backBuffer.getSceneFramebuffer();
			ASSERT_TRUE(probe::IsFramebuffer(scene));

			backBuffer.setBackgroundColor(ColorF{ 1.0, 0.0, 0.0 });
			for (const Color& pixel : probe::ReadFramebufferResolved(scene, Point{ 32, 16 }))
			{
				ASSERT_THAT(pixel, IsRGBA(11, 22, 33, 255));
			}

			backBuffer.clear(GL4BackBuffer::ClearScene);
			for (const Color& pixel : probe::ReadFramebufferResolved(scene, Point{ 32, 16 }))
			{
				ASSERT_THAT(pixel, IsRGBA(255, 0, 0, 255));
			}
		});
}

TEST(GL4BackBuffer, SceneTexturesGoWithTheBackBuffer)
{
	RunOnGL([]
		{
			uint32 frameBuffer = 0;
			{
				GL4BackBuffer backBuffer{ Point{ 64, 64 }, Point{ 32, 16 } };
				frameBuffer = backBuffer.getSceneFramebuffer();
				EXPECT_TRUE(probe::IsFramebuffer(frameBuffer));
			}
			EXPECT_FALSE(probe::IsFramebuffer(frameBuffer));
		});
}

// A scene that cannot be made with the back buffer (a side of 0, storage the driver refuses)
// fails the construction. A later size that cannot be made throws once; the binds, passes and
// captures after it skip the empty scene, drawing into no framebuffer the window shows, and the
// next size that can be made recovers.
TEST(GL4BackBuffer, ASceneThatCannotBeMadeFailsTheConstructionAndALaterOneThrowsOnce)
{
	RunOnGL([]
		{
			constexpr uint32 DrawFramebufferBinding = 0x8CA6;
			const auto constructionFailure = [](const Point sceneSize)
			{
				try
				{
					GL4BackBuffer backBuffer{ Point{ 64, 64 }, sceneSize };
				}
				catch (const EngineError& error)
				{
					return String{ error.what() };
				}
				return String{ U"(none)" };
			};
			EXPECT_EQ(constructionFailure(Point{ 0, 16 }), U"glCheckFramebufferStatus() failed");
			{
				const probe::RefusedMultisampleStorage refused;
				EXPECT_EQ(constructionFailure(Point{ 32, 16 }), U"glCheckFramebufferStatus() failed");
			}
			static_cast<void>(probe::DrainErrors());

			GL4BackBuffer backBuffer{ Point{ 64, 64 }, Point{ 32, 16 } };
			EXPECT_THROW(backBuffer.setSceneSize(Point{ 0, 16 }), EngineError);
			static_cast<void>(probe::DrainErrors());
			EXPECT_NO_THROW(backBuffer.setSceneSize(Point{ 0, 16 }));

			EXPECT_NO_THROW(backBuffer.bindSceneFramebuffer());
			EXPECT_NE(probe::GetInteger(DrawFramebufferBinding), 0);
			EXPECT_NO_THROW(backBuffer.drawSceneToBackBuffer([](TextureFilter) { ADD_FAILURE() << "no scene to draw"; }));
			EXPECT_NO_THROW(backBuffer.blitSceneToBackBuffer());
			EXPECT_NO_THROW(backBuffer.captureScene());
			EXPECT_TRUE(backBuffer.getCapture().isEmpty());

			backBuffer.setSceneSize(Point{ 32, 16 });
			backBuffer.bindSceneFramebuffer();
			EXPECT_EQ(probe::GetInteger(DrawFramebufferBinding), static_cast<int32>(backBuffer.getSceneFramebuffer()));
			EXPECT_EQ(probe::DrainErrors(), 0u);
		});
}
