// Runs the running test again in a child process of its own: the test executable started anew with
// a filter for that one test, and with the system-call faults library (faults/SystemCallFaults.c)
// loaded ahead of the C library. The test asks InChildProcess() on which side it runs; the child
// side may then change what the whole process sees (mounts, injected faults) without harm.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <sys/types.h>
#include "support/ProcessRunner.hpp"

namespace qrv::test
{
	/// Whether this process runs a test for a parent (RunThisTestInAChild).
	[[nodiscard]] bool InChildProcess();

	/// The running test, run again in a child process with the environment added to this one's.
	[[nodiscard]] ProcessResult RunThisTestInAChild(const std::vector<std::pair<std::string, std::string>>& environment = {},
		int timeoutSeconds = 120);

	/// The running test, run again in a child process as a user without root's rights: as the user
	/// nobody (65534, no groups), through setpriv, when this process is root; else as this process's
	/// own user.
	[[nodiscard]] ProcessResult RunThisTestInAChildWithoutRights(const std::vector<std::pair<std::string, std::string>>& environment = {},
		int timeoutSeconds = 120);

	/// The user RunThisTestInAChildWithoutRights runs its child as.
	[[nodiscard]] uid_t UserWithoutRights();

	/// Whether the child's test passed, or was skipped (GoogleTest's report in its output).
	[[nodiscard]] bool ChildPassed(const ProcessResult& child);

	[[nodiscard]] bool ChildSkipped(const ProcessResult& child);

	/// The child's report, for a failure message.
	[[nodiscard]] std::string ChildReport(const ProcessResult& child);

	/// In a child: the mutex locks the calling thread has taken so far, as the faults library
	/// counts them; none without the library.
	[[nodiscard]] std::optional<long long> MutexLocksOfThisThread();

	/// In a child: whether every allocation of the calling thread fails from now on, as when memory
	/// runs out (true), or works again (false). False when the library is not there or does not
	/// see the allocations (a sanitizer's allocator comes first).
	bool FailAllocationsOfThisThread(bool fail);

	/// In a child: from now on, changes of files below fullFolder fail as on a full disk (ENOSPC)
	/// and below readOnlyFolder as on a read-only file system (EROFS); an empty folder for neither.
	/// False without the library.
	bool FailChangesBelow(const std::string& fullFolder, const std::string& readOnlyFolder);

	/// In a child: from now on, no file without a name (O_TMPFILE) can be made, as on a file system
	/// that makes none (EOPNOTSUPP). False without the library.
	bool RefuseFilesWithoutNames();

	/// In a child: from now on, fork() fails with EAGAIN (a process started with posix_spawn still
	/// starts), so that work run in a copy of the process fails. False without the library.
	bool RefuseFork();
}
