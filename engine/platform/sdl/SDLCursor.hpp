// The mouse cursor over SDL2: system and colour cursors, the shape shown over the window, warping
// and confining the pointer. Calls from the engine thread run on the UI thread (RunOnUIThread).
#pragma once
#include "base/Common.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::platform::sdl
{
	/// A cursor handle (an SDL_Cursor*); null is "no cursor shown".
	using CursorHandle = void*;

	/// SDL's system cursors in the order of the engine's cursor styles Arrow to ResizeAll
	/// (IBeam, Cross, Hand, NotAllowed, the four resize arrows, ResizeAll); `index` 0 to 9.
	[[nodiscard]]
	CursorHandle CreateSystemCursor(int32 index);

	/// A colour cursor from top-down RGBA pixels; null on failure.
	[[nodiscard]]
	CursorHandle CreateColorCursor(const uint8* rgba, int32 width, int32 height, int32 hotX, int32 hotY);

	void FreeCursor(CursorHandle cursor);

	/// Shows `cursor` over the window, or hides the pointer for null.
	void ApplyCursor(CursorHandle cursor);

	/// Moves the pointer to a client point of the main window.
	void WarpMouseInMainWindow(int32 clientX, int32 clientY);

	/// Confines the pointer to a client rectangle of the main window, or frees it (`clip` false).
	void ClipMouseToMainWindow(bool clip, const WindowRect& clientRect);

	/// The pointer's position relative to the main window's client area, from the display server.
	void GetMouseClientPosition(int32& x, int32& y);
}
