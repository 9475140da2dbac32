// Runs the test programs of a folder (built into MORVANE_TEST_PROGRAM_DIR) as processes, with
// their message boxes appended to a temporary MORVANE_MESSAGEBOX_LOG file, and searches their lines.
#pragma once
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "support/ProcessRunner.hpp"

namespace qrv::test
{
	struct ProgramRun
	{
		ProcessResult process;

		// Every message box the program showed, as appended to MORVANE_MESSAGEBOX_LOG.
		std::string boxes;

		// The lines of standard error.
		std::vector<std::string> lines;
	};

	[[nodiscard]]
	inline std::string ProgramPath(const std::string& name)
	{
		return std::string{ MORVANE_TEST_PROGRAM_DIR } + "/" + name;
	}

	[[nodiscard]]
	inline ProgramRun RunProgram(const std::string& program, const std::vector<std::pair<std::string, std::string>>& environment = {})
	{
		char boxLog[] = "/tmp/morvane-boxes-XXXXXX";
		const int fd = ::mkstemp(boxLog);
		::close(fd);

		auto env = environment;
		env.emplace_back("MORVANE_MESSAGEBOX_LOG", boxLog);

		if (std::none_of(env.begin(), env.end(), [](const auto& e) { return (e.first == "LC_ALL"); }))
		{
			env.emplace_back("LC_ALL", "C");
		}

		ProgramRun run;
		run.process = RunProcess(ProgramPath(program), {}, env);

		std::ifstream file{ boxLog };
		std::stringstream text;
		text << file.rdbuf();
		run.boxes = text.str();
		std::remove(boxLog);

		run.lines = SplitLines(run.process.standardError);
		return run;
	}

	/// The "scenarios" program with MORVANE_TEST_SCENARIO set.
	[[nodiscard]]
	inline ProgramRun RunScenario(const std::string& scenario, std::vector<std::pair<std::string, std::string>> environment = {})
	{
		environment.emplace_back("MORVANE_TEST_SCENARIO", scenario);
		return RunProgram("scenarios", environment);
	}

	/// The index of the first line at or after `from` that matches, or -1.
	[[nodiscard]]
	inline int FindLine(const std::vector<std::string>& lines, const std::string& pattern, const int from = 0)
	{
		const std::regex regex{ pattern };

		for (int i = from; i < static_cast<int>(lines.size()); ++i)
		{
			if (std::regex_search(lines[i], regex))
			{
				return i;
			}
		}

		return -1;
	}

	[[nodiscard]]
	inline int CountLines(const std::vector<std::string>& lines, const std::string& pattern)
	{
		const std::regex regex{ pattern };
		return static_cast<int>(std::count_if(lines.begin(), lines.end(),
			[&](const std::string& line) { return std::regex_search(line, regex); }));
	}
}
