// The windows of another program the engine runs for its window (a dialog program) made that
// window's own: transient for it (WM_TRANSIENT_FOR), so that a window manager keeps them above it
// and makes a modal one modal to it, as a system's dialog with an owner is.
#pragma once
#include <memory>
#include <sys/types.h>

struct SDL_Window;

namespace qrv::platform::x11
{
	/// The window's id on its X server; 0 when it is not an X server's window.
	[[nodiscard]]
	unsigned long WindowId(SDL_Window* window) noexcept;

	class OwnedWindows
	{
	public:
		/// For the windows of the process `pid`, owned by the X window `owner`; does nothing for
		/// owner 0 or when the display cannot be reached. Opens a connection of its own: any thread.
		OwnedWindows(pid_t pid, unsigned long owner);

		~OwnedWindows();

		OwnedWindows(const OwnedWindows&) = delete;

		OwnedWindows& operator=(const OwnedWindows&) = delete;

		/// Makes the process's shown windows that are not the owner's yet its own. A few round trips
		/// to the server: meant to be called while waiting for the program, some times a second.
		void takeNew();

	private:
		struct Connection;

		std::unique_ptr<Connection> m_connection;
	};
}
