/*
 * Starts a dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it and, separately, serves a Unix
 * socket from a thread that accepts connections and closes them, sends a wrong line or holds them
 * open. Each destructor undoes its constructor's work in an order that matters: the variable goes
 * back before the daemon is ended, and the thread is joined before its sockets are closed.
 */
#include "support/SessionBus.hpp"
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
				// fgets keeps the line end, which would become part of the address. For a line of
				// line ends alone, npos + 1 is 0 and the address becomes empty.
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

	BrokenBus::BrokenBus(const std::string& path, const Answer answer)
		: m_address{ "unix:path=" + path }
		, m_listener{ ::socket(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0) }
	{
		sockaddr_un address{};
		address.sun_family = AF_UNIX;
		std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
		m_ready = ((0 <= m_listener) && (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
			&& (::listen(m_listener, 8) == 0));
		m_thread = std::thread{ [this, answer]
			{
				while (not m_stop)
				{
					pollfd ready{ m_listener, POLLIN, 0 };

					// The 20 ms limit lets the thread notice m_stop; an endless poll would hold up
					// the destructor's join until somebody connected.
					if ((::poll(&ready, 1, 20) <= 0) || (m_stop))
					{
						continue;
					}

					const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);

					if (client < 0)
					{
						continue;
					}

					if (answer == Answer::Garbage)
					{
						constexpr char line[] = "HELLO THERE\r\n";
						(void)::send(client, line, (sizeof(line) - 1), MSG_NOSIGNAL);
					}

					if (answer == Answer::Nothing)
					{
						m_kept.push_back(client);
					}
					else
					{
						::close(client);
					}
				}
			} };
	}

	BrokenBus::~BrokenBus()
	{
		m_stop = true;
		m_thread.join();

		// m_kept has no lock: it is read only after the join, when the thread can add nothing
		// more.
		for (const int client : m_kept)
		{
			::close(client);
		}

		::close(m_listener);
	}
}
