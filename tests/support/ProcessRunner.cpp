#include "support/ProcessRunner.hpp"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qrv::test
{
	ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& arguments,
		const std::vector<std::pair<std::string, std::string>>& environment, const int timeoutSeconds)
	{
		ProcessResult result;

		std::map<std::string, std::string> variables;

		for (char** entry = environ; *entry; ++entry)
		{
			const std::string text{ *entry };
			const size_t equals = text.find('=');

			if (equals != std::string::npos)
			{
				variables[text.substr(0, equals)] = text.substr(equals + 1);
			}
		}

		for (const auto& [name, value] : environment)
		{
			variables[name] = value;
		}

		std::vector<std::string> envStrings;

		for (const auto& [name, value] : variables)
		{
			envStrings.push_back(name + "=" + value);
		}

		std::vector<char*> envp;

		for (auto& text : envStrings)
		{
			envp.push_back(text.data());
		}

		envp.push_back(nullptr);

		std::vector<std::string> argStrings{ path };
		argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
		std::vector<char*> argv;

		for (auto& text : argStrings)
		{
			argv.push_back(text.data());
		}

		argv.push_back(nullptr);

		int outPipe[2];
		int errPipe[2];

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

	std::vector<std::string> SplitLines(const std::string& text)
	{
		std::vector<std::string> lines;
		size_t start = 0;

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
