// A D-Bus address as the environment names it: any bytes give a list of Unix sockets, each name
// no longer than the address it came from.
#include <cstdlib>
#include <string_view>
#include "FuzzSupport.hpp"
#include "platform/gio/SessionBus.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("path.txt", std::string{ "unix:path=/run/user/1000/bus" });
		seeds.add("several.txt", std::string{ "tcp:host=h,port=1;unix:abstract=/tmp/dbus-x%20y,guid=1;unix:path=%2Fz%" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const std::string_view address{ reinterpret_cast<const char*>(data), size };
		bool others = false;

		for (const platform::UnixSocketName& socket : platform::UnixSocketsOf(address, others))
		{
			if (size < socket.name.size())
			{
				std::abort();
			}
		}
	}
}
