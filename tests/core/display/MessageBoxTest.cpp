// Message boxes of a program with a window: the system box in a window, refused in full screen.
// The system box itself, answered by a person's keys on an X server of the test's own, with and
// without a window manager; where it shows on two monitors; what the program starts to show it,
// and how that ends when the program is ended (a terminating signal, kill -9). The engine's box over
// a full-screen window, from a program in a process namespace of its own and at the limit of
// processes; the terminating signals outside a box. The box the engine draws in the scene while in
// full screen, read back from that server and answered by a click on its button or by the window's
// close button.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <sstream>
#include <thread>
#include <sys/resource.h>
#include "platform/process/HelperProcess.hpp"
#include "support/ChildProcess.hpp"
#include "support/EngineRunner.hpp"
#include "support/NotingOpener.hpp"
#include "support/OutputCapture.hpp"
#include "support/ProcessRunner.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace qrv;

TEST(MessageBox, FullScreenRefusesTheSystemBox)
{
	test::OutputCapture capture;
	MessageBoxResult windowed = MessageBoxResult::Cancel;
	MessageBoxResult refused = MessageBoxResult::OK;
	bool fullscreen = false;

	const int exitCode = test::RunEngineWith([&]
		{
			(void)System::Update();
			windowed = ShowMessageBoxOK(U"Windowed", U"in a window", MessageBoxStyle::Warning);

			Window::SetFullscreen(true);
			(void)System::Update();
			fullscreen = Window::GetState().fullscreen;
			refused = detail::ShowMessageBox(U"Refused", U"not shown", MessageBoxStyle::Question, MessageBoxButtons::YesNo);
			Window::SetFullscreen(false);
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	ASSERT_TRUE(fullscreen);
	EXPECT_EQ(windowed, MessageBoxResult::OK);
	EXPECT_EQ(refused, MessageBoxResult::Cancel);

	const auto boxes = capture.boxes();
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_EQ(boxes[0].title, U"Windowed");
	EXPECT_EQ(boxes[0].text, U"in a window");
	EXPECT_EQ(boxes[0].style, MessageBoxStyle::Warning);
}

namespace
{
	// A window mapped on the test's own X server other than the root (the box), or 0. Its title
	// is a UTF-8 WM_NAME, which xdotool's name search does not read.
	unsigned long MappedWindow()
	{
		static const std::string root = test::Shell("xdotool search --maxdepth 0 --class ''");
		std::istringstream ids{ test::Shell("xdotool search --maxdepth 1 --onlyvisible --class ''") };
		for (std::string id; ids >> id;)
		{
			if (id != root)
			{
				return std::stoul(id);
			}
		}
		return 0;
	}

	// Polls until a window is mapped (appears) or none is (gone); false when the time ran out.
	bool WaitForMappedWindow(const bool appears, unsigned long& window)
	{
		for (int attempt = 0; attempt < 600; ++attempt)
		{
			window = MappedWindow();
			if ((window != 0) == appears)
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		}
		return false;
	}
}

TEST(MessageBox, TheSystemBoxAnswersTheReturnAndEscapeKeysWithItsButtons)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const struct
	{
		int32 buttons;
		const char* key;
		MessageBoxResult expected;
	} cases[] = {
		{ MessageBoxButtons::OKCancel, "Escape", MessageBoxResult::Cancel },
		{ MessageBoxButtons::YesNo, "Return", MessageBoxResult::Yes },
		{ MessageBoxButtons::YesNoCancel, "Escape", MessageBoxResult::Cancel },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.buttons);
		// No engine: the box has no owner window.
		auto answer = std::async(std::launch::async, [&]
			{
				return detail::ShowMessageBox(U"Question", U"A question", MessageBoxStyle::Question, c.buttons);
			});

		unsigned long box = 0;
		EXPECT_TRUE(WaitForMappedWindow(true, box)) << "no box appeared";
		// A box that has just mapped may not take the focus yet: the key is given again until it answers.
		for (int attempt = 0; (attempt < 20) && (answer.wait_for(std::chrono::milliseconds{ 0 }) != std::future_status::ready); ++attempt)
		{
			test::PressKey(box, c.key);
			(void)answer.wait_for(std::chrono::seconds{ 1 });
		}

		ASSERT_EQ(answer.wait_for(std::chrono::seconds{ 0 }), std::future_status::ready) << "the key did not close the box";
		EXPECT_EQ(answer.get(), c.expected);
		// The box is gone before the next one shows.
		EXPECT_TRUE(WaitForMappedWindow(false, box));
	}
}

TEST(MessageBox, TheEngineBoxOfE200FitsTheScreenItOpensOnAndItsOKOpensAPageThatExists)
{
	const test::OwnXServer server{ "1280x720x24" };
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	// The desktop's opener, which only notes what it was asked to open.
	const test::NotingOpener opener;
	const test::TemporaryDirectory folder;

	// A global Texture: the box is shown before main(), with no window of the program's own.
	test::ChildProcess program{ (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / "scenarios").string(), folder.native(U"stderr.txt"),
		{ { "MORVANE_TEST_SCENARIO", "engine_object_before_start" }, { "MORVANE_MESSAGEBOX_LOG", "" }, opener.path() } };

	unsigned long box = 0;
	ASSERT_TRUE(WaitForMappedWindow(true, box)) << program.standardError();
	const test::WindowGeometry geometry = test::GeometryOf(box);
	EXPECT_LE(geometry.width, 1280) << "its longest line is 1,421 pixels wide unbroken";
	EXPECT_GE(geometry.x, 0);
	EXPECT_LE((geometry.x + geometry.width), 1280);

	int exitCode = -1;
	for (int attempt = 0; (attempt < 20) && (exitCode < 0); ++attempt)
	{
		test::PressKey(box, "Return");
		exitCode = program.waitForExit(std::chrono::seconds{ 1 });
	}
	EXPECT_EQ(exitCode, 1) << program.standardError();

	// The opener runs in the background: its note may come a moment later.
	const std::vector<std::string> opened = opener.opened();
	ASSERT_FALSE(opened.empty());
	ASSERT_TRUE(opened[0].starts_with("file:///")) << opened[0];
	const std::string page = opened[0].substr(7);
	EXPECT_TRUE(page.ends_with("/en-us/errors/e200.html")) << page;
	EXPECT_TRUE(test::ReadBytes(page).starts_with("<!DOCTYPE html>")) << page;
}

