#include "platform/gio/SessionBus.hpp"
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace qrv::platform
{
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
}
