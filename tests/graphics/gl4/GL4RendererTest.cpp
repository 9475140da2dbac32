// The OpenGL 4 renderer under Xvfb (Mesa llvmpipe): start-up, the scene in the window, state
// appliers, vsync, and the objects it deletes while its context is current.
#include <set>
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "base/Error.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "graphics/SceneBuffer.hpp"
#include "core/system/System.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	[[nodiscard]]
	CRenderer_GL4& Renderer()
	{
		return dynamic_cast<CRenderer_GL4&>(*MORVANE_ENGINE(Renderer));
	}

	[[nodiscard]]
	bool HasLineStartingWith(const test::LogCapture& log, const StringView prefix)
	{
		for (const auto& line : log.lines())
		{
			if ((line.level == LogLevel::Info) && line.text.starts_with(prefix))
			{
				return true;
			}
		}

		return false;
	}

	MATCHER_P3(IsRGB, r, g, b, "")
	{
		return (arg.r == r) && (arg.g == g) && (arg.b == b);
	}
}

TEST(GL4Renderer, StartsOnGL4AndLetterboxesAKeptSceneInTheWindow)
{
	test::LogCapture log;
	const int exitCode = test::RunEngineWith([&]
		{
			EXPECT_EQ(Graphics::GetRendererType(), EngineOption::Renderer::OpenGL);
			EXPECT_EQ(MORVANE_ENGINE(Renderer)->getName(), U"OpenGL");

			// The default 800 x 600 Virtual window: the scene covers it, no bars.
			MORVANE_ENGINE(Renderer)->flush();
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(1, 1), IsRGB(11, 22, 33));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(798, 598), IsRGB(11, 22, 33));

			ASSERT_TRUE(MORVANE_ENGINE(Window)->resizeByFrameBufferSize(Point{ 1000, 480 }));
			Scene::SetResizeMode(ResizeMode::Keep);
			Scene::Resize(432, 240);
			Scene::SetTextureFilter(TextureFilter::Nearest);

			for (int frame = 0; (frame < 100) && (Renderer().getBackBuffer().getBackBufferSize() != Point{ 1000, 480 }); ++frame)
			{
				(void)System::Update();
			}

			ASSERT_EQ(Renderer().getBackBuffer().getBackBufferSize(), (Point{ 1000, 480 }));
			EXPECT_EQ(Scene::Size(), (Point{ 432, 240 }));

			MORVANE_ENGINE(Renderer)->beginFrame();
			MORVANE_ENGINE(Renderer)->flush();
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(10, 240), IsRGB(1, 2, 3));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(500, 240), IsRGB(11, 22, 33));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(990, 240), IsRGB(1, 2, 3));

			const LetterboxComposition composition = MORVANE_ENGINE(Renderer)->getLetterboxComposition();
			EXPECT_FLOAT_EQ(composition.scale, 2.0f);
			EXPECT_EQ(composition.rect, (RectF{ 68, 0, 864, 480 }));
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	EXPECT_TRUE(HasLineStartingWith(log, U"renderer: "));
	EXPECT_TRUE(log.contains(LogLevel::Info, U"GL_MAJOR_VERSION: 4"));
}

