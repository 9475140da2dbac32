// A D-Bus session bus of the test's own (dbus-daemon --session) for as long as the object lives,
// DBUS_SESSION_BUS_ADDRESS naming it meanwhile: the programs a test starts and the engine it runs
// find it as they would a desktop's, and nothing of the machine's own bus is touched. And a socket
// that takes connections as a bus's would and then fails D-Bus's hand-shake.
#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include <sys/types.h>
#include "support/ScopedVariable.hpp"

namespace qrv::test
{
	class PrivateSessionBus
	{
	public:

		PrivateSessionBus();

		~PrivateSessionBus();

		PrivateSessionBus(const PrivateSessionBus&) = delete;

		PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

		/// Empty when dbus-daemon could not be started.
		[[nodiscard]] const std::string& address() const { return m_address; }

	private:

		std::string m_address;

		pid_t m_daemon = -1;

		std::optional<ScopedVariable> m_variable;
	};

	// A listening Unix socket at `path` that takes every connection and then fails D-Bus's
	// hand-shake: it closes at once, answers with a line that is no part of it, or says nothing
	// until it goes.
	class BrokenBus
	{
	public:

		enum class Answer
		{
			Closes,

			Garbage,

			Nothing,
		};

		BrokenBus(const std::string& path, Answer answer);

		~BrokenBus();

		BrokenBus(const BrokenBus&) = delete;

		BrokenBus& operator=(const BrokenBus&) = delete;

		[[nodiscard]] bool ready() const { return m_ready; }

		/// Its D-Bus address.
		[[nodiscard]] const std::string& address() const { return m_address; }

	private:

		std::string m_address;

		int m_listener = -1;

		bool m_ready = false;

		std::atomic<bool> m_stop{ false };

		std::vector<int> m_kept;

		std::thread m_thread;
	};
}
