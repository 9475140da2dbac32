// Where SDL's message box shows on an X server, and its keyboard focus. SDL's box centres itself on
// the whole X screen (every monitor together) when it has no SDL window to sit over, and never
// takes the keyboard focus: without a window manager only the mouse could answer it.
#pragma once
#include <cstdint>
#include <optional>
#include <thread>

namespace qrv::platform::x11
{
	/// A rectangle of the X screen, in pixels.
	struct ScreenArea
	{
		int x = 0, y = 0, width = 0, height = 0;
	};

	/// The monitor a box shows on (RandR's monitors): the one that holds the centre of `owner` (an
	/// X window, 0 for none), else the primary one, else the one under the pointer, else the whole
	/// screen. None without a display. Sets an X error handler of its own for the time of the call
	/// (a window that is gone is no error here): for a process of its own, the box's helper.
	[[nodiscard]]
	std::optional<ScreenArea> ChooseMessageBoxMonitor(std::uint32_t owner);

	/// A thread that, once SDL's box process has started, finds the box's window on the X server
	/// by that process (the X-Resource extension's client ids give each window's process, so a
	/// box of the same title of another program is never taken for it), marks it transient for and
	/// modal over `owner` (when not 0), centres it on `monitor` (when given) as SDL centres it on
	/// the screen, raises it and gives it the keyboard focus, with a window manager (its active
	/// window) and without one. When the box is gone it gives the focus back to the window that
	/// had it, if nothing took it meanwhile.
	///
	/// It does nothing with the X server before the box's process is there: `started` is read
	/// for that process's id (a pid_t, written by the forked child itself, see SDLMessageBox). So
	/// the fork happens while this thread only waits in poll() and holds no lock. It talks to the
	/// X server through xcb, never Xlib, whose process-wide locks the fork's child needs.
	class MessageBoxWindowWatch
	{
	public:
		/// Takes `started` (the reading end of a pipe) and closes it.
		MessageBoxWindowWatch(int started, std::uint32_t owner, std::optional<ScreenArea> monitor);

		/// Waits for the thread, which gives the focus back first.
		~MessageBoxWindowWatch();

		MessageBoxWindowWatch(const MessageBoxWindowWatch&) = delete;

		MessageBoxWindowWatch& operator=(const MessageBoxWindowWatch&) = delete;

	private:
		int m_started = -1;

		int m_stop[2] = { -1, -1 };

		std::thread m_thread;
	};
}