namespace
{
	using namespace std::chrono_literals;

	const std::string FullScreenProgram = (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / "fullscreen_box").string();

	// Polls until the program's standard error holds the text.
	bool WaitForNote(const test::ChildProcess& program, const std::string& text, const std::chrono::seconds timeout)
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

	struct Rgb
	{
		int r, g, b;
	};

	// Colour (v, v, v) in 8 bits as the scene stores it.
	constexpr Rgb Grey(const double v)
	{
		const int byte = static_cast<int>(v * 255 + 0.5);
		return{ byte, byte, byte };
	}

	::testing::AssertionResult Near(const std::uint32_t pixel, const Rgb expected)
	{
		const Rgb got{ static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF) };
		if ((std::abs(got.r - expected.r) <= 3) && (std::abs(got.g - expected.g) <= 3) && (std::abs(got.b - expected.b) <= 3))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") instead of (" << expected.r << ", "
			<< expected.g << ", " << expected.b << ")";
	}

	// The full-screen window as the X server shows it, read in scene coordinates: the scene is
	// scaled to fit the window and centred in it.
	class FullScreenView
	{
	public:

		FullScreenView(const test::X11& x, const unsigned long window, const std::string& note)
			: m_x{ x }, m_window{ window }
		{
			int windowWidth = 0, windowHeight = 0;
			(void)std::sscanf(note.substr(note.find("note: scene ")).c_str(), "note: scene %dx%d window %dx%d",
				&m_sceneWidth, &m_sceneHeight, &windowWidth, &windowHeight);
		}

		[[nodiscard]] bool valid() const { return (0 < m_sceneWidth) && (0 < m_sceneHeight); }

		[[nodiscard]] int sceneWidth() const { return m_sceneWidth; }

		[[nodiscard]] int sceneHeight() const { return m_sceneHeight; }

		void capture()
		{
			m_pixels = m_x.capture(m_window, m_width, m_height);
			if (m_pixels.empty())
			{
				m_width = m_height = 0;
				return;
			}
			m_scale = std::min(static_cast<double>(m_width) / m_sceneWidth, static_cast<double>(m_height) / m_sceneHeight);
		}

		// The window pixel under the scene point.
		[[nodiscard]] int windowX(const double x) const { return static_cast<int>((m_width - m_sceneWidth * m_scale) * 0.5 + x * m_scale); }

		[[nodiscard]] int windowY(const double y) const { return static_cast<int>((m_height - m_sceneHeight * m_scale) * 0.5 + y * m_scale); }

		[[nodiscard]] std::uint32_t at(const double x, const double y) const
		{
			if (m_pixels.empty())
			{
				return 0xFF00FF;
			}
			const int px = std::clamp(windowX(x), 0, (m_width - 1));
			const int py = std::clamp(windowY(y), 0, (m_height - 1));
			return m_pixels[static_cast<size_t>(py) * m_width + px];
		}

		// Whether a window pixel within 2 of the scene point shows the colour: a line one scene
		// unit wide is 1 or 2 pixels wide on the screen, and where the rounding of the
		// letterbox's offset puts it is no matter of the box.
		[[nodiscard]] bool nearby(const double x, const double y, const Rgb colour) const
		{
			for (int dy = -2; dy <= 2; ++dy)
			{
				for (int dx = -2; dx <= 2; ++dx)
				{
					const int px = std::clamp(windowX(x) + dx, 0, (m_width - 1));
					const int py = std::clamp(windowY(y) + dy, 0, (m_height - 1));
					if ((not m_pixels.empty()) && Near(m_pixels[static_cast<size_t>(py) * m_width + px], colour))
					{
						return true;
					}
				}
			}
			return false;
		}

		// The pixels of the scene rectangle darker than half grey.
		[[nodiscard]] int darkPixels(const double x, const double y, const double w, const double h) const
		{
			int count = 0;
			if (m_pixels.size() != (static_cast<size_t>(m_width) * m_height))
			{
				return count;
			}
			for (int py = std::max(windowY(y), 0); py < std::min(windowY(y + h), m_height); ++py)
			{
				for (int px = std::max(windowX(x), 0); px < std::min(windowX(x + w), m_width); ++px)
				{
					count += (((m_pixels[static_cast<size_t>(py) * m_width + px] >> 8) & 0xFF) < 128) ? 1 : 0;
				}
			}
			return count;
		}

		// Captures until the scene point shows the colour; false when it never did.
		bool waitFor(const double x, const double y, const Rgb colour)
		{
			for (int attempt = 0; attempt < 200; ++attempt)
			{
				capture();
				if ((not m_pixels.empty()) && Near(at(x, y), colour))
				{
					return true;
				}
				std::this_thread::sleep_for(50ms);
			}
			return false;
		}

		void moveMouse(const double x, const double y) const
		{
			test::MoveMouse(m_window, windowX(x), windowY(y));
		}

	private:

		const test::X11& m_x;

		unsigned long m_window;

		int m_sceneWidth = 0, m_sceneHeight = 0;

		int m_width = 0, m_height = 0;

		double m_scale = 1.0;

		std::vector<std::uint32_t> m_pixels;
	};

	const Rgb Dark = Grey(0.11);
	const Rgb BoxFace = Grey(0.96);
	const Rgb White = Grey(1.0);
	// The program's own background, (0.2, 0.4, 0.6).
	const Rgb ProgramBackground{ 51, 102, 153 };
}

