// Whether the session bus can be reached, known without loading GIO: whether GIO's library is
// there, what a D-Bus client would connect to, as the environment names it, and whether anything
// listens there.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qrv::platform
{
	/// True when DBUS_SESSION_BUS_ADDRESS names a bus, or, without it, when the bus socket
	/// "$XDG_RUNTIME_DIR/bus" exists. Without one, GIO would only try to launch a bus of its own.
	[[nodiscard]]
	bool IsSessionBusNamed();

	struct UnixSocketName
	{
		/// In the abstract namespace (Linux), not a file.
		bool abstract = false;

		std::string name;

		friend bool operator==(const UnixSocketName&, const UnixSocketName&) = default;
	};

	/// The Unix sockets a D-Bus address names ("unix:path=..." and "unix:abstract=..." entries
	/// among those the ';' separates, their %-escapes decoded), in order. `others` tells whether it
	/// also names a transport that only a real connection can try (tcp, launchd, ...).
	[[nodiscard]]
	std::vector<UnixSocketName> UnixSocketsOf(std::string_view address, bool& others);

	/// Whether the named session bus may take a connection: one of its Unix sockets accepts one, or
	/// it names another transport. A connect() per socket, no GIO and no hand-shake, so it costs
	/// microseconds.
	[[nodiscard]]
	bool SessionBusAnswers();

	/// Whether GIO can be loaded, told without loading it where that is cheap: it is in the process
	/// already, or the file the dynamic loader would try first is a shared object of this program's
	/// kind with its dynamic tables whole (delayload's FirstCandidateLooksWhole). Otherwise it is
	/// loaded to find out (LoadGIO).
	[[nodiscard]]
	bool GIOFound();
}
