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

	ProcessResult RunThisTestInAChild(const std::vector<std::pair<std::string, std::string>>& environment, const int timeoutSeconds)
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
		return RunProcess(std::string(self, static_cast<size_t>(length)), { filter }, variables, timeoutSeconds);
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

	bool FailChangesBelow(const std::string& fullFolder, const std::string& readOnlyFolder)
	{
		if (const auto fail = FaultsFunction<void(const char*, const char*)>("morvane_test_fail_changes_below"))
		{
			fail(fullFolder.c_str(), readOnlyFolder.c_str());
			return true;
		}
		return false;
	}
}