namespace
{
	// The whole exchange with one renderer option.
	void ShowAndAnswerTheInSceneBox(const char* renderer)
	{
		const test::OwnXServer server;
		ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

		const test::TemporaryDirectory folder;
		test::ChildProcess program{ FullScreenProgram, folder.native(U"stderr.txt"),
			{ { "SDL_AUDIODRIVER", "dummy" }, { "MORVANE_TEST_RENDERER", renderer } } };
		const unsigned long window = program.waitForWindow("", 60s);
		ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();
		ASSERT_TRUE(WaitForNote(program, "note: showing", 60s)) << program.standardError();

		const test::X11 x;
		ASSERT_TRUE(x.ready());
		FullScreenView view{ x, window, program.standardError() };
		ASSERT_TRUE(view.valid()) << program.standardError();

		// ---- The box: 360 x 240, centred in the scene, over the dark background ----
		const double left = (view.sceneWidth() - 360) * 0.5, top = (view.sceneHeight() - 240) * 0.5;
		const double right = left + 360, bottom = top + 240;
		ASSERT_TRUE(view.waitFor(left + 2, top + 2, BoxFace)) << "the box did not show";
		ASSERT_TRUE(view.waitFor(3, 3, Dark)) << "the background did not darken";

		const struct
		{
			const char* what;
			double x, y;
			Rgb colour;
		} points[] = {
			{ "outside the left edge", left - 2, top + 120, Dark },
			{ "inside the left edge", left + 2, top + 120, BoxFace },
			{ "inside the right edge", right - 2, top + 120, BoxFace },
			{ "outside the right edge", right + 2, top + 120, Dark },
			{ "outside the top edge", left + 180, top - 2, Dark },
			{ "inside the top edge", left + 180, top + 2, BoxFace },
			{ "inside the bottom edge", left + 30, bottom - 2, BoxFace },
			{ "outside the bottom edge", left + 30, bottom + 2, Dark },
			{ "inside the inner frame", left + 8, top + 120, BoxFace },
			// The OK button: 120 x 40, centred on the box's centre line, its top 60 above the bottom.
			{ "the OK button's face", left + 130, bottom - 40, BoxFace },
			{ "beside the OK button", left + 116, bottom - 40, BoxFace },
			{ "under the OK button", left + 130, bottom - 16, BoxFace },
			// The left and right buttons are not drawn.
			{ "where the left button would be", left + 40, bottom - 40, BoxFace },
		};
		view.capture();
		for (const auto& point : points)
		{
			EXPECT_TRUE(Near(view.at(point.x, point.y), point.colour)) << point.what;
		}

		// The lines, one unit wide: the frame 5 inside the box and the outline around the button.
		const struct
		{
			const char* what;
			double x, y;
		} lines[] = {
			{ "the inner frame on the left", left + 5.5, top + 120 },
			{ "the inner frame on the right", right - 5.5, top + 120 },
			{ "the inner frame at the top", left + 180, top + 5.5 },
			{ "the inner frame at the bottom", left + 30, bottom - 5.5 },
			{ "the OK button's left outline", left + 119.5, bottom - 40 },
			{ "the OK button's right outline", left + 240.5, bottom - 40 },
			{ "the OK button's top outline", left + 130, bottom - 60.5 },
			{ "the OK button's bottom outline", left + 130, bottom - 19.5 },
		};
		for (const auto& line : lines)
		{
			EXPECT_TRUE(view.nearby(line.x, line.y, Dark)) << line.what;
		}

		// The text in its area (20 in from the box, 140 high) and the label on the button.
		EXPECT_LT(50, view.darkPixels(left + 20, top + 20, 320, 140)) << "no text";
		EXPECT_EQ(0, view.darkPixels(left + 10, top + 164, 340, 14)) << "text under its area";
		EXPECT_LT(10, view.darkPixels(left + 150, bottom - 55, 60, 30)) << "no label";

		// ---- Escape is no termination trigger while the box is shown ----
		view.moveMouse(left + 40, top + 120);
		int width = 0, height = 0;
		const std::vector<std::uint32_t> arrow = x.cursorImage(width, height);
		test::PressKey(window, "Escape");

		// ---- Over the button: the hovered face and the hand cursor; the box still runs frames ----
		view.moveMouse(left + 180, bottom - 40);
		EXPECT_TRUE(view.waitFor(left + 130, bottom - 40, White)) << "the hovered face did not show";
		std::vector<std::uint32_t> hand;
		for (int attempt = 0; (attempt < 100) && ((hand = x.cursorImage(width, height)) == arrow); ++attempt)
		{
			std::this_thread::sleep_for(50ms);
		}
		EXPECT_FALSE(arrow.empty());
		EXPECT_TRUE(hand != arrow) << "the cursor did not change over the button";
		EXPECT_EQ(program.standardError().find("note: result"), std::string::npos) << "Escape answered the box";
		EXPECT_EQ(program.standardError().find("note: ended"), std::string::npos) << "Escape ended the program";

		// A click beside the button answers nothing.
		test::Click(window, view.windowX(left + 100), view.windowY(bottom - 40));
		EXPECT_TRUE(view.waitFor(left + 100, bottom - 40, BoxFace));
		EXPECT_EQ(program.standardError().find("note: result"), std::string::npos) << "a click beside the button answered the box";

		// ---- The click on OK: the program's triggers and background are back ----
		// The button is held until the box has answered: the box samples the mouse once a frame, and a
		// frame of a busy machine can outlast a quick click. The press comes once the box shows the
		// button hovered: it answers a press that lands in a frame that sees the pointer over the button.
		test::Focus(window);
		test::MoveMouse(window, view.windowX(left + 180), view.windowY(bottom - 40));
		EXPECT_TRUE(view.waitFor(left + 130, bottom - 40, White)) << "the hovered face did not show again";
		test::MouseDown(1);
		const bool answered = WaitForNote(program, "note: result 0 triggers 3 background 0.20 0.40 0.60", 30s);
		test::MouseUp(1);
		ASSERT_TRUE(answered) << program.standardError();
		EXPECT_TRUE(WaitForNote(program, "note: 2D settings kept", 30s)) << program.standardError();
		EXPECT_TRUE(view.waitFor(3, 3, ProgramBackground)) << "the program's background did not come back";

		// Escape ends the program again.
		test::PressKey(window, "Escape");
		EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
		EXPECT_NE(program.standardError().find("note: ended after"), std::string::npos) << program.standardError();
	}
}

