// The game's executable run as a person runs it (see support/XSession.hpp: its own X server, key
// presses through the X server, the window's pixels read back from the server).
#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include "support/XSession.hpp"

namespace taldrin::test
{
	class GameFolder;

	using qrv::test::Shell;
	using qrv::test::OwnXServer;
	using qrv::test::X11;
	using qrv::test::Focus;
	using qrv::test::PressKey;
	using qrv::test::KeyDown;
	using qrv::test::KeyUp;

	// The game started in a folder of its own, its standard error in a file there. As
	// scripts/run-game does, the executable is copied into the folder: the game reads config.ini
	// and Data.ini in its executable's folder.
	class GameProcess
	{
	public:

		explicit GameProcess(const GameFolder& folder);

		[[nodiscard]] pid_t pid() const { return m_process.pid(); }

		// The game's window once it is titled "Taldrin", or 0.
		[[nodiscard]] unsigned long waitForWindow(std::chrono::seconds timeout) const;

		// The exit code, or -1 when it has not ended in time (or ended by a signal).
		int waitForExit(std::chrono::seconds timeout) { return m_process.waitForExit(timeout); }

		[[nodiscard]] std::string standardError() const { return m_process.standardError(); }

	private:

		qrv::test::ChildProcess m_process;
	};
}
