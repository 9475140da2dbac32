// Whether the session bus can be reached, known without loading GIO: whether GIO's library is
// there, what a D-Bus client would connect to, as the environment names it, whether anything
// listens there, and whether what listens answers as a bus does.
#pragma once
#include <chrono>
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
	/// it names another transport. A connect() per socket (one that would not take it yet counts),
	/// no GIO and no hand-shake, so it costs microseconds.
	[[nodiscard]]
	bool SessionBusAnswers();

	enum class BusAnswer
	{
		/// Nothing was asked: no Unix socket of the address takes a connection (a D-Bus client
		/// fails there at once), or the address names only transports that a client must try itself.
		NotAsked,

		/// It answered as a bus does.
		Answers,

		/// A socket took the connection, or would not take it yet, and gave no bus's answer within
		/// the bound: it said nothing, closed, or answered with something else. A D-Bus client's
		/// hand-shake there would fail, or wait for as long as the socket stays silent.
		Fails,
	};

	struct BusAnswers
	{
		BusAnswer session = BusAnswer::NotAsked;

		BusAnswer system = BusAnswer::NotAsked;
	};

	/// The session bus and the system bus, each at the first Unix socket of its address that takes
	/// a connection (the session bus's as `SessionBusAnswers` finds it, the system bus's from
	/// DBUS_SYSTEM_BUS_ADDRESS, else its usual socket), asked at once the first question of D-Bus's
	/// authentication (which mechanisms it offers), with no credentials given. Waits at most
	/// `bound` for both answers.
	[[nodiscard]]
	BusAnswers AskBuses(std::chrono::milliseconds bound);

	/// Whether GIO can be loaded, told without loading it where that is cheap: it is in the process
	/// already, or the file the dynamic loader would try first is a shared object of this program's
	/// kind with its dynamic tables whole (delayload's FirstCandidateLooksWhole). Otherwise it is
	/// loaded to find out (LoadGIO).
	[[nodiscard]]
	bool GIOFound();
}
