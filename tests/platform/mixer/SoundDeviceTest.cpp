// The output device and the machines it meets: what counts as a sound output SDL could reach (a
// table of machines, each under a folder and an environment of its own), samples played for real
// through ALSA's own configuration and through a PulseAudio server found where the old check did not
// look, and the dummy driver at once where there is no sound output at all.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "audio/mixer/MixerSources.hpp"
#include "base/Unicode.hpp"
#include "platform/audio/SDLAudioDevice.hpp"
#include "platform/audio/SoundOutputProbe.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/ScopedVariable.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

namespace qrv::test
{
	namespace
	{
		using platform::audio::SoundMachine;
		using platform::audio::SoundOutputMayExist;
		using Variables = std::vector<std::pair<std::string, std::string>>;

		using namespace std::chrono_literals;

		// ---- Files shaped like those of the packages ---------------------------------------------

		// Debian's /usr/share/alsa/alsa.conf.d/pulse.conf (package pulseaudio), linked as
		// /etc/alsa/conf.d/99-pulse.conf: PulseAudio becomes ALSA's default only while it runs.
		constexpr const char* PulseIfRunning = R"conf(# PulseAudio alsa plugin configuration file to set the pulseaudio plugin as
# default output for applications using alsa when pulseaudio is running.
hook_func.pulse_load_if_running {
	lib "libasound_module_conf_pulse.so"
	func "conf_pulse_hook_load_if_running"
}

@hooks [
	{
		func pulse_load_if_running
		files [
			"/usr/share/alsa/pulse-alsa.conf"
		]
		errors false
	}
]
)conf";

		// libasound2-plugins' 50-pulseaudio.conf: devices of their own, whose arguments have
		// defaults, and no default device.
		constexpr const char* PulseDevices = R"conf(
pcm.pulse {
	@args [ DEVICE ]
	@args.DEVICE {
		type string
		default ""
	}
	type pulse
	device $DEVICE
	hint {
		show {
			@func refer
			name defaults.namehint.basic
		}
		description "PulseAudio Sound Server"
	}
}

ctl.pulse {
	@args [ DEVICE ]
	@args.DEVICE {
		type string
		default ""
	}
	type pulse
	device $DEVICE
}
)conf";

		constexpr const char* JackDevice = R"conf(pcm.jack {
	type jack
	playback_ports {
		0 system:playback_1
		1 system:playback_2
	}
	capture_ports {
		0 system:capture_1
		1 system:capture_2
	}
	hint {
		show {
			@func refer
			name defaults.namehint.basic
		}
		description "JACK Audio Connection Kit"
	}
}
)conf";

		// JACK reached through ALSA: the user's default device is JACK's plug-in.
		constexpr const char* JackDefault = "pcm.!default {\n\ttype plug\n\tslave.pcm \"jack\"\n}\nctl.!default jack\n";

		// pipewire-alsa's /etc/alsa/conf.d/99-pipewire-default.conf.
		constexpr const char* PipeWireDefault = R"conf(pcm.!default {
    type pipewire
    playback_node "-1"
    capture_node  "-1"
    hint {
        show on
        description "Default ALSA Output (currently PipeWire Media Server)"
    }
}

ctl.!default {
    type pipewire
}
)conf";

		// A Bluetooth speaker through BlueALSA, in the nested form.
		constexpr const char* BluetoothDefault = "pcm {\n  !default {\n    type plug\n    slave.pcm \"bluealsa\"\n  }\n}\n";

		// Debian's /etc/pulse/client.conf: every line a comment.
		constexpr const char* DebianClientConf = R"conf(## Configuration file for PulseAudio clients. See pulse-client.conf(5) for
## more information. Default values are commented out.  Use either ; or # for
## commenting.

; default-sink =
; default-source =
; default-server =
; default-dbus-server =

; autospawn = yes
; daemon-binary = /usr/bin/pulseaudio
; extra-arguments = --log-target=syslog

; cookie-file =

; enable-shm = yes
; shm-size-bytes = 0 # setting this 0 will use the system-default, usually 64 MiB

