// Runs a program as a separate process and collects what it wrote and how it ended.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace qrv::test
{
	struct ProcessResult
	{
		/// The exit status (0-255) when the process exited, else -1.
		int exitCode = -1;

		/// The signal that ended the process, or 0.
		int signal = 0;

		bool timedOut = false;

		std::string standardOutput;

		std::string standardError;
	};

	/// Runs `path` with `arguments`, the current environment plus `environment` (pairs that add or
	/// replace variables), and no standard input. Kills it after `timeoutSeconds`.
	[[nodiscard]]
	ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& arguments = {},
		const std::vector<std::pair<std::string, std::string>>& environment = {}, int timeoutSeconds = 60);

	/// The lines of a text, without their line breaks.
	[[nodiscard]]
	std::vector<std::string> SplitLines(const std::string& text);
}
