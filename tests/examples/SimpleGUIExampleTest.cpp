// The simple GUI example used as a person uses it: on an X server of its own, its widgets show in
// their colours, and real clicks, a drag and typing through the X server reach the widgets (the
// example writes every change to its log, on standard error).
#include <gtest/gtest.h>
#include <thread>
#include "ExampleChecks.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

using qrv::test::Near;
using qrv::test::Rgb;
using qrv::test::WaitForLog;

TEST(SimpleGUIExample, ItsWidgetsShowAndAnswerTheMouseAndTheKeyboard)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const qrv::test::TemporaryDirectory folder;
	qrv::test::ChildProcess program{ std::string{ MORVANE_EXAMPLE_DIR } + "/gui", folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", folder.native(U"boxes.txt") } } };
	const unsigned long window = program.waitForWindow("Morvane example: simple GUI", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

	// ---- The widgets' frames and faces, read back from the X server ----
	const qrv::test::X11 x;
	ASSERT_TRUE(x.ready());
	const qrv::test::Capture shown = qrv::test::CaptureWhenShown(x, window, 5, 5, Rgb{ 204, 230, 255 });
	const auto at = [&shown](const int px, const int py) { return shown.at(px, py); };
	ASSERT_EQ(shown.width, 800);
	ASSERT_EQ(shown.height, 600);
	EXPECT_TRUE(Near(at(5, 5), Rgb{ 204, 230, 255 })) << "the background";
	EXPECT_TRUE(Near(at(80, 80), Rgb{ 171, 171, 171 })) << "the button's frame";
	EXPECT_TRUE(Near(at(130, 98), Rgb{ 255, 255, 255 })) << "the button's face";
	EXPECT_TRUE(Near(at(34, 138), Rgb{ 89, 179, 255 })) << "the checked box";
	EXPECT_TRUE(Near(at(300, 378), Rgb{ 84, 84, 84 })) << "the slider's track";
	EXPECT_TRUE(Near(at(20, 428), Rgb{ 128, 128, 128 })) << "the text box's frame";

	// ---- A click on the button ----
	qrv::test::Click(window, 80, 98);
	EXPECT_TRUE(WaitForLog(program, "Button `Start` clicked (1)")) << program.standardError();

	// ---- A drag of the slider's handle (at 0.5, x 212 to 228) to x 280: (280 - 136) / 168 ----
	qrv::test::MoveMouse(window, 220, 378);
	std::this_thread::sleep_for(100ms);
	qrv::test::MouseDown(1);
	for (int px = 230; px <= 280; px += 10)
	{
		std::this_thread::sleep_for(50ms);
		qrv::test::MoveMouse(window, px, 378);
	}
	std::this_thread::sleep_for(100ms);
	qrv::test::MouseUp(1);
	EXPECT_TRUE(WaitForLog(program, "Slider `Volume`: 0.86")) << program.standardError();

	// ---- Typing into the text box, focused by a click after its text ----
	qrv::test::Click(window, 300, 428);
	std::this_thread::sleep_for(200ms);
	qrv::test::TypeText(window, "Go");
	EXPECT_TRUE(WaitForLog(program, "Text box: TaldrinGo")) << program.standardError();

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
}