TEST(MessageBox, InFullScreenTheEngineDrawsTheBoxInTheSceneAndAClickOnOKAnswersIt)
{
	for (const char* renderer : { "2", "3" })
	{
		SCOPED_TRACE(std::string{ "renderer option " } + renderer);
		ShowAndAnswerTheInSceneBox(renderer);
	}
}

TEST(MessageBox, TheCloseButtonAnswersTheInSceneBoxAndTheProgramEnds)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	const test::TemporaryDirectory folder;
	test::ChildProcess program{ FullScreenProgram, folder.native(U"stderr.txt"), { { "SDL_AUDIODRIVER", "dummy" } } };
	const unsigned long window = program.waitForWindow("", 60s);
	ASSERT_NE(window, 0u) << "no window appeared\n" << program.standardError();
	ASSERT_TRUE(WaitForNote(program, "note: showing", 60s)) << program.standardError();

	const test::X11 x;
	ASSERT_TRUE(x.ready());
	FullScreenView view{ x, window, program.standardError() };
	ASSERT_TRUE(view.valid()) << program.standardError();
	ASSERT_TRUE(view.waitFor((view.sceneWidth() - 360) * 0.5 + 2, (view.sceneHeight() - 240) * 0.5 + 2, BoxFace)) << "the box did not show";

	ASSERT_TRUE(x.requestClose(window));
	// The box answers OK; the ending stays in force, so the program's next update is its last.
	EXPECT_TRUE(WaitForNote(program, "note: result 0 triggers 3", 30s)) << program.standardError();
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
	EXPECT_NE(program.standardError().find("note: ended after 0 frames"), std::string::npos) << program.standardError();
}

// ---- The system box from a program, as a person meets it ----------------------------------------

namespace
{
	using namespace std::chrono_literals;

	const std::string Scenarios = (std::filesystem::path{ MORVANE_TEST_PROGRAM_DIR } / "scenarios").string();

	// The engine's box after Main() threw, from a program without a window; answered, the program
	// ends with 1.
	test::ChildProcess StartThrowingProgram(const test::TemporaryDirectory& folder, const std::string& scenario = "throw_out_of_range")
	{
		static int started = 0;
		return test::ChildProcess{ Scenarios, folder.native(Unicode::Widen("stderr" + std::to_string(++started) + ".txt")),
			{ { "MORVANE_TEST_SCENARIO", scenario }, { "MORVANE_MESSAGEBOX_LOG", "" }, { "SDL_AUDIODRIVER", "dummy" } } };
	}

	struct TitledWindow
	{
		unsigned long id = 0;

		test::WindowGeometry geometry;
	};

	// The windows of this title on the server and where they are (xwininfo reads the UTF-8 titles
	// that xdotool's search does not, and finds a window in a window manager's frame).
	std::vector<TitledWindow> WindowsTitled(const std::string& title)
	{
		std::vector<TitledWindow> windows;
		std::istringstream tree{ test::Shell("xwininfo -root -tree") };
		const std::string quoted = ("\"" + title + "\":");
		for (std::string line; std::getline(tree, line);)
		{
			if (line.find(quoted) != std::string::npos)
			{
				const unsigned long id = std::stoul(line.substr(line.find("0x")), nullptr, 16);
				windows.push_back({ id, test::GeometryOf(id) });
			}
		}
		return windows;
	}

	// Polls until `count` windows of the title show; what shows after a minute otherwise.
	std::vector<TitledWindow> WaitForWindowsTitled(const std::string& title, const std::size_t count)
	{
		std::vector<TitledWindow> windows;
		for (int attempt = 0; (attempt < 600) && ((windows = WindowsTitled(title)).size() != count); ++attempt)
		{
			std::this_thread::sleep_for(100ms);
		}
		return windows;
	}

	unsigned long FocusedWindow()
	{
		const std::string focus = test::Shell("xdotool getwindowfocus");
		return (focus.empty() ? 0 : std::stoul(focus));
	}

	// Polls until the window has the keyboard focus, half a minute at most.
	bool WaitForFocus(const unsigned long window)
	{
		for (int attempt = 0; attempt < 300; ++attempt)
		{
			if (FocusedWindow() == window)
			{
				return true;
			}
			std::this_thread::sleep_for(100ms);
		}
		return false;
	}


	constexpr const char* EngineBoxTitle = "Morvane Engine";

	// An X server of the test's own, with openbox managing it or no window manager at all.
	struct Desktop
	{
		explicit Desktop(const bool managed)
		{
			if (managed && server.ready())
			{
				manager.emplace();
			}
		}

		[[nodiscard]] bool ready() const { return server.ready() && ((not manager) || manager->ready()); }

		const test::OwnXServer server;

		std::optional<test::WindowManager> manager;
	};
}

