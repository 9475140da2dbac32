// Peak memory of a program that draws: starts bench_memory_program again and again (a circle and a
// line of text for 31 frames, and the empty program whose Main() returns at once, on renderer
// options 0 and 2) and any program named on the command line, one run of each in turn, and prints
// per program the median, lowest and highest peak resident memory (VmHWM: the maximum resident set
// wait4 reports), and for the engine's programs the medians of their stages (Main() begun, the
// first frame presented, the 31st; see memory_program.cpp). A named program is started with
// BENCH_FRAMES=1 and BENCH_AA=4, as the peer sprite programs read them (30 warm-up frames and one
// measured, in a 4x multisampled window); every program, the engine's too, runs with
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456 unless the environment sets GLIBC_TUNABLES.
//
// usage: bench_memory [runs] ["program arguments..."...]   (default 3 runs; a program by its path,
//        "/usr/bin/env NAME=value path" gives it a variable of its own; named programs start in the
//        current folder). The peers of ../shared/bench-peers, built into bin/ of a writable copy:
//        cd <copy> && bench/bench_memory 3 "bin/allegro_bench 1000" "bin/sfml_bench 1000 va" "/usr/bin/love love 1000 set"
// Needs an X server: xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bench/bench_memory
// bench/MEMORY.md holds the figures and how the breakdown is made.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "ChildProgram.hpp"

namespace
{
	struct Program
	{
		std::string label;
		std::vector<std::string> arguments;
		std::vector<std::string> environment;
		bool engine = false;
	};

	struct Run
	{
		long peakKiB = 0;
		bool ok = false;
		// Stage name: VmRSS, VmHWM, RssAnon, RssFile, RssShmem, Threads, malloc in use, free, mapped.
		std::map<std::string, std::vector<long>> stages;
	};

	Run Start(const Program& program)
	{
		int stagePipe[2];
		if (::pipe2(stagePipe, O_CLOEXEC) != 0)
		{
			std::perror("bench_memory: pipe");
			std::exit(1);
		}

		std::vector<std::string> own = program.environment;
		if (not std::getenv("GLIBC_TUNABLES"))
		{
			own.insert(own.begin(), "GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456");
		}
		std::vector<std::string> environment = bench::ChildEnvironment(own);
		std::vector<char*> environmentPointers = bench::Pointers(environment);
		std::vector<std::string> arguments = program.arguments;
		std::vector<char*> argumentPointers = bench::Pointers(arguments);

		posix_spawn_file_actions_t actions;
		::posix_spawn_file_actions_init(&actions);
		::posix_spawn_file_actions_adddup2(&actions, stagePipe[1], 3);
		::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		pid_t child = 0;
		const int error = ::posix_spawnp(&child, argumentPointers[0], &actions, nullptr, argumentPointers.data(), environmentPointers.data());
		::posix_spawn_file_actions_destroy(&actions);
		::close(stagePipe[1]);

		Run run;
		if (error != 0)
		{
			std::fprintf(stderr, "bench_memory: cannot start %s: %s\n", argumentPointers[0], std::strerror(error));
			::close(stagePipe[0]);
			return run;
		}

		std::string text;
		char buffer[4096];
		for (ssize_t n; (n = ::read(stagePipe[0], buffer, sizeof(buffer))) != 0;)
		{
			if (n > 0)
			{
				text.append(buffer, static_cast<size_t>(n));
			}
			else if (errno != EINTR)
			{
				break;
			}
		}
		::close(stagePipe[0]);

		int status = 0;
		rusage usage{};
		while (::wait4(child, &status, 0, &usage) < 0)
		{
			if (errno != EINTR)
			{
				std::perror("bench_memory: wait4");
				std::exit(1);
			}
		}
		run.peakKiB = usage.ru_maxrss;
		run.ok = (WIFEXITED(status) && (WEXITSTATUS(status) == 0));

		std::istringstream lines{ text };
		for (std::string line; std::getline(lines, line);)
		{
			std::vector<std::string> words = bench::Words(line);
			if (words.size() >= 2)
			{
				std::vector<long>& values = run.stages[words[0]];
				for (size_t i = 1; i < words.size(); ++i)
				{
					values.push_back(std::atol(words[i].c_str()));
				}
			}
		}
		return run;
	}

