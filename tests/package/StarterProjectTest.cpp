// The game that scripts/new-game writes, built against the installed engine (package.starter_project_builds),
// run as its user runs it: on an X server of its own, its window shows the ball and the square circling
// it, a real Right key held through the X server moves the ball, and Escape ends it with exit code 0.
#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <thread>
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

namespace
{
	struct Picture
	{
		std::vector<std::uint32_t> pixels;

		int width = 0, height = 0;
	};

	Picture Capture(const qrv::test::X11& x, const unsigned long window)
	{
		Picture picture;
		picture.pixels = x.capture(window, picture.width, picture.height);
		return picture;
	}

	// The mean x of the ball's orange (255, 165, 0) pixels, when there are enough of them.
	std::optional<double> BallX(const Picture& picture)
	{
		double sum = 0;
		size_t count = 0;
		for (size_t i = 0; i < picture.pixels.size(); ++i)
		{
			const std::uint32_t p = picture.pixels[i];
			const int r = ((p >> 16) & 0xFF), g = ((p >> 8) & 0xFF), b = (p & 0xFF);
			if ((r > 230) && (g > 140) && (g < 190) && (b < 40))
			{
				sum += static_cast<double>(i % static_cast<size_t>(picture.width));
				++count;
			}
		}
		return (count > 1000) ? std::optional<double>{ sum / count } : std::nullopt;
	}
}

TEST(StarterProject, DrawsItsSceneMovesTheBallOnRightAndEndsOnEscape)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const qrv::test::TemporaryDirectory folder;
	const std::string boxes = folder.native(U"boxes.txt");
	// The game built against the unpacked Debian package is named by the environment.
	const char* named = std::getenv("MORVANE_STARTER_GAME");
	qrv::test::ChildProcess program{ ((named && *named) ? named : MORVANE_STARTER_GAME), folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", boxes } } };
	const unsigned long window = program.waitForWindow("StarterGame", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

	const qrv::test::X11 x;
	ASSERT_TRUE(x.ready());
	std::optional<double> before;
	for (int attempt = 0; (attempt < 100) && (not before); ++attempt)
	{
		std::this_thread::sleep_for(100ms);
		before = BallX(Capture(x, window));
	}
	ASSERT_TRUE(before) << "the window shows no ball";
	EXPECT_NEAR(*before, 400.0, 2.0);

	// Frames go by without input: the square circles the ball.
	const Picture first = Capture(x, window);
	bool changed = false;
	for (int attempt = 0; (attempt < 50) && (not changed); ++attempt)
	{
		std::this_thread::sleep_for(100ms);
		changed = (Capture(x, window).pixels != first.pixels);
	}
	EXPECT_TRUE(changed) << "the picture does not change from frame to frame";

	qrv::test::KeyDown(window, "Right");
	std::this_thread::sleep_for(500ms);
	qrv::test::KeyUp(window, "Right");
	std::this_thread::sleep_for(300ms);
	const std::optional<double> after = BallX(Capture(x, window));
	ASSERT_TRUE(after);
	EXPECT_GT(*after, *before + 20.0) << "the ball did not move right";

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
	EXPECT_EQ(qrv::test::ReadBytes(boxes), "") << "the program showed a message box";
}
