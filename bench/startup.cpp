// Start-up and shut-down: starts programs again and again, one run of each in turn, and prints
// medians of
//   - exec to Main(), and exec to the first presented frame (the window mapped and one frame
//     swapped): the program's own stamps, and the first frame the X server shows in its window;
//   - Main()'s return to the process's end;
//   - the whole run, exec to the end, of the empty program (Main() returns at once);
//   - the CPU time of the whole process (user and system, all threads), which a busy machine
//     disturbs less than the times above;
//   - the process's peak resident memory (its maximum resident set, as wait4 reports it);
// for bench_startup_program on renderer options 0 (Direct3D 11) and 2 (OpenGL 4) (and the empty
// one on option 2 once with SDL choosing the audio driver, once with SDL_AUDIODRIVER=dummy), for
// bench_startup_sdl (the same window opened by plain SDL2 + OpenGL, 31 frames presented), for any
// other program named on the command line (started with BENCH_FRAMES=1, as the peer sprite
// programs read it), and for the game, whose frame is seen through the X server and which is ended
// by the title's quit key (X) pressed sent through XTest (so its end is timed from that press).
//
// usage: bench_startup [runs] ["program arguments..."...]   (default 5 runs, after one warm-up run
//        of each program). A program is named by its full path; "/usr/bin/env NAME=value path"
//        gives it a variable of its own. The peers of ../shared/bench-peers, built into bin/ of a
//        writable copy, are measured beside the engine with
//        bench/bench_startup 7 "<copy>/bin/sfml_bench 1000 va" "<copy>/bin/rawgl 1000 quads"
// Needs an X server: xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bench/bench_startup
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include "ChildProgram.hpp"

namespace
{
	using Nanoseconds = long long;

	Nanoseconds Now()
	{
		timespec now{};
		::clock_gettime(CLOCK_MONOTONIC, &now);
		return (static_cast<Nanoseconds>(now.tv_sec) * 1000000000LL) + now.tv_nsec;
	}

	struct Run
	{
		Nanoseconds exec = 0;
		Nanoseconds end = 0;
		std::optional<Nanoseconds> main, frame, returned, presented, quitKey;
		int status = 0;
		long peakKiB = 0;
		double cpuMs = 0;
	};

	struct Program
	{
		std::string label;
		std::vector<std::string> arguments;
		std::string workingDirectory;
		std::vector<std::string> environment;
		bool isGame = false;
	};

	// Watches the X server for the program's windows. Each top-level window that is mapped gets a
	// damage object; its first damage is the server painting the new window, and the first later
	// damage that changes what the window shows (five sampled pixels) is the first presented frame.
	class WindowWatch
	{
	public:

		WindowWatch()
		{
			m_display = ::XOpenDisplay(nullptr);

			if (not m_display)
			{
				std::fprintf(stderr, "bench_startup: cannot open the X display (run it under xvfb-run)\n");
				std::exit(1);
			}

			int error = 0;

			if (not ::XDamageQueryExtension(m_display, &m_damageEvent, &error))
			{
				std::fprintf(stderr, "bench_startup: the X server has no DAMAGE extension\n");
				std::exit(1);
			}

			// The watched windows go with their programs, often before their damage is handled:
			// requests on them then fail, and that is no reason to stop.
			::XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
			::XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
			::XSync(m_display, False);
		}

		~WindowWatch()
		{
			::XCloseDisplay(m_display);
		}

		WindowWatch(const WindowWatch&) = delete;
		WindowWatch& operator=(const WindowWatch&) = delete;

		[[nodiscard]] int fd() const { return ConnectionNumber(m_display); }

