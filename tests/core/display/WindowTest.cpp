// The SDL window: created on the UI thread with what a GL context needs, shown on the first
// frame, resized through the Window functions, destroyed on the UI thread at the end.
#include <gmock/gmock.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <ostream>
#include <thread>
#include <Morvane.hpp>
#include "fakes/SDLEvents.hpp"
#include "composition/detail/EngineMain.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/ScopedVariable.hpp"
#include "support/SessionBus.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"

using namespace qrv;

namespace
{
	template <class Function>
	[[nodiscard]]
	std::string ErrorText(Function&& function)
	{
		try
		{
			function();
		}
		catch (const Error& error)
		{
			return Unicode::ToUTF8(error.what());
		}

		return "(no error)";
	}
}

TEST(Window, EveryWindowedOptionGetsAHiddenGLWindowThatTheFirstFrameShows)
{
	for (const auto option : { EngineOption::Renderer::OpenGL, EngineOption::Renderer::Default })
	{
		SCOPED_TRACE(static_cast<int>(option));
		fakes::MainWindowFacts beforeFrame;
		fakes::MainWindowFacts afterFrame;
		void* handle = nullptr;

		// Before any renderer made its context: what the window itself was created with.
		detail::SetStartupHookForTesting(detail::StartupHook::BeforeSystemInit2, [&] { beforeFrame = fakes::GetMainWindowFacts(); });

		const int exitCode = test::RunEngineWith([&]
			{
				handle = MORVANE_ENGINE(Window)->getHandle();
				(void)System::Update();
				afterFrame = fakes::GetMainWindowFacts();
			}, option);

		detail::SetStartupHookForTesting(detail::StartupHook::BeforeSystemInit2, nullptr);
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(beforeFrame.exists);
		EXPECT_TRUE(beforeFrame.openGL);
		EXPECT_FALSE(beforeFrame.shown);
		EXPECT_TRUE(afterFrame.shown);
		EXPECT_NE(handle, nullptr);
		EXPECT_EQ(beforeFrame.profileMask, 1);
		EXPECT_GE((beforeFrame.major * 10 + beforeFrame.minor), 41);
		// SDL reads GL_DOUBLEBUFFER back reliably only in the first GL run of a process.
		if (option == EngineOption::Renderer::OpenGL)
		{
			EXPECT_EQ(beforeFrame.doubleBuffer, 1);
		}
		EXPECT_EQ(beforeFrame.depth, 0);
		EXPECT_EQ(beforeFrame.stencil, 0);
		EXPECT_EQ(platform::sdl::GetMainWindow(), nullptr) << "destroyed with the engine";
	}
}

