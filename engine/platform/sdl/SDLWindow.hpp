// The main window over SDL2, for the window component. Every function that changes the window
// runs on the UI thread: called from another thread it is handed to the UI thread and returns
// once the UI thread has carried it out (the UI loop serves such calls between its event passes
// and while it waits for start-up), so state the resulting events update is current on return.
#pragma once
#include <functional>
#include <string>
#include "base/Common.hpp"

namespace qrv::platform::sdl
{
	/// How the window's frame looks: a fixed-size frame, a frame the user can size, no frame.
	enum class FrameKind : uint8
	{
		Fixed,
		Sizable,
		Frameless,
	};

	struct WindowRect
	{
		int32 x = 0;
		int32 y = 0;
		int32 w = 0;
		int32 h = 0;
	};

	/// What SDL knows of one display.
	struct DisplayGeometry
	{
		/// The monitor's name (UTF-8) as the display server gives it.
		std::string name;

		WindowRect bounds;

		/// The bounds without panels and docks.
		WindowRect usable;

		/// Horizontal dots per inch; 96 when the display reports none.
		double dpi = 96.0;

		/// Vertical dots per inch; 96 when the display reports none.
		double verticalDpi = 96.0;

		/// Whether the display server reported the two above (from the screen's physical size).
		bool dpiReported = false;

		/// The current mode's refresh rate in hertz; 0 when unknown.
		int32 refreshRate = 0;
	};

	[[nodiscard]]
	int32 GetDisplayCount() noexcept;

	/// False for an index out of range.
	[[nodiscard]]
	bool GetDisplayGeometry(int32 index, DisplayGeometry& geometry);

	/// The display that holds most of the main window (0 without a window).
	[[nodiscard]]
	int32 GetMainWindowDisplay() noexcept;

	/// Sets the GL attributes (see SDLMainWindow.hpp) and creates the hidden main window with its
	/// client area at `client`. UI thread. Returns an empty text on success, else SDL's reason.
	[[nodiscard]]
	std::string CreateMainWindow(const std::string& titleUTF8, const WindowRect& client, FrameKind frame, bool withOpenGL);

	/// Destroys the main window (UI thread); nothing when none exists.
	void DestroyMainWindow();

	[[nodiscard]]
	bool HasMainWindow() noexcept;

	void ShowMainWindow();

	/// Asks the window manager to minimize, or maximize, the window; false, and nothing asked, when
	/// no window manager runs that would (nothing else does it on X11).
	bool MinimizeMainWindow();

	bool MaximizeMainWindow();

	void RestoreMainWindow();

	void SetMainWindowTitle(const std::string& titleUTF8);

	/// Changes the frame kind (border and resizability).
	void SetMainWindowFrame(FrameKind frame);

	/// Moves the client area to (x, y).
	void SetMainWindowPosition(int32 x, int32 y);

	/// Sets the client size in window units (pixels on X11).
	void SetMainWindowClientSize(int32 width, int32 height);

	void SetMainWindowMinimumSize(int32 width, int32 height);

	/// Starts or stops the platform's input method for the window (SDL_StartTextInput,
	/// SDL_StopTextInput). Stopped, nothing is composed and SDL sends no text events.
	void SetMainWindowTextInput(bool enabled);

	/// Whether the platform's input method is running (SDL_IsTextInputActive).
	[[nodiscard]]
	bool IsMainWindowTextInputActive();

	/// Borderless full screen over `display`, or back to windowed: the window manager's full-screen
	/// state (SDL_WINDOW_FULLSCREEN_DESKTOP) where one does it, else the window placed over the
	/// display without a frame. Leaving puts the frame back; the caller puts back size and place.
	void SetMainWindowFullscreen(bool fullscreen, int32 display);

	/// The client rectangle on the virtual screen.
	[[nodiscard]]
	WindowRect GetMainWindowClientRect() noexcept;

	/// The sizes of the frame around the client area (top is the title bar's height); zero
	/// while the window manager has not told.
	struct FrameBorders
	{
		int32 top = 0;
		int32 left = 0;
		int32 bottom = 0;
		int32 right = 0;
	};

	[[nodiscard]]
	FrameBorders GetMainWindowBorders() noexcept;

	/// The drawable size in physical pixels (differs from the client size only on high-DPI
	/// back ends).
	void GetMainWindowDrawableSize(int32& width, int32& height) noexcept;

	/// Runs `function` on the UI thread and returns after it ran. On the UI thread, or when no UI
	/// thread serves calls (no engine is running), it runs at once.
	void RunOnUIThread(const std::function<void()>& function);

	/// UI thread: carries out the calls other threads handed over. Returns how many ran.
	int ServeUIThreadCalls();

	/// UI thread: sleeps about one millisecond, or less when a call is handed over or
	/// WakeUIThread() is called meanwhile.
	void WaitForUIThreadWork();

	/// Ends the UI thread's current WaitForUIThreadWork() early (or the next one, if it is not
	/// waiting), so it looks at what was asked of it now.
	void WakeUIThread();

	/// Whether the calling thread is the UI thread.
	[[nodiscard]]
	bool IsUIThread() noexcept;

	/// Counts the calls that changed the native window's size or position (for tests that check a
	/// resize to the current size touches nothing).
	[[nodiscard]]
	uint64 GetWindowChangeCount() noexcept;
}
