// A D-Bus session bus of the test's own (dbus-daemon --session) for as long as the object lives,
// DBUS_SESSION_BUS_ADDRESS naming it meanwhile: the programs a test starts and the engine it runs
// find it as they would a desktop's, and nothing of the machine's own bus is touched.
#pragma once
#include <string>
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
}
