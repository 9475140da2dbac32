// Runs a program as a separate process and collects what it wrote and how it ended.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include <sys/types.h>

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

	/// The current environment with `environment` (pairs that add or replace variables), as the
	/// "NAME=value" texts of a process to start.
	[[nodiscard]]
	std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& environment);

	/// The null-ended array of pointers to `texts` that posix_spawn takes (argv, envp); it holds
	/// while `texts` does.
	[[nodiscard]]
	std::vector<char*> Pointers(std::vector<std::string>& texts);

	/// Runs `path` with `arguments`, the current environment plus `environment` (pairs that add or
	/// replace variables), and no standard input. Kills it after `timeoutSeconds`.
	[[nodiscard]]
	ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& arguments = {},
		const std::vector<std::pair<std::string, std::string>>& environment = {}, int timeoutSeconds = 60);

	/// Whether the process runs no more: it is gone, or a zombie that no one has waited for yet (a
	/// process whose parent ended is waited for by whoever adopts it, if at all).
	[[nodiscard]]
	bool HasEnded(pid_t pid);

	/// Polls until the process has ended (HasEnded), `timeoutSeconds` at most; false when it still runs.
	[[nodiscard]]
	bool EndsWithin(pid_t pid, int timeoutSeconds);

	/// The processes that run below `pid` (its children, theirs, ...), read from /proc.
	[[nodiscard]]
	std::vector<pid_t> DescendantsOf(pid_t pid);

	/// The first word of the process's command line (what it was started as), empty when gone.
	[[nodiscard]]
	std::string CommandNameOf(pid_t pid);

	/// The lines of a text, without their line breaks.
	[[nodiscard]]
	std::vector<std::string> SplitLines(const std::string& text);
}
