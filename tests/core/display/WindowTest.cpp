// The SDL window: created on the UI thread with what a GL context needs, shown on the first
// frame, resized through the Window functions, destroyed on the UI thread at the end.
#include <gmock/gmock.h>
#include <atomic>
#include <thread>
#include <Morvane.hpp>
#include "fakes/SDLEvents.hpp"
#include "core/EngineMain.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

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

	void RecordWindowDestruction(const ComponentSlot slot, const bool constructing)
	{
		if ((slot == ComponentSlot::Window) && (not constructing))
		{
			g_nativeWindowGoneAtDestruction = (platform::sdl::GetMainWindow() == nullptr);
			g_windowDestroyedAtMs = static_cast<int64>(Time::GetMillisec());
		}
	}
}

TEST(Window, TheEngineThreadWaitsForABusyUIThreadToDestroyTheWindow)
{
	std::thread busy;
	int64 busyFrom = 0;
	g_nativeWindowGoneAtDestruction = false;
	detail::SetComponentLifecycleObserverForTesting(RecordWindowDestruction);

	const int exitCode = test::RunEngineWith([&]
		{
			(void)System::Update();
			busyFrom = static_cast<int64>(Time::GetMillisec());

			// Keeps the UI thread away from its loop well past any short bounded wait, while the
			// engine object is torn down.
			busy = std::thread{ [] { platform::sdl::RunOnUIThread([] { std::this_thread::sleep_for(std::chrono::milliseconds{ 400 }); }); } };
			std::this_thread::sleep_for(std::chrono::milliseconds{ 20 });
		}, EngineOption::Renderer::OpenGL);

	busy.join();
	detail::SetComponentLifecycleObserverForTesting(nullptr);
	EXPECT_EQ(exitCode, 0);
	EXPECT_TRUE(g_nativeWindowGoneAtDestruction) << "the UI thread destroyed the window before the component went";
	EXPECT_GE((g_windowDestroyedAtMs - busyFrom), 380);
}
