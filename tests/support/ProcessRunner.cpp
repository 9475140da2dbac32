/*
 * Starts a program with posix_spawn, gathers its output through two pipes until both close or time
 * runs out, then waits for it and records its exit code or signal. EnvironmentWith and Pointers
 * prepare the arrays for that call, and the strings behind them must stay untouched until it
 * returns. The other process functions only read /proc, so they also work for processes this one
 * did not start; a missing entry there counts as ended. SplitLines cuts text into lines.
 */
#include "support/ProcessRunner.hpp"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qrv::test
{
	std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& environment)
	{
		std::map<std::string, std::string> variables;

		for (char** entry = environ; *entry; ++entry)
		{
			const std::string text{ *entry };
			const size_t equals = text.find('=');

			if (equals != std::string::npos)
			{
				// Only the first = separates: A=b=c gives the name A and the value b=c.
				variables[text.substr(0, equals)] = text.substr(equals + 1);
			}
		}

		for (const auto& [name, value] : environment)
		{
			// Replaces an inherited value, and a later pair replaces an earlier one of the same
			// name.
			variables[name] = value;
		}

		std::vector<std::string> texts;

		for (const auto& [name, value] : variables)
		{
			texts.push_back(name + "=" + value);
		}

		return texts;
	}

	std::vector<char*> Pointers(std::vector<std::string>& texts)
	{
		std::vector<char*> pointers;

		for (auto& text : texts)
		{
			pointers.push_back(text.data());
		}

		pointers.push_back(nullptr);
		return pointers;
	}

	ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& arguments,
		const std::vector<std::pair<std::string, std::string>>& environment, const int timeoutSeconds)
	{
		ProcessResult result;

		std::vector<std::string> envStrings = EnvironmentWith(environment);
		std::vector<char*> envp = Pointers(envStrings);

		std::vector<std::string> argStrings{ path };
		argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
		std::vector<char*> argv = Pointers(argStrings);

		int outPipe[2];
		int errPipe[2];

		// Close-on-exec keeps these descriptors out of the started program; it holds only the
		// copies that dup2 makes as its standard output and error.
		if ((::pipe2(outPipe, O_CLOEXEC) != 0) || (::pipe2(errPipe, O_CLOEXEC) != 0))
		{
			return result;
		}

		posix_spawn_file_actions_t actions;
		::posix_spawn_file_actions_init(&actions);
		::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
		::posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
		::posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

		pid_t pid = 0;
		// posix_spawn returns its error number instead of setting errno. The parent then closes
		// its write ends, since a pipe reports its end only when no writer is left.
		const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
		::posix_spawn_file_actions_destroy(&actions);
		::close(outPipe[1]);
		::close(errPipe[1]);

		if (spawned != 0)
		{
			::close(outPipe[0]);
			::close(errPipe[0]);
			result.standardError = std::string{ "posix_spawn failed: " } + std::strerror(spawned);
			return result;
		}

		const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ timeoutSeconds });
		pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
		std::string* sinks[2] = { &result.standardOutput, &result.standardError };
		int open = 2;

		while (0 < open)
		{
			// Worked out anew each round, so an interrupted poll does not extend the time limit.
			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();

			if (left <= 0)
			{
				result.timedOut = true;
				::kill(pid, SIGKILL);
				break;
			}

			if (::poll(fds, 2, static_cast<int>(left)) < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}

				break;
			}

			for (int i = 0; i < 2; ++i)
			{
				// Tests for any event, since a closed pipe can report POLLHUP without POLLIN and
				// still needs the read that returns 0.
				if (fds[i].fd < 0 || (fds[i].revents == 0))
				{
					continue;
				}

				char buffer[4096];
				const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));

				if (0 < n)
				{
					sinks[i]->append(buffer, static_cast<size_t>(n));
				}
				else if ((n == 0) || (errno != EINTR))
				{
					::close(fds[i].fd);
					fds[i].fd = -1;
					--open;
				}
			}
		}

		for (auto& fd : fds)
		{
			if (0 <= fd.fd)
			{
				::close(fd.fd);
			}
		}

		int status = 0;

		while (::waitpid(pid, &status, 0) < 0)
		{
			if (errno != EINTR)
			{
				return result;
			}
		}

		if (WIFEXITED(status))
		{
			result.exitCode = WEXITSTATUS(status);
		}
		else if (WIFSIGNALED(status))
		{
			result.signal = WTERMSIG(status);
		}

		return result;
	}

	namespace
	{
		// The process's state letter and its parent, from /proc; none when it is gone.
		struct ProcessStat
		{
			char state = 0;
			pid_t parent = 0;
		};

		[[nodiscard]]
		std::optional<ProcessStat> StatOf(const pid_t pid)
		{
			std::ifstream file{ "/proc/" + std::to_string(pid) + "/stat" };
			const std::string text{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
			// The name in parentheses may hold anything: the fields follow the last ')'.
			const std::size_t close = text.rfind(')');
			ProcessStat stat;
			long parent = 0;
			// From 42 (a b) S 7 this reads S and 7. A process that is gone gives an empty text,
			// with no parenthesis to find.
			if ((close == std::string::npos) || (std::sscanf(text.c_str() + close + 1, " %c %ld", &stat.state, &parent) != 2))
			{
				return std::nullopt;
			}
			stat.parent = static_cast<pid_t>(parent);
			return stat;
		}
	}

	bool HasEnded(const pid_t pid)
	{
		const std::optional<ProcessStat> stat = StatOf(pid);
		return ((not stat) || (stat->state == 'Z') || (stat->state == 'X'));
	}

	bool EndsWithin(const pid_t pid, const int timeoutSeconds)
	{
		const auto until = (std::chrono::steady_clock::now() + std::chrono::seconds{ timeoutSeconds });
		while (not HasEnded(pid))
		{
			if (until <= std::chrono::steady_clock::now())
			{
				return false;
			}
			::usleep(50'000);
		}
		return true;
	}

	std::vector<pid_t> DescendantsOf(const pid_t pid)
	{
		std::multimap<pid_t, pid_t> children;
		if (DIR* const proc = ::opendir("/proc"))
		{
			while (const dirent* const entry = ::readdir(proc))
			{
				// atol gives 0 for names that are not numbers, such as self, and the next line
				// then skips them.
				const pid_t child = static_cast<pid_t>(std::atol(entry->d_name));
				const std::optional<ProcessStat> stat = ((0 < child) ? StatOf(child) : std::nullopt);
				if (stat && (stat->state != 'Z'))
				{
					children.emplace(stat->parent, child);
				}
			}
			::closedir(proc);
		}
		std::vector<pid_t> found;
		std::vector<pid_t> parents{ pid };
		// Walks down from pid over one reading of /proc. With 11 and 12 below 10, and 13 below 11,
		// the result for 10 holds 11, 12 and 13 but not 10.
		while (not parents.empty())
		{
			const pid_t parent = parents.back();
			parents.pop_back();
			for (auto [at, end] = children.equal_range(parent); at != end; ++at)
			{
				found.push_back(at->second);
				parents.push_back(at->second);
			}
		}
		return found;
	}

	std::string CommandNameOf(const pid_t pid)
	{
		std::ifstream file{ "/proc/" + std::to_string(pid) + "/cmdline" };
		std::string first;
		// The arguments in cmdline are separated by null bytes, not spaces.
		std::getline(file, first, '\0');
		return first;
	}

	std::vector<std::string> SplitLines(const std::string& text)
	{
		std::vector<std::string> lines;
		size_t start = 0;

		// A final line break adds no empty line: a\n gives one line, while a\n\nb gives a, an
		// empty line and b.
		while (start < text.size())
		{
			const size_t end = text.find('\n', start);

			if (end == std::string::npos)
			{
				lines.push_back(text.substr(start));
				break;
			}

			lines.push_back(text.substr(start, end - start));
			start = end + 1;
		}

		return lines;
	}
}
