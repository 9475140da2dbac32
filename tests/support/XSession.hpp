// A program run as a person runs it: an X server of the test's own, the program's process and
// window, key presses and mouse clicks through the X server (xdotool's XTEST events) and the
// window's pixels read back from the server.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace qrv::test
{
	// The output of a command run through the shell, without its trailing line breaks (the
	// commands the tests give are fixed texts and window ids).
	std::string Shell(const std::string& command);

	// Where the X server has a window (its absolute position and size, as xwininfo reads them);
	// -1 for what it cannot say.
	struct WindowGeometry
	{
		int x = -1, y = -1, width = -1, height = -1;

		friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
	};

	[[nodiscard]] WindowGeometry GeometryOf(unsigned long window);

	// "x,y widthxheight" in test messages.
	void PrintTo(const WindowGeometry& geometry, std::ostream* os);

	// An X server of the test's own for as long as it lives (Xvfb, as the display tests' shared
	// one), DISPLAY naming it. Every display test's window raises itself and takes the keyboard
	// focus when it shows, so on the shared server a key typed for one program can reach another
	// test's window instead: on this one only the program's windows live.
	class OwnXServer
	{
	public:

		// screen: Xvfb's "-screen 0" argument, width x height x depth.
		explicit OwnXServer(const std::string& screen = "1280x720x24");

		~OwnXServer();

		OwnXServer(const OwnXServer&) = delete;

		OwnXServer& operator=(const OwnXServer&) = delete;

		// False when Xvfb could not be started.
		[[nodiscard]] bool ready() const { return m_display >= 0; }

	private:

		pid_t m_pid = -1;

		int m_display = -1;

		std::string m_previous;

		bool m_hadPrevious = false;
	};

	// A window manager on the current display for as long as it lives: openbox, which takes the
	// EWMH states (full screen, modal, transient) as the desktops' managers do, without a panel
	// of its own to take room on the screen; or twm, a manager of the ICCCM alone, which takes
	// its requests (WM_CHANGE_STATE's iconify) and none of the EWMH's states.
	class WindowManager
	{
	public:

		enum class Kind
		{
			Openbox,

			Twm,
		};

		explicit WindowManager(Kind kind = Kind::Openbox);

		~WindowManager();

		WindowManager(const WindowManager&) = delete;

		WindowManager& operator=(const WindowManager&) = delete;

		// False when it did not start managing the display.
		[[nodiscard]] bool ready() const { return m_ready; }

	private:

		pid_t m_pid = -1;

		bool m_ready = false;

		std::string m_configuration;
	};

	// Keeps one connection to the display ($DISPLAY, when it is set and reachable) open until the
	// process ends. A test that starts several engines, one after another, would otherwise leave the
	// server without a client between two of them, and a server started without -noreset (a plain
	// xvfb-run) resets then: the next engine that connects during the reset is refused.
	void HoldTheDisplay();

	// Xlib, opened at run time: the test executables link no X library of their own.
	class X11
	{
	public:

		X11();

		~X11();

		X11(const X11&) = delete;

		X11& operator=(const X11&) = delete;

		[[nodiscard]] bool ready() const;

		// The window's client area, row by row (0x00RRGGBB); empty when it cannot be read.
		[[nodiscard]] std::vector<std::uint32_t> capture(unsigned long window, int& width, int& height) const;

		// The pointer's current shape (XFixes), row by row (0xAARRGGBB); empty when it cannot be read.
		[[nodiscard]] std::vector<std::uint32_t> cursorImage(int& width, int& height) const;

		// What a window manager sends when its close button is clicked (WM_DELETE_WINDOW); false
		// when it could not be sent.
		bool requestClose(unsigned long window) const;

		// One monitor of the screen, as RandR lists it.
		struct Monitor
		{
			int x = 0, y = 0, width = 0, height = 0;

			bool primary = false;
		};

		// Splits the screen into these monitors (RandR 1.5's monitors, as `xrandr --setmonitor`
		// makes them): the first takes the screen's output, so that only these are listed. False
		// when RandR cannot do it.
		bool setMonitors(const std::vector<Monitor>& monitors) const;

	private:

		struct Library;

		std::unique_ptr<Library> m_library;
	};

	// A program started with its standard error in a file, killed when the object goes if it has
	// not ended by then.
	class ChildProcess
	{
	public:

		// environment: variables set in the child only, as (name, value).
		ChildProcess(const std::string& executable, const std::string& errorPath,
			const std::vector<std::pair<std::string, std::string>>& environment = {});

		~ChildProcess();

		ChildProcess(const ChildProcess&) = delete;

		ChildProcess& operator=(const ChildProcess&) = delete;

		[[nodiscard]] pid_t pid() const { return m_pid; }

		// The first window of the process with this title (any title when it is empty), or 0.
		[[nodiscard]] unsigned long waitForWindow(const std::string& title, std::chrono::seconds timeout) const;

		// The exit code, or -1 when it has not ended in time (or ended by a signal).
		int waitForExit(std::chrono::seconds timeout);

		// The signal that ended it (once waitForExit saw it end), else 0.
		[[nodiscard]] int endingSignal() const { return m_signal; }

		[[nodiscard]] std::string standardError() const;

	private:

		std::string m_errorPath;

		pid_t m_pid = -1;

		bool m_exited = false;

		int m_signal = 0;
	};

	// Raises the window and gives it the keyboard focus.
	void Focus(unsigned long window);

	// A real key press: focus the window, then the key goes down and, a few frames later, up.
	void PressKey(unsigned long window, const std::string& key);

	// A key going down or up (xdotool's key names), after focusing the window.
	void KeyDown(unsigned long window, const std::string& key);

	void KeyUp(unsigned long window, const std::string& key);

	// Types the text (ASCII) into the focused window, one key press per character.
	void TypeText(unsigned long window, const std::string& text);

	// Moves the pointer to (x, y) in the window's client area.
	void MoveMouse(unsigned long window, int x, int y);

	// A button (1 left, 2 middle, 3 right) going down or up where the pointer is.
	void MouseDown(int button);

	void MouseUp(int button);

	// Moves the pointer to (x, y) in the window and clicks the button there.
	void Click(unsigned long window, int x, int y, int button = 1);
}
