// The game's executable under X with real key events (xdotool through the XTEST extension): the
// window's title, the title picture on screen, Z to start and X to quit.
#include <chrono>
#include <optional>
#include <thread>
#include <gtest/gtest.h>
#include "game/support/GameSeams.hpp"
#include "GameProcess.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace std::chrono_literals;

namespace
{
	// The title picture as it should look in a 432x240 window: Title.png at (88, 0) blended over
	// black, rows 0 to 239. Read through the engine's image decoder.
	struct Expected
	{
		std::vector<uint32> pixels;

		int width = 0;

		int height = 0;
	};

	Expected TitlePicture()
	{
		Expected expected;
		RunWithSeams([&](Seams&)
			{
				const Image sheet{ String{ U"/Asset/Sprite/Title.png" } };
				expected.width = static_cast<int>(sheet.width());
				expected.height = static_cast<int>(sheet.height());
				for (int y = 0; y < expected.height; ++y)
				{
					for (int x = 0; x < expected.width; ++x)
					{
						const Color c = sheet[y][x];
						const auto over = [&](const uint8 v) { return static_cast<uint32>((v * c.a + 127) / 255); };
						expected.pixels.push_back((over(c.r) << 16) | (over(c.g) << 8) | over(c.b));
					}
				}
			});
		return expected;
	}

	[[nodiscard]] bool Near(const uint32 a, const uint32 b)
	{
		for (const int shift : { 0, 8, 16 })
		{
			const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
			if ((d < -6) || (6 < d))
			{
				return false;
			}
		}
		return true;
	}

	// The share of the picture's pixels (outside the high-score digits) that the capture shows, the
	// 432x240 scene scaled by `scale` and `top` rows down (as full screen letterboxes it): each
	// picture pixel is read at the middle of its scaled cell.
	[[nodiscard]] double PictureMatch(const std::vector<uint32>& capture, const int width, const Expected& picture,
		const double scale = 1.0, const double top = 0.0)
	{
		size_t compared = 0;
		size_t matching = 0;
		for (int y = 0; y < 240; ++y)
		{
			for (int x = 0; x < picture.width; ++x)
			{
				const int sx = 88 + x;
				if ((16 <= y) && (y < 32) && (176 <= sx) && (sx < 224))
				{
					continue;
				}
				const int wx = static_cast<int>((sx + 0.5) * scale);
				const int wy = static_cast<int>(top + ((y + 0.5) * scale));
				++compared;
				matching += Near(capture[static_cast<size_t>(wy) * width + wx], picture.pixels[static_cast<size_t>(y) * picture.width + x]) ? 1 : 0;
			}
		}
		return (compared ? (static_cast<double>(matching) / compared) : 0.0);
	}

	constexpr char SmallWindow[] = "[Sys]\r\nWindowSize = false\r\nFullScreen = false\r\n";
}

TEST(GameProcess, ShowsTheTitleAndZStartsStage1)
{
	const OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb did not start";
	const X11 x11;
	ASSERT_TRUE(x11.ready()) << "no X display";
	const Expected picture = TitlePicture();
	ASSERT_EQ(picture.width, 256);

	const GameFolder folder{ SmallWindow };
	GameProcess game{ folder };
	const unsigned long window = game.waitForWindow(30s);
	ASSERT_NE(window, 0u) << game.standardError();

	// The first title frame decodes the music it stops, which takes a while on a loaded machine:
	// from 1 s on, the picture must show within a generous time.
	std::this_thread::sleep_for(1s);
	int width = 0;
	int height = 0;
	std::vector<uint32> title;
	double match = 0.0;
	for (int i = 0; (i < 60) && (match <= 0.98); ++i)
	{
		Focus(window);
		title = x11.capture(window, width, height);
		ASSERT_EQ(width, 432);
		ASSERT_EQ(height, 240);
		match = PictureMatch(title, width, picture);
		if (match <= 0.98)
		{
			std::this_thread::sleep_for(250ms);
		}
	}
	EXPECT_GT(match, 0.98);

	// Z, until the stage sheet has been read.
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
	EXPECT_TRUE(started) << game.standardError();

	std::this_thread::sleep_for(500ms);
	Focus(window);
	const std::vector<uint32> stage = x11.capture(window, width, height);
	ASSERT_EQ(stage.size(), title.size());
	EXPECT_LT(PictureMatch(stage, width, picture), 0.5);
}

