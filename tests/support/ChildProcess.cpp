/*
 * Runs the current GoogleTest test again by starting the same executable with a filter for its
 * full name, and judges the outcome from the exit status and GoogleTest's printed summary.
 * Environment variables link the two sides: one marks the child, and LD_PRELOAD brings in a
 * library whose functions the child finds by name at run time. The functions that inject faults
 * return false when that lookup finds nothing, so a test can tell that no fault is in force.
 */
#include "support/ChildProcess.hpp"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace qrv::test
{
	namespace
	{
		constexpr const char* ChildVariable = "MORVANE_TEST_CHILD";

		// Function is a function type such as void(int), not a pointer to one. The lookup covers
		// the libraries loaded with the process, and null tells the caller that none exports the
		// name.
		template <class Function>
		[[nodiscard]] Function* FaultsFunction(const char* name)
		{
			return reinterpret_cast<Function*>(::dlsym(RTLD_DEFAULT, name));
		}
	}

	bool InChildProcess()
	{
		return (std::getenv(ChildVariable) != nullptr);
	}

	namespace
	{
		constexpr uid_t Nobody = 65534;

		// runAs: the command (and its arguments) that starts the test executable, or none.
		[[nodiscard]] ProcessResult RunTestInAChild(const std::vector<std::string>& runAs,
			const std::vector<std::pair<std::string, std::string>>& environment, const int timeoutSeconds)
		{
			const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
			const std::string filter = (std::string{ "--gtest_filter=" } + test->test_suite_name() + "." + test->name());

			char self[PATH_MAX] = {};
			const ssize_t length = ::readlink("/proc/self/exe", self, (sizeof(self) - 1));
			if (length <= 0)
			{
				return {};
			}

			std::string preload = MORVANE_TEST_SYSTEM_CALL_FAULTS;
			if (const char* loaded = std::getenv("LD_PRELOAD"); loaded && *loaded)
			{
				preload = (std::string{ loaded } + ":" + preload);
			}
			auto variables = environment;
			// These come after the caller's pairs, and the last pair for a name wins in
			// EnvironmentWith, so a caller cannot replace them.
			variables.emplace_back(ChildVariable, "1");
			variables.emplace_back("LD_PRELOAD", preload);
			if (runAs.empty())
			{
				return RunProcess(std::string(self, static_cast<size_t>(length)), { filter }, variables, timeoutSeconds);
			}
			// The first entry of runAs is the program to start, given by its path; the others go
			// ahead of the test executable and its filter.
			std::vector<std::string> arguments(runAs.begin() + 1, runAs.end());
			arguments.emplace_back(self, static_cast<size_t>(length));
			arguments.push_back(filter);
			return RunProcess(runAs.front(), arguments, variables, timeoutSeconds);
		}
	}

	namespace
	{
		// The leak checker of an instrumented child reads its suppressions when it finds a leak, at
		// the end, and dies when it cannot. A user without rights may be unable to enter the folder
		// that holds them (the tree of a clone in a folder only its owner may enter): it gets a copy
		// it may read, for as long as this lives.
		class ReadableSuppressions
		{
		public:

			ReadableSuppressions()
			{
				const char* options = std::getenv("LSAN_OPTIONS");
				const std::string given = (options ? options : "");
				const size_t at = given.find("suppressions=");
				if ((at == std::string::npos) || ((at != 0) && (given[at - 1] != ':')))
				{
					return;
				}
				const size_t start = (at + std::char_traits<char>::length("suppressions="));
				// In suppressions=/a/b:verbosity=1 the path runs from 13 to 17. When no colon
				// follows, find gives npos and min turns it into the end of the text.
				const size_t end = std::min(given.find(':', start), given.size());
				std::ifstream file{ given.substr(start, (end - start)) };
				if (not file)
				{
					return;
				}
				const std::string text{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };

				char path[] = "/tmp/morvane-test-lsan-XXXXXX";
				// mkstemp creates the file for its owner alone, so the mode is widened below to
				// let another user read it.
				const int fd = ::mkstemp(path);
				if (fd < 0)
				{
					return;
				}
				const bool written = (::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
				(void)::fchmod(fd, 0644);
				::close(fd);
				// The path is kept even after a failed write so that the destructor removes the
				// file; the options change only when the whole text was written.
				m_path = path;
				if (written)
				{
					m_options = (given.substr(0, start) + m_path + given.substr(end));
				}
			}

			~ReadableSuppressions()
			{
				if (not m_path.empty())
				{
					::unlink(m_path.c_str());
				}
			}

			ReadableSuppressions(const ReadableSuppressions&) = delete;

			ReadableSuppressions& operator=(const ReadableSuppressions&) = delete;

			// LSAN_OPTIONS with the copy's path; empty where nothing is to be changed.
			[[nodiscard]] const std::string& options() const noexcept { return m_options; }

		private:

			std::string m_path;

			std::string m_options;
		};
	}

	ProcessResult RunThisTestInAChild(const std::vector<std::pair<std::string, std::string>>& environment, const int timeoutSeconds)
	{
		return RunTestInAChild({}, environment, timeoutSeconds);
	}

	ProcessResult RunThisTestInAChildWithoutRights(const std::vector<std::pair<std::string, std::string>>& environment, const int timeoutSeconds)
	{
		if (::geteuid() != 0)
		{
			return RunTestInAChild({}, environment, timeoutSeconds);
		}
		const std::string id = std::to_string(Nobody);
		// Stays in scope through the call below, because its destructor removes the copy, which
		// the child may read as late as its end.
		const ReadableSuppressions suppressions;
		auto variables = environment;
		if (not suppressions.options().empty())
		{
			variables.emplace_back("LSAN_OPTIONS", suppressions.options());
		}
		return RunTestInAChild({ "/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups" }, variables, timeoutSeconds);
	}

	uid_t UserWithoutRights()
	{
		// Must make the same choice as RunThisTestInAChildWithoutRights, which changes user only
		// when the effective user is root.
		return ((::geteuid() == 0) ? Nobody : ::geteuid());
	}

	bool ChildPassed(const ProcessResult& child)
	{
		// Exit code 0 alone is not enough: GoogleTest also exits with 0 when the filter matches no
		// test or the test skips itself.
		return ((child.exitCode == 0) && (child.standardOutput.find("[  PASSED  ] 1 test") != std::string::npos)
			&& (not ChildSkipped(child)));
	}

	bool ChildSkipped(const ProcessResult& child)
	{
		return ((child.exitCode == 0) && (child.standardOutput.find("[  SKIPPED ] 1 test") != std::string::npos));
	}

	std::string ChildReport(const ProcessResult& child)
	{
		return ("exit " + std::to_string(child.exitCode) + ", signal " + std::to_string(child.signal)
			+ "\n" + child.standardOutput + child.standardError);
	}

	std::optional<long long> MutexLocksOfThisThread()
	{
		if (const auto locks = FaultsFunction<long long()>("morvane_test_mutex_locks"))
		{
			return locks();
		}
		return std::nullopt;
	}

	bool FailAllocationsOfThisThread(const bool fail)
	{
		const auto failAllocations = FaultsFunction<void(int)>("morvane_test_fail_allocations");
		if (failAllocations == nullptr)
		{
			return false;
		}
		failAllocations(fail ? 1 : 0);
		if (not fail)
		{
			return true;
		}
		// A sanitizer's allocator sits in the executable, ahead of the library.
		void* (* const volatile allocate)(size_t) = std::malloc;
		// The volatile pointer keeps the compiler from dropping the malloc and free pair. A block
		// that arrives despite the request shows that the faults do not reach malloc, so they are
		// switched off again before false is returned.
		if (void* block = allocate(16))
		{
			failAllocations(0);
			std::free(block);
			return false;
		}
		return true;
	}

	bool FailChangesBelow(const std::string& fullFolder, const std::string& readOnlyFolder)
	{
		if (const auto fail = FaultsFunction<void(const char*, const char*)>("morvane_test_fail_changes_below"))
		{
			fail(fullFolder.c_str(), readOnlyFolder.c_str());
			return true;
		}
		return false;
	}

	bool RefuseFilesWithoutNames()
	{
		if (const auto refuse = FaultsFunction<void()>("morvane_test_refuse_files_without_names"))
		{
			refuse();
			return true;
		}
		return false;
	}

	bool RefuseFork()
	{
		if (const auto refuse = FaultsFunction<void(int)>("morvane_test_refuse_fork"))
		{
			refuse(1);
			return true;
		}
		return false;
	}
}
