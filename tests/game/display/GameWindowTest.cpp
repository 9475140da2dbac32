// config.ini on a real window (OpenGL under X): the window and scene sizes and the window title.
#include <gtest/gtest.h>
#include "core/App.hpp"
#include "game/support/GameSeams.hpp"

using namespace qrv;
using namespace taldrin::test;
using GameHooks::FramePhase;

TEST(GameWindow, WindowSizeChoosesTheWindowTheSceneStays432By240)
{
	// Both spellings of the booleans appear, so upper and lower case must read alike. 864 x 480 is
	// the 432 x 240 scene doubled.
	const struct { std::string config; Point window; } cases[] = {
		{ "[Sys]\r\nWindowSize = TRUE\r\nFullScreen = false\r\n", { 864, 480 } },
		{ "[Sys]\r\nWindowSize = false\r\nFullScreen = FALSE\r\n", { 432, 240 } },
	};

	for (const auto& c : cases)
	{
		const GameFolder folder{ c.config };
		Point window{ 0, 0 };
		Point scene{ 0, 0 };
		// Starts true so that the check after the run fails if the callback never gets to fill it
		// in.
		bool fullscreen = true;
		String title;
		int frames = 0;
		SeamOptions options;
		options.renderer = EngineOption::Renderer::OpenGL;
		const int exitCode = RunGameWithSeams([&](Seams&, const FramePhase phase)
			{
				// The short circuit counts End phases alone. The values are copied out on the
				// third one, while the engine still runs, and then the exit is requested.
				if ((phase == FramePhase::End) && (++frames == 3))
				{
					window = Window::GetState().virtualSize;
					fullscreen = Window::GetState().fullscreen;
					scene = Scene::Size();
					title = Window::GetTitle();
					System::Exit();
				}
			}, options);

		EXPECT_EQ(exitCode, 0);
		EXPECT_EQ(window, c.window) << c.config;
		EXPECT_FALSE(fullscreen);
		EXPECT_EQ(scene, Point(432, 240));
		EXPECT_EQ(title, U"Taldrin");
	}
}
