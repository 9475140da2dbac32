#include "platform/gio/SessionBus.hpp"
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "platform/delayload/DelayLoad.hpp"
#include "platform/gio/GIOFunctions.hpp"

namespace qrv::platform
{
	namespace
	{
		[[nodiscard]]
		std::string SessionBusAddress()
		{
			if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
			{
				return address;
			}

			if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && (*runtime != '\0'))
			{
				return ("unix:path=" + std::string{ runtime } + "/bus");
			}

			return {};
		}

		[[nodiscard]]
		int HexDigit(const char c) noexcept
		{
			if (('0' <= c) && (c <= '9'))
			{
				return (c - '0');
			}

			if (('a' <= (c | 0x20)) && ((c | 0x20) <= 'f'))
			{
				return ((c | 0x20) - 'a' + 10);
			}

			return -1;
		}

		// A value's %xx escapes decoded; a '%' without two hex digits after it stays as it is.
		[[nodiscard]]
		std::string Unescaped(const std::string_view value)
		{
			std::string result;

			for (size_t i = 0; i < value.size(); ++i)
			{
				if ((value[i] == '%') && ((i + 2) < value.size()) && (0 <= HexDigit(value[i + 1])) && (0 <= HexDigit(value[i + 2])))
				{
					result.push_back(static_cast<char>((HexDigit(value[i + 1]) << 4) | HexDigit(value[i + 2])));
					i += 2;
				}
				else
				{
					result.push_back(value[i]);
				}
			}

			return result;
		}

		// Where libdbus looks for the system bus when DBUS_SYSTEM_BUS_ADDRESS names none.
		constexpr const char* DefaultSystemBusAddress = "unix:path=/var/run/dbus/system_bus_socket";

		[[nodiscard]]
		std::string SystemBusAddress()
		{
			const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
			return (address ? address : DefaultSystemBusAddress);
		}

