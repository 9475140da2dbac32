#include "platform/audio/SoundOutputProbe.hpp"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>
#include <pwd.h>
#include <unistd.h>
#include "platform/audio/ALSAConfigText.hpp"
#include "platform/audio/PulseClientConfig.hpp"
// Last: Xlib's macros (None, Bool, Status ...) reach no other header.
#include <X11/Xlib.h>

namespace qrv::platform::audio
{
	namespace
	{
		// The hook of PulseAudio's ALSA plug-in (Debian's /etc/alsa/conf.d/99-pulse.conf): it makes
		// PulseAudio ALSA's default device only while a server answers, so it adds no way out of
		// its own.
		constexpr std::string_view PulseIfRunningHook = "conf_pulse_hook_load_if_running";

		// The machine as the sound libraries see it: its variables and its files below the root.
		class Look
		{
		public:

			explicit Look(const SoundMachine& machine)
				: m_machine{ machine } {}

			// Null when the variable is not set.
			[[nodiscard]] const std::string* variable(const std::string& name) const
			{
				const auto found = m_machine.environment.find(name);
				return ((found != m_machine.environment.end()) ? &found->second : nullptr);
			}

			// Empty when the variable is not set.
			[[nodiscard]] std::string text(const std::string& name) const
			{
				const std::string* value = variable(name);
				return (value ? *value : std::string{});
			}

			[[nodiscard]] bool isSet(const std::string& name) const
			{
				return (not text(name).empty());
			}

			[[nodiscard]] std::string home() const
			{
				const std::string home = text("HOME");
				return (home.empty() ? m_machine.accountHome : home);
			}

			// Where the user's configuration lives: XDG_CONFIG_HOME, by default ~/.config.
			[[nodiscard]] std::string configHome() const
			{
				return (isSet("XDG_CONFIG_HOME") ? text("XDG_CONFIG_HOME") : (home() + "/.config"));
			}

			[[nodiscard]] bool superuser() const
			{
				return m_machine.superuser;
			}

			[[nodiscard]] bool exists(const std::string& path) const
			{
				std::error_code error;
				return std::filesystem::exists(onDisk(path), error);
			}

			[[nodiscard]] bool isDirectory(const std::string& path) const
			{
				std::error_code error;
				return std::filesystem::is_directory(onDisk(path), error);
			}

			// At most `limit` + 1 bytes, so that a reader sees a text that is too long; none when
			// the file cannot be read.
			[[nodiscard]] std::optional<std::string> read(const std::string& path, const size_t limit) const
			{
				std::ifstream file{ onDisk(path), std::ios::binary };

				if (not file)
				{
					return std::nullopt;
				}

				std::string text;
				char block[4096];

				while (file && (text.size() <= limit))
				{
					file.read(block, sizeof(block));
					text.append(block, static_cast<size_t>(file.gcount()));
				}

				if (file.bad())
				{
					return std::nullopt;
				}

				return text;
			}

			// The names of a folder's entries.
			[[nodiscard]] std::vector<std::string> entries(const std::string& folder) const
			{
				std::vector<std::string> names;
				std::error_code error;

				for (std::filesystem::directory_iterator entry{ onDisk(folder), error }, end; (not error) && (entry != end); entry.increment(error))
				{
					names.push_back(entry->path().filename().string());
				}

				return names;
			}

			// The files of a folder that the sound libraries read ("*.conf", in the order of their
			// names), as paths of the machine.
			[[nodiscard]] std::vector<std::string> configurationFiles(const std::string& folder) const
			{
				std::vector<std::string> files;

				for (const std::string& name : entries(folder))
				{
					std::error_code error;

					if ((name.size() > 5) && name.ends_with(".conf") && std::filesystem::is_regular_file(onDisk(folder + "/" + name), error))
					{
						files.push_back(folder + "/" + name);
					}
				}

				std::sort(files.begin(), files.end());
				return files;
			}

		private:

			// A relative path stays relative: the libraries would look for it from the working folder.
			[[nodiscard]] std::string onDisk(const std::string& path) const
			{
				return (path.starts_with('/') ? (m_machine.root + path) : path);
			}

