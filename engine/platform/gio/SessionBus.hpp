// Whether a session bus is there to reach, known without loading GIO or connecting: what a D-Bus
// client would connect to, as the environment names it.
#pragma once

namespace qrv::platform
{
	/// True when DBUS_SESSION_BUS_ADDRESS names a bus, or, without it, when the bus socket
	/// "$XDG_RUNTIME_DIR/bus" exists. A named bus may still refuse the connection; without one,
	/// GIO would only try to launch a bus of its own over X11.
	[[nodiscard]]
	bool IsSessionBusNamed();
}
