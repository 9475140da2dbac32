// What the window manager of the X server does for the program's window.
#pragma once

struct SDL_Window;

namespace qrv::platform::x11
{
	/// Whether a window manager runs that makes a window cover its monitor when asked
	/// (_NET_WM_STATE_FULLSCREEN of the EWMH). Without one, nothing acts on SDL's full-screen
	/// request: the window keeps its size while SDL reports the monitor's. True for a window that
	/// is not an X server's (its compositor does full screen).
	[[nodiscard]]
	bool WindowManagerDoesFullScreen(SDL_Window* window);
}