TEST(Window, ResizingChecksItsRangeAndFollowsTheWindow)
{
	std::string actualZero, virtualTooWide;
	WindowState initial, resized;
	bool sameSize = false, belowMinimum = true;
	uint64 changesBefore = 0, changesAfter = 0;

	const int exitCode = test::RunEngineWith([&]
		{
			initial = Window::GetState();
			actualZero = ErrorText([] { Window::ResizeActual(0, 600); });
			virtualTooWide = ErrorText([] { Window::ResizeVirtual(8193, 600); });

			EXPECT_TRUE(Window::ResizeActual(864, 480));
			resized = Window::GetState();

			changesBefore = platform::sdl::GetWindowChangeCount();
			sameSize = Window::ResizeActual(864, 480, Centering::No);
			changesAfter = platform::sdl::GetWindowChangeCount();

			Window::SetMinimumFrameBufferSize(Point{ 640, 400 });
			belowMinimum = Window::ResizeActual(320, 200);
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	EXPECT_EQ(initial.virtualSize, Point(800, 600));
	EXPECT_EQ(initial.frameBufferSize, Point(800, 600));
	EXPECT_EQ(initial.scaling, 1.0);
	EXPECT_EQ(actualZero, "Window::ResizeActual(): width and height must be in the range [1, 8192]");
	EXPECT_EQ(virtualTooWide, "Window::ResizeVirtual(): width and height must be in the range [1, 8192]");
	EXPECT_EQ(resized.frameBufferSize, Point(864, 480));
	EXPECT_EQ(resized.virtualSize, Point(864, 480));
	EXPECT_TRUE(sameSize);
	EXPECT_EQ(changesBefore, changesAfter) << "a resize to the current size touches nothing";
	EXPECT_FALSE(belowMinimum);
}

TEST(Window, TitleStyleAndMaximizeOfAFixedWindow)
{
	test::LogCapture log;
	String title;
	WindowStyle style{};
	bool maximized = true;

	const int exitCode = test::RunEngineWith([&]
		{
			Window::SetTitle(U"Taldrin ✈");
			title = Window::GetTitle();
			Window::Maximize();
			fakes::WaitForUIThread();
			maximized = Window::GetState().maximized;
			Window::SetStyle(WindowStyle::Sizable);
			style = Window::GetStyle();
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	EXPECT_EQ(title, U"Taldrin ✈");
	EXPECT_FALSE(maximized);
	EXPECT_TRUE(log.contains(LogLevel::Fail, U"A window with WindowStyle::Fixed cannot be maximized"));
	EXPECT_EQ(style, WindowStyle::Sizable);
}

namespace
{
	std::atomic<bool> g_nativeWindowGoneAtDestruction{ false };

	std::atomic<int64> g_windowDestroyedAtMs{ 0 };

	std::atomic<bool> g_stallUIThreadBeforeTheWindowGoes{ false };

	std::atomic<int64> g_stallFromMs{ 0 };

	std::thread g_stall;

	void RecordWindowDestruction(const ComponentSlot slot, const bool constructing)
	{
		// The slot destroyed just before the window's: from here the UI thread is held for 4 s.
		if ((slot == ComponentSlot::ImageDecoder) && (not constructing) && g_stallUIThreadBeforeTheWindowGoes)
		{
			std::atomic<bool> started{ false };
			g_stall = std::thread{ [&started]
				{
					platform::sdl::RunOnUIThread([&started]
						{
							started = true;
							std::this_thread::sleep_for(std::chrono::milliseconds{ 4000 });
						});
				} };

			while (not started)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
			}

			g_stallFromMs = static_cast<int64>(Time::GetMillisec());
		}

		if ((slot == ComponentSlot::Window) && (not constructing))
		{
			g_nativeWindowGoneAtDestruction = (platform::sdl::GetMainWindow() == nullptr);
			g_windowDestroyedAtMs = static_cast<int64>(Time::GetMillisec());
		}
	}
}

TEST(Window, TheWindowGoesWithItsComponentButAStuckUIThreadDelaysTheExitOnlyBriefly)
{
	detail::SetComponentLifecycleObserverForTesting(RecordWindowDestruction);

	{
		SCOPED_TRACE("a UI thread that serves the request");
		g_nativeWindowGoneAtDestruction = false;
		const int exitCode = test::RunEngineWith([] { (void)System::Update(); }, EngineOption::Renderer::OpenGL);
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(g_nativeWindowGoneAtDestruction) << "the UI thread destroyed the window before the component went";
	}

	{
		SCOPED_TRACE("a UI thread stuck for 4 s");
		g_nativeWindowGoneAtDestruction = false;
		g_stallUIThreadBeforeTheWindowGoes = true;
		const int exitCode = test::RunEngineWith([] { (void)System::Update(); }, EngineOption::Renderer::OpenGL);
		g_stallUIThreadBeforeTheWindowGoes = false;

		if (g_stall.joinable())
		{
			g_stall.join();
		}

		EXPECT_EQ(exitCode, 0);
		EXPECT_FALSE(g_nativeWindowGoneAtDestruction);
		// The wait is 100 tests 2 ms apart; the rest is slack for a loaded machine.
		EXPECT_LT((g_windowDestroyedAtMs - g_stallFromMs), 2500);
		EXPECT_EQ(platform::sdl::GetMainWindow(), nullptr) << "the UI thread destroyed the window once it came back";
	}

	{
		SCOPED_TRACE("the next engine keeps its window");
		bool windowStays = false;
		const int exitCode = test::RunEngineWith([&]
			{
				for (int frame = 0; frame < 10; ++frame)
				{
					(void)System::Update();
					fakes::WaitForUIThread();
				}

				windowStays = (platform::sdl::GetMainWindow() != nullptr);
			}, EngineOption::Renderer::OpenGL);
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(windowStays);
		EXPECT_TRUE(g_nativeWindowGoneAtDestruction);
	}

	detail::SetComponentLifecycleObserverForTesting(nullptr);
}

namespace
{
	using XGeometry = test::WindowGeometry;

	// The X id of the window with this title, as xdotool finds it; empty when there is none yet.
	std::string WindowWithTitle(const std::string& title)
	{
		return test::Shell("xdotool search --name '" + title + "' | head -n 1");
	}

	// What the X server itself says about the window with this title (xdotool finds it, xwininfo
	// reads it), so the test does not take SDL's cached idea of the geometry.
	XGeometry XServerGeometry(const std::string& title)
	{
		const std::string window = WindowWithTitle(title);
		return (window.empty() ? XGeometry{} : test::GeometryOf(std::stoul(window)));
	}

	// Whether a window manager has taken the window with this title into a frame of its own (its
	// parent is then the frame, not the root window): until then the window still stands where it
	// was mapped, above and to the left of where its frame will put it.
	bool Framed(const std::string& title)
	{
		const std::string window = WindowWithTitle(title);
		const std::string parent = (window.empty() ? "" : test::Shell("xwininfo -tree -id " + window + " | grep 'Parent window id'"));
		return ((not parent.empty()) && (parent.find("(the root window)") == std::string::npos));
	}
}

namespace
{
	// The window's client area as the X server shows it, the geometry with it.
	struct Shown
	{
		XGeometry geometry;

		std::vector<uint32> pixels;

		int width = 0;

		int height = 0;

		[[nodiscard]]
		uint32 at(const int x, const int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
	};

	// Runs frames until what the server shows of the window passes `wanted`, or the wait is over.
	template <class Wanted>
	Shown RunUntilShown(const test::X11& x11, const std::string& title, Wanted&& wanted)
	{
		Shown shown;

		for (int attempt = 0; attempt < 200; ++attempt)
		{
			for (int frame = 0; frame < 3; ++frame)
			{
				(void)System::Update();
			}

			shown.geometry = XServerGeometry(title);
			const std::string id = WindowWithTitle(title);
			shown.pixels = (id.empty() ? std::vector<uint32>{} : x11.capture(std::stoul(id), shown.width, shown.height));

			if ((not shown.pixels.empty()) && wanted(shown))
			{
				break;
			}

			std::this_thread::sleep_for(std::chrono::milliseconds{ 20 });
		}

		return shown;
	}

	constexpr uint32 SceneRed = 0xFF0000;

	// The renderer's letterbox colour, (1, 2, 3) of 255.
	constexpr uint32 Bar = 0x010203;

	// A 432x240 scene on a 1280x800 screen: scaled by 1280 / 432, 711.1 rows high, centred with bars
	// of 44.4 rows above and below. Rows at the bars' edges are left out.
	[[nodiscard]]
	bool SceneFitsTheScreen(const Shown& shown)
	{
		if ((shown.width != 1280) || (shown.height != 800))
		{
			return false;
		}

		for (int y = 0; y < 800; ++y)
		{
			const bool bar = ((y < 43) || (757 <= y));
			const bool scene = ((46 <= y) && (y < 754));

			for (int x = 0; (bar || scene) && (x < 1280); ++x)
			{
				if (shown.at(x, y) != (bar ? Bar : SceneRed))
				{
					return false;
				}
			}
		}

		return true;
	}

	void AltEnter(const std::string& title)
	{
		const std::string id = WindowWithTitle(title);
		test::MoveMouse(std::stoul(id), 100, 100);
		test::Focus(std::stoul(id));
		(void)test::Shell("xdotool keydown alt keydown Return");
		std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
		(void)test::Shell("xdotool keyup Return keyup alt");
	}
}

// As the game does it (FullScreen = true, then Alt+Enter twice), on a 1280x800 screen with no window
// manager, where nothing but the program can make the window cover the screen, and under openbox,
// which does it when asked.
TEST(Window, FullScreenCoversTheScreenAndShowsTheWholeSceneWithOrWithoutAWindowManager)
{
	for (const bool managed : { false, true })
	{
		SCOPED_TRACE(managed ? "under openbox" : "without a window manager");
		const test::OwnXServer server{ "1280x800x24" };
		ASSERT_TRUE(server.ready());
		std::optional<test::WindowManager> manager;

		if (managed)
		{
			manager.emplace();
			ASSERT_TRUE(manager->ready()) << "openbox did not start";
		}

		const test::X11 x11;
		ASSERT_TRUE(x11.ready());
		const std::string title = "Taldrin full screen";
		const XGeometry screen{ 0, 0, 1280, 800 };
		Shown windowed, full, left, again;
		WindowState stateLeft;

		const int exitCode = test::RunEngineWith([&]
			{
				Window::SetTitle(Unicode::Widen(title));
				Scene::SetResizeMode(ResizeMode::Keep);
				Scene::Resize(432, 240);
				Scene::SetBackground(ColorF{ 1.0, 0.0, 0.0 });
				EXPECT_TRUE(Window::ResizeVirtual(864, 480));
				const auto wholeWindowRed = [](const Shown& shown)
					{
						return ((shown.width == 864) && (shown.height == 480)
							&& std::all_of(shown.pixels.begin(), shown.pixels.end(), [](const uint32 p) { return (p == SceneRed); }));
					};
				windowed = RunUntilShown(x11, title, [&](const Shown& shown) { return (wholeWindowRed(shown) && ((not managed) || Framed(title))); });

				Window::SetFullscreen(true, System::GetCurrentMonitorIndex());
				full = RunUntilShown(x11, title, [&](const Shown& shown) { return ((shown.geometry == screen) && SceneFitsTheScreen(shown)); });

				AltEnter(title);
				left = RunUntilShown(x11, title, [&](const Shown& shown) { return ((shown.geometry == windowed.geometry) && wholeWindowRed(shown)); });
				stateLeft = Window::GetState();

				AltEnter(title);
				again = RunUntilShown(x11, title, [&](const Shown& shown) { return ((shown.geometry == screen) && SceneFitsTheScreen(shown)); });
			}, EngineOption::Renderer::OpenGL);

		EXPECT_EQ(exitCode, 0);
		ASSERT_EQ(windowed.width, 864) << "the set-up itself did not size the window";
		EXPECT_EQ(full.geometry, screen);
		EXPECT_TRUE(SceneFitsTheScreen(full)) << "the scene is drawn to fit the screen, bars above and below";
		EXPECT_EQ(left.geometry, windowed.geometry) << "Alt+Enter puts the window back where and as large as it was";
		EXPECT_FALSE(stateLeft.fullscreen);
		EXPECT_EQ(stateLeft.frameBufferSize, Point(864, 480));
		EXPECT_EQ(again.geometry, screen);
		EXPECT_TRUE(SceneFitsTheScreen(again));
	}
}

namespace
{
	// The program's windows in the X server's stacking order, the lowest first: the window
	// manager's list of its clients where one runs (its frames are what stand on the root), else
	// the root's children, which xwininfo gives the highest first.
	[[nodiscard]]
	std::vector<unsigned long> StackingFromTheBottom(const bool managed)
	{
		std::vector<unsigned long> ids;
		const std::string text = (managed
			? test::Shell("xprop -root _NET_CLIENT_LIST_STACKING | sed -e 's/.*# //' -e 's/,/\\n/g'")
			: test::Shell("xwininfo -root -children | sed -n 's/^ *\\(0x[0-9a-f]*\\) .*/\\1/p'"));
		std::istringstream lines{ text };

		for (std::string line; std::getline(lines, line);)
		{
			if (line.find("0x") != std::string::npos)
			{
				ids.push_back(std::stoul(line, nullptr, 16));
			}
		}

		if (not managed)
		{
			std::reverse(ids.begin(), ids.end());
		}

		return ids;
	}

	[[nodiscard]]
	bool StandsAbove(const unsigned long window, const unsigned long other, const bool managed)
	{
		const std::vector<unsigned long> ids = StackingFromTheBottom(managed);
		const auto at = std::find(ids.begin(), ids.end(), window);
		const auto otherAt = std::find(ids.begin(), ids.end(), other);
		return ((at != ids.end()) && (otherAt != ids.end()) && (otherAt < at));
	}

	// The window the manager says has the focus, or 0.
	[[nodiscard]]
	unsigned long ActiveWindow()
	{
		const std::string id = test::Shell("xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \\(0x[0-9a-f]*\\).*/\\1/p'");
		return (id.empty() ? 0 : std::stoul(id, nullptr, 16));
	}

	[[nodiscard]]
	std::string NetWMState(const std::string& title)
	{
		return test::Shell("xprop -name '" + title + "' _NET_WM_STATE");
	}
}

// Full screen keeps the window above the other windows, as a topmost window: under openbox it holds
// the manager's above state, so a window that takes the focus afterwards still stays below it (a
// manager's full-screen window alone would go back among the others once it lost the focus), and
// leaving full screen drops the state. Without a manager nothing keeps one window above another:
// entering full screen raises it above those there before.
TEST(Window, AFullScreenWindowStaysAboveTheOtherWindowsUntilItLeaves)
{
	for (const bool managed : { true, false })
	{
		SCOPED_TRACE(managed ? "under openbox" : "without a window manager");
		const test::OwnXServer server{ "1280x800x24" };
		ASSERT_TRUE(server.ready());
		std::optional<test::WindowManager> manager;

		if (managed)
		{
			manager.emplace();
			ASSERT_TRUE(manager->ready()) << "openbox did not start";
		}

		const test::TemporaryDirectory folder;
		const std::string title = "Taldrin above";
		const XGeometry screen{ 0, 0, 1280, 800 };
		unsigned long window = 0, other = 0;
		std::string stateFull, stateLeft;
		bool aboveTheOther = false, otherAboveOnceLeft = false;

		const auto framesUntil = [](auto&& wanted)
			{
				for (int attempt = 0; (attempt < 300) && (not wanted()); ++attempt)
				{
					(void)System::Update();
					std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
				}
			};

		const int exitCode = test::RunEngineWith([&]
			{
				Window::SetTitle(Unicode::Widen(title));
				framesUntil([&] { return (not WindowWithTitle(title).empty()); });
				window = std::stoul(WindowWithTitle(title));
				std::optional<test::ChildProcess> terminal;

				// Without a manager: a window that is there before, above the program's.
				if (not managed)
				{
					terminal.emplace("/usr/bin/xterm", folder.native(U"xterm.txt"));
					other = terminal->waitForWindow("", std::chrono::seconds{ 20 });
				}

				Window::SetFullscreen(true, System::GetCurrentMonitorIndex());
				framesUntil([&] { return ((XServerGeometry(title) == screen) && ((not managed) || (NetWMState(title).find("_NET_WM_STATE_FULLSCREEN") != std::string::npos))); });
				stateFull = NetWMState(title);

				// Under a manager: a window that comes afterwards and takes the focus.
				if (managed)
				{
					terminal.emplace("/usr/bin/xterm", folder.native(U"xterm.txt"));
					other = terminal->waitForWindow("", std::chrono::seconds{ 20 });
					test::Focus(other);
					framesUntil([&] { return (ActiveWindow() == other); });
				}

				aboveTheOther = StandsAbove(window, other, managed);

				Window::SetFullscreen(false, System::GetCurrentMonitorIndex());
				framesUntil([&] { return ((XServerGeometry(title) != screen) && ((not managed) || (NetWMState(title).find("_NET_WM_STATE_FULLSCREEN") == std::string::npos))); });
				stateLeft = NetWMState(title);

				if (managed)
				{
					test::Focus(other);
					framesUntil([&] { return StandsAbove(other, window, managed); });
					otherAboveOnceLeft = StandsAbove(other, window, managed);
				}
			}, EngineOption::Renderer::OpenGL);

		EXPECT_EQ(exitCode, 0);
		ASSERT_NE(window, 0u);
		ASSERT_NE(other, 0u) << "xterm did not show its window";
		EXPECT_TRUE(aboveTheOther) << "full screen stands above the other window";

		if (managed)
		{
			EXPECT_THAT(stateFull, testing::HasSubstr("_NET_WM_STATE_ABOVE"));
			EXPECT_THAT(stateLeft, testing::Not(testing::HasSubstr("_NET_WM_STATE_ABOVE")));
			EXPECT_TRUE(otherAboveOnceLeft) << "the window left full screen is one among the others";
		}
	}
}

// Under a window manager, which answers the requests later: the frame that asks already reads the
// state asked for, and the window manager's answer agrees with it. openbox maximizes and minimizes;
// twm, a manager of the ICCCM alone, minimizes (iconifies) and has no maximizing to ask for.
// Without a manager nothing on the screen changes, and neither does the state: the window reads
// as the X server shows it, frames later too.
TEST(Window, MaximizeMinimizeAndRestoreAreSeenByTheFrameThatAsks)
{
	struct Case
	{
		const char* what;

		std::optional<test::WindowManager::Kind> manager;

		bool maximizes;

		bool minimizes;
	};

	const Case cases[] = {
		{ "under openbox", test::WindowManager::Kind::Openbox, true, true },
		{ "under twm", test::WindowManager::Kind::Twm, false, true },
		{ "without a window manager", std::nullopt, false, false },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const test::OwnXServer server{ "1280x800x24" };
		ASSERT_TRUE(server.ready());
		std::optional<test::WindowManager> manager;

		if (c.manager)
		{
			manager.emplace(*c.manager);
			ASSERT_TRUE(manager->ready()) << "the window manager did not start";
		}

		const std::string title = "Taldrin maximized";

		struct Seen
		{
			bool minimized = true;

			bool maximized = true;
		};

		Seen maximized, maximizedLater, minimized, minimizedLater, unminimized, unminimizedLater, restored, restoredLater;
		int32 maximizedWidth = 0;
		XGeometry shownMaximized;
		bool mappedMinimized = false;
		bool iconicMinimized = false;
		const int32 maximizedSize = (c.maximizes ? 1280 : 800);

		// Frames until the X server shows the window as `wanted` says (where nothing will change, a
		// few frames), then what the engine's state says.
		const auto later = [&](const bool changes, auto&& wanted)
			{
				for (int attempt = 0; (attempt < (changes ? 200 : 20)) && (not (changes && wanted())); ++attempt)
				{
					(void)System::Update();
					std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
				}

				(void)System::Update();
				const WindowState& state = Window::GetState();
				return Seen{ state.minimized, state.maximized };
			};
		const auto mapped = [&] { return (test::Shell("xwininfo -name '" + title + "' | grep -c IsViewable") == "1"); };
		const auto iconic = [&] { return (test::Shell("xprop -name '" + title + "' WM_STATE | grep -c 'window state: Iconic'") == "1"); };

		const int exitCode = test::RunEngineWith([&]
			{
				Window::SetTitle(Unicode::Widen(title));
				Window::SetStyle(WindowStyle::Sizable);
				(void)System::Update();

				Window::Maximize();
				maximized = Seen{ Window::GetState().minimized, Window::GetState().maximized };
				maximizedLater = later(c.maximizes, [&] { return (XServerGeometry(title).width == 1280); });
				maximizedWidth = Window::GetState().frameBufferSize.x;
				shownMaximized = XServerGeometry(title);

				Window::Minimize();
				minimized = Seen{ Window::GetState().minimized, Window::GetState().maximized };
				minimizedLater = later(c.minimizes, [&] { return (not mapped()); });
				mappedMinimized = mapped();
				iconicMinimized = iconic();

				Window::Restore();
				unminimized = Seen{ Window::GetState().minimized, Window::GetState().maximized };
				unminimizedLater = later(c.minimizes, [&] { return (mapped() && (XServerGeometry(title).width == maximizedSize)); });

				Window::Restore();
				restored = Seen{ Window::GetState().minimized, Window::GetState().maximized };
				restoredLater = later(c.maximizes, [&] { return (XServerGeometry(title).width == 800); });
			}, EngineOption::Renderer::OpenGL);

		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE((not restored.minimized) && (not restored.maximized));
		EXPECT_TRUE((not restoredLater.minimized) && (not restoredLater.maximized));
		EXPECT_EQ(shownMaximized.width, maximizedSize);
		EXPECT_EQ(maximizedWidth, maximizedSize);
		EXPECT_EQ(maximized.maximized, c.maximizes);
		EXPECT_EQ(maximizedLater.maximized, c.maximizes);
		EXPECT_FALSE(maximized.minimized || maximizedLater.minimized);
		EXPECT_EQ(mappedMinimized, (not c.minimizes)) << "the X server's map state";
		EXPECT_EQ(iconicMinimized, c.minimizes) << "the window manager's WM_STATE";

		if (not c.minimizes)
		{
			for (const Seen& seen : { minimized, minimizedLater, unminimized, unminimizedLater })
			{
				EXPECT_TRUE((not seen.minimized) && (not seen.maximized)) << "the state says what the X server shows";
			}

			continue;
		}

		EXPECT_TRUE(minimized.minimized && (not minimized.maximized));
		EXPECT_TRUE(minimizedLater.minimized && (not minimizedLater.maximized));
		EXPECT_EQ(unminimized.maximized, c.maximizes) << "minimised from maximised, it comes back maximised";
		EXPECT_EQ(unminimizedLater.maximized, c.maximizes);
		EXPECT_FALSE(unminimized.minimized || unminimizedLater.minimized);
	}
}

namespace
{
	// A monitor of the launcher-entry signal on a session bus of the test's own.
	class LauncherMonitor
	{
	public:
		explicit LauncherMonitor(std::string address) : address{ std::move(address) } {}

		~LauncherMonitor()
		{
			if (0 < m_monitor)
			{
				::kill(m_monitor, SIGTERM);
				::waitpid(m_monitor, nullptr, 0);
			}

			std::remove(m_monitorLog.c_str());
		}

		// Returns once the monitor is listening (it reports its own name first).
		void startMonitor()
		{
			m_monitorLog = ("/tmp/morvane-launcher-monitor-" + std::to_string(::getpid()) + ".log");
			m_monitor = ::fork();

			if (m_monitor == 0)
			{
				const int file = ::open(m_monitorLog.c_str(), (O_WRONLY | O_CREAT | O_TRUNC), 0644);
				::dup2(file, 1);
				::execlp("dbus-monitor", "dbus-monitor", "--address", address.c_str(),
					"type='signal',interface='com.canonical.Unity.LauncherEntry'", static_cast<char*>(nullptr));
				::_exit(127);
			}

			for (int32 wait = 0; (wait < 1000) && monitorLog().empty(); ++wait)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}
		}

		// What the monitor saw, once it holds `count` Update signals or the wait is over.
		[[nodiscard]]
		std::string updates(const size_t count) const
		{
			std::string seen;

			for (int32 wait = 0; wait < 1000; ++wait)
			{
				seen = monitorLog();
				size_t found = 0;

				for (size_t at = seen.find("member=Update"); at != std::string::npos; at = seen.find("member=Update", at + 1))
				{
					++found;
				}

				if (count <= found)
				{
					break;
				}

				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}

			return seen;
		}

		const std::string address;

	private:
		pid_t m_monitor = -1;

		std::string m_monitorLog;

		[[nodiscard]]
		std::string monitorLog() const
		{
			std::string text;

			if (FILE* file = std::fopen(m_monitorLog.c_str(), "rb"))
			{
				char buffer[1024];

				for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
				{
					text.append(buffer, got);
				}

				std::fclose(file);
			}

			return text;
		}
	};

	// One signal's values in the monitor's words, in the order they are sent.
	[[nodiscard]]
	std::string UpdateText(const std::string& progress, const bool visible)
	{
		return ("string \"progress\"\n         variant             double " + progress
			+ "\n      )\n      dict entry(\n         string \"progress-visible\"\n         variant             boolean "
			+ (visible ? "true" : "false"));
	}
}

TEST(Window, TheTaskbarProgressGoesToTheDesktopLauncherOverTheSessionBus)
{
	const test::PrivateSessionBus bus;
	ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
	LauncherMonitor monitor{ bus.address() };
	monitor.startMonitor();
	test::LogCapture log;

	const int exitCode = test::RunEngineWith([&]
		{
			MORVANE_ENGINE(Window)->setTaskbarProgressBar(0.25);
			MORVANE_ENGINE(Window)->setTaskbarProgressBar(0.999);
			MORVANE_ENGINE(Window)->setTaskbarProgressBar(1.0);
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	const std::string seen = monitor.updates(3);
	const size_t quarter = seen.find(UpdateText("0.25", true));
	const size_t almost = seen.find(UpdateText("0.99", true));
	const size_t done = seen.find(UpdateText("1", false));
	EXPECT_NE(quarter, std::string::npos) << seen;
	EXPECT_NE(almost, std::string::npos) << "0.999 shows 99 of 100\n" << seen;
	EXPECT_NE(done, std::string::npos) << "exactly 1 takes the bar away\n" << seen;
	EXPECT_LT(quarter, almost);
	EXPECT_LT(almost, done);
	EXPECT_THAT(seen, testing::HasSubstr("path=/com/canonical/unity/launcherentry/"));
	EXPECT_THAT(seen, testing::HasSubstr("string \"application://test_core_display.desktop\""));
	EXPECT_FALSE(log.contains(LogLevel::Fail, U"Failed to initialize a TaskbarList object"));
}

// A bus that takes the connection and then fails the hand-shake is told by a frame of the program,
// whether or not it shows a progress: the first frame that finds the failure known, and for a bus
// that says nothing the first one past the bound, never the first frame, which waits for no bus. A
// progress asked for meanwhile is then dropped, so is one asked for later, and the line comes
// once. A program that ends before its first frame does not wait for a bus that says nothing,
// and has nothing to tell of it. (In this process SDL's own connection to the bus was settled by
// its first start, long before: WindowedStart's tests run a program of their own for that.)
TEST(Window, ABusThatFailsItsHandShakeIsReportedByTheFrameThatKnows)
{
	const test::TemporaryDirectory folder;

	struct Case
	{
		const char* what;

		test::BrokenBus::Answer answer;
	};

	const Case cases[] = {
		{ "it closes at once", test::BrokenBus::Answer::Closes },
		{ "it answers with garbage", test::BrokenBus::Answer::Garbage },
		{ "it says nothing", test::BrokenBus::Answer::Nothing },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const test::BrokenBus bus{ folder.native(U"bus-" + ToString(static_cast<int>(c.answer))), c.answer };
		ASSERT_TRUE(bus.ready());
		test::ScopedVariable address{ "DBUS_SESSION_BUS_ADDRESS", bus.address() };
		test::LogCapture log;
		int framesUntilTold = 0;

		const int exitCode = test::RunEngineWith([&]
			{
				MORVANE_ENGINE(Window)->setTaskbarProgressBar(0.5);
				const auto end = (std::chrono::steady_clock::now() + std::chrono::seconds{ 30 });

				while ((not log.contains(LogLevel::Fail, U"Failed to initialize a TaskbarList object")) && (std::chrono::steady_clock::now() < end))
				{
					(void)System::Update();
					++framesUntilTold;
				}

				MORVANE_ENGINE(Window)->setTaskbarProgressBar(1.0);
				(void)System::Update();
			}, EngineOption::Renderer::OpenGL);

		const std::vector<String> texts = log.texts();
		EXPECT_EQ(exitCode, 0);
		EXPECT_EQ(std::count(texts.begin(), texts.end(), String{ U"Failed to initialize a TaskbarList object" }), 1);
		EXPECT_FALSE(log.contains(LogLevel::Fail, U"Failed to create a TaskbarList object"));

		if (c.answer == test::BrokenBus::Answer::Nothing)
		{
			EXPECT_GT(framesUntilTold, 1) << "the first frame does not wait for the bus";
		}
	}

	const test::BrokenBus silent{ folder.native(U"silent"), test::BrokenBus::Answer::Nothing };
	ASSERT_TRUE(silent.ready());
	test::ScopedVariable address{ "DBUS_SESSION_BUS_ADDRESS", silent.address() };
	test::LogCapture log;
	EXPECT_EQ(test::RunEngineWith([] {}, EngineOption::Renderer::OpenGL), 0);
	EXPECT_FALSE(log.contains(LogLevel::Fail, U"Failed to initialize a TaskbarList object")) << "the end waited for the bus";
}

// Whether the launcher can be reached is told at the window's start when no session bus answers:
// none named, or a named one that nothing listens at. A progress bar is then ignored, and the line
// comes once.
TEST(Window, WithoutASessionBusTheLauncherIsReportedMissingAtTheStartAndProgressIsIgnored)
{
	const test::TemporaryDirectory runtime;

	struct Case
	{
		const char* what;

		std::optional<std::string> address;
	};

	const Case cases[] = {
		{ "no bus named", std::nullopt },
		{ "a bus socket that nothing listens at", "unix:path=/nonexistent/morvane-no-bus" },
		{ "an abstract socket that nothing listens at, then one of another kind", "unix:abstract=/tmp/morvane-no-bus,guid=00;disabled:" },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		test::ScopedVariable address{ "DBUS_SESSION_BUS_ADDRESS", c.address };
		test::ScopedVariable runtimeFolder{ "XDG_RUNTIME_DIR", runtime.native() };
		test::LogCapture log;
		bool atMain = false;

		const int exitCode = test::RunEngineWith([&]
			{
				atMain = log.contains(LogLevel::Fail, U"Failed to initialize a TaskbarList object");
				MORVANE_ENGINE(Window)->setTaskbarProgressBar(0.5);
				MORVANE_ENGINE(Window)->setTaskbarProgressBar(1.0);
			}, EngineOption::Renderer::OpenGL);

		const std::vector<String> texts = log.texts();
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(atMain) << "the window's start tells, not the first progress";
		EXPECT_EQ(std::count(texts.begin(), texts.end(), String{ U"Failed to initialize a TaskbarList object" }), 1);
		EXPECT_FALSE(log.contains(LogLevel::Fail, U"Failed to create a TaskbarList object"));
	}
}
