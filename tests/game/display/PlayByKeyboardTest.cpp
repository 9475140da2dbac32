// A person can play: the real Taldrin program under the X server, driven by key events that go
// through the X server (xdotool's XTEST events, as a keyboard's would), its window read back from
// the server. Z starts the game; Right and Space walk and jump the hero through Stage1.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "game/support/GameSeams.hpp"
#include "GameProcess.hpp"

using namespace taldrin::test;
using namespace std::chrono_literals;

namespace
{
	struct Capture
	{
		int width = 0;

		int height = 0;

		std::vector<std::uint32_t> pixels;

		[[nodiscard]] std::uint32_t at(const int x, const int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
	};

	Capture Read(const X11& x11, const unsigned long window)
	{
		Focus(window);
		Capture capture;
		capture.pixels = x11.capture(window, capture.width, capture.height);
		return capture;
	}

	// How many pixels of the rectangle differ between two captures.
	size_t Differences(const Capture& a, const Capture& b, const int x0, const int y0, const int w, const int h)
	{
		size_t n = 0;
		for (int y = y0; y < y0 + h; ++y)
		{
			for (int x = x0; x < x0 + w; ++x)
			{
				n += (a.at(x, y) != b.at(x, y)) ? 1 : 0;
			}
		}
		return n;
	}
}

TEST(PlayByKeyboard, ZStartsStage1AndRightWithSpaceMovesTheHeroWhileTheViewScrolls)
{
	ASSERT_EQ(std::system("command -v xdotool >/dev/null 2>&1"), 0) << "xdotool is needed (scripts/packages.txt)";
	const OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb did not start";
	const X11 x11;
	ASSERT_TRUE(x11.ready()) << "no X display";

	const GameFolder folder;
	GameProcess game{ folder };
	const unsigned long window = game.waitForWindow(30s);
	ASSERT_NE(window, 0u) << game.standardError();

	std::this_thread::sleep_for(2500ms);
	const Capture title = Read(x11, window);
	ASSERT_GE(title.width, 432);
	ASSERT_GE(title.height, 240);

	// Z, until the stage sheet has been read (the first title frame may take a while on a loaded
	// machine).
	bool started = false;
	for (int attempt = 0; (attempt < 5) && (not started); ++attempt)
	{
		PressKey(window, "z");
		for (int i = 0; (i < 20) && (not started); ++i)
		{
			std::this_thread::sleep_for(100ms);
			started = (game.standardError().find("Stage1.png") != std::string::npos);
		}
	}
	ASSERT_TRUE(started) << game.standardError();
	std::this_thread::sleep_for(1500ms);
	const Capture stage = Read(x11, window);
	ASSERT_EQ(stage.pixels.size(), title.pixels.size());

	// A scene of 432 x 240 in the window, scaled by the window's width.
	const int scale = title.width / 432;
	ASSERT_GE(scale, 1);
	// Z left the title for the stage.
	EXPECT_GT(Differences(title, stage, 0, 0, 432 * scale, 176 * scale), 2000u);

	// Right held with three jumps. Stage1's camera keeps the hero at x 120 of the view, standing at y 152 (drawn centred):
	// around it the hero's pose and the ground behind it change, and so does the view ahead.
	size_t aroundHero = 0;
	size_t ahead = 0;
	for (int attempt = 0; (attempt < 3) && ((aroundHero <= 50) || (ahead <= 500)); ++attempt)
	{
		KeyDown(window, "Right");
		for (int jump = 0; jump < 3; ++jump)
		{
			KeyDown(window, "space");
			std::this_thread::sleep_for(400ms);
			KeyUp(window, "space");
			KeyDown(window, "Right");
			std::this_thread::sleep_for(400ms);
		}
		const Capture moved = Read(x11, window);
		KeyUp(window, "Right");
		ASSERT_EQ(moved.pixels.size(), stage.pixels.size());
		aroundHero = Differences(stage, moved, 104 * scale, 120 * scale, 32 * scale, 48 * scale);
		ahead = Differences(stage, moved, 200 * scale, 0, 200 * scale, 176 * scale);
	}
	EXPECT_GT(aroundHero, 50u);
	EXPECT_GT(ahead, 500u);

	// Escape ends the program.
	int exitCode = -1;
	for (int attempt = 0; (attempt < 5) && (exitCode < 0); ++attempt)
	{
		PressKey(window, "Escape");
		exitCode = game.waitForExit(5s);
	}
	EXPECT_EQ(exitCode, 0) << game.standardError();
}
