#include "platform/console/Terminal.hpp"
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace qrv::platform::console
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		// How long a terminal emulator may take to come up and say so.
		constexpr auto StartWait = std::chrono::seconds{ 10 };

		// How long a terminal may take to go away by itself once its pseudo-terminal is closed.
		constexpr auto ExitWait = std::chrono::seconds{ 2 };

		[[nodiscard]]
		bool HasExited(const pid_t pid) noexcept
		{
			int status = 0;
			const pid_t result = ::waitpid(pid, &status, WNOHANG);

			// A program that ignores SIGCHLD has its children reaped by the system: ask the
			// process itself.
			if ((result < 0) && (errno == ECHILD))
			{
				return (::kill(pid, 0) != 0);
			}

			return (result == pid);
		}

		[[nodiscard]]
		bool WaitForExit(const pid_t pid, const Clock::duration limit)
		{
			const auto until = (Clock::now() + limit);

			while (not HasExited(pid))
			{
				if (until <= Clock::now())
				{
					return false;
				}

				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}

			return true;
		}

		// A terminal window of the program's own, for a program started without a terminal: a
		// pseudo-terminal the program owns, its master side handed to a terminal emulator in the
		// emulator's slave mode (xterm's -S option: the emulator draws what arrives on the master
		// and sends the keys typed into it back), its slave side for the standard streams.
		class TerminalWindow
		{
		public:
			TerminalWindow() = default;

			TerminalWindow(const TerminalWindow&) = delete;

			TerminalWindow& operator=(const TerminalWindow&) = delete;

			~TerminalWindow()
			{
				close();
			}

			/// Opens the window; returns the slave side of its pseudo-terminal (owned by the
			/// window), or -1 when no terminal emulator could be started.
			[[nodiscard]]
			int open()
			{
				if (0 <= m_slave)
				{
					return m_slave;
				}

				if (not openPseudoTerminal())
				{
					close();
					return -1;
				}

				// x-terminal-emulator is the desktop's chosen one; one that does not know the slave
				// mode exits at once, and xterm is tried.
				for (const char* program : { "x-terminal-emulator", "xterm" })
				{
					if (start(program))
					{
						return m_slave;
					}
				}

				close();
				return -1;
			}

			/// Closes the pseudo-terminal; the emulator sees its end and closes the window. One that
			/// stays is ended.
			void close()
			{
				for (int* fd : { &m_slave, &m_master })
				{
					if (0 <= *fd)
					{
						::close(*fd);
						*fd = -1;
					}
				}

				if (0 < m_pid)
				{
					end(m_pid);
					m_pid = -1;
				}
			}

		private:
			int m_master = -1;

			int m_slave = -1;

			pid_t m_pid = -1;

			std::string m_slaveName;

			[[nodiscard]]
			bool openPseudoTerminal()
			{
				m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);

				if ((m_master < 0) || (::grantpt(m_master) != 0) || (::unlockpt(m_master) != 0))
				{
					return false;
				}

				char name[128];

				if (::ptsname_r(m_master, name, sizeof(name)) != 0)
				{
					return false;
				}

				m_slaveName = name;
				m_slave = ::open(name, (O_RDWR | O_NOCTTY | O_CLOEXEC));
				return (0 <= m_slave);
			}

			// Starts the emulator on the master and waits until it is up: an emulator in slave
			// mode first sends its window's id as one line of input, which is taken off the
			// input here unechoed, so that the program reads only what is typed.
			[[nodiscard]]
			bool start(const char* program)
			{
				termios modes{};
				const bool haveModes = (::tcgetattr(m_slave, &modes) == 0);

				if (haveModes)
				{
					termios quiet = modes;
					quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
					(void)::tcsetattr(m_slave, TCSANOW, &quiet);
				}

				const pid_t pid = spawn(program);
				bool started = (0 < pid);

				if (started)
				{
					started = awaitStart(pid);

					if (started)
					{
						m_pid = pid;
					}
					else
					{
						end(pid);
					}
				}

				if (haveModes)
				{
					(void)::tcsetattr(m_slave, TCSANOW, &modes);
				}

				return started;
			}

			[[nodiscard]]
			pid_t spawn(const char* program) const
			{
				// The emulator gets the master as an inherited descriptor of a known number.
				const int childFd = ((m_master == 3) ? 4 : 3);
				const std::string option = ("-S" + m_slaveName + '/' + std::to_string(childFd));
				char* const argv[] = { const_cast<char*>(program), const_cast<char*>(option.c_str()), nullptr };

				posix_spawn_file_actions_t actions;
				posix_spawnattr_t attributes;
				(void)::posix_spawn_file_actions_init(&actions);
				(void)::posix_spawn_file_actions_adddup2(&actions, m_master, childFd);

				// Not the program's streams: a pipe read to its end must not wait for the window.
				for (int fd = 0; fd < 3; ++fd)
				{
					(void)::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", ((fd == 0) ? O_RDONLY : O_WRONLY), 0);
				}
				(void)::posix_spawnattr_init(&attributes);

				// A session of its own: the window stays with its pseudo-terminal, not with the
				// program's signals; and the signals the program blocks or ignores are its own.
				sigset_t none;
				sigset_t defaults;
				sigemptyset(&none);
				sigemptyset(&defaults);
				sigaddset(&defaults, SIGPIPE);
				sigaddset(&defaults, SIGINT);
				sigaddset(&defaults, SIGTERM);
				sigaddset(&defaults, SIGHUP);
				(void)::posix_spawnattr_setsigmask(&attributes, &none);
				(void)::posix_spawnattr_setsigdefault(&attributes, &defaults);
				(void)::posix_spawnattr_setflags(&attributes,
					static_cast<short>(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

				pid_t pid = -1;
				const int error = ::posix_spawnp(&pid, program, &actions, &attributes, argv, environ);
				(void)::posix_spawnattr_destroy(&attributes);
				(void)::posix_spawn_file_actions_destroy(&actions);
				return ((error == 0) ? pid : -1);
			}

			// Up when its first line arrives; an emulator that sends none is taken as up once the
			// wait is over and it still runs.
			[[nodiscard]]
			bool awaitStart(const pid_t pid)
			{
				const auto until = (Clock::now() + StartWait);

				while (Clock::now() < until)
				{
					pollfd input{ m_slave, POLLIN, 0 };

					if (0 < ::poll(&input, 1, 50))
					{
						if (input.revents & POLLIN)
						{
							char line[256];
							(void)::read(m_slave, line, sizeof(line));
							return true;
						}
					}

					if (HasExited(pid))
					{
						return false;
					}
				}

				return true;
			}

			static void end(const pid_t pid)
			{
				if (WaitForExit(pid, ExitWait))
				{
					return;
				}

				(void)::kill(pid, SIGTERM);

				if (not WaitForExit(pid, ExitWait))
				{
					(void)::kill(pid, SIGKILL);
					(void)::waitpid(pid, nullptr, 0);
				}
			}
		};

		class ControllingTerminal final : public ITerminal
		{
		public:
			~ControllingTerminal() override
			{
				detach();
			}

			void attach() override
			{
				if (m_attached)
				{
					return;
				}

				int terminal = ::open("/dev/tty", (O_RDWR | O_NOCTTY | O_CLOEXEC));

				if (terminal < 0)
				{
					// No terminal of its own: the program gets a terminal window. Without one the
					// streams stay where they are.
					const int window = m_window.open();
					terminal = ((0 <= window) ? ::fcntl(window, F_DUPFD_CLOEXEC, 3) : -1);

					if (terminal < 0)
					{
						m_window.close();
						return;
					}
				}

				flushStreams();

				for (int fd = 0; fd < 3; ++fd)
				{
					m_saved[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
					(void)::dup2(terminal, fd);
				}

				::close(terminal);
				m_attached = true;
			}

			void detach() override
			{
				if (not m_attached)
				{
					return;
				}

				flushStreams();

				for (int fd = 0; fd < 3; ++fd)
				{
					if (0 <= m_saved[fd])
					{
						(void)::dup2(m_saved[fd], fd);
						::close(m_saved[fd]);
					}
					else
					{
						// The stream was closed before: it is closed again.
						::close(fd);
					}

					m_saved[fd] = -1;
				}

				// A window opened for the console goes with it.
				m_window.close();
				m_attached = false;
			}

			uint32 outputCodePage() const override
			{
				return m_codePage;
			}

			void setOutputCodePage(const uint32 codePage) override
			{
				m_codePage = codePage;
			}

		private:
			std::array<int, 3> m_saved{ -1, -1, -1 };

			TerminalWindow m_window;

			bool m_attached = false;

			uint32 m_codePage = UTF8CodePage;

			static void flushStreams()
			{
				std::fflush(stdout);
				std::fflush(stderr);
			}
		};
	}

	std::unique_ptr<ITerminal> OpenTerminal()
	{
		return std::make_unique<ControllingTerminal>();
	}
}
