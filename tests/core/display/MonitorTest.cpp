// The monitors of the X server the tests run on, compared with what Xlib itself reports.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"
// Last: its macros and global names must not reach the engine's headers.
#include <X11/Xlib.h>

using namespace qrv;

namespace
{
	// Asks the server over a connection of its own, apart from the engine's; 0 by 0 means that no
	// connection could be opened.
	[[nodiscard]]
	Size XScreenSize()
	{
		Display* display = ::XOpenDisplay(nullptr);

		if (not display)
		{
			return Size{ 0, 0 };
		}

		const int screen = DefaultScreen(display);
		// These macros read from the Display structure, which XCloseDisplay frees, so the size is
		// copied out first.
		const Size size{ DisplayWidth(display, screen), DisplayHeight(display, screen) };
		::XCloseDisplay(display);
		return size;
	}
}

TEST(Monitor, TheXScreenIsTheOneMonitorAndHoldsTheWindow)
{
	const Size screen = XScreenSize();
	// Stops before the engine starts, as there would be nothing to compare with.
	ASSERT_NE(screen, (Size{ 0, 0 })) << "no X server";

	test::OutputCapture capture;
	Array<MonitorInfo> monitors;
	// Not the 0 expected below, so a body that never ran cannot pass for a right answer.
	size_t index = 99;
	Optional<MonitorInfo> current;

	const int exitCode = test::RunEngineWith([&]
		{
			(void)System::Update();
			monitors = System::EnumActiveMonitors();
			index = System::GetCurrentMonitorIndex();
			current = System::GetCurrentMonitor();
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	// Fatal, because front() below needs an element.
	ASSERT_EQ(monitors.size(), 1u);
	EXPECT_EQ(index, 0u);

	const MonitorInfo& monitor = monitors.front();
	EXPECT_EQ(monitor.displayRect, (Rect{ 0, 0, screen.x, screen.y }));
	EXPECT_EQ(monitor.fullscreenResolution, screen);
	// Only an upper bound: a desktop may reserve part of the screen for panels.
	EXPECT_TRUE(monitor.workArea.w <= screen.x && monitor.workArea.h <= screen.y);
	EXPECT_TRUE(monitor.isPrimary);
	EXPECT_EQ(monitor.scaling, 1.0);
	EXPECT_EQ(monitor.displayDeviceName, U"DISPLAY1");
	EXPECT_TRUE(monitor.id.starts_with(U"DISPLAY1/"));

	// The physical size is optional, and is checked only when reported.
	if (monitor.sizeMillimeter)
	{
		EXPECT_GT(monitor.sizeMillimeter->x, 0);
		EXPECT_GT(monitor.sizeMillimeter->y, 0);
	}

	ASSERT_TRUE(current.has_value());
	EXPECT_EQ(current->displayRect, monitor.displayRect);
	EXPECT_EQ(current->id, monitor.id);
}
