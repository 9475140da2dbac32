// The desktop's services as a person reaches them, each program on an X server of its own: F1 opens
// the licence page once however long it is held, and the file dialog (zenity) answers with the
// picture the person typed.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace std::chrono_literals;

namespace
{
	const std::string Program = (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / "desktop_services").string();

	// Polls until the program's standard error holds the text.
	bool WaitForNote(const qrv::test::ChildProcess& program, const std::string& text, const std::chrono::seconds timeout)
	{
		const auto until = std::chrono::steady_clock::now() + timeout;
		while (std::chrono::steady_clock::now() < until)
		{
			if (program.standardError().find(text) != std::string::npos)
			{
				return true;
			}
			std::this_thread::sleep_for(50ms);
		}
		return false;
	}

	std::vector<std::string> Lines(const std::string& text)
	{
		std::vector<std::string> lines;
		std::istringstream stream{ text };
		for (std::string line; std::getline(stream, line);)
		{
			lines.push_back(line);
		}
		return lines;
	}
}

TEST(DesktopServices, F1HeldForFiveFramesWritesTheLicencePageOnceAndOpensItInTheBrowser)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	// The desktop's opener is a script that writes down what it was given.
	const qrv::test::TemporaryDirectory folder;
	std::filesystem::create_directories(folder.native(U"bin"));
	const std::string opened = folder.native(U"opened.txt");
	const std::string opener = folder.native(U"bin/xdg-open");
	qrv::test::WriteBytes(qrv::Unicode::FromUTF8(opener), "#!/bin/sh\necho \"$@\" >> '" + opened + "'\n");
	std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

	const char* path = std::getenv("PATH");
	qrv::test::ChildProcess program{ Program, folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_SCENARIO", "license_key" },
		  { "PATH", folder.native(U"bin") + ":" + (path ? path : "/usr/bin:/bin") },
		  { "HOME", folder.native() }, { "XDG_DATA_HOME", folder.native(U"data") } } };

	const unsigned long window = program.waitForWindow("", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();

	qrv::test::KeyDown(window, "F1");
	const bool held = WaitForNote(program, "note: F1 held for 5 frames", 30s);
	qrv::test::KeyUp(window, "F1");
	ASSERT_TRUE(held) << program.standardError();
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();

	// The opener runs in the background of the program: give a second one time to show.
	for (int attempt = 0; (attempt < 100) && qrv::test::ReadBytes(opened).empty(); ++attempt)
	{
		std::this_thread::sleep_for(100ms);
	}
	std::this_thread::sleep_for(300ms);

	const std::string page = folder.native(U"data/MorvaneApps/Key Test/Licenses.html");
	// Its address, the space of the program's name percent-encoded.
	EXPECT_EQ(Lines(qrv::test::ReadBytes(opened)), (std::vector<std::string>{ "file://" + folder.native(U"data/MorvaneApps/Key%20Test/Licenses.html") }));
	const std::string bytes = qrv::test::ReadBytes(page);
	EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF<!DOCTYPE html>"));
	EXPECT_NE(bytes.find("marker-of-the-program"), std::string::npos);
}

TEST(DesktopServices, TheFileDialogOpensThePictureThePersonTyped)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	// A folder with a space, and a picture in it: the dialog starts there, the person types the name.
	const qrv::test::TemporaryDirectory folder;
	std::filesystem::create_directories(folder.native(U"my pictures"));
	ASSERT_TRUE(qrv::Image(3, 2, qrv::Color{ 10, 200, 30 }).save(folder / U"my pictures/three by two.png"));

	qrv::test::ChildProcess program{ Program, folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_SCENARIO", "open_image" },
		  { "MORVANE_TEST_FOLDER", folder.native(U"my pictures/") },
		  { "HOME", folder.native() }, { "GSETTINGS_BACKEND", "memory" } } };

	ASSERT_NE(program.waitForWindow("", 60s), 0u) << "no window appeared\n" << program.standardError();

	// The title reaches zenity as it is: its quotes, & and $ are no shell's business.
	const std::string dialog = qrv::test::Shell("timeout 60 xdotool search --sync --name '^Pick a \"picture\" & \\$HOME$' | head -n 1");
	ASSERT_FALSE(dialog.empty()) << "no file dialog appeared\n" << program.standardError();

	// Ctrl+L opens the dialog's location field: typing straight into the file list would start
	// its search instead when the first key comes early.
	qrv::test::PressKey(std::stoul(dialog), "ctrl+l");
	qrv::test::TypeText(std::stoul(dialog), "three by two.png");
	qrv::test::PressKey(std::stoul(dialog), "Return");

	EXPECT_TRUE(WaitForNote(program, "note: picked 3x2", 30s)) << program.standardError();
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
}

// Under a window manager, as on a desktop: the dialog belongs to the program's window (transient for
// it) and is modal to it, so going back to the window leaves the dialog in front; it opens at the
// file the program named, selected, so Return picks it.
TEST(DesktopServices, TheFileDialogBelongsToTheWindowAndSelectsTheFileItWasGiven)
{
	const qrv::test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const qrv::test::WindowManager manager;
	ASSERT_TRUE(manager.ready()) << "openbox did not start";

	const qrv::test::TemporaryDirectory folder;
	qrv::test::WriteBytes(folder / U"files/another.txt", "a");
	qrv::test::WriteBytes(folder / U"files/the one.txt", "b");

	qrv::test::ChildProcess program{ Program, folder.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_SCENARIO", "open_file" },
		  { "MORVANE_TEST_FILE", folder.native(U"files/the one.txt") },
		  { "HOME", folder.native() }, { "GSETTINGS_BACKEND", "memory" } } };

	const unsigned long window = program.waitForWindow("", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();
	const std::string dialog = qrv::test::Shell("timeout 60 xdotool search --sync --name '^Pick the file$' | head -n 1");
	ASSERT_FALSE(dialog.empty()) << "no file dialog appeared\n" << program.standardError();

	char owner[32];
	std::snprintf(owner, sizeof(owner), "0x%lx", window);
	std::string transientFor;
	for (int attempt = 0; (attempt < 200) && (transientFor.find(owner) == std::string::npos); ++attempt)
	{
		std::this_thread::sleep_for(25ms);
		transientFor = qrv::test::Shell("xprop -id " + dialog + " WM_TRANSIENT_FOR");
	}
	EXPECT_NE(transientFor.find(owner), std::string::npos) << transientFor;
	EXPECT_NE(qrv::test::Shell("xprop -id " + dialog + " _NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);

	// The person goes back to the program's window: the dialog stays in front of it.
	(void)qrv::test::Shell("xdotool windowactivate " + std::to_string(window));
	std::this_thread::sleep_for(300ms);
	const std::string stacking = qrv::test::Shell("xprop -root _NET_CLIENT_LIST_STACKING");
	char windowHex[32];
	std::snprintf(windowHex, sizeof(windowHex), "0x%lx", std::stoul(dialog));
	EXPECT_LT(stacking.find(owner), stacking.find(windowHex)) << stacking;

	qrv::test::Focus(std::stoul(dialog));
	qrv::test::PressKey(std::stoul(dialog), "Return");
	EXPECT_TRUE(WaitForNote(program, "note: picked " + folder.native(U"files/the one.txt"), 30s)) << program.standardError();
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
}