			const SoundMachine& m_machine;
		};

		// ---- PulseAudio ------------------------------------------------------------------------

		// One configuration file, the first there of those the library looks for, and the files of
		// its ".d" folder.
		PulseClientConfig ClientConfigOf(const Look& look)
		{
			std::vector<std::string> candidates;

			if (const std::string* named = look.variable("PULSE_CLIENTCONFIG"))
			{
				candidates.push_back(*named);
			}
			else
			{
				if (const std::string* folder = look.variable("PULSE_CONFIG_PATH"))
				{
					candidates.push_back(*folder + "/client.conf");
				}
				else
				{
					candidates.push_back(look.home() + "/.pulse/client.conf");
					candidates.push_back(look.home() + "/.config/pulse/client.conf");
				}

				candidates.push_back("/etc/pulse/client.conf");
			}

			PulseClientConfig config;

			for (const std::string& candidate : candidates)
			{
				if (const std::optional<std::string> text = look.read(candidate, PulseClientConfig::MaxLength))
				{
					config.read(*text);

					for (const std::string& file : look.configurationFiles(candidate + ".d"))
					{
						if (const std::optional<std::string> more = look.read(file, PulseClientConfig::MaxLength))
						{
							config.read(*more);
						}
					}

					break;
				}
			}

			return config;
		}

		// A server named, listening where the library looks, or one it would start (never for
		// root; on by default, Debian's library included as far as its files tell).
		bool PulseAudioMayAnswer(const Look& look)
		{
			if (look.isSet("PULSE_SERVER"))
			{
				return true;
			}

			const PulseClientConfig config = ClientConfigOf(look);

			if (config.uncertain || (not config.value("default-server").empty())
				|| config.flag("auto-connect-localhost").value_or(false) || config.flag("auto-connect-display").value_or(false))
			{
				return true;
			}

			if ((look.isSet("PULSE_RUNTIME_PATH") && look.exists(look.text("PULSE_RUNTIME_PATH") + "/native"))
				|| (look.isSet("XDG_RUNTIME_DIR") && look.exists(look.text("XDG_RUNTIME_DIR") + "/pulse/native"))
				|| look.exists("/run/pulse/native") || look.exists("/var/run/pulse/native"))
			{
				return true;
			}

			// Without XDG_RUNTIME_DIR the server's folder is reached through "<machine id>-runtime" in
			// the library's configuration folder (the old one where it exists).
			for (const std::string& folder : { (look.home() + "/.pulse"), (look.configHome() + "/pulse") })
			{
				for (const std::string& name : look.entries(folder))
				{
					if (name.ends_with("-runtime") && look.exists(folder + "/" + name + "/native"))
					{
						return true;
					}
				}
			}

			if ((not look.superuser()) && config.flag("autospawn").value_or(true))
			{
				std::string daemon = look.text("PULSE_BINARY");

				if (daemon.empty())
				{
					daemon = config.value("daemon-binary");
				}

				return look.exists(daemon.empty() ? std::string{ "/usr/bin/pulseaudio" } : daemon);
			}

			return false;
		}

		// The client library reads the X display's properties only in an SSH session.
		bool DisplayNamesPulseServer(const Look& look)
		{
			if ((not look.variable("SSH_CONNECTION")) || (not look.isSet("DISPLAY")))
			{
				return false;
			}

			Display* display = ::XOpenDisplay(look.text("DISPLAY").c_str());

			if (not display)
			{
				return false;
			}

			bool named = false;

			if (const Atom property = ::XInternAtom(display, "PULSE_SERVER", True); property != None)
			{
				Atom type = None;
				int format = 0;
				unsigned long items = 0, after = 0;
				unsigned char* data = nullptr;

				if (::XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, AnyPropertyType,
					&type, &format, &items, &after, &data) == Success)
				{
					named = ((type != None) && (items > 0));
				}

				if (data)
				{
					::XFree(data);
				}
			}

			::XCloseDisplay(display);
			return named;
		}

		// ---- PipeWire --------------------------------------------------------------------------

