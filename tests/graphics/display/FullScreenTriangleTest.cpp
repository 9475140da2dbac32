// The scene reaches the window through the 2D renderer's fullscreen_triangle pair, made once, by
// its init, on the Direct3D 11 and the OpenGL option alike: the pair's files are read once at
// start-up, and when the pair cannot be made, start-up ends with the 2D renderer's failure and
// Main never runs.
#include <gtest/gtest.h>
#include <vector>
#include "base/EmbeddedResource.hpp"
#include "base/Unicode.hpp"
#include "core/MessageBox.hpp"
#include "core/system/System.hpp"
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
