#include "support/ChildProcess.hpp"
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace qrv::test
{
	namespace
	{
		constexpr const char* ChildVariable = "MORVANE_TEST_CHILD";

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
			variables.emplace_back(ChildVariable, "1");
			variables.emplace_back("LD_PRELOAD", preload);
			if (runAs.empty())
			{
				return RunProcess(std::string(self, static_cast<size_t>(length)), { filter }, variables, timeoutSeconds);
			}
			std::vector<std::string> arguments(runAs.begin() + 1, runAs.end());
			arguments.emplace_back(self, static_cast<size_t>(length));
			arguments.push_back(filter);
			return RunProcess(runAs.front(), arguments, variables, timeoutSeconds);
		}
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
		return RunTestInAChild({ "/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups" }, environment, timeoutSeconds);
	}

	uid_t UserWithoutRights()
	{
		return ((::geteuid() == 0) ? Nobody : ::geteuid());
	}

	bool ChildPassed(const ProcessResult& child)
	{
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