; auto-connect-localhost = no
; auto-connect-display = no
)conf";

		struct File
		{
			std::string path;

			std::string text;
		};

		using Files = std::vector<File>;

		// What Debian's pulseaudio package brings (libpulse0, libasound2-plugins, pulseaudio):
		// ALSA's plug-in files, the client's configuration and the daemon.
		Files DebianPulseAudio(const bool withDaemon = true)
		{
			Files files = {
				{ "etc/alsa/conf.d/50-pulseaudio.conf", PulseDevices },
				{ "etc/alsa/conf.d/50-jack.conf", JackDevice },
				{ "etc/alsa/conf.d/99-pulse.conf", PulseIfRunning },
				// Not read: ALSA reads "*.conf" only.
				{ "etc/alsa/conf.d/99-pulseaudio-default.conf.example", "pcm.!default pulse\nctl.!default pulse\n" },
				{ "etc/pulse/client.conf", DebianClientConf },
			};

			if (withDaemon)
			{
				files.push_back({ "usr/bin/pulseaudio", "\x7f" "ELF" });
			}

			return files;
		}

		Files With(Files files, const std::vector<File>& more)
		{
			files.insert(files.end(), more.begin(), more.end());
			return files;
		}

		// A Unix socket listening at the path, as a server's.
		class ListeningSocket
		{
		public:

			explicit ListeningSocket(const std::string& path)
			{
				std::filesystem::create_directories(std::filesystem::path{ path }.parent_path());
				m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
				sockaddr_un address{};
				address.sun_family = AF_UNIX;
				EXPECT_LT(path.size(), sizeof(address.sun_path)) << path;
				std::strncpy(address.sun_path, path.c_str(), (sizeof(address.sun_path) - 1));
				EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
				EXPECT_EQ(::listen(m_fd, 1), 0);
			}

			~ListeningSocket()
			{
				::close(m_fd);
			}

			ListeningSocket(const ListeningSocket&) = delete;

			ListeningSocket& operator=(const ListeningSocket&) = delete;

		private:

			int m_fd = -1;
		};

		// A machine of the table: its files (a path ending in "=socket" is a listening socket), its
		// environment over HOME=/home/someone, and its user.
		struct Machine
		{
			const char* name;

			Files files = {};

			Variables variables = {};

			bool superuser = false;

			bool found = true;
		};

		bool Probe(const Machine& machine, const TemporaryDirectory& root, std::vector<std::unique_ptr<ListeningSocket>>& sockets)
		{
			for (const File& file : machine.files)
			{
				if (file.path.ends_with("=socket"))
				{
					sockets.push_back(std::make_unique<ListeningSocket>(root.native() + file.path.substr(0, file.path.size() - 7)));
				}
				else
				{
					WriteBytes(root / Unicode::FromUTF8(file.path), file.text);
				}
			}

			SoundMachine probed;
			probed.root = root.native();
			probed.root.pop_back();
			probed.environment = { { "HOME", "/home/someone" } };
			probed.accountHome = "/home/account";
			probed.superuser = machine.superuser;

			for (const auto& [name, value] : machine.variables)
			{
				probed.environment[name] = value;
			}

			return SoundOutputMayExist(probed);
		}

		// ---- Samples played for real ---------------------------------------------------------------

		// What the render function writes: never silence, so that it stands out from what SDL writes
		// while the device is paused.
		float Level(const uint64 frame)
		{
			return ((static_cast<float>(frame % 1000) + 1.0f) / 2000.0f);
		}

		constexpr size_t FramesToCheck = 4096;

		// Where in the interleaved stereo samples the render function's frames 0, 1, 2 ... (or any
		// later run of them) stand, FramesToCheck of them in a row; none when they are not there.
		std::optional<size_t> RunOfLevels(const std::vector<float>& samples)
		{
			for (size_t start = 0; (start + (FramesToCheck * 2)) <= samples.size(); start += 2)
			{
				const float first = samples[start];
				const long long level = std::lround(first * 2000.0f) - 1;

				if ((level < 0) || (level >= 1000) || (samples[start + 1] != -first))
				{
					continue;
				}

				bool run = true;

				for (size_t i = 0; run && (i < FramesToCheck); ++i)
				{
					const float expected = Level(static_cast<uint64>(level) + i);
					run = ((std::fabs(samples[start + (2 * i)] - expected) < 1e-6f) && (std::fabs(samples[start + (2 * i) + 1] + expected) < 1e-6f));
				}

				if (run)
				{
					return start;
				}
			}

			return std::nullopt;
		}

		// The variables of the child's sound libraries that the parent gives empty are taken away,
		// so the child meets a machine where they are not set.
		void ClearEmptySoundVariables()
		{
			for (const char* name : { "SDL_AUDIODRIVER", "PULSE_SERVER", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG",
				"PULSE_CONFIG_PATH", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PIPEWIRE_REMOTE", "AUDIODEV",
				"ALSA_CONFIG_PATH", "SSH_CONNECTION", "DISPLAY" })
			{
				if (const char* value = std::getenv(name); value && (*value == '\0'))
				{
					::unsetenv(name);
				}
			}
		}

		// The sound variables of a child that meets none of this machine's own sound setup.
		Variables QuietSoundVariables(const std::string& folder)
		{
			// An explicit no, so that no client library starts a PulseAudio server for the child.
			WriteBytes(Unicode::FromUTF8(folder + "quiet-client.conf"), "autospawn = no\n");
			return { { "SDL_AUDIODRIVER", "" }, { "PULSE_SERVER", "" }, { "PULSE_RUNTIME_PATH", "" },
				{ "PULSE_CLIENTCONFIG", folder + "quiet-client.conf" }, { "PULSE_CONFIG_PATH", "" },
				{ "XDG_RUNTIME_DIR", "" }, { "PIPEWIRE_REMOTE", "" }, { "AUDIODEV", "" }, { "ALSA_CONFIG_PATH", "" },
				{ "SSH_CONNECTION", "" } };
		}

		Variables Over(Variables variables, const Variables& more)
		{
			for (const auto& added : more)
			{
				std::erase_if(variables, [&](const auto& variable) { return (variable.first == added.first); });
				variables.push_back(added);
			}

			return variables;
		}

		// The device opened as a program opens it, its render function's frames counted.
		struct PlayingDevice
		{
			platform::audio::SDLAudioDevice device;

			uint64 frames = 0;

			bool open()
			{
				return device.open(44100, 1024, [this](float* out, const uint32 count)
					{
						for (uint32 i = 0; i < count; ++i)
						{
							const float level = Level(frames++);
							out[2 * i] = level;
							out[(2 * i) + 1] = -level;
						}
					});
			}
		};

		// Reads a named pipe that ALSA's file plug-in writes, to its end: SDL writes as fast as the
		// pipe takes it (the plug-in's null device keeps no time), so a file would grow by hundreds
		// of megabytes a second. Keeps what follows the silence SDL writes before the device starts.
		class PipeReader
		{
		public:

			explicit PipeReader(std::string path)
				: m_path{ std::move(path) }
			{
				EXPECT_EQ(::mkfifo(m_path.c_str(), 0600), 0) << m_path;
				m_thread = std::thread{ [this] { run(); } };
			}

			~PipeReader()
			{
				finish();
			}

			PipeReader(const PipeReader&) = delete;

			PipeReader& operator=(const PipeReader&) = delete;

			// Waits until the render function's frames are there (or a while has passed).
			std::vector<float> samples()
			{
				std::unique_lock lock{ m_mutex };
				m_arrived.wait_for(lock, 30s, [this] { return (m_samples.size() >= (FramesToCheck * 2)); });
				return m_samples;
			}

			// Once the device is closed: reads on until its writer is gone.
			void finish()
			{
				if (not m_thread.joinable())
				{
					return;
				}

				// A reader still waiting for a writer (when the plug-in never opened the pipe) is
				// let go.
				if (const int fd = ::open(m_path.c_str(), (O_WRONLY | O_NONBLOCK | O_CLOEXEC)); fd >= 0)
				{
					::close(fd);
				}

				m_thread.join();
			}

		private:

			void run()
			{
				const int fd = ::open(m_path.c_str(), (O_RDONLY | O_CLOEXEC));

				if (fd < 0)
				{
					return;
				}

				std::vector<float> block(16384);
				bool started = false;

				for (ssize_t count; (count = ::read(fd, block.data(), (block.size() * sizeof(float)))) > 0;)
				{
					std::lock_guard lock{ m_mutex };

					for (size_t i = 0; (i < (static_cast<size_t>(count) / sizeof(float))) && (m_samples.size() < (FramesToCheck * 4)); ++i)
					{
						started = (started || (block[i] != 0.0f));

						if (started)
						{
							m_samples.push_back(block[i]);
						}
					}

					m_arrived.notify_all();
				}

				::close(fd);
			}

			std::string m_path;

			std::thread m_thread;

			std::mutex m_mutex;

			std::condition_variable m_arrived;

			std::vector<float> m_samples;
		};

		// What parecord records of a PulseAudio sink's monitor, read as it comes. A new recording
		// takes a second or so before its first samples, so one recorder serves every case.
		class Recorder
		{
		public:

			Recorder(const std::string& socket, const std::string& source)
			{
				const std::vector<std::string> arguments = { "/usr/bin/parecord", ("--server=unix:" + socket), ("--device=" + source),
					"--raw", "--format=float32le", "--rate=44100", "--channels=2", "--latency-msec=20" };
				std::vector<char*> argv;

				for (const std::string& argument : arguments)
				{
					argv.push_back(const_cast<char*>(argument.c_str()));
				}

				argv.push_back(nullptr);
				int out[2];

				if (::pipe2(out, O_CLOEXEC) != 0)
				{
					return;
				}

				m_pid = ::fork();

				if (m_pid == 0)
				{
					::dup2(out[1], STDOUT_FILENO);
					::execv(argv[0], argv.data());
					::_exit(127);
				}

				::close(out[1]);
				m_fd = out[0];
			}

			~Recorder()
			{
				if (m_pid > 0)
				{
					::kill(m_pid, SIGKILL);
					::waitpid(m_pid, nullptr, 0);
				}

				if (m_fd >= 0)
				{
					::close(m_fd);
				}
			}

			Recorder(const Recorder&) = delete;

			Recorder& operator=(const Recorder&) = delete;

			// Until the sink has played nothing for a tenth of a second: what an earlier case played
			// is gone.
			[[nodiscard]] bool waitForSilence()
			{
				return readUntil([](const std::vector<float>& samples)
					{
						return ((samples.size() >= (4410 * 2)) && std::all_of((samples.end() - (4410 * 2)), samples.end(), [](const float s) { return (s == 0.0f); }));
					}, [] { return true; });
			}

			// Until the render function's frames are among the samples, while `playing` says the
			// player may still bring them.
			[[nodiscard]] bool waitForRenderedFrames(const std::function<bool()>& playing)
			{
				return readUntil([](const std::vector<float>& samples) { return RunOfLevels(samples).has_value(); }, playing);
			}

		private:

			bool readUntil(const std::function<bool(const std::vector<float>&)>& done, const std::function<bool()>& playing)
			{
				for (const auto end = (std::chrono::steady_clock::now() + 30s); (m_fd >= 0) && (std::chrono::steady_clock::now() < end);)
				{
					if (not playing())
					{
						return false;
					}

					pollfd ready{ m_fd, POLLIN, 0 };

					if (::poll(&ready, 1, 100) <= 0)
					{
						continue;
					}

					char buffer[65536];
					const ssize_t count = ::read(m_fd, buffer, sizeof(buffer));

					if (count <= 0)
					{
						return false;
					}

					m_bytes.insert(m_bytes.end(), buffer, (buffer + count));

					// The latest samples only, whole frames.
					if (const size_t keep = (FramesToCheck * 4 * sizeof(float)); m_bytes.size() > (2 * keep))
					{
						m_bytes.erase(m_bytes.begin(), (m_bytes.begin() + static_cast<std::ptrdiff_t>(((m_bytes.size() - keep) / 8) * 8)));
					}

					std::vector<float> samples(m_bytes.size() / sizeof(float));
					std::memcpy(samples.data(), m_bytes.data(), (samples.size() * sizeof(float)));

					if (done(samples))
					{
						m_bytes.clear();
						return true;
					}
				}

				return false;
			}

			pid_t m_pid = -1;

			int m_fd = -1;

			std::vector<char> m_bytes;
		};

		// A PulseAudio server of the test's own: the daemon with a null sink "morvane" and a socket
		// in a folder of its own, no autospawn, never leaving on its own. PulseAudio refuses to run
		// as root without --system, so as root it runs as nobody (setpriv), in folders that are
		// nobody's. It goes with the object, or with this process if that dies first (its parent-death
		// signal, set by setpriv once the user is changed).
		class PulseAudioServer
		{
		public:

			PulseAudioServer()
			{
				char pattern[] = "/tmp/morvane-pulse-XXXXXX";

				if (not ::mkdtemp(pattern))
				{
					return;
				}

				m_folder = pattern;
				m_socket = (m_folder + "/server/native");
				const bool root = (::getuid() == 0);
				const uid_t nobody = UserWithoutRights();
				::chmod(m_folder.c_str(), 0711);

				for (const char* folder : { "/home", "/run", "/server" })
				{
					const std::string path = (m_folder + folder);
					::mkdir(path.c_str(), ((folder == std::string_view{ "/server" }) ? 0755 : 0700));

					if (root && (::chown(path.c_str(), nobody, nobody) != 0))
					{
						return;
					}
				}

				std::vector<std::string> arguments = { "/usr/bin/setpriv" };

				if (root)
				{
					arguments.insert(arguments.end(), { ("--reuid=" + std::to_string(nobody)), ("--regid=" + std::to_string(nobody)), "--clear-groups" });
				}

				arguments.insert(arguments.end(), { "--pdeathsig", "KILL", "--", "/usr/bin/pulseaudio", "--daemonize=no", "-n",
					"--use-pid-file=no", "--exit-idle-time=-1", "--disallow-exit=yes", "--realtime=no", "--high-priority=no",
					"--disable-shm=yes", "--log-target=stderr",
					"--load=module-null-sink sink_name=morvane rate=44100 channels=2 format=float32le",
					("--load=module-native-protocol-unix auth-anonymous=1 socket=" + m_socket) });

				// No session bus to launch, no display to reach.
				const std::vector<std::string> environment = { ("HOME=" + m_folder + "/home"), ("XDG_RUNTIME_DIR=" + m_folder + "/run"),
					"PATH=/usr/bin:/bin", ("DBUS_SESSION_BUS_ADDRESS=unix:path=" + m_folder + "/no-bus"), "LANG=C.UTF-8" };
				std::vector<char*> argv, envp;

				for (const std::string& argument : arguments)
				{
					argv.push_back(const_cast<char*>(argument.c_str()));
				}

				for (const std::string& variable : environment)
				{
					envp.push_back(const_cast<char*>(variable.c_str()));
				}

				argv.push_back(nullptr);
				envp.push_back(nullptr);
				const std::string log = (m_folder + "/daemon.log");
				const int logFd = ::open(log.c_str(), (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC), 0600);
				m_pid = ::fork();

				if (m_pid == 0)
				{
					::dup2(logFd, STDOUT_FILENO);
					::dup2(logFd, STDERR_FILENO);
					::close_range(3, ~0U, 0);
					::execve(argv[0], argv.data(), envp.data());
					::_exit(127);
				}

				::close(logFd);

				// It listens once its modules are loaded, the sink first.
				for (const auto end = (std::chrono::steady_clock::now() + 30s); (m_pid > 0) && (std::chrono::steady_clock::now() < end);)
				{
					if (Answers(m_socket))
					{
						m_ready = true;
						break;
					}

					if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
					{
						m_pid = -1;
						break;
					}

					std::this_thread::sleep_for(20ms);
				}
			}

			~PulseAudioServer()
			{
				if (m_pid > 0)
				{
					::kill(m_pid, SIGTERM);
					bool ended = false;

					for (int i = 0; (i < 250) && (not ended); ++i)
					{
						ended = (::waitpid(m_pid, nullptr, WNOHANG) == m_pid);

						if (not ended)
						{
							std::this_thread::sleep_for(20ms);
						}
					}

					if (not ended)
					{
						::kill(m_pid, SIGKILL);
						::waitpid(m_pid, nullptr, 0);
					}
				}

				if (not m_folder.empty())
				{
					std::error_code error;
					std::filesystem::remove_all(m_folder, error);
				}
			}

			PulseAudioServer(const PulseAudioServer&) = delete;

			PulseAudioServer& operator=(const PulseAudioServer&) = delete;

			[[nodiscard]] bool ready() const { return m_ready; }

			/// The folder that holds the socket "native".
			[[nodiscard]] std::string socketFolder() const { return (m_folder + "/server"); }

			[[nodiscard]] const std::string& socket() const { return m_socket; }

			[[nodiscard]] std::string log() const { return ReadBytes(m_folder + "/daemon.log"); }

		private:

			static bool Answers(const std::string& path)
			{
				const int fd = ::socket(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0);
				sockaddr_un address{};
				address.sun_family = AF_UNIX;
				std::strncpy(address.sun_path, path.c_str(), (sizeof(address.sun_path) - 1));
				const bool answered = (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0);
				::close(fd);
				return answered;
			}

			std::string m_folder;

			std::string m_socket;

			pid_t m_pid = -1;

			bool m_ready = false;
		};
	}

	// Each case is a machine: its files under a folder of its own, its environment and its user.
	// Where SDL could reach a sound output, it is found; a machine found without one only costs the
	// start-up SDL's own choice costs.
	TEST(SoundDevice, ASoundOutputIsFoundWhereverSDLCouldReachOne)
	{
		const Machine machines[] = {
			{ "nothing at all", {}, {}, false, false },
			{ "ALSA's control and capture devices, a runtime folder without servers",
				{ { "dev/snd/controlC0", "" }, { "dev/snd/pcmC0D0c", "" }, { "run/user/1000/bus=socket", "" } },
				{ { "XDG_RUNTIME_DIR", "/run/user/1000" } }, false, false },
			{ "an ALSA playback device", { { "dev/snd/controlC0", "" }, { "dev/snd/pcmC0D3p", "" } } },
			{ "an OSS device", { { "dev/dsp", "" } } },

			// PulseAudio installed, no server running.
			{ "Debian's PulseAudio packages, as root", DebianPulseAudio(), {}, true, false },
			{ "Debian's PulseAudio packages, as a user whose client library may start the daemon", DebianPulseAudio() },
			{ "the same, starting it turned off in /etc/pulse/client.conf",
				With(DebianPulseAudio(), { { "etc/pulse/client.conf", "autospawn = no\n" } }), {}, false, false },
			{ "the same, turned off in /etc/pulse/client.conf.d",
				With(DebianPulseAudio(), { { "etc/pulse/client.conf.d/00-no-autospawn.conf", "autospawn = no\n" } }), {}, false, false },
			{ "turned off in /etc/pulse/client.conf, which the user's own client.conf replaces",
				With(DebianPulseAudio(), { { "etc/pulse/client.conf", "autospawn = no\n" }, { "home/someone/.config/pulse/client.conf", "" } }) },
			{ "the client library without the daemon, as a user", DebianPulseAudio(false), {}, false, false },
			{ "the daemon elsewhere, named by client.conf",
				With(DebianPulseAudio(false), { { "home/someone/.config/pulse/client.conf", "daemon-binary = /opt/pulse/bin/pulseaudio\n" },
					{ "opt/pulse/bin/pulseaudio", "" } }) },
			{ "the daemon elsewhere, named by PULSE_BINARY", With(DebianPulseAudio(false), { { "opt/pulse/bin/pulseaudio", "" } }),
				{ { "PULSE_BINARY", "/opt/pulse/bin/pulseaudio" } } },

			// ALSA's default device set by a file ALSA reads.
			{ "ALSA's default in /etc/asound.conf", { { "etc/asound.conf", JackDefault } } },
			{ "ALSA's default in /usr/etc/asound.conf", { { "usr/etc/asound.conf", JackDefault } } },
			{ "ALSA's default in ~/.asoundrc", { { "home/someone/.asoundrc", JackDefault } } },
			{ "ALSA's default in $XDG_CONFIG_HOME/alsa/asoundrc", { { "home/someone/settings/alsa/asoundrc", JackDefault } },
				{ { "XDG_CONFIG_HOME", "/home/someone/settings" } } },
			{ "ALSA's default in ~/.config/alsa/asoundrc", { { "home/someone/.config/alsa/asoundrc", JackDefault } } },
			{ "ALSA's default in ~/.config/alsa/asoundrc, where XDG_CONFIG_HOME names another folder",
				{ { "home/someone/.config/alsa/asoundrc", JackDefault } }, { { "XDG_CONFIG_HOME", "/home/someone/settings" } }, false, false },
			{ "ALSA's default in the account's home, HOME not set", { { "home/account/.asoundrc", JackDefault } }, { { "HOME", "" } } },
			{ "PipeWire's ALSA default in /etc/alsa/conf.d",
				With(DebianPulseAudio(), { { "etc/alsa/conf.d/99-pipewire-default.conf", PipeWireDefault } }), {}, true },
			{ "ALSA's default in /usr/etc/alsa/conf.d", { { "usr/etc/alsa/conf.d/20-bluealsa.conf", BluetoothDefault } } },
			{ "ALSA's default in /var/lib/alsa/conf.d", { { "var/lib/alsa/conf.d/20-bluealsa.conf", BluetoothDefault } } },
			{ "an ALSA file without a default device", { { "etc/asound.conf", JackDevice }, { "home/someone/.asoundrc", "" } }, {}, false, false },
			{ "an ALSA file that includes another", { { "home/someone/.asoundrc", "</home/someone/.sound/more.conf>\n" } } },
			{ "an ALSA file with a load hook of the user's own",
				{ { "home/someone/.asoundrc", "@hooks [ { func load files [ \"/home/someone/.sound\" ] } ]\n" } } },
			{ "an ALSA file ALSA would refuse", { { "etc/asound.conf", "pcm.jack {\n\ttype jack\n" } } },
			{ "ALSA told which device", {}, { { "AUDIODEV", "hw:1,0" } } },
			{ "ALSA's configuration elsewhere (ALSA_CONFIG_PATH)", {}, { { "ALSA_CONFIG_PATH", "/opt/sound/alsa.conf" } } },
			{ "ALSA's configuration folder elsewhere (ALSA_CONFIG_DIR)", {}, { { "ALSA_CONFIG_DIR", "/opt/sound" } } },

			// A PulseAudio server listening where the client library looks, or named.
			{ "PulseAudio in the user's runtime folder", { { "run/user/1000/pulse/native=socket", "" } },
				{ { "XDG_RUNTIME_DIR", "/run/user/1000" } } },
			{ "PulseAudio under PULSE_RUNTIME_PATH", { { "run/user/1000/pulse-test/native=socket", "" } },
				{ { "PULSE_RUNTIME_PATH", "/run/user/1000/pulse-test" } } },
			{ "PulseAudio's runtime folder through the configuration folder, no XDG_RUNTIME_DIR",
				{ { "home/someone/.config/pulse/3d1219c7c4c5404aaa1f6d2a48adfda4-runtime/native", "" } } },
			{ "a system-wide PulseAudio", { { "run/pulse/native=socket", "" } } },
			{ "a system-wide PulseAudio under /var/run", { { "var/run/pulse/native=socket", "" } } },
			{ "a PulseAudio server named", {}, { { "PULSE_SERVER", "tcp:speakers.local" } } },
			{ "a server in the user's client.conf", { { "home/someone/.config/pulse/client.conf", "default-server = tcp:speakers.local\n" } } },
			{ "a server in the user's old client.conf", { { "home/someone/.pulse/client.conf", "default-server = tcp:speakers.local # the TV\n" } } },
			{ "a server in /etc/pulse/client.conf", { { "etc/pulse/client.conf", "default-server = unix:/srv/pulse/native\n" } }, {}, true },
			{ "a server in /etc/pulse/client.conf.d",
				With(DebianPulseAudio(), { { "etc/pulse/client.conf.d/50-server.conf", "default-server=unix:/srv/pulse/native\n" } }), {}, true },
			{ "a server in the file PULSE_CLIENTCONFIG names", { { "opt/pulse.conf", "default-server = tcp:speakers.local\n" } },
				{ { "PULSE_CLIENTCONFIG", "/opt/pulse.conf" } } },
			{ "a server in the folder PULSE_CONFIG_PATH names", { { "opt/pulse/client.conf", "default-server = tcp:speakers.local\n" } },
				{ { "PULSE_CONFIG_PATH", "/opt/pulse" } } },
			{ "a server in a client.conf that the user's own one replaces",
				{ { "etc/pulse/client.conf", "default-server = tcp:speakers.local\n" }, { "home/someone/.config/pulse/client.conf", "autospawn = no\n" } },
				{}, false, false },
			{ "a server only in the user's client.conf.d, without the user's client.conf, which the library does not read",
				{ { "home/someone/.config/pulse/client.conf.d/50-server.conf", "default-server = tcp:speakers.local\n" } }, {}, false, false },
			{ "a server in /etc/pulse/client.conf, PULSE_CLIENTCONFIG naming a file that is not there",
				{ { "etc/pulse/client.conf", "default-server = tcp:speakers.local\n" } }, { { "PULSE_CLIENTCONFIG", "/opt/none.conf" } }, false, false },
			{ "the client library told to try the local machine's port", { { "etc/pulse/client.conf", "auto-connect-localhost = yes\n" } } },
			{ "a client.conf that includes another", { { "home/someone/.config/pulse/client.conf", ".include /home/someone/.sound.conf\n" } }, {}, true },

			// PipeWire.
			{ "PipeWire in the user's runtime folder", { { "run/user/1000/pipewire-0=socket", "" } }, { { "XDG_RUNTIME_DIR", "/run/user/1000" } } },
			{ "PipeWire under PIPEWIRE_RUNTIME_DIR", { { "run/pipewire-test/pipewire-0=socket", "" } },
				{ { "PIPEWIRE_RUNTIME_DIR", "/run/pipewire-test" } } },
			{ "a PipeWire server named", {}, { { "PIPEWIRE_REMOTE", "pipewire-1" } } },
		};

		for (const Machine& machine : machines)
		{
			SCOPED_TRACE(machine.name);
			TemporaryDirectory root;
			std::vector<std::unique_ptr<ListeningSocket>> sockets;
			EXPECT_EQ(Probe(machine, root, sockets), machine.found);
		}
	}

	// The client library reads the X display's PULSE_SERVER property (set by a server's
	// module-x11-publish, often over an SSH connection's X forwarding) in an SSH session only.
	TEST(SoundDevice, APulseAudioServerNamedOnTheXDisplayIsFoundInAnSSHSession)
	{
		OwnXServer x;
		ASSERT_TRUE(x.ready());
		const std::string display = std::getenv("DISPLAY");
		const Variables ssh = { { "DISPLAY", display }, { "SSH_CONNECTION", "10.0.0.1 50000 10.0.0.2 22" } };
		TemporaryDirectory root;
		std::vector<std::unique_ptr<ListeningSocket>> sockets;

		EXPECT_FALSE(Probe({ "an SSH session, no property", {}, ssh, false, false }, root, sockets));
		Shell("xprop -display " + display + " -root -f PULSE_SERVER 8s -set PULSE_SERVER tcp:speakers.local");
		EXPECT_TRUE(Probe({ "an SSH session, the property set", {}, ssh }, root, sockets));
		EXPECT_FALSE(Probe({ "the property set, no SSH session", {}, { { "DISPLAY", display } }, false, false }, root, sockets));
		EXPECT_FALSE(Probe({ "an SSH session without a display", {}, { { "SSH_CONNECTION", "10.0.0.1 50000 10.0.0.2 22" } }, false, false }, root, sockets));
	}

	// ALSA's default device is a file plug-in writing into a pipe the test reads: the samples the
	// render function writes really arrive, through each of the places ALSA reads the user's
	// configuration from that the check once missed.
	TEST(SoundDevice, SamplesReachALSAsDefaultDeviceSetWhereALSAReadsIt)
	{
		const auto device = [](const std::string& pipe, const bool nullDefined)
			{
				return ("pcm.!default {\n\ttype file\n\tslave.pcm " + std::string{ nullDefined ? "\"null\"" : "{ type null }" }
					+ "\n\tfile \"" + pipe + "\"\n\tformat \"raw\"\n}\n");
			};

		if (InChildProcess())
		{
			ClearEmptySoundVariables();
			PipeReader pipe{ std::getenv("MORVANE_TEST_SOUND_PIPE") };
			PlayingDevice playing;
			ASSERT_TRUE(playing.open());
			ASSERT_EQ(playing.device.driverName(), "alsa");
			playing.device.start();
			const std::vector<float> samples = pipe.samples();
			playing.device.close();
			pipe.finish();
			const std::optional<size_t> run = RunOfLevels(samples);
			ASSERT_TRUE(run) << samples.size() << " samples after the silence";
			EXPECT_EQ(*run, 0u) << "the render function's first frame comes first";
			return;
		}

		TemporaryDirectory folder;
		const std::string pipe = folder.native(U"out.raw");
		WriteBytes(folder / U"settings/alsa/asoundrc", device(pipe, true));
		WriteBytes(folder / U"home/.config/alsa/asoundrc", device(pipe, true));
		WriteBytes(folder / U"alsa.conf", device(pipe, false));
		const Variables quiet = Over(QuietSoundVariables(folder.native()), { { "MORVANE_TEST_SOUND_PIPE", pipe } });

		const struct
		{
			const char* name;
			Variables variables;
		} cases[] = {
			{ "$XDG_CONFIG_HOME/alsa/asoundrc", { { "XDG_CONFIG_HOME", folder.native(U"settings") } } },
			{ "~/.config/alsa/asoundrc", { { "HOME", folder.native(U"home") }, { "XDG_CONFIG_HOME", "" } } },
			{ "the file ALSA_CONFIG_PATH names", { { "ALSA_CONFIG_PATH", folder.native(U"alsa.conf") } } },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			std::filesystem::remove(pipe);
			const ProcessResult child = RunThisTestInAChild(Over(quiet, c.variables));
			EXPECT_TRUE(ChildPassed(child)) << ChildReport(child);
		}
	}

	// A PulseAudio server of the test's own, found where the check once did not look: the engine
	// picks SDL's pulseaudio driver, and the rendered samples reach the server's null sink (its
	// monitor, recorded with parecord while the child plays).
	TEST(SoundDevice, SamplesReachAPulseAudioServerFoundWhereTheClientLibraryLooks)
	{
		if (InChildProcess())
		{
			ClearEmptySoundVariables();
			PlayingDevice playing;
			ASSERT_TRUE(playing.open());
			ASSERT_EQ(playing.device.driverName(), "pulseaudio");
			playing.device.start();
			const std::string stop = std::getenv("MORVANE_TEST_SOUND_STOP");

			for (const auto end = (std::chrono::steady_clock::now() + 60s); (not std::filesystem::exists(stop)) && (std::chrono::steady_clock::now() < end);)
			{
				std::this_thread::sleep_for(10ms);
			}

			playing.device.close();
			return;
		}

		PulseAudioServer server;
		ASSERT_TRUE(server.ready()) << server.log();
		Recorder recorder{ server.socket(), "morvane.monitor" };
		TemporaryDirectory folder;
		OwnXServer x;
		ASSERT_TRUE(x.ready());
		const std::string display = std::getenv("DISPLAY");
		Shell("xprop -display " + display + " -root -f PULSE_SERVER 8s -set PULSE_SERVER unix:" + server.socket());
		WriteBytes(folder / U"home/.config/pulse/client.conf", "autospawn = no\ndefault-server = unix:" + server.socket() + "\n");
		const std::string stop = folder.native(U"stop");
		const Variables quiet = Over(QuietSoundVariables(folder.native()), { { "MORVANE_TEST_SOUND_STOP", stop }, { "DISPLAY", "" } });

		const struct
		{
			const char* name;
			Variables variables;
		} cases[] = {
			{ "the folder PULSE_RUNTIME_PATH names", { { "PULSE_RUNTIME_PATH", server.socketFolder() } } },
			{ "the user's client.conf", { { "HOME", folder.native(U"home") }, { "PULSE_CLIENTCONFIG", "" } } },
			{ "the X display's property in an SSH session", { { "DISPLAY", display }, { "SSH_CONNECTION", "10.0.0.1 50000 10.0.0.2 22" } } },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			ASSERT_TRUE(recorder.waitForSilence()) << server.log();
			std::filesystem::remove(stop);
			std::atomic<bool> playing = true;
			ProcessResult child;
			std::thread player{ [&]
				{
					child = RunThisTestInAChild(Over(quiet, c.variables));
					playing = false;
				} };
			EXPECT_TRUE(recorder.waitForRenderedFrames([&] { return playing.load(); }));
			WriteBytes(Unicode::FromUTF8(stop), "");
			player.join();
			EXPECT_TRUE(ChildPassed(child)) << ChildReport(child) << server.log();
		}
	}

	// SDL left to choose its driver would start ALSA, fail to open its default device (ALSA
	// complains on standard error) and stop ALSA again, waiting for its hot-plug thread. Only a
	// machine without sound shows it.
	TEST(SoundDevice, WithoutASoundOutputTheDummyDriverStartsAtOnce)
	{
		if (SoundOutputMayExist())
		{
			GTEST_SKIP() << "this machine may have a sound output";
		}

		ScopedVariable driver{ "SDL_AUDIODRIVER", std::nullopt };
		std::vector<LogLine> lines;
		std::string errors;
		{
			LogCapture log;
			// Libraries write to the process's standard error.
			testing::internal::CaptureStderr();
			mixer::Engine engine;
			EXPECT_EQ(engine.init(), mixer::OK);
			EXPECT_STREQ(engine.getBackendString(), "SDL2 (dummy)");
			errors = testing::internal::GetCapturedStderr();
			lines = log.lines();
		}

		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0].level, LogLevel::Warning);
		EXPECT_EQ(lines[0].text, U"⚠️ Audio device could not be opened (no sound device or sound server found); using the dummy audio driver");
		EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
	}
}