		bool PipeWireMayAnswer(const Look& look)
		{
			if (look.isSet("PIPEWIRE_REMOTE"))
			{
				return true;
			}

			for (const char* folder : { "PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR", "USERPROFILE" })
			{
				if (look.isSet(folder) && look.exists(look.text(folder) + "/pipewire-0"))
				{
					return true;
				}
			}

			return look.exists("/run/pipewire/pipewire-0");
		}

		// ---- ALSA ------------------------------------------------------------------------------

		// The files ALSA's own configuration loads after itself, in its order: folders of "*.conf"
		// files, the system's file, the user's two.
		std::vector<std::string> ALSAUserFiles(const Look& look)
		{
			const std::string system = (look.exists("/etc/asound.conf") ? "/etc/asound.conf" : "/usr/etc/asound.conf");
			std::vector<std::string> files;

			for (const std::string& path : { std::string{ "/var/lib/alsa/conf.d" }, std::string{ "/usr/etc/alsa/conf.d" },
				std::string{ "/etc/alsa/conf.d" }, system, (look.home() + "/.asoundrc"), (look.configHome() + "/alsa/asoundrc") })
			{
				if (look.isDirectory(path))
				{
					const std::vector<std::string> inside = look.configurationFiles(path);
					files.insert(files.end(), inside.begin(), inside.end());
				}
				else if (look.exists(path))
				{
					files.push_back(path);
				}
			}

			return files;
		}

		bool ALSAMayReachOutput(const Look& look)
		{
			// A device of its own, or a configuration other than the one looked at here.
			if (look.isSet("AUDIODEV") || look.isSet("ALSA_CONFIG_PATH") || look.isSet("ALSA_CONFIG_DIR"))
			{
				return true;
			}

			for (const std::string& name : look.entries("/dev/snd"))
			{
				if (name.starts_with("pcmC") && name.ends_with('p'))
				{
					return true;
				}
			}

			std::vector<std::string> hooks;
			std::vector<std::pair<std::string, std::string>> hookFunctions;

			for (const std::string& file : ALSAUserFiles(look))
			{
				// ALSA passes over a file it cannot open.
				const std::optional<std::string> text = look.read(file, ALSAConfigText::MaxLength);

				if (not text)
				{
					continue;
				}

				ALSAConfigText config = ALSAConfigText::Read(*text);

				if (config.malformed || config.definesDefaultDevice || config.includesFiles)
				{
					return true;
				}

				hooks.insert(hooks.end(), config.hooks.begin(), config.hooks.end());
				hookFunctions.insert(hookFunctions.end(), config.hookFunctions.begin(), config.hookFunctions.end());
			}

			// Any hook but PulseAudio's may load anything.
			for (const std::string& hook : hooks)
			{
				const auto function = std::find_if(hookFunctions.rbegin(), hookFunctions.rend(),
					[&](const auto& defined) { return (defined.first == hook); });

				if ((function == hookFunctions.rend()) || (function->second != PulseIfRunningHook))
				{
					return true;
				}
			}

			return false;
		}
	}

	SoundMachine SoundMachine::ThisProcess()
	{
		SoundMachine machine;

		for (char** variable = environ; *variable; ++variable)
		{
			const std::string_view entry{ *variable };

			if (const size_t equals = entry.find('='); equals != std::string_view::npos)
			{
				machine.environment.emplace(entry.substr(0, equals), entry.substr(equals + 1));
			}
		}

		machine.superuser = (::getuid() == 0);

		if (const auto home = machine.environment.find("HOME"); (home == machine.environment.end()) || home->second.empty())
		{
			passwd entry{};
			passwd* found = nullptr;
			std::vector<char> buffer(16384);

			if ((::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0) && found && found->pw_dir)
			{
				machine.accountHome = found->pw_dir;
			}
		}

		return machine;
	}

	bool SoundOutputMayExist(const SoundMachine& machine)
	{
		const Look look{ machine };

		return (PulseAudioMayAnswer(look) || PipeWireMayAnswer(look) || ALSAMayReachOutput(look)
			|| look.exists("/dev/dsp") || DisplayNamesPulseServer(look));
	}
}