// FullScreen = true as a player starts it on a 1280x800 screen: with no window manager, where only
// the game can make its window cover the screen, and under openbox, which does it when asked.
TEST(GameProcess, FullScreenCoversTheScreenWithTheWholeTitleScaledToFit)
{
	const Expected picture = TitlePicture();
	ASSERT_EQ(picture.width, 256);
	for (const bool managed : { false, true })
	{
		SCOPED_TRACE(managed ? "under openbox" : "without a window manager");
		const OwnXServer server{ "1280x800x24" };
		ASSERT_TRUE(server.ready()) << "Xvfb did not start";
		std::optional<qrv::test::WindowManager> manager;
		if (managed)
		{
			manager.emplace();
			ASSERT_TRUE(manager->ready()) << "openbox did not start";
		}
		const X11 x11;
		ASSERT_TRUE(x11.ready()) << "no X display";

		const GameFolder folder{ "[Sys]\r\nWindowSize = true\r\nFullScreen = true\r\n" };
		GameProcess game{ folder };
		const unsigned long window = game.waitForWindow(30s);
		ASSERT_NE(window, 0u) << game.standardError();

		const qrv::test::WindowGeometry screen{ 0, 0, 1280, 800 };
		qrv::test::WindowGeometry geometry;
		double match = 0.0;
		for (int i = 0; (i < 80) && ((geometry != screen) || (match <= 0.98)); ++i)
		{
			std::this_thread::sleep_for(250ms);
			geometry = qrv::test::GeometryOf(window);
			int width = 0;
			int height = 0;
			const std::vector<uint32> shown = x11.capture(window, width, height);
			// Scaled by 1280 / 432 and centred between bars above and below.
			const double scale = (1280.0 / 432.0);
			match = (((width == 1280) && (height == 800)) ? PictureMatch(shown, width, picture, scale, ((800.0 - (240.0 * scale)) / 2.0)) : 0.0);
		}
		EXPECT_EQ(geometry, screen);
		EXPECT_GT(match, 0.98) << "the whole title, scaled to fit the screen";
	}
}

TEST(GameProcess, XOnTheTitleEndsTheGameWithExitCodeZero)
{
	const OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb did not start";
	const GameFolder folder{ SmallWindow };
	GameProcess game{ folder };
	const unsigned long window = game.waitForWindow(30s);
	ASSERT_NE(window, 0u) << game.standardError();

	int exitCode = -1;
	for (int attempt = 0; (attempt < 5) && (exitCode < 0); ++attempt)
	{
		PressKey(window, "x");
		exitCode = game.waitForExit(5s);
	}
	EXPECT_EQ(exitCode, 0) << game.standardError();
}

TEST(GameProcess, ABadConfigEndsTheGameWithExitCodeOneAndItsTextOnStandardError)
{
	const OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb did not start";

	const struct
	{
		bool withConfig;

		std::string config;

		std::string text;
	} cases[] = {
		{ false, "", "config.iniがありません" },
		{ true, "[Sys]\r\nWindowSize = yes\r\nFullScreen = false\r\n", "[ParseError] ParseBool(\"yes\") failed" },
		// A misspelt key reads as an empty value, which is what the box shows (README.md tells).
		{ true, "[Sys]\r\nWindowSize = true\r\nFulScreen = false\r\n", "[ParseError] ParseBool(\"\") failed" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.config);
		const GameFolder folder{ c.config, c.withConfig };
		GameProcess game{ folder };
		EXPECT_EQ(game.waitForExit(60s), 1) << game.standardError();
		EXPECT_NE(game.standardError().find(c.text), std::string::npos) << game.standardError();
	}
}
