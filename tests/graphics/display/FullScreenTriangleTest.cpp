// The scene reaches the window through the 2D renderer's fullscreen_triangle pair, made once, by
// its init, on the Direct3D 11 and the OpenGL option alike: the pair's files are read once at
// start-up, and when the pair cannot be made, start-up ends with the 2D renderer's failure and
// Main never runs. Without a 2D renderer the device copies the scene with a pass of its own.
#include <gtest/gtest.h>
#include <array>
#include <vector>
#include "base/EmbeddedResource.hpp"
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/MessageBox.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/SceneBuffer.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/detail/SceneRecorder2D.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

TEST(FullScreenTriangle, IsThe2DRenderersPairAndItsFailureEndsStartUp)
{
	struct Case
	{
		EngineOption::Renderer option;
		const char32* folder;
		const char32* vertexShader;
		const char32* pixelShader;
		const char32* renderer;
	};
	const Case cases[] = {
		{ EngineOption::Renderer::Default, U"/engine/shader/d3d11/", U"fullscreen_triangle.vs", U"fullscreen_triangle.ps", U"CRenderer2D_D3D11" },
		{ EngineOption::Renderer::OpenGL, U"/engine/shader/glsl/", U"fullscreen_triangle.vert", U"fullscreen_triangle.frag", U"CRenderer2D_GL4" },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.renderer));
		{
			test::LogCapture log;
			EXPECT_EQ(test::RunEngineWith([] { (void)System::Update(); }, c.option), 0);
			size_t reads = 0;
			for (const auto& line : log.lines())
			{
				reads += (line.text.includes(U"Opened resource") && line.text.includes(String{ c.folder } + U"fullscreen_triangle."));
			}
			EXPECT_EQ(reads, 2u);
		}

		const std::pair<const char32*, const char32*> broken[] = {
			{ c.vertexShader, U"::m_standardVS initialization failed" },
			{ c.pixelShader, U"::m_standardPS initialization failed" },
		};

		for (const auto& [file, failure] : broken)
		{
			SCOPED_TRACE(Unicode::ToUTF8(file));
			static std::vector<String> boxes;
			boxes.clear();
			detail::SetMessageBoxSinkForTesting([](StringView, const StringView text, MessageBoxStyle) { boxes.emplace_back(text); });
			EmbeddedResources::HideForTesting(String{ c.folder } + file);
			bool ran = false;
			const int exitCode = test::RunEngineWith([&] { ran = true; }, c.option);
			EmbeddedResources::HideForTesting(U"");
			detail::SetMessageBoxSinkForTesting({});

			EXPECT_FALSE(ran);
			EXPECT_NE(exitCode, 0);
			ASSERT_EQ(boxes.size(), 1u);
			EXPECT_TRUE(boxes.front().includes(String{ c.renderer } + failure)) << Unicode::ToUTF8(boxes.front());
		}
	}
}

TEST(FullScreenTriangle, WithoutA2DRendererTheDeviceCopiesTheSceneWithAPassOfItsOwn)
{
	for (const EngineOption::Renderer option : { EngineOption::Renderer::Default, EngineOption::Renderer::OpenGL })
	{
		SCOPED_TRACE(static_cast<int>(option));
		const int exitCode = test::RunEngineWith([]
			{
				ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D();
				detail::SetSceneRecorder2D(nullptr);
				Scene::SetResizeMode(ResizeMode::Keep);
				Scene::Resize(400, 200);
				Scene::SetBackground(ColorF{ 1.0, 0.0, 0.0 });
				IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
				renderer->beginFrame();
				renderer->flush();

				// The 400 x 200 scene at scale 2 fills rows 100 to 499 of the 800 x 600 window.
				Color middle, bar;
				if (auto* d3d11 = dynamic_cast<CRenderer_D3D11*>(renderer))
				{
					const Image window = d3d11->readBackBuffer();
					middle = window(400, 300);
					bar = window(400, 50);
				}
				else
				{
					middle = fakes::gl::ReadDefaultFramebufferPixel(400, 300);
					bar = fakes::gl::ReadDefaultFramebufferPixel(400, 50);
				}
				EXPECT_EQ((std::array<uint8, 3>{ middle.r, middle.g, middle.b }), (std::array<uint8, 3>{ 255, 0, 0 }));
				EXPECT_EQ((std::array<uint8, 3>{ bar.r, bar.g, bar.b }), (std::array<uint8, 3>{ 1, 2, 3 }));
				detail::SetSceneRecorder2D(recorder);
			}, option);
		EXPECT_EQ(exitCode, 0);
	}
}
