#include "support/SessionBus.hpp"
#include <csignal>
#include <cstdio>

namespace qrv::test
{
	PrivateSessionBus::PrivateSessionBus()
	{
		if (FILE* pipe = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r"))
		{
			char line[512] = {};

			if (std::fgets(line, sizeof(line), pipe))
			{
				m_address = line;
				m_address.erase(m_address.find_last_not_of("\r\n") + 1);
			}

			if (std::fgets(line, sizeof(line), pipe))
			{
				m_daemon = static_cast<pid_t>(std::atol(line));
			}

			::pclose(pipe);
		}

		if (not m_address.empty())
		{
			m_variable.emplace("DBUS_SESSION_BUS_ADDRESS", m_address);
		}
	}

	PrivateSessionBus::~PrivateSessionBus()
	{
		m_variable.reset();

		if (0 < m_daemon)
		{
			::kill(m_daemon, SIGTERM);
		}
	}
}
