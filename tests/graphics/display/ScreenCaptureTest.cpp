// Screen captures: the shortcut saves one PNG of the scene, the scene's top row first.
#include <gmock/gmock.h>
#include <filesystem>
#include <regex>
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/detail/CScreenCapture.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/SceneBuffer.hpp"
#include "core/scene/Scene.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"
#include <thread>

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	// A missing directory gives an empty list, so the tests can count files before a capture has
	// created the folder. Directory iteration has no set order, so the names are sorted. Capture
	// names start with fixed-width digit groups, which makes files[0] the earliest capture.
	[[nodiscard]]
	std::vector<std::string> FilesIn(const std::string& directory)
	{
		std::vector<std::string> names;

		if (std::filesystem::exists(directory))
		{
			for (const auto& entry : std::filesystem::directory_iterator{ directory })
			{
				names.push_back(entry.path().filename().string());
			}
		}

		std::sort(names.begin(), names.end());
		return names;
	}

	constexpr uint8 F12 = 0x7B;

	constexpr uint8 PrintScreen = 0x2C;
}

TEST(ScreenCapture, TheShortcutSavesOnePNGOfTheSceneTopRowFirst)
{
	const test::TemporaryDirectory directory;
	test::LogCapture log;

	const int exitCode = test::RunEngineWith([&]
		{
			auto& capture = dynamic_cast<CScreenCapture&>(*MORVANE_ENGINE(ScreenCapture));
			// The default folder is checked first, then replaced, so that the captures of this
			// test land in the temporary directory.
			EXPECT_TRUE(capture.getScreenshotDirectory().ends_with(U"/Screenshot/"));
			capture.setScreenshotDirectory(directory.path() + U"Screenshot/");

			std::vector<uint8> keysDown;
			// The source holds keysDown by reference, so whatever frame() stores there is what the
			// next update sees as the keyboard. No real key is involved.
			capture.setKeyDownSource([&](const Input& key)
				{
					return (key.deviceType() == InputDeviceType::Keyboard)
						&& (std::find(keysDown.begin(), keysDown.end(), key.code()) != keysDown.end());
				});

			Scene::SetResizeMode(ResizeMode::Keep);
			Scene::Resize(432, 240);
			auto& renderer = dynamic_cast<CRenderer_GL4&>(*MORVANE_ENGINE(Renderer));

			// One engine frame with the given keys down. The red band goes into the scene before
			// the update, because the update is what saves the capture, and it is drawn anew for
			// each frame.
			const auto frame = [&](std::vector<uint8> keys)
				{
					keysDown = std::move(keys);
					probe::ClearFramebufferRows(renderer.getBackBuffer().getSceneFramebuffer(), Point{ 432, 240 }, 0, 4, Color{ 255, 0, 0, 255 });
					(void)System::Update();
				};

			frame({ F12 });
			EXPECT_TRUE(capture.hasNewFrame());
			EXPECT_EQ(FilesIn(directory.native(U"Screenshot")).size(), 1u);

			// Held keys do not go down again; two shortcuts in one frame save one file.
			frame({});
			frame({});
			EXPECT_FALSE(capture.hasNewFrame());
			EXPECT_EQ(FilesIn(directory.native(U"Screenshot")).size(), 1u);

			// File names end in a three-digit group for milliseconds. The pause gives the second
			// capture a name of its own; an equal name would leave the count at 1.
			System::Sleep(5);
			// Both shortcuts go down in the same update, so the count rises from 1 to 2 and not to
			// 3.
			frame({ PrintScreen, F12 });
			EXPECT_EQ(FilesIn(directory.native(U"Screenshot")).size(), 2u);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);

	const std::vector<std::string> files = FilesIn(directory.native(U"Screenshot"));
	// An assertion that stops the test, because files[0] is read below.
	ASSERT_EQ(files.size(), 2u);

	for (const std::string& name : files)
	{
		EXPECT_TRUE(std::regex_match(name, std::regex{ R"(^\d{8}-\d{6}-\d{3}\.png$)" })) << name;
	}

	const Image image{ directory.path() + U"Screenshot/" + Unicode::Widen(files[0]) };
	ASSERT_EQ(image.size(), (Point{ 432, 240 }));
	// Indices are row first, then column. The band lies in rows 0 to 3 and the last column is 432
	// - 1 = 431. Row 239 at the bottom keeps the background; an image saved upside down would swap
	// the two colours.
	EXPECT_EQ(image[0][0], (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(image[3][431], (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(image[239][0], (Color{ 11, 22, 33, 255 }));
	EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](const Color& c) { return c.a == 255; }));

	bool logged = false;
	for (const auto& text : log.texts())
	{
		// Only the start of the message is compared, up to the folder, since the file name changes
		// with each run.
		logged |= text.starts_with(U"📷 Screen capture saved (path: \"" + directory.path() + U"Screenshot/");
	}
	EXPECT_TRUE(logged);
}

TEST(ScreenCapture, AFailedCaptureSavesNothing)
{
	const test::TemporaryDirectory directory;
	test::LogCapture log;

	const int exitCode = test::RunEngineWith([&]
		{
			MORVANE_ENGINE(ScreenCapture)->setScreenshotDirectory(directory.path());
			ScreenCapture::Request(U"nothing.png");
			(void)System::Update();
			// The flag is set although nothing was saved: it tells that a request was handled in
			// this update, not that it succeeded.
			EXPECT_TRUE(MORVANE_ENGINE(ScreenCapture)->hasNewFrame());
		}, EngineOption::Renderer::Headless);
	EXPECT_EQ(exitCode, 0);

	EXPECT_TRUE(log.contains(LogLevel::Fail, U"✖ failed to capture a screen shot"));
	EXPECT_TRUE(FilesIn(directory.native()).empty());
}

namespace
{
	// Polls until the program's standard error holds the text.
	bool WaitForNote(const test::ChildProcess& program, const std::string& text, const std::chrono::seconds timeout)
	{
		// The steady clock keeps the limit right when the system time is changed.
		const auto until = (std::chrono::steady_clock::now() + timeout);
		while (std::chrono::steady_clock::now() < until)
		{
			// The whole output so far is searched, so a note written before this call is found as
			// well.
			if (program.standardError().find(text) != std::string::npos)
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		}
		return false;
	}
}

TEST(ScreenCapture, AShortcutGroupOfCtrlPCapturesOnlyWhenControlIsHeld)
{
	using namespace std::chrono_literals;
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const test::TemporaryDirectory directory;
	const std::string program = (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / "capture_shortcut").string();
	// Standard error goes to a file beside the Shots folder, not inside it, so it is not counted
	// among the captures.
	test::ChildProcess child{ program, directory.native(U"stderr.txt"),
		{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_FOLDER", directory.native(U"Shots") + "/" } } };
	const unsigned long window = child.waitForWindow("", 60s);
	ASSERT_NE(window, 0u) << child.standardError();
	ASSERT_TRUE(WaitForNote(child, "note: ready", 60s)) << child.standardError();

	// P alone and the default shortcuts capture nothing; Ctrl+P does.
	test::PressKey(window, "p");
	test::PressKey(window, "F12");
	// A capture that must not happen has no note to wait for, so a wrong one gets half a second to
	// show up as a file.
	std::this_thread::sleep_for(500ms);
	EXPECT_TRUE(FilesIn(directory.native(U"Shots")).empty());
	test::PressKey(window, "ctrl+p");
	// The count of 2 takes in the plain P from before. It proves that key press reached the
	// program, so the empty folder above was not just a lost key.
	EXPECT_TRUE(WaitForNote(child, "note: captured after 2 P presses", 60s)) << child.standardError();
	EXPECT_EQ(child.waitForExit(60s), 0) << child.standardError();

	const std::vector<std::string> files = FilesIn(directory.native(U"Shots"));
	ASSERT_EQ(files.size(), 1u);
	EXPECT_TRUE(std::regex_match(files[0], std::regex{ R"(^\d{8}-\d{6}-\d{3}\.png$)" })) << files[0];
}
