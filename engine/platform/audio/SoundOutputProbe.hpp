// Whether SDL, choosing its audio driver itself, could reach a sound output: the start-up check
// that lets a machine without sound open the dummy driver at once. It looks where PulseAudio's
// client library, ALSA and PipeWire look for their output (their variables, configuration files,
// sockets and devices, and the X display's PULSE_SERVER property in an SSH session) without
// connecting to a sound server or opening a device, and answers yes wherever it cannot tell.
#pragma once
#include <map>
#include <string>

namespace qrv::platform::audio
{
	/// The machine the check looks at: this process's by default; tests give a folder that stands
	/// for the file system's root, an environment and a user of their own.
	struct SoundMachine
	{
		/// Put before every absolute path looked at; empty for the file system's root.
		std::string root;

		std::map<std::string, std::string> environment;

		/// The user's home in the password database, where HOME is not set.
		std::string accountHome;

		/// Whether the process runs as root: PulseAudio's client library then never starts a server
		/// of its own.
		bool superuser = false;

		[[nodiscard]] static SoundMachine ThisProcess();
	};

	/// A PulseAudio server named (PULSE_SERVER, client.conf's default-server, the X display's
	/// property) or listening where its clients look, or one its client library would start; a
	/// PipeWire server named or listening; ALSA's default device defined by a configuration file
	/// ALSA reads, a device named (AUDIODEV) or ALSA's configuration moved (ALSA_CONFIG_PATH,
	/// ALSA_CONFIG_DIR); an ALSA playback device; an OSS device.
	[[nodiscard]] bool SoundOutputMayExist(const SoundMachine& machine = SoundMachine::ThisProcess());
}
