#include "platform/gio/SessionBus.hpp"
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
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

		[[nodiscard]]
		bool Accepts(const UnixSocketName& socketName)
		{
			sockaddr_un address{};
			address.sun_family = AF_UNIX;
			// The abstract namespace's names begin with a zero byte.
			const size_t offset = (socketName.abstract ? 1 : 0);

			if ((socketName.name.empty()) || ((offset + socketName.name.size()) >= sizeof(address.sun_path)))
			{
				return false;
			}

			std::memcpy((address.sun_path + offset), socketName.name.data(), socketName.name.size());
			const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + socketName.name.size() + (socketName.abstract ? 0 : 1));
			const int fd = ::socket(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0);

			if (fd < 0)
			{
				return false;
			}

			const bool connected = (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0);
			::close(fd);
			return connected;
		}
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
			if (Accepts(socketName))
			{
				return true;
			}
		}

		return others;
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
