// The input example used as a person uses it: on an X server of its own, real keys, buttons and the
// wheel through the X server reach the program (it logs each one, on standard error), and the
// circle it draws at the cursor follows the pointer, grows while the left button is held and turns
// red while the right one is.
#include <gtest/gtest.h>
#include <thread>
#include "ExampleChecks.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

using qrv::test::Near;
using qrv::test::Rgb;
using qrv::test::WaitForLog;

namespace
{
	constexpr Rgb Background{ 26, 31, 41 };

	constexpr Rgb Skyblue{ 135, 206, 235 };

	constexpr Rgb Red{ 255, 0, 0 };

	// Captures until the pixel shows the colour (up to 10 s); whether it did.
	::testing::AssertionResult ShowsSoon(const qrv::test::X11& x, const unsigned long window, const int px, const int py, const Rgb colour)
	{
		::testing::AssertionResult last = ::testing::AssertionFailure() << "no capture";
		for (int attempt = 0; attempt < 100; ++attempt)
		{
			int width = 0, height = 0;
			const std::vector<std::uint32_t> pixels = x.capture(window, width, height);
			if ((px < width) && (py < height))
			{
				last = Near(pixels[static_cast<size_t>(py * width + px)], colour);
				if (last)
				{
					return last;
				}
			}
			std::this_thread::sleep_for(100ms);
		}
		return last << " at (" << px << ", " << py << ")";
	}
}

TEST(InputExample, KeysButtonsAndTheWheelReachItAndTheCursorCircleFollows)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const qrv::test::TemporaryDirectory folder;
	qrv::test::ChildProcess program{ std::string{ MORVANE_EXAMPLE_DIR } + "/input", folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", folder.native(U"boxes.txt") } } };
	const unsigned long window = program.waitForWindow("Morvane example: keyboard, mouse, gamepad and pen", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();
	const qrv::test::X11 x;
	ASSERT_TRUE(x.ready());

	// ---- Keys, by their names (each held until it is seen: a frame can take long under load) ----
	for (const auto& [key, name] : { std::pair{ "a", "A" }, std::pair{ "Left", "Left" }, std::pair{ "F5", "F5" } })
	{
		qrv::test::KeyDown(window, key);
		EXPECT_TRUE(WaitForLog(program, std::string{ "Key down: " } + name)) << program.standardError();
		qrv::test::KeyUp(window, key);
	}

	// ---- The pointer: the circle (radius 12) is where it is, and nowhere it was not ----
	qrv::test::MoveMouse(window, 600, 400);
	EXPECT_TRUE(ShowsSoon(x, window, 600, 400, Skyblue)) << "the circle at the cursor";
	EXPECT_TRUE(ShowsSoon(x, window, 600 + 15, 400, Background)) << "outside the small circle";

	// ---- The left button: logged where it went down, the circle grows to 18 while it is held ----
	qrv::test::MouseDown(1);
	EXPECT_TRUE(WaitForLog(program, "MouseL down at (600, 400)")) << program.standardError();
	EXPECT_TRUE(ShowsSoon(x, window, 600 + 15, 400, Skyblue)) << "the grown circle";
	qrv::test::MouseUp(1);
	EXPECT_TRUE(WaitForLog(program, "MouseL up")) << program.standardError();
	EXPECT_TRUE(ShowsSoon(x, window, 600 + 15, 400, Background)) << "back to the small circle";

	// ---- The right button turns it red ----
	qrv::test::MouseDown(3);
	EXPECT_TRUE(WaitForLog(program, "MouseR down at (600, 400)")) << program.standardError();
	EXPECT_TRUE(ShowsSoon(x, window, 600, 400, Red)) << "the red circle";
	qrv::test::MouseUp(3);
	EXPECT_TRUE(ShowsSoon(x, window, 600, 400, Skyblue)) << "blue again";

	// ---- The wheel: a turn towards the user is one step down ----
	qrv::test::Click(window, 600, 400, 5);
	EXPECT_TRUE(WaitForLog(program, "Wheel 1")) << program.standardError();

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
}