		// Handles the pending events; returns the time of the first presented frame when it is
		// among them.
		std::optional<Nanoseconds> poll()
		{
			std::optional<Nanoseconds> presented;

			while (::XPending(m_display) > 0)
			{
				XEvent event{};
				::XNextEvent(m_display, &event);

				if (event.type == MapNotify)
				{
					m_windows.push_back({ event.xmap.window, ::XDamageCreate(m_display, event.xmap.window, XDamageReportNonEmpty) });
				}
				else if (event.type == (m_damageEvent + XDamageNotify))
				{
					const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
					::XDamageSubtract(m_display, notify.damage, None, None);

					for (auto& window : m_windows)
					{
						if ((window.damage != notify.damage) || m_presented)
						{
							continue;
						}

						std::vector<unsigned long> pixels = sample(window.window);

						if (not window.painted)
						{
							window.painted = true;
							window.pixels = std::move(pixels);
						}
						else if ((not pixels.empty()) && (pixels != window.pixels))
						{
							m_presented = true;
							presented = Now();
						}
					}
				}
			}

			return presented;
		}

		// Forgets the windows of the last program (they are gone with it).
		void reset()
		{
			::XSync(m_display, False);
			poll();
			m_windows.clear();
			m_presented = false;
		}

		void sendKey(const KeySym key, const bool press)
		{
			::XTestFakeKeyEvent(m_display, ::XKeysymToKeycode(m_display, key), press ? True : False, CurrentTime);
			::XFlush(m_display);
		}

	private:

		struct Watched
		{
			::Window window = 0;

			Damage damage = 0;

			bool painted = false;

			std::vector<unsigned long> pixels;
		};

		// The centre and four points halfway to the corners; nothing once the window is gone.
		std::vector<unsigned long> sample(const ::Window window)
		{
			XWindowAttributes attributes{};
			std::vector<unsigned long> pixels;

			if (::XGetWindowAttributes(m_display, window, &attributes) && (attributes.width > 0) && (attributes.height > 0))
			{
				const int w = attributes.width, h = attributes.height;

				for (const auto [x, y] : { std::pair{ w / 2, h / 2 }, std::pair{ w / 4, h / 4 }, std::pair{ 3 * w / 4, h / 4 },
					std::pair{ w / 4, 3 * h / 4 }, std::pair{ 3 * w / 4, 3 * h / 4 } })
				{
					if (XImage* image = ::XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap))
					{
						pixels.push_back(XGetPixel(image, 0, 0));
						XDestroyImage(image);
					}
				}
			}

			::XSync(m_display, False);
			return pixels;
		}

		Display* m_display = nullptr;

		int m_damageEvent = 0;

		std::vector<Watched> m_windows;

