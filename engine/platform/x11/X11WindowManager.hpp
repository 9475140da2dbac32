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

	/// Whether a window manager runs that maximizes a window when asked (both
	/// _NET_WM_STATE_MAXIMIZED_VERT and _HORZ). Without one, SDL's request changes nothing on the
	/// screen. True for a window that is not an X server's.
	[[nodiscard]]
	bool WindowManagerDoesMaximize(SDL_Window* window);

	/// Whether a window manager runs that minimizes (iconifies) a window when asked (the ICCCM's
	/// WM_CHANGE_STATE, which XIconifyWindow sends): one that names itself as the EWMH asks and
	/// takes _NET_WM_STATE_HIDDEN, or one of the ICCCM alone, which names itself in no such way
	/// (twm). An EWMH manager without the hidden state iconifies nothing. True for a window that
	/// is not an X server's.
	[[nodiscard]]
	bool WindowManagerDoesMinimize(SDL_Window* window);
}