// When the scene and the window have the same size the scene goes into the window by one blit
// that resolves and turns the rows over; it must give the window exactly the resolved scene a
// capture reads, top row at the top, soft multisampled edges included.
TEST(GL4Renderer, ASceneOfTheWindowsSizeReachesTheWindowAsTheCaptureSeesIt)
{
	const int exitCode = test::RunEngineWith([&]
		{
			ASSERT_EQ(Renderer().getBackBuffer().getBackBufferSize(), Scene::Size());
			const Point size = Scene::Size();

			MORVANE_ENGINE(Renderer)->beginFrame();
			Rect{ 0, 0, 40, 20 }.draw(ColorF{ 1.0, 0.0, 0.0 });
			Circle{ 300.0, 200.0, 123.4 }.draw(ColorF{ 0.0, 1.0, 0.0, 0.5 });
			Triangle{ 500.0, 590.0, 790.0, 310.0, 795.0, 599.0 }.draw(ColorF{ 0.2, 0.4, 1.0 });
			MORVANE_ENGINE(Renderer)->flush();

			const std::vector<uint8> window = probe::ReadDefaultFramebuffer(0, 0, size.x, size.y);
			MORVANE_ENGINE(Renderer)->captureScreenshot();
			const Image& scene = MORVANE_ENGINE(Renderer)->getScreenCapture();
			ASSERT_EQ(scene.size(), size);

			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(2, 2), IsRGB(255, 0, 0));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(2, (size.y - 3)), IsRGB(11, 22, 33));

			size_t differing = 0;
			std::set<uint32> colors;

			for (int32 y = 0; y < size.y; ++y)
			{
				for (int32 x = 0; x < size.x; ++x)
				{
					const uint8* w = &window[(static_cast<size_t>(y) * size.x + x) * 4];
					const Color c = scene(x, y);
					differing += ((w[0] != c.r) || (w[1] != c.g) || (w[2] != c.b));
					colors.insert((uint32{ c.r } << 16) | (uint32{ c.g } << 8) | c.b);
				}
			}

			EXPECT_EQ(differing, 0u);

			// Background, red, blue, the half-transparent green, and the resolved samples of edges.
			EXPECT_GT(colors.size(), 8u);
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
}