// The box takes the keyboard focus when it shows, so Return and Escape answer it as typed by a
// person (to the focused window, the pointer away from the box): without a window manager, where
// nothing else gives a window the focus, and under one.
TEST(MessageBox, TheSystemBoxTakesTheKeyboardFocusSoItsKeysAnswerIt)
{
	for (const bool managed : { false, true })
	{
		SCOPED_TRACE(managed ? "under openbox" : "without a window manager");
		const Desktop desktop{ managed };
		ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox did not start";

		for (const char* key : { "Return", "Escape" })
		{
			SCOPED_TRACE(key);
			test::Shell("xdotool mousemove 0 0");
			const test::TemporaryDirectory folder;
			test::ChildProcess program = StartThrowingProgram(folder);
			const std::vector<TitledWindow> boxes = WaitForWindowsTitled(EngineBoxTitle, 1);
			ASSERT_EQ(boxes.size(), 1u) << program.standardError();
			EXPECT_TRUE(WaitForFocus(boxes[0].id)) << "the box did not take the focus";

			test::Shell(std::string{ "xdotool key " } + key);
			EXPECT_EQ(program.waitForExit(30s), 1) << "the key did not answer the box\n" << program.standardError();
			EXPECT_TRUE(WaitForWindowsTitled(EngineBoxTitle, 0).empty());
		}
	}
}

// While its box is up a program is ended by SIGTERM, SIGINT and SIGHUP (it dies of the signal, a
// non-zero status for its caller), as by kill -9, and nothing it started to show the box is left.
// What it started are processes that began by execve (its helper, under the helper's name) and
// the box's own, forked from the helper: no copy of the program itself.
TEST(MessageBox, AProgramWhoseBoxIsUpEndsBySignalAndLeavesNoProcessBehind)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	for (const int signal : { SIGTERM, SIGINT, SIGHUP, SIGKILL })
	{
		SCOPED_TRACE(::strsignal(signal));
		const test::TemporaryDirectory folder;
		test::ChildProcess program = StartThrowingProgram(folder);
		ASSERT_EQ(WaitForWindowsTitled(EngineBoxTitle, 1).size(), 1u) << program.standardError();

		const std::vector<pid_t> started = test::DescendantsOf(program.pid());
		EXPECT_LE(2u, started.size()) << "the helper and the box's process";
		for (const pid_t process : started)
		{
			EXPECT_EQ(test::CommandNameOf(process), "morvane-helper") << "process " << process << " is no helper";
		}

		ASSERT_EQ(::kill(program.pid(), signal), 0);
		EXPECT_EQ(program.waitForExit(30s), -1) << program.standardError();
		EXPECT_EQ(program.endingSignal(), signal) << "the program did not end by the signal";
		for (const pid_t process : started)
		{
			EXPECT_TRUE(test::EndsWithin(process, 30)) << "process " << process << " outlived the program";
		}
		EXPECT_TRUE(WaitForWindowsTitled(EngineBoxTitle, 0).empty()) << "the box outlived the program";
	}
}

// On a screen of two monitors the box shows on one (the primary), its lines broken to three
// quarters of that monitor's width, not the whole screen's. Two programs' boxes of the same title
// at once each take the focus when they show, on that monitor; when the later one is answered the
// focus goes back to the earlier.
TEST(MessageBox, OnTwoMonitorsTheBoxLiesWithinOneAndTwoBoxesOfOneTitleAreEachTheirOwn)
{
	const test::OwnXServer server{ "2560x1024x24" };
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const test::X11 x;
	ASSERT_TRUE(x.ready());
	ASSERT_TRUE(x.setMonitors({ { 0, 0, 1280, 1024, false }, { 1280, 0, 1280, 1024, true } }));
	test::Shell("xdotool mousemove 0 0");

	const auto onTheRightMonitor = [](const test::WindowGeometry& box) {
		return (1280 <= box.x) && ((box.x + box.width) <= 2560) && (0 <= box.y) && ((box.y + box.height) <= 1024);
	};

	const test::TemporaryDirectory folder;
	{
		SCOPED_TRACE("the box of E200, whose longest line is 1,421 pixels wide unbroken");
		test::ChildProcess program = StartThrowingProgram(folder, "engine_object_before_start");
		const std::vector<TitledWindow> boxes = WaitForWindowsTitled(EngineBoxTitle, 1);
		ASSERT_EQ(boxes.size(), 1u) << program.standardError();
		// Placed, then focused: where it is once it has the focus is where it stays.
		EXPECT_TRUE(WaitForFocus(boxes[0].id));
		const test::WindowGeometry box = test::GeometryOf(boxes[0].id);
		EXPECT_TRUE(onTheRightMonitor(box)) << testing::PrintToString(box);
		// Lines of 960 pixels at most, and the box's margins.
		EXPECT_LE(box.width, (960 + 64)) << testing::PrintToString(box);
		EXPECT_LT(640, box.width) << testing::PrintToString(box);
		test::Shell("xdotool key Return");
		EXPECT_EQ(program.waitForExit(30s), 1) << program.standardError();
	}

	test::ChildProcess earlier = StartThrowingProgram(folder);
	const std::vector<TitledWindow> first = WaitForWindowsTitled(EngineBoxTitle, 1);
	ASSERT_EQ(first.size(), 1u) << earlier.standardError();
	ASSERT_TRUE(WaitForFocus(first[0].id));

	test::ChildProcess later = StartThrowingProgram(folder);
	const std::vector<TitledWindow> both = WaitForWindowsTitled(EngineBoxTitle, 2);
	ASSERT_EQ(both.size(), 2u) << later.standardError();
	const unsigned long laterBox = ((both[0].id == first[0].id) ? both[1].id : both[0].id);
	EXPECT_TRUE(WaitForFocus(laterBox)) << "the later box did not take the focus";
	for (const TitledWindow& box : both)
	{
		EXPECT_TRUE(onTheRightMonitor(test::GeometryOf(box.id))) << testing::PrintToString(test::GeometryOf(box.id));
	}

	test::Shell("xdotool key Return");
	EXPECT_EQ(later.waitForExit(30s), 1) << "the later box was not the one answered\n" << later.standardError();
	EXPECT_FALSE(test::HasEnded(earlier.pid()));
	EXPECT_TRUE(WaitForFocus(first[0].id)) << "the focus did not go back to the earlier box";
	test::Shell("xdotool key Return");
	EXPECT_EQ(earlier.waitForExit(30s), 1) << earlier.standardError();
}

