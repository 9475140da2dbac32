// The window as the source of a drag of files to another X program (the XDND protocol), started
// while a mouse button is held, as a system's modal drag is.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace qrv::platform::x11
{
	/// Drags the files from the window to the XDND-aware window under the pointer and returns when
	/// the drag ends: the buttons let go (a drop where a window took it), Escape or both the left
	/// and the right button down (cancelled). UI thread only: it runs its own loop over SDL's
	/// connection meanwhile, and gives SDL back every event that was not the drag's. True when a
	/// window took the drop. `meanwhile` runs between the drag's looks at the pointer (about every
	/// 10 ms), for the thread's other work: the drag may last as long as the button is held.
	bool DragFilesOut(SDL_Window* window, const std::vector<std::string>& paths, const std::function<void()>& meanwhile);

	/// Whether the window is an X server's, so that DragFilesOut can drag from it.
	[[nodiscard]]
	bool CanDragOut(SDL_Window* window) noexcept;
}