// A frame that starts with the scene filling the window needs no clear of the window, but when the
// window's new size then leaves bars beside a kept scene, the bars get the letterbox colour.
TEST(GL4Renderer, BarsThatAppearAtTheStartOfAFrameAreCleared)
{
	const int exitCode = test::RunEngineWith([&]
		{
			ASSERT_EQ(Renderer().getBackBuffer().getBackBufferSize(), Scene::Size());
			const Point scene = Scene::Size();
			Scene::SetResizeMode(ResizeMode::Keep);
			(void)System::Update();

			ASSERT_TRUE(MORVANE_ENGINE(Window)->resizeByFrameBufferSize(Point{ 1000, 480 }));

			for (int frame = 0; (frame < 100) && (Renderer().getBackBuffer().getBackBufferSize() != Point{ 1000, 480 }); ++frame)
			{
				(void)System::Update();
			}

			ASSERT_EQ(Renderer().getBackBuffer().getBackBufferSize(), (Point{ 1000, 480 }));
			EXPECT_EQ(Scene::Size(), scene);
			MORVANE_ENGINE(Renderer)->flush();
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(10, 240), IsRGB(1, 2, 3));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(500, 240), IsRGB(11, 22, 33));
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(990, 240), IsRGB(1, 2, 3));
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer, OptionsFromFourUpUseTheOpenGLRenderer)
{
	const int exitCode = test::RunEngineWith([]
		{
			EXPECT_NE(dynamic_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer)), nullptr);
			EXPECT_EQ(Graphics::GetRendererType(), EngineOption::Renderer::OpenGL);
		}, static_cast<EngineOption::Renderer>(7));
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer, SceneSizeFollowsTheResizeMode)
{
	const int exitCode = test::RunEngineWith([]
		{
			Scene::Resize(433, 241);
			EXPECT_EQ(Scene::Center(), (Point{ 216, 120 }));
			EXPECT_EQ(Scene::CenterF(), (Vec2{ 216.5, 120.5 }));

			// A size given under Virtual lasts only until the mode is applied again.
			MORVANE_ENGINE(Renderer)->updateSceneSize();
			EXPECT_EQ(Scene::Size(), (Point{ 800, 600 }));

			Scene::SetBackground(ColorF{ 1.0, 0.0, 0.0 });
			MORVANE_ENGINE(Renderer)->beginFrame();
			MORVANE_ENGINE(Renderer)->flush();
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(400, 300), IsRGB(255, 0, 0));
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer, VSyncChangesOnlyWhenTheFlagChanges)
{
	const int exitCode = test::RunEngineWith([]
		{
			EXPECT_TRUE(Renderer().isVSyncEnabled());
			Renderer().setVSyncEnabled(true);
			EXPECT_EQ(Renderer().getSwapIntervalCallCount(), 0u);
			Renderer().setVSyncEnabled(false);
			EXPECT_FALSE(Renderer().isVSyncEnabled());
			EXPECT_EQ(Renderer().getSwapIntervalCallCount(), 1u);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer, StateAppliersTouchGLState)
{
	const int exitCode = test::RunEngineWith([]
		{
			// A fresh blend applier sets the 2D default: source alpha over, destination alpha kept.
			GL4BlendState blend;
			EXPECT_TRUE(probe::IsEnabled(probe::Enum::Blend));
			EXPECT_EQ(probe::GetInteger(probe::Enum::BlendSrcRGB), static_cast<int32>(probe::Enum::SrcAlpha));
			EXPECT_EQ(probe::GetInteger(probe::Enum::BlendDstRGB), static_cast<int32>(probe::Enum::OneMinusSrcAlpha));
			EXPECT_EQ(probe::GetInteger(probe::Enum::BlendSrcAlpha), static_cast<int32>(probe::Enum::Zero));
			EXPECT_EQ(probe::GetInteger(probe::Enum::BlendDstAlpha), static_cast<int32>(probe::Enum::One));
			EXPECT_EQ(probe::GetInteger(probe::Enum::BlendEquationRGB), static_cast<int32>(probe::Enum::FuncAdd));

			blend.set(BlendState{ BlendState::Default2D }.withEnable(false));
			EXPECT_FALSE(probe::IsEnabled(probe::Enum::Blend));

			// Cull value 2 culls the back faces of clockwise front faces.
			GL4RasterizerState rasterizer;
			rasterizer.set(RasterizerState{ RasterizerState::SolidCullFront });
			EXPECT_TRUE(probe::IsEnabled(probe::Enum::CullFace));
			EXPECT_EQ(probe::GetInteger(probe::Enum::CullFaceMode), static_cast<int32>(probe::Enum::Back));
			EXPECT_EQ(probe::GetInteger(probe::Enum::FrontFace), static_cast<int32>(probe::Enum::CW));

			// A state changed only in its border colour is a second sampler object.
			uint32 firstSampler = 0;
			{
				GL4SamplerState samplers;
				SamplerState state{ SamplerState::BorderLinear };
				samplers.setPS(0, state);
				firstSampler = probe::SamplerBoundToUnit(0);
				state.borderColor = Float4{ 1, 0, 0, 1 };
				samplers.setPS(0, state);
				EXPECT_EQ(samplers.cachedCount(), 2u);
				EXPECT_NE(probe::SamplerBoundToUnit(0), firstSampler);

				samplers.setVS(3, state);
				EXPECT_EQ(samplers.cachedCount(), 2u);
				EXPECT_NE(probe::SamplerBoundToUnit(11), 0u);
				EXPECT_TRUE(probe::IsSampler(firstSampler));
			}

			// The cache deletes its sampler objects itself, while the context is current.
			EXPECT_FALSE(probe::IsSampler(firstSampler));

			// The renderer's own appliers describe the state GL is in again.
			Renderer().getBlendState().set(BlendState{ BlendState::Default2D });
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer, AnEmptySceneSizeIsAnErrorAndTheNextSizeRecovers)
{
	const int exitCode = test::RunEngineWith([]
		{
			Scene::SetResizeMode(ResizeMode::Keep);
			EXPECT_THROW(Scene::Resize(0, 240), EngineError);
			static_cast<void>(fakes::gl::DrainErrors());

			Scene::Resize(432, 240);
			EXPECT_EQ(Scene::Size(), (Point{ 432, 240 }));
			MORVANE_ENGINE(Renderer)->beginFrame();
			MORVANE_ENGINE(Renderer)->flush();
			EXPECT_THAT(probe::ReadDefaultFramebufferPixel(400, 300), IsRGB(11, 22, 33));
			EXPECT_EQ(fakes::gl::DrainErrors(), 0u);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