// Where no helper can be had (a program with rights of its own), the program shows SDL's box itself,
// as it did before: it still takes the keyboard focus, so its keys answer it.
TEST(MessageBox, WithoutAHelperTheProgramShowsTheBoxItselfAndItTakesTheFocus)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	test::Shell("xdotool mousemove 0 0");

	platform::detail::AllowHelperProcess(false);
	auto answer = std::async(std::launch::async, [&]
		{
			return detail::ShowMessageBox(U"Unhelped", U"Shown by the program", MessageBoxStyle::Question, MessageBoxButtons::YesNo);
		});
	const std::vector<TitledWindow> boxes = WaitForWindowsTitled("Unhelped", 1);
	EXPECT_EQ(boxes.size(), 1u);
	const bool focused = ((boxes.size() == 1) && WaitForFocus(boxes[0].id));
	EXPECT_TRUE(focused) << "the box did not take the focus";
	// The box's process is SDL's fork of this one (what a program without a helper pays).
	const std::vector<pid_t> below = test::DescendantsOf(::getpid());
	EXPECT_TRUE(std::any_of(below.begin(), below.end(), [](const pid_t p) { return (test::CommandNameOf(p) == test::CommandNameOf(::getpid())); }));
	test::Shell("xdotool key Escape");
	if (answer.wait_for(30s) != std::future_status::ready)
	{
		// Not to leave the test waiting for ever: the box answers the key given to it.
		test::PressKey(boxes.empty() ? 0 : boxes[0].id, "Escape");
	}
	platform::detail::AllowHelperProcess(true);
	ASSERT_EQ(answer.wait_for(30s), std::future_status::ready);
	EXPECT_EQ(answer.get(), MessageBoxResult::No);
	EXPECT_TRUE(focused);
}

// A box over the program's window shows on the monitor that holds the window's centre, even where
// another one is the primary, and is transient for the window (a window manager keeps it over it).
TEST(MessageBox, TheBoxOverAWindowShowsOnThatWindowsMonitorAndIsItsTransient)
{
	const test::OwnXServer server{ "2560x1024x24" };
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const test::X11 x;
	ASSERT_TRUE(x.ready());
	ASSERT_TRUE(x.setMonitors({ { 0, 0, 1280, 1024, false }, { 1280, 0, 1280, 1024, true } }));

	const test::TemporaryDirectory folder;
	test::ChildProcess program{ Scenarios, folder.native(U"stderr.txt"),
		{ { "MORVANE_TEST_SCENARIO", "message_box_over_window" }, { "MORVANE_TEST_RENDERER", "2" }, { "MORVANE_MESSAGEBOX_LOG", "" },
			{ "SDL_AUDIODRIVER", "dummy" } } };
	const unsigned long window = program.waitForWindow("", 60s);
	ASSERT_NE(window, 0u) << program.standardError();
	const std::vector<TitledWindow> boxes = WaitForWindowsTitled("Over the window", 1);
	ASSERT_EQ(boxes.size(), 1u) << program.standardError();
	EXPECT_TRUE(WaitForFocus(boxes[0].id));

	const test::WindowGeometry owner = test::GeometryOf(window);
	ASSERT_LT((owner.x + (owner.width / 2)), 1280) << testing::PrintToString(owner) << "\n" << program.standardError();
	const test::WindowGeometry box = test::GeometryOf(boxes[0].id);
	EXPECT_TRUE((0 <= box.x) && ((box.x + box.width) <= 1280)) << testing::PrintToString(box);
	const std::string transient = test::Shell("xprop -id " + std::to_string(boxes[0].id) + " WM_TRANSIENT_FOR");
	EXPECT_NE(transient.find("window id # 0x" + (std::ostringstream{} << std::hex << window).str()), std::string::npos) << transient;

	test::Shell("xdotool key Return");
	EXPECT_EQ(program.waitForExit(30s), 0) << program.standardError();
	EXPECT_NE(program.standardError().find("note: result 0"), std::string::npos) << program.standardError();
}

// ---- Where a box must still be seen and answered ------------------------------------------------

namespace
{
	// A scenario of the test program with its box shown, not logged.
	test::ChildProcess StartScenario(const test::TemporaryDirectory& folder, const std::string& scenario,
		std::vector<std::pair<std::string, std::string>> environment = {})
	{
		static int started = 0;
		// A test run as a user without rights has a copy it may run (MORVANE_TEST_SCENARIOS): the
		// build folder may be its owner's alone.
		const char* copy = std::getenv("MORVANE_TEST_SCENARIOS");
		environment.insert(environment.end(), { { "MORVANE_TEST_SCENARIO", scenario }, { "MORVANE_MESSAGEBOX_LOG", "" }, { "SDL_AUDIODRIVER", "dummy" } });
		return test::ChildProcess{ (copy ? std::string{ copy } : Scenarios), folder.native(Unicode::Widen("scenario" + std::to_string(++started) + ".txt")), environment };
	}