		bool m_presented = false;
	};

	std::optional<Nanoseconds> FindStamp(const std::string& stamps, const std::string& name)
	{
		size_t position = 0;

		while ((position = stamps.find(name + ' ', position)) != std::string::npos)
		{
			if ((position == 0) || (stamps[position - 1] == '\n'))
			{
				return std::atoll(stamps.c_str() + position + name.size() + 1);
			}

			position += name.size();
		}

		return std::nullopt;
	}

	Run Start(const Program& program, WindowWatch& watch)
	{
		int stampPipe[2];

		if (::pipe2(stampPipe, O_CLOEXEC) != 0)
		{
			std::perror("pipe2");
			std::exit(1);
		}

		std::vector<std::string> environment = bench::ChildEnvironment(program.environment);
		std::vector<char*> environmentPointers = bench::Pointers(environment);

		posix_spawn_file_actions_t actions;
		::posix_spawn_file_actions_init(&actions);
		::posix_spawn_file_actions_adddup2(&actions, stampPipe[1], 3);
		::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		::posix_spawn_file_actions_addchdir_np(&actions, program.workingDirectory.c_str());

		std::vector<std::string> argumentCopies = program.arguments;
		std::vector<char*> arguments = bench::Pointers(argumentCopies);
		const std::string& path = program.arguments.front();
		watch.reset();

		Run run;
		pid_t child = 0;
		run.exec = Now();

		if (const int error = ::posix_spawn(&child, path.c_str(), &actions, nullptr, arguments.data(), environmentPointers.data()); error != 0)
		{
			std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", path.c_str(), std::strerror(error));
			std::exit(1);
		}

		::posix_spawn_file_actions_destroy(&actions);
		::close(stampPipe[1]);

		std::string stamps;
		bool keyDown = false;

		for (;;)
		{
			pollfd fds[2] = { { watch.fd(), POLLIN, 0 }, { stampPipe[0], POLLIN, 0 } };
			::poll(fds, (stampPipe[0] >= 0) ? 2 : 1, 2);

			if (const auto presented = watch.poll())
			{
				run.presented = presented;
			}

			if ((stampPipe[0] >= 0) && (fds[1].revents != 0))
			{
				char buffer[256];
				const ssize_t count = ::read(stampPipe[0], buffer, sizeof(buffer));

				if (count > 0)
				{
					stamps.append(buffer, static_cast<size_t>(count));
				}
				else if ((count == 0) || (errno != EINTR))
				{
					::close(stampPipe[0]);
					stampPipe[0] = -1;
				}
			}

			// The game runs a while after its first frame (it loads its scene meanwhile), then is
			// asked to quit, again each second until it ends. The key is held over several frames:
			// the engine reads the keyboard once a frame.
			if (program.isGame && run.presented)
			{
				const Nanoseconds now = Now();
				const Nanoseconds due = (run.quitKey ? (*run.quitKey + 1'000'000'000) : (*run.presented + 1'500'000'000));

				if ((not keyDown) && (now > due))
				{
					watch.sendKey(XK_x, true);
					run.quitKey = now;
					keyDown = true;
				}
				else if (keyDown && (now > (*run.quitKey + 100'000'000)))
				{
					watch.sendKey(XK_x, false);
					keyDown = false;
				}
			}

			int status = 0;
			rusage usage{};

			if (::wait4(child, &status, WNOHANG, &usage) == child)
			{
				run.end = Now();
				run.status = status;
				run.peakKiB = usage.ru_maxrss;
				run.cpuMs = ((static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3)
					+ (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3));
				break;
			}
		}

		if (keyDown)
		{
			watch.sendKey(XK_x, false);
		}

		if (stampPipe[0] >= 0)
		{
			char buffer[256];
			ssize_t count;

			while ((count = ::read(stampPipe[0], buffer, sizeof(buffer))) > 0)
			{
				stamps.append(buffer, static_cast<size_t>(count));
			}

			::close(stampPipe[0]);
		}

		run.main = FindStamp(stamps, "main");
		run.frame = FindStamp(stamps, "frame");
		run.returned = FindStamp(stamps, "return");

		if ((not WIFEXITED(run.status)) || (WEXITSTATUS(run.status) != 0))
		{
			std::fprintf(stderr, "bench_startup: %s ended with status %d\n", program.label.c_str(), run.status);
		}

		return run;
	}

	std::string Median(const std::vector<double>& values)
	{
		if (values.empty())
		{
			return "-";
		}

		char text[32];
		std::snprintf(text, sizeof(text), "%.1f", bench::Median(values));
		return text;
	}

	struct Figures
	{
		std::vector<double> toMain, toFrame, toShown, toEnd, whole, cpu, peak;
	};

	void Add(Figures& figures, const Run& run)
	{
		const auto ms = [](const Nanoseconds from, const Nanoseconds to) { return (static_cast<double>(to - from) / 1e6); };
		figures.whole.push_back(ms(run.exec, run.end));
		figures.cpu.push_back(run.cpuMs);
		figures.peak.push_back(static_cast<double>(run.peakKiB) / 1024.0);

		if (run.main)
		{
			figures.toMain.push_back(ms(run.exec, *run.main));
		}

		if (run.frame)
		{
			figures.toFrame.push_back(ms(run.exec, *run.frame));
		}

		if (run.presented)
		{
			figures.toShown.push_back(ms(run.exec, *run.presented));
		}

		if (run.returned)
		{
			figures.toEnd.push_back(ms(*run.returned, run.end));
		}
		else if (run.quitKey)
		{
			figures.toEnd.push_back(ms(*run.quitKey, run.end));
		}
	}

	// One warm-up run of each program, then the runs one program after another in turn, so that a
	// machine whose speed drifts weighs on every program alike.
	void Measure(const std::vector<Program>& programs, const int runs, WindowWatch& watch)
	{
		for (const Program& program : programs)
		{
			Start(program, watch);
		}

		std::vector<Figures> figures(programs.size());

		for (int i = 0; i < runs; ++i)
		{
			for (size_t p = 0; p < programs.size(); ++p)
			{
				Add(figures[p], Start(programs[p], watch));
			}
		}

		for (size_t p = 0; p < programs.size(); ++p)
		{
			const Figures& f = figures[p];
			std::printf("%-40s %10s %12s %12s %14s %10s %10s %10s\n", programs[p].label.c_str(), Median(f.toMain).c_str(),
				Median(f.toFrame).c_str(), Median(f.toShown).c_str(), Median(f.toEnd).c_str(), Median(f.whole).c_str(),
				Median(f.cpu).c_str(), Median(f.peak).c_str());
		}

		std::fflush(stdout);
	}

	std::string Directory(const std::string& path)
	{
		return std::filesystem::path{ path }.parent_path().string();
	}
}