		// A connected socket, or -1. Without waiting: a listener whose queue of connections is full
		// (it takes none) would hold a blocking connect() until it takes one; `busy` tells that case.
		[[nodiscard]]
		int Connect(const UnixSocketName& socketName, bool& busy)
		{
			busy = false;
			sockaddr_un address{};
			address.sun_family = AF_UNIX;
			// The abstract namespace's names begin with a zero byte.
			const size_t offset = (socketName.abstract ? 1 : 0);

			if ((socketName.name.empty()) || ((offset + socketName.name.size()) >= sizeof(address.sun_path)))
			{
				return -1;
			}

			std::memcpy((address.sun_path + offset), socketName.name.data(), socketName.name.size());
			const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + socketName.name.size() + (socketName.abstract ? 0 : 1));
			const int fd = ::socket(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK), 0);

			if (fd < 0)
			{
				return -1;
			}

			if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
			{
				return fd;
			}

			busy = ((errno == EAGAIN) || (errno == EINPROGRESS));
			::close(fd);
			return -1;
		}

		// One bus asked which authentication mechanisms it offers, the question with which a D-Bus
		// client's hand-shake may begin: a bus answers at once with a REJECTED line naming them (or,
		// by the protocol, an ERROR line). Nothing is authenticated, and the connection is dropped
		// after the answer, before any message.
		class Question
		{
		public:

			explicit Question(const std::string& address)
			{
				bool others = false;

				for (const UnixSocketName& socketName : UnixSocketsOf(address, others))
				{
					bool busy = false;
					m_fd = Connect(socketName, busy);

					if (0 <= m_fd)
					{
						// The zero byte comes first, before any command, as the protocol asks.
						constexpr char ask[] = { '\0', 'A', 'U', 'T', 'H', '\r', '\n' };
						m_answer = BusAnswer::Fails;

						if (::send(m_fd, ask, sizeof(ask), MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(ask)))
						{
							finish();
						}

						return;
					}

					// libdbus would wait in its connect() there.
					if (busy)
					{
						m_answer = BusAnswer::Fails;
						return;
					}
				}
			}

			~Question()
			{
				finish();
			}

			Question(const Question&) = delete;

			Question& operator=(const Question&) = delete;

			[[nodiscard]] int fd() const noexcept { return m_fd; }

			[[nodiscard]] BusAnswer answer() const noexcept { return m_answer; }

			// What came: the answer is known once a whole line came, or the socket closed.
			void read()
			{
				char buffer[256];
				const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);

				if ((got < 0) && ((errno == EAGAIN) || (errno == EINTR)))
				{
					return;
				}

				if (got <= 0)
				{
					finish();
					return;
				}

				m_reply.append(buffer, static_cast<size_t>(got));

				if (const size_t end = m_reply.find("\r\n"); end != std::string::npos)
				{
					const std::string_view line{ m_reply.data(), end };
					const bool answered = (line.starts_with("REJECTED") || line.starts_with("ERROR"));
					m_answer = (answered ? BusAnswer::Answers : BusAnswer::Fails);
					finish();
				}
				else if (MaxLine < m_reply.size())
				{
					finish();
				}
			}

		private:

			// Longer than any answer a bus gives to the question.
			static constexpr size_t MaxLine = 512;

			int m_fd = -1;

			BusAnswer m_answer = BusAnswer::NotAsked;

			std::string m_reply;

			void finish() noexcept
			{
				if (0 <= m_fd)
				{
					::close(m_fd);
					m_fd = -1;
				}
			}
		};
	}

	bool IsSessionBusNamed()
	{
		if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
		{
			// "disabled:" is how a process says it wants no bus.
			return ((*address != '\0') && (std::string_view{ address } != "disabled:"));
		}

		const char* runtime = std::getenv("XDG_RUNTIME_DIR");
		return (runtime && (*runtime != '\0') && (::access((std::string{ runtime } + "/bus").c_str(), F_OK) == 0));
	}

	std::vector<UnixSocketName> UnixSocketsOf(const std::string_view address, bool& others)
	{
		std::vector<UnixSocketName> sockets;
		others = false;
		size_t begin = 0;

		while (begin < address.size())
		{
			const size_t end = std::min(address.find(';', begin), address.size());
			const std::string_view entry = address.substr(begin, (end - begin));
			begin = (end + 1);
			const size_t colon = entry.find(':');

			if (colon == std::string_view::npos)
			{
				continue;
			}

			const std::string_view transport = entry.substr(0, colon);

			if (transport != "unix")
			{
				others = (others || ((not transport.empty()) && (transport != "disabled")));
				continue;
			}

			// "key=value" pairs split by ','.
			for (size_t at = (colon + 1); at < entry.size();)
			{
				const size_t comma = std::min(entry.find(',', at), entry.size());
				const std::string_view pair = entry.substr(at, (comma - at));
				at = (comma + 1);

				if (pair.starts_with("path="))
				{
					sockets.push_back(UnixSocketName{ false, Unescaped(pair.substr(5)) });
				}
				else if (pair.starts_with("abstract="))
				{
					sockets.push_back(UnixSocketName{ true, Unescaped(pair.substr(9)) });
				}
			}
		}

		return sockets;
	}

	bool SessionBusAnswers()
	{
		bool others = false;

		for (const UnixSocketName& socketName : UnixSocketsOf(SessionBusAddress(), others))
		{
			bool busy = false;

			if (const int fd = Connect(socketName, busy); 0 <= fd)
			{
				::close(fd);
				return true;
			}

			if (busy)
			{
				return true;
			}
		}

		return others;
	}

	BusAnswers AskBuses(const std::chrono::milliseconds bound)
	{
		const auto deadline = (std::chrono::steady_clock::now() + bound);
		Question session{ SessionBusAddress() };
		Question system{ SystemBusAddress() };

		for (;;)
		{
			pollfd waiting[2]{};
			Question* asked[2]{};
			nfds_t count = 0;

			for (Question* question : { &session, &system })
			{
				if (0 <= question->fd())
				{
					waiting[count] = pollfd{ question->fd(), POLLIN, 0 };
					asked[count] = question;
					++count;
				}
			}

			const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());

			if ((count == 0) || (left.count() <= 0))
			{
				break;
			}

			const int ready = ::poll(waiting, count, static_cast<int>(left.count()));

			if ((ready < 0) && (errno != EINTR))
			{
				break;
			}

			for (nfds_t i = 0; (0 < ready) && (i < count); ++i)
			{
				if (waiting[i].revents != 0)
				{
					asked[i]->read();
				}
			}
		}

		return BusAnswers{ session.answer(), system.answer() };
	}

	bool GIOFound()
	{
		if (void* loaded = ::dlopen(GIOLibrary, (RTLD_NOW | RTLD_NOLOAD)))
		{
			::dlclose(loaded);
			return true;
		}

		return (delayload::FirstCandidateLooksWhole(GIOLibrary) || (LoadGIO() != nullptr));
	}
}