	// The windows in their stacking order, bottom to top: the window manager's clients where one
	// runs (its frames are what the root holds), else the root's children (xwininfo lists them top
	// first).
	std::vector<unsigned long> Stacking(const bool managed)
	{
		std::vector<unsigned long> order;
		if (managed)
		{
			std::string list = test::Shell("xprop -root _NET_CLIENT_LIST_STACKING");
			std::replace(list.begin(), list.end(), ',', ' ');
			std::istringstream ids{ list.substr(std::min(list.find('#'), list.size())) };
			for (std::string id; ids >> id;)
			{
				if (id.starts_with("0x"))
				{
					order.push_back(std::stoul(id, nullptr, 16));
				}
			}
			return order;
		}
		std::istringstream children{ test::Shell("xwininfo -root -children") };
		for (std::string line; std::getline(children, line);)
		{
			const std::size_t at = line.find_first_not_of(' ');
			if ((at != std::string::npos) && (line.compare(at, 2, "0x") == 0))
			{
				order.push_back(std::stoul(line.substr(at), nullptr, 16));
			}
		}
		std::reverse(order.begin(), order.end());
		return order;
	}

	// Polls until `upper` stacks above `lower`, twenty seconds at most.
	bool WaitUntilAbove(const bool managed, const unsigned long upper, const unsigned long lower)
	{
		for (int attempt = 0; attempt < 200; ++attempt)
		{
			const std::vector<unsigned long> order = Stacking(managed);
			const auto top = std::find(order.begin(), order.end(), upper);
			const auto bottom = std::find(order.begin(), order.end(), lower);
			if ((top != order.end()) && (bottom != order.end()) && (bottom < top))
			{
				return true;
			}
			std::this_thread::sleep_for(100ms);
		}
		return false;
	}

	std::string Hex(const unsigned long window)
	{
		return (std::ostringstream{} << "0x" << std::hex << window).str();
	}
}

// The engine's box is system-modal: it shows above every window of the program, its full-screen
// window included (which a window manager keeps above the others), for an exception that escaped
// Main(), a fault (whose report minimises the window first) and W100 alike; without a window
// manager it is raised over it. Its keys then answer it.
TEST(MessageBox, TheEngineBoxShowsAboveTheFullScreenWindow)
{
	const struct
	{
		bool managed;
		const char* scenario;
		int exitCode;
	} cases[] = {
		{ true, "fullscreen_throw", 1 },
		{ true, "fullscreen_fault", 1 },
		{ true, "fullscreen_asset_every_frame", 0 },
		{ false, "fullscreen_throw", 1 },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string{ c.scenario } + (c.managed ? " under openbox" : " without a window manager"));
		const Desktop desktop{ c.managed };
		ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox did not start";

		const test::TemporaryDirectory folder;
		test::ChildProcess program = StartScenario(folder, c.scenario, { { "MORVANE_TEST_RENDERER", "2" } });
		const std::vector<TitledWindow> boxes = WaitForWindowsTitled(EngineBoxTitle, 1);
		ASSERT_EQ(boxes.size(), 1u) << program.standardError();
		EXPECT_NE(program.standardError().find("note: full screen"), std::string::npos) << program.standardError();
		const std::vector<TitledWindow> windows = WindowsTitled("Morvane App");
		ASSERT_EQ(windows.size(), 1u) << program.standardError();

		EXPECT_TRUE(WaitUntilAbove(c.managed, boxes[0].id, windows[0].id))
			<< "the box " << Hex(boxes[0].id) << " stays under the window " << Hex(windows[0].id) << "; bottom to top: "
			<< testing::PrintToString(Stacking(c.managed));
		EXPECT_TRUE(WaitForFocus(boxes[0].id));
		test::Shell("xdotool key Return");
		EXPECT_EQ(program.waitForExit(30s), c.exitCode) << program.standardError();
	}
}

// A program run in a process namespace of its own (a sandbox, a container that shares the X
// server) has process ids the X server does not know: its box is still found, takes the focus,
// stands over the program's window as its transient, and keeps its own title; Return and Escape
// answer it with its buttons (the program's exit code says which), with and without a window
// manager.
TEST(MessageBox, TheBoxOfAProgramInAProcessNamespaceOfItsOwnAnswersItsKeys)
{
	const test::ProcessResult probe = test::RunProcess("/usr/bin/unshare", { "--pid", "--fork", "--mount-proc", "--kill-child", "true" });
	if (probe.exitCode != 0)
	{
		GTEST_SKIP() << "no process namespace of its own can be had here (unshare --pid --fork --mount-proc needs root's rights): "
			<< probe.standardError;
	}

	const struct
	{
		bool managed;
		const char* key;
		int exitCode;
	} cases[] = {
		// 20 + the result: Yes is 2, No 3.
		{ false, "Return", 22 },
		{ false, "Escape", 23 },
		{ true, "Return", 22 },
		{ true, "Escape", 23 },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string{ c.key } + (c.managed ? " under openbox" : " without a window manager"));
		const Desktop desktop{ c.managed };
		ASSERT_TRUE(desktop.ready()) << "Xvfb or openbox did not start";
		test::Shell("xdotool mousemove 0 0");

		auto run = std::async(std::launch::async, []
			{
				return test::RunProcess("/usr/bin/unshare", { "--pid", "--fork", "--mount-proc", "--kill-child", Scenarios },
					{ { "MORVANE_TEST_SCENARIO", "question" }, { "MORVANE_TEST_RENDERER", "2" }, { "MORVANE_MESSAGEBOX_LOG", "" },
						{ "SDL_AUDIODRIVER", "dummy" } }, 120);
			});

		const std::vector<TitledWindow> boxes = WaitForWindowsTitled("Question", 1);
		const std::vector<TitledWindow> windows = WindowsTitled("Morvane App");
		if ((boxes.size() != 1) || (windows.size() != 1))
		{
			ADD_FAILURE() << boxes.size() << " boxes, " << windows.size() << " windows of the program\n" << test::Shell("xwininfo -root -tree");
			test::Shell("xdotool key Escape");
			continue;
		}

		EXPECT_TRUE(WaitForFocus(boxes[0].id)) << "the box did not take the focus";
		const std::string names = test::Shell("xprop -id " + std::to_string(boxes[0].id) + " _NET_WM_NAME WM_NAME");
		EXPECT_EQ(names, "_NET_WM_NAME(UTF8_STRING) = \"Question\"\nWM_NAME(UTF-8) = \"Question\"");
		const std::string transient = test::Shell("xprop -id " + std::to_string(boxes[0].id) + " WM_TRANSIENT_FOR");
		EXPECT_NE(transient.find("window id # " + Hex(windows[0].id)), std::string::npos) << transient;

		test::Shell(std::string{ "xdotool key " } + c.key);
		const test::ProcessResult result = run.get();
		EXPECT_EQ(result.exitCode, c.exitCode) << "the key did not answer the box\n" << result.standardError;
	}
}

