// The script example used as a person uses it: on an X server of its own, the scene its script draws
// shows, a real click on the script's button and typing into its text box come back through the
// host's log, and a held arrow key moves the script's sprite.
#include <gtest/gtest.h>
#include <regex>
#include <thread>
#include "ExampleChecks.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

using qrv::test::Near;
using qrv::test::Rgb;
using qrv::test::WaitForLog;

TEST(ScriptExample, TheScriptDrawsTheSceneAndAnswersTheMouseAndTheKeyboard)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const qrv::test::TemporaryDirectory folder;
	qrv::test::ChildProcess program{ std::string{ MORVANE_EXAMPLE_DIR } + "/script", folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" } } };
	const unsigned long window = program.waitForWindow("Morvane example: script", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

	// ---- What the script draws ----
	const qrv::test::X11 x;
	ASSERT_TRUE(x.ready());
	const qrv::test::Capture shown = qrv::test::CaptureWhenShown(x, window, 680, 110, Rgb{ 255, 153, 26 });
	const auto at = [&shown](const int px, const int py) { return shown.at(px, py); };
	ASSERT_EQ(shown.width, 800);
	ASSERT_EQ(shown.height, 600);
	EXPECT_TRUE(Near(at(400, 300), Rgb{ 204, 230, 255 })) << "the background";
	EXPECT_TRUE(Near(at(680, 110), Rgb{ 255, 153, 26 })) << "the circle";
	EXPECT_TRUE(Near(at(400, 550), Rgb{ 64, 140, 77 })) << "the ground";
	EXPECT_TRUE(Near(at(140, 420), Rgb{ 128, 77, 179 })) << "the triangle";
	EXPECT_TRUE(Near(at(400, 468), Rgb{ 26, 51, 128 })) << "the line";
	bool spriteDrawn = false;
	for (int py = 260; py < 340; ++py)
	{
		for (int px = 520; px < 600; ++px)
		{
			spriteDrawn = spriteDrawn || not Near(at(px, py), Rgb{ 204, 230, 255 });
		}
	}
	EXPECT_TRUE(spriteDrawn) << "the sprite";

	// ---- The script's button and text box ----
	qrv::test::Click(window, 80, 38);
	EXPECT_TRUE(WaitForLog(program, "Button `Jump` clicked")) << program.standardError();

	qrv::test::Click(window, 250, 98);
	std::this_thread::sleep_for(200ms);
	qrv::test::TypeText(window, "Go");
	EXPECT_TRUE(WaitForLog(program, "Text box: TaldrinGo")) << program.standardError();

	// ---- A held right arrow moves the sprite ----
	qrv::test::KeyDown(window, "Right");
	std::this_thread::sleep_for(500ms);
	qrv::test::KeyUp(window, "Right");

	qrv::test::PressKey(window, "Escape");
	ASSERT_EQ(program.waitForExit(30s), 0) << program.standardError();
	std::smatch match;
	const std::string log = program.standardError();
	ASSERT_TRUE(std::regex_search(log, match, std::regex{ "Sprite at x ([0-9]+)" })) << log;
	EXPECT_GT(std::stoi(match[1]), 600) << "the sprite did not move right";
}
