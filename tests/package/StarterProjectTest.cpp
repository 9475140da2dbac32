// The game that scripts/new-game writes, built against the installed engine (package.starter_project_builds),
// run as its user runs it, from another folder than its own: on an X server of its own, its window shows
// the ship of assets/ship.png (found beside the executable, not the placeholder of a missing file) and
// the square circling it, the sound of assets/pop.wav is read, a real Right key held through the X
// server moves the ship, and Escape ends it with exit code 0.
#include <gtest/gtest.h>
#include <algorithm>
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

	// The middle of the ship's hull (230, 90, 40 in assets/ship.png, centred in the picture) along x,
	// when there are enough of its pixels.
	std::optional<double> ShipX(const Picture& picture)
	{
		size_t count = 0;
		int left = picture.width, right = -1;
		for (size_t i = 0; i < picture.pixels.size(); ++i)
		{
			const std::uint32_t p = picture.pixels[i];
			const int r = ((p >> 16) & 0xFF), g = ((p >> 8) & 0xFF), b = (p & 0xFF);
			if ((std::abs(r - 230) < 12) && (std::abs(g - 90) < 12) && (std::abs(b - 40) < 12))
			{
				const int x = static_cast<int>(i % static_cast<size_t>(picture.width));
				left = std::min(left, x);
				right = std::max(right, x);
				++count;
			}
		}
		return (count > 800) ? std::optional<double>{ (left + right) / 2.0 } : std::nullopt;
	}
}

TEST(StarterProject, FindsItsAssetsDrawsItsSceneMovesTheShipOnRightAndEndsOnEscape)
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
		before = ShipX(Capture(x, window));
	}
	ASSERT_TRUE(before) << "the window shows no ship\n" << program.standardError();
	EXPECT_NEAR(*before, 400.0, 4.0);
	// Both files were read from the executable's folder, though the program started in another.
	const std::string log = program.standardError();
	EXPECT_EQ(log.find("Failed to open the file `assets/"), std::string::npos) << log;
	for (const std::string file : { "ship.png", "pop.wav" })
	{
		EXPECT_NE(log.find("/build/assets/" + file + "` opened"), std::string::npos) << file << "\n" << log;
	}

	// Frames go by without input: the square circles the ship.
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
	const std::optional<double> after = ShipX(Capture(x, window));
	ASSERT_TRUE(after);
	EXPECT_GT(*after, *before + 20.0) << "the ship did not move right";

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
	EXPECT_EQ(qrv::test::ReadBytes(boxes), "") << "the program showed a message box";
}