// At the limit of processes its user may have, a program has no helper, no thread and no fork for
// its box: SDL shows the box from the program's own thread, the box's text is on standard error as
// well, and the program ends with its exit code (1 after an escaped exception), with either
// renderer option. The limit counts for a user without root's rights only.
TEST(MessageBox, AtTheProcessLimitTheProgramShowsTheBoxItselfAndEndsWithItsExitCode)
{
	if (not test::InChildProcess())
	{
		const test::OwnXServer server;
		ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
		// The program, in a folder that user may enter: this process's own temporary folder and the
		// build folder may be closed to it.
		char made[] = "/tmp/morvane-box-XXXXXX";
		ASSERT_NE(::mkdtemp(made), nullptr);
		const std::unique_ptr<char, void (*)(char*)> remove{ made, [](char* folder) { std::filesystem::remove_all(folder); } };
		ASSERT_EQ(::chmod(made, 0755), 0);
		const std::string copy = std::string{ made } + "/scenarios";
		std::filesystem::copy_file(Scenarios, copy);
		const test::ProcessResult child = test::RunThisTestInAChildWithoutRights({ { "TMPDIR", "/tmp" }, { "MORVANE_TEST_SCENARIOS", copy } }, 300);
		EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
		return;
	}

	for (const char* renderer : { "2", "3" })
	{
		SCOPED_TRACE(std::string{ "renderer option " } + renderer);
		const test::TemporaryDirectory folder;
		const std::string go = folder.native(U"go");
		// A home of this user's own: this process's is the other user's.
		test::ChildProcess program = StartScenario(folder, "throw_when_told",
			{ { "MORVANE_TEST_RENDERER", renderer }, { "MORVANE_TEST_GO", go }, { "HOME", folder.native() },
				{ "XDG_CACHE_HOME", folder.native(U"cache") }, { "XDG_CONFIG_HOME", folder.native(U"config") },
				{ "XDG_DATA_HOME", folder.native(U"data") } });
		ASSERT_TRUE(WaitForNote(program, "note: running", 60s)) << program.standardError();

		// The limit at the count in use: the user has at least the program's threads.
		rlimit before{};
		ASSERT_EQ(::prlimit(program.pid(), RLIMIT_NPROC, nullptr, &before), 0);
		const auto threads = std::distance(std::filesystem::directory_iterator{ "/proc/" + std::to_string(program.pid()) + "/task" },
			std::filesystem::directory_iterator{});
		const rlimit limited{ static_cast<rlim_t>(threads), before.rlim_max };
		ASSERT_EQ(::prlimit(program.pid(), RLIMIT_NPROC, &limited, nullptr), 0);
		test::WriteBytes(Unicode::Widen(go), "");

		const std::vector<TitledWindow> boxes = WaitForWindowsTitled(EngineBoxTitle, 1);
		const std::vector<pid_t> started = test::DescendantsOf(program.pid());
		// The limit stays: the engine's shut-down after the box must not need a thread either.
		ASSERT_EQ(boxes.size(), 1u) << "no box showed\n" << program.standardError();
		EXPECT_TRUE(started.empty()) << "the box had a process at the limit";

		int exitCode = -1;
		for (int attempt = 0; (attempt < 20) && (exitCode < 0) && (program.endingSignal() == 0); ++attempt)
		{
			// Nothing gave the box the focus: no thread could.
			test::PressKey(boxes[0].id, "Return");
			exitCode = program.waitForExit(1s);
		}
		EXPECT_EQ(exitCode, 1) << program.standardError();
		EXPECT_EQ(program.endingSignal(), 0) << program.standardError();
		EXPECT_NE(program.standardError().find("[std::out_of_range] told to throw"), std::string::npos) << program.standardError();
	}
}

// Outside a box, SIGHUP (the terminal that started the program closed), SIGTERM and SIGINT end the
// program as the close button does: its loop ends, what it does after runs (a game saves there),
// the engine shuts down, and the exit code is the program's. A headless program (option 1) has no
// close button, and ends the same way.
TEST(MessageBox, OutsideABoxTheTerminatingSignalsEndTheProgramAsTheCloseButtonDoes)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	for (const char* renderer : { "2", "1" })
	{
		for (const int signal : { SIGHUP, SIGTERM, SIGINT })
		{
			SCOPED_TRACE(std::string{ ::strsignal(signal) } + ", renderer option " + renderer);
			const test::TemporaryDirectory folder;
			const std::string saved = folder.native(U"saved.txt");
			test::ChildProcess program = StartScenario(folder, "save_after_loop", { { "MORVANE_TEST_RENDERER", renderer }, { "MORVANE_TEST_SAVE", saved } });
			ASSERT_TRUE(WaitForNote(program, "note: running", 60s)) << program.standardError();

			ASSERT_EQ(::kill(program.pid(), signal), 0);
			EXPECT_EQ(program.waitForExit(30s), 4) << program.standardError();
			EXPECT_EQ(program.endingSignal(), 0);
			EXPECT_TRUE(test::ReadBytes(saved).starts_with("saved after ")) << program.standardError();
			EXPECT_NE(program.standardError().find("Morvane engine has terminated"), std::string::npos) << program.standardError();
		}
	}
}
