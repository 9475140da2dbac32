// Where SDL's message box shows on an X server, and its keyboard focus. SDL's box centres itself on
// the whole X screen (every monitor together) when it has no SDL window to sit over, and never
// takes the keyboard focus: without a window manager only the mouse could answer it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

	/// How SDL's box stands among the windows once it is found.
	struct MessageBoxPlacement
	{
		/// The program's X window the box is for: the box is marked transient for and modal over
		/// it. 0 for none.
		std::uint32_t owner = 0;

		/// The monitor the box is centred on (as SDL centres a box on the screen); none: where SDL
		/// put it.
		std::optional<ScreenArea> monitor;

		/// Kept above every other window, a full-screen one (which holds the window manager's above
		/// state) included: the box takes the above state too.
		bool aboveAll = false;
	};

	/// A thread that, once SDL's box process has started, finds the box's window on the X server,
	/// places it (MessageBoxPlacement), raises it and gives it the keyboard focus, with a window
	/// manager (its active window) and without one. When the box is gone it gives the focus back
	/// to the window that had it, if nothing took it meanwhile.
	///
	/// The box is told apart from every other window (a box of the same title of another program
	/// too) by the process that made it, where the X server tells this process's processes by the
	/// ids they have here (X-Resource's client ids): by the id the box's process writes on
	/// `started` (a pid_t, written by the forked child itself, see SDLMessageBox). Where it does
	/// not (a process namespace of its own, as in a sandbox or a container; a remote display; no
	/// X-Resource), SDL is given the title followed by a mark of invisible characters that no other
	/// window has (titleToShow); the window that carries it is the box, and the mark is taken off
	/// its title at once.
	///
	/// The thread connects, listens for new windows and reads what it needs before the
	/// constructor returns, so before SDL forks its box process; then, until that process is there,
	/// it only waits in poll() and holds no lock the fork's child could need. It talks to the X
	/// server through xcb, never Xlib, whose process-wide locks that child needs.
	class MessageBoxWindowWatch
	{
	public:
		/// Takes `started` (the reading end of a pipe) and closes it. Starts the thread and waits
		/// until it is ready for the box. Where no thread can be had (at a process limit) or no X
		/// server reached, the box goes unwatched.
		MessageBoxWindowWatch(int started, std::string_view title, MessageBoxPlacement placement);

		/// Waits for the thread, which gives the focus back first.
		~MessageBoxWindowWatch();

		MessageBoxWindowWatch(const MessageBoxWindowWatch&) = delete;

		MessageBoxWindowWatch& operator=(const MessageBoxWindowWatch&) = delete;

		/// Whether the thread watches for the box: only then does it read `started`.
		[[nodiscard]] bool watching() const noexcept { return m_watching; }

		/// The title to give SDL's box (UTF-8): the box's own, or it and the mark.
		[[nodiscard]] const std::string& titleToShow() const noexcept { return m_title; }

	private:
		int m_started = -1;

		int m_stop[2] = { -1, -1 };

		int m_ready[2] = { -1, -1 };

		std::string m_title;

		bool m_watching = false;

		std::thread m_thread;
	};
}
