// The desktop example used as a person uses it, on an X server of its own with another X program
// (the tests' peer) on the other side: text copied elsewhere is pasted with V, C and I put a text and
// an image on the clipboard that the other program reads, a file dragged from the other program lands
// where it was dropped, and F11 fills the screen and gives the window back. The example logs each
// of these on standard error.
#include <gtest/gtest.h>
#include <thread>
#include "ExampleChecks.hpp"
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "image/codec/PNGDecoder.hpp"
#include "platform/x11/PeerProcess.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

using qrv::test::WaitForLog;

namespace
{
	// A key held until the program logs what it did, then let go for long enough that its next press
	// is a new one even when a frame takes long (the example reads keys once a frame).
	::testing::AssertionResult Press(const unsigned long window, const std::string& key, const qrv::test::ChildProcess& program,
		const std::string& logged)
	{
		qrv::test::KeyDown(window, key);
		const bool seen = WaitForLog(program, logged);
		qrv::test::KeyUp(window, key);
		std::this_thread::sleep_for(500ms);
		return seen ? ::testing::AssertionSuccess()
					: (::testing::AssertionFailure() << key << " did not log \"" << logged << "\"\n" << program.standardError());
	}
}

TEST(DesktopExample, ClipboardBothWaysADropAndFullScreenThroughTheXServer)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const qrv::test::TemporaryDirectory folder;
	qrv::test::ChildProcess program{ std::string{ MORVANE_EXAMPLE_DIR } + "/desktop", folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_MESSAGEBOX_LOG", folder.native(U"boxes.txt") } } };
	const unsigned long window = program.waitForWindow("Morvane example: the desktop", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

	// ---- Pasting what the other program copied ----
	qrv::test::WriteBytes(folder / U"copied.txt", "Text from the other program");
	{
		qrv::test::PeerProcess owner{ { "own", "UTF8_STRING=" + folder.native(U"copied.txt") } };
		ASSERT_EQ(owner.readLine(), "ready");
		EXPECT_TRUE(Press(window, "v", program, "Pasted: Text from the other program"));
	}

	// ---- Copying: the other program reads the text, then the image, which replaces it ----
	ASSERT_TRUE(Press(window, "c", program, "Copied: Copied from Morvane"));
	{
		qrv::test::PeerProcess reader{ { "get", "UTF8_STRING", folder.native(U"text.out") } };
		EXPECT_EQ(reader.readLine(), "UTF8_STRING");
		EXPECT_EQ(qrv::test::ReadBytes(folder / U"text.out"), "Copied from Morvane");
	}
	ASSERT_TRUE(Press(window, "i", program, "Copied a 32 x 32 image"));
	{
		qrv::test::PeerProcess reader{ { "get", "image/png", folder.native(U"image.png") } };
		EXPECT_EQ(reader.readLine(), "image/png");
		const qrv::Image image = qrv::PNGDecoder{}.decode(folder / U"image.png");
		ASSERT_EQ(image.width(), 32);
		ASSERT_EQ(image.height(), 32);
		EXPECT_EQ(image[0][0], qrv::Color(40, 120, 200)) << "the swatch's corner";
		EXPECT_EQ(image[16][16], qrv::Color(250, 200, 40)) << "the swatch's circle";
	}

	// ---- A file dragged from the other program onto the drop area, at (200, 250) in the window ----
	const qrv::test::WindowGeometry placed = qrv::test::GeometryOf(window);
	ASSERT_GE(placed.x, 0);
	qrv::test::WriteBytes(folder / U"dropped.txt", "x");
	{
		qrv::test::PeerProcess dragger{ { "drag-to", std::to_string(placed.x + 200), std::to_string(placed.y + 250), folder.native(U"dropped.txt") } };
		EXPECT_EQ(dragger.readLine(), "status 1") << "the window takes files";
		dragger.writeLine("drop");
		EXPECT_EQ(dragger.readLine(), "finished");
	}
	EXPECT_TRUE(WaitForLog(program, "Dropped file " + folder.native(U"dropped.txt") + " at (200, 250)")) << program.standardError();

	// ---- Full screen (on the screen's corner; this server has no window manager to stretch the
	// window) and back to the same place and size ----
	ASSERT_GT(placed.x + placed.y, 0) << "the window starts away from the corner";
	ASSERT_TRUE(Press(window, "F11", program, "Full screen on"));
	qrv::test::WindowGeometry full;
	for (int attempt = 0; (attempt < 100) && ((full.x != 0) || (full.y != 0)); ++attempt)
	{
		std::this_thread::sleep_for(100ms);
		full = qrv::test::GeometryOf(window);
	}
	EXPECT_EQ(full.x, 0);
	EXPECT_EQ(full.y, 0);
	ASSERT_TRUE(Press(window, "F11", program, "Full screen off"));
	qrv::test::WindowGeometry back;
	for (int attempt = 0; (attempt < 100) && ((back.x != placed.x) || (back.y != placed.y)); ++attempt)
	{
		std::this_thread::sleep_for(100ms);
		back = qrv::test::GeometryOf(window);
	}
	EXPECT_EQ(back.x, placed.x);
	EXPECT_EQ(back.y, placed.y);
	EXPECT_EQ(back.width, placed.width);
	EXPECT_EQ(back.height, placed.height);

	qrv::test::PressKey(window, "Escape");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
}