	using bench::Median;

	double MiB(const double kib)
	{
		return (kib / 1024.0);
	}
}

int main(int argc, char** argv)
{
	const int runs = ((argc > 1) ? std::max(1, std::atoi(argv[1])) : 3);
	const std::string program = MORVANE_BENCH_MEMORY_PROGRAM;

	std::vector<Program> programs;
	for (const char* option : { "0", "2" })
	{
		const std::string renderer = std::string{ "BENCH_RENDERER=" } + option;
		programs.push_back({ std::string{ "drawing program, option " } + option, { program }, { renderer }, true });
		programs.push_back({ std::string{ "empty program, option " } + option, { program }, { renderer, "BENCH_MEMORY_EMPTY=1" }, true });
	}
	for (int i = 2; i < argc; ++i)
	{
		if (std::vector<std::string> words = bench::Words(argv[i]); not words.empty())
		{
			programs.push_back({ argv[i], std::move(words), { "BENCH_FRAMES=1", "BENCH_AA=4" }, false });
		}
	}

	std::vector<std::vector<Run>> results(programs.size());
	for (const Program& p : programs)
	{
		static_cast<void>(Start(p));
	}
	for (int round = 0; round < runs; ++round)
	{
		for (size_t i = 0; i < programs.size(); ++i)
		{
			results[i].push_back(Start(programs[i]));
		}
	}

	std::printf("peak resident memory (VmHWM), MiB, %d runs each after one warm-up run (median, lowest, highest)\n", runs);
	std::map<std::string, double> medians;
	for (size_t i = 0; i < programs.size(); ++i)
	{
		std::vector<double> peaks;
		int failed = 0;
		for (const Run& run : results[i])
		{
			peaks.push_back(MiB(static_cast<double>(run.peakKiB)));
			failed += (run.ok ? 0 : 1);
		}
		medians[programs[i].label] = Median(peaks);
		std::printf("  %-58s %7.1f %7.1f %7.1f%s\n", programs[i].label.c_str(), Median(peaks), *std::min_element(peaks.begin(), peaks.end()),
			*std::max_element(peaks.begin(), peaks.end()), (failed ? "   (a run failed)" : ""));
	}

	std::printf("\nthe engine's programs by stage, medians, MiB: VmRSS VmHWM anonymous file shared | malloc: in use, free, own mappings | threads\n");
	for (size_t i = 0; i < programs.size(); ++i)
	{
		if (not programs[i].engine)
		{
			continue;
		}
		for (const char* stage : { "start", "frame1", "frame31" })
		{
			std::vector<std::vector<double>> columns(9);
			for (const Run& run : results[i])
			{
				if (const auto it = run.stages.find(stage); (it != run.stages.end()) && (it->second.size() >= 9))
				{
					for (size_t c = 0; c < 9; ++c)
					{
						columns[c].push_back(static_cast<double>(it->second[c]));
					}
				}
			}
			if (columns[0].empty())
			{
				continue;
			}
			std::printf("  %-26s %-8s %6.1f %6.1f %6.1f %6.1f %5.1f | %5.1f %5.1f %5.1f | %3.0f\n", programs[i].label.c_str(), stage,
				MiB(Median(columns[0])), MiB(Median(columns[1])), MiB(Median(columns[2])), MiB(Median(columns[3])), MiB(Median(columns[4])),
				MiB(Median(columns[6])), MiB(Median(columns[7])), MiB(Median(columns[8])), Median(columns[5]));
		}
	}

	const double drawing = medians["drawing program, option 0"];
	std::printf("\ndrawing / empty program (option 0): %.2f\n", (drawing / medians["empty program, option 0"]));
	double best = 0.0;
	for (size_t i = 0; i < programs.size(); ++i)
	{
		if (not programs[i].engine)
		{
			best = ((best == 0.0) ? medians[programs[i].label] : std::min(best, medians[programs[i].label]));
		}
	}
	if (best > 0.0)
	{
		std::printf("drawing program (option 0) / best named program: %.2f\n", (drawing / best));
	}
	return 0;
}
