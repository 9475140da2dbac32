// Option 1 has no window: the window functions answer the fixed defaults and change nothing.
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "support/EngineRunner.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"

using namespace qrv;

TEST(HeadlessWindow, AnswersTheDefaultsAndAcceptsEveryResize)
{
	WindowState state;
	bool resizedActual = false, resizedVirtual = false;
	// Starts as a non-null value, so the null checked at the end must have come from getHandle.
	void* handle = reinterpret_cast<void*>(1);

	// The calls need a running engine, so their results are copied into locals and checked once it
	// has ended.
	const int exitCode = test::RunEngineWith([&]
		{
			resizedActual = Window::ResizeActual(1, 1);
			resizedVirtual = Window::ResizeVirtual(1920, 1080);
			Window::SetStyle(WindowStyle::Frameless);
			Window::SetFullscreen(true);
			state = Window::GetState();
			handle = MORVANE_ENGINE(Window)->getHandle();
		});

	EXPECT_EQ(exitCode, 0);
	EXPECT_TRUE(resizedActual);
	EXPECT_TRUE(resizedVirtual);
	// Both resizes reported success, to 1 by 1 and to 1920 by 1080, yet the size is still 800 by
	// 600.
	EXPECT_EQ(state.virtualSize, Point(800, 600));
	EXPECT_EQ(state.frameBufferSize, Point(800, 600));
	EXPECT_EQ(state.scaling, 1.0);
	EXPECT_EQ(state.style, WindowStyle::Fixed);
	EXPECT_TRUE(state.focused);
	EXPECT_FALSE(state.fullscreen);
	EXPECT_EQ(handle, nullptr);
}