int main(int argc, char** argv)
{
	const int runs = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 5;
	WindowWatch watch;

	const std::string program = MORVANE_BENCH_STARTUP_PROGRAM;
	const std::string programDirectory = Directory(program);

	// The game runs from a home of its own, as scripts/run-game sets it up.
	char homeTemplate[] = "/tmp/bench-startup-XXXXXX";
	const std::string home = ::mkdtemp(homeTemplate);
	const std::string game = home + "/Taldrin";
	std::filesystem::copy_file(TALDRIN_PROGRAM, game);
	std::filesystem::permissions(game, std::filesystem::perms::owner_all);
	std::ofstream{ home + "/config.ini", std::ios::binary } << "[Sys]\r\nWindowSize = true\r\nFullScreen = false\r\n";

	std::vector<Program> programs;

	for (const char* option : { "0", "2" })
	{
		const std::string label = std::string{ "option " } + option;
		programs.push_back({ "empty program, " + label, { program }, programDirectory, { std::string{ "BENCH_RENDERER=" } + option } });
		programs.push_back({ "one-frame program, " + label, { program }, programDirectory,
			{ std::string{ "BENCH_RENDERER=" } + option, "BENCH_FRAME=1" } });
	}

	// The sound device as this machine has it (SDL_AUDIODRIVER unset: SDL chooses), and SDL's dummy
	// driver.
	for (const char* driver : { "SDL_AUDIODRIVER", "SDL_AUDIODRIVER=dummy" })
	{
		programs.push_back({ std::string{ "empty, option 2, " } + driver + ((std::string_view{ driver }.find('=') != std::string_view::npos) ? "" : " unset"),
			{ program }, programDirectory, { "BENCH_RENDERER=2", driver } });
	}

	programs.push_back({ "plain SDL2 + OpenGL, 31 frames", { MORVANE_BENCH_STARTUP_SDL }, programDirectory, {} });

	for (int i = 2; i < argc; ++i)
	{
		if (std::vector<std::string> words = bench::Words(argv[i]); not words.empty())
		{
			programs.push_back({ argv[i], std::move(words), programDirectory, { "BENCH_FRAMES=1" } });
		}
	}

	programs.push_back({ "Taldrin (return->end: quit key)", { game }, home, {}, true });

	std::printf("medians of %d runs, ms (exec = the program's start; end = the process's end; cpu = user + system time of the\n"
		"whole process, all threads); peak resident memory, MiB\n", runs);
	std::printf("%-40s %10s %12s %12s %14s %10s %10s %10s\n", "program", "exec->Main", "exec->frame", "exec->shown",
		"return->end", "exec->end", "cpu", "peak MiB");
	Measure(programs, runs, watch);
	std::filesystem::remove_all(home);
	return 0;
}
