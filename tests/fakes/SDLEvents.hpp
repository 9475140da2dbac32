// Injects SDL events into the running engine's UI thread (SDL_PushEvent), for display tests that
// drive the window and input components as a user would. Engine thread (the test's Main body).
#pragma once
#include <functional>
#include <string>
#include "base/Common.hpp"

namespace qrv::fakes
{
	/// A key by its Windows virtual-key code.
	void PushKey(uint8 virtualKey, bool down, bool alt = false);

	/// `notches` > 0 turns the wheel toward the user (SDL's negative y).
	void PushWheel(int32 notchesTowardUser);

	void PushMouseMotion(int32 clientX, int32 clientY);

	/// Where the last PushMouseMotion left the pointer.
	void PushMouseButton(uint8 sdlButton, bool down);

	enum class FingerPhase : uint8
	{
		Down,
		Motion,
		Up,
	};

	/// A finger at a position normalised to the window (0 to 1).
	void PushFinger(int64 fingerId, double x, double y, FingerPhase phase);

	void PushDropBegin();

	void PushDropFile(const std::string& path);

	void PushDropText(const std::string& text);

	void PushDropComplete();

	void PushTextInput(const std::string& utf8);

	void PushTextEditing(const std::string& utf8, int32 start, int32 length);

	void PushWindowClose();

	/// Puts text on the system clipboard as another program would (on the UI thread).
	void SetClipboardText(const std::string& utf8);

	void PushFocus(bool gained);

	/// Returns once the UI thread has handled every event pushed so far and finished that pump
	/// pass (its key snapshot is published).
	void WaitForUIThread();

	/// After the first frame has shown the window: from now on only the focus events pushed here
	/// reach the engine (the X server's own are dropped: display tests running side by side on one
	/// server take the focus from each other's windows, and SDL reports a loss up to 200 ms late),
	/// then gives the window the focus, so that no focus loss drops the keys and buttons a test
	/// pushes next.
	void TakeFocusOfTheNewWindow();

	/// Runs `body` as Main() on the OpenGL option after a first frame has shown the window and it
	/// has the focus (TakeFocusOfTheNewWindow); returns the engine's exit code.
	int RunWindowed(const std::function<void()>& body);

	/// The next frame, after the events pushed so far. The focus is claimed again first: windows
	/// of tests running beside this one may take it, and an unfocused window drops its keys and
	/// buttons.
	void NextFocusedFrame();

	/// What the main window was created with; the GL values are read from a context made on the
	/// calling thread and deleted again.
	struct MainWindowFacts
	{
		bool exists = false;

		bool openGL = false;

		bool shown = false;

		int profileMask = 0;

		/// The context's version (at least what was asked for).
		int major = 0;

		int minor = 0;

		int doubleBuffer = 0;

		int depth = 0;

		int stencil = 0;
	};

	[[nodiscard]]
	MainWindowFacts GetMainWindowFacts();
}
