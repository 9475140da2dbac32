// A program without a terminal that opens the console: a child process in a session of its own.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <Morvane.hpp>
#include "core/window/detail/CConsole.hpp"

namespace qrv::test
{
	struct TempFolder
	{
		std::string path;

		TempFolder()
		{
			char name[] = "/tmp/morvane-console-XXXXXX";
			path = ::mkdtemp(name);
		}

		~TempFolder()
		{
			(void)std::system(("rm -rf '" + path + "'").c_str());
		}
	};

	[[nodiscard]]
	inline std::string ReadFile(const std::string& path)
	{
		std::string text;

		if (FILE* file = std::fopen(path.c_str(), "rb"))
		{
			char buffer[512];

			for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
			{
				text.append(buffer, got);
			}

			std::fclose(file);
		}

		return text;
	}

	struct ConsoleRun
	{
		std::string toOriginalStdout;

		int exitCode = -1;
	};

	// A program without a controlling terminal (a session of its own) opens the console, prints,
	// reads a line (when `readALine`), prints it and closes the console. `environment` is set for it.
	[[nodiscard]]
	inline ConsoleRun RunWithoutTerminal(const std::vector<std::pair<std::string, std::string>>& environment, const bool readALine = true)
	{
		int pipeFds[2];
		EXPECT_EQ(::pipe(pipeFds), 0);
		const pid_t pid = ::fork();

		if (pid == 0)
		{
			::close(pipeFds[0]);
			::dup2(pipeFds[1], 1);
			::close(pipeFds[1]);
			const int null = ::open("/dev/null", O_RDONLY);
			::dup2(null, 0);
			::setsid();
			for (const auto& [name, value] : environment)
			{
				::setenv(name.c_str(), value.c_str(), 1);
			}

			CConsole console;
			console.open();
			std::fputs("printed by the program\n", stdout);
			std::fflush(stdout);
			if (readALine)
			{
				char line[256] = {};
				const bool read = (std::fgets(line, sizeof(line), stdin) != nullptr);
				std::printf("read: %s", (read ? line : "nothing\n"));
				std::fflush(stdout);
			}
			console.close();
			std::fputs("after the console\n", stdout);
			std::fflush(stdout);
			::_exit(0);
		}

		::close(pipeFds[1]);
		ConsoleRun run;
		char buffer[256];

		for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
		{
			run.toOriginalStdout.append(buffer, static_cast<size_t>(got));
		}

		::close(pipeFds[0]);
		int status = 0;
		::waitpid(pid, &status, 0);
		run.exitCode = (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
		return run;
	}
}
