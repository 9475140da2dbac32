// A helper's lifetime: it leads a process group of its own, which ends with it (what its work
// started too), and it ends with its program however the program ends, also while it is busy
// with a long piece of work. Work that waits for a person runs in a helper of its own.
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/process/HelperProcess.hpp"
#include "support/ProcessRunner.hpp"
#include "support/TemporaryDirectory.hpp"


namespace qrv::platform
{
	namespace
	{
		constexpr std::chrono::milliseconds Generous{ 60'000 };

		constexpr const char* PidFileVariable = "MORVANE_TEST_HELPER_PID_FILE";

		// Starts a process of its own (as a box's SDL starts one) that sleeps, and answers with the
		// helper's and that process's ids.
		bool StartSleeper(std::span<const std::uint8_t>, const int fd)
		{
			const pid_t sleeper = ::fork();
			if (sleeper == 0)
			{
				::sleep(600);
				::_exit(0);
			}
			const pid_t ids[] = { ::getpid(), sleeper };
			return ((0 < sleeper) && WriteAll(fd, ids, sizeof(ids)));
		}

		// Writes the helper's id where the test's parent reads it, then works for ten minutes.
		bool NoteAndWork(std::span<const std::uint8_t> input, int)
		{
			const std::string path{ reinterpret_cast<const char*>(input.data()), input.size() };
			std::ofstream{ path + ".part" } << ::getpid();
			std::rename((path + ".part").c_str(), path.c_str());
			::sleep(600);
			return true;
		}

		bool Who(std::span<const std::uint8_t>, const int fd)
		{
			const pid_t pid = ::getpid();
			return WriteAll(fd, &pid, sizeof(pid));
		}

		MORVANE_HELPER_WORK(StartSleeper);
		MORVANE_HELPER_WORK(NoteAndWork);
		MORVANE_HELPER_WORK(Who);


		[[nodiscard]] pid_t PidFrom(const HelperResult& result)
		{
			pid_t pid = 0;
			if (result && (result.output.bytes().size() == sizeof(pid)))
			{
				std::memcpy(&pid, result.output.bytes().data(), sizeof(pid));
			}
			return pid;
		}
	}

	TEST(HelperLifetime, EndingAHelperEndsWhatItsWorkStarted)
	{
		const auto output = RunInHelper(StartSleeper, {}, Generous);
		ASSERT_TRUE(output);
		ASSERT_EQ(output.output.bytes().size(), (2 * sizeof(pid_t)));
		pid_t ids[2];
		std::memcpy(ids, output.output.bytes().data(), sizeof(ids));
		EXPECT_EQ(::getpgid(ids[0]), ids[0]) << "the helper leads no group of its own";
		EXPECT_EQ(::getpgid(ids[1]), ids[0]);
		ASSERT_FALSE(test::HasEnded(ids[1]));

		// Ends the helper that runs.
		detail::UseHelperExecutable(nullptr);
		EXPECT_TRUE(test::HasEnded(ids[0]));
		EXPECT_TRUE(test::EndsWithin(ids[1], 60)) << "what the helper's work started outlived it";
	}

	// The program is killed (kill -9) while its helper works: the helper does not wait for its work
	// to end, it ends with the program.
	TEST(HelperLifetime, AHelperEndsWithItsProgramEvenWhileItWorks)
	{
		if (const char* path = std::getenv(PidFileVariable))
		{
			(void)RunInHelper(NoteAndWork, { reinterpret_cast<const std::uint8_t*>(path), std::strlen(path) }, std::chrono::minutes{ 10 });
			return;
		}

		const test::TemporaryDirectory dir;
		const std::string pidFile = dir.native(U"helper.pid");
		const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
		std::string filter = (std::string{ "--gtest_filter=" } + test->test_suite_name() + "." + test->name());
		std::string name{ "program" };
		char* argv[] = { name.data(), filter.data(), nullptr };
		std::vector<std::string> variables = test::EnvironmentWith({ { PidFileVariable, pidFile } });
		std::vector<char*> envp = test::Pointers(variables);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
		pid_t program = 0;
		ASSERT_EQ(::posix_spawn(&program, "/proc/self/exe", &actions, nullptr, argv, envp.data()), 0);
		posix_spawn_file_actions_destroy(&actions);

		pid_t helper = 0;
		for (int attempt = 0; (attempt < 600) && (helper == 0); ++attempt)
		{
			std::ifstream{ pidFile } >> helper;
			std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
		}
		ASSERT_NE(helper, 0) << "the helper did not start its work";

		ASSERT_EQ(::kill(program, SIGKILL), 0);
		ASSERT_EQ(::waitpid(program, nullptr, 0), program);
		EXPECT_TRUE(test::EndsWithin(helper, 60)) << "the helper outlived its program";
		if (not test::HasEnded(helper))
		{
			(void)::kill(helper, SIGKILL);
		}
	}

	// Each call has a helper of its own, which is gone once the call returns; calls wait for each
	// other's helpers no more than for the shared one.
	TEST(HelperLifetime, WorkOfItsOwnRunsInAHelperOfItsOwn)
	{
		const pid_t shared = PidFrom(RunInHelper(Who, {}, Generous));
		ASSERT_NE(shared, 0);

		const pid_t first = PidFrom(RunInHelperOfItsOwn(Who, {}));
		const pid_t second = PidFrom(RunInHelperOfItsOwn(Who, {}));
		for (const pid_t own : { first, second })
		{
			EXPECT_NE(own, 0);
			EXPECT_NE(own, shared);
			EXPECT_NE(own, ::getpid());
			EXPECT_TRUE(test::HasEnded(own)) << "a helper of its own outlived its work";
		}
		EXPECT_NE(first, second);
		EXPECT_EQ(detail::HelperProcessID(), shared);

		// Where no helper is to be had, none runs the work, and the caller hears so.
		detail::AllowHelperProcess(false);
		const HelperResult none = RunInHelperOfItsOwn(Who, {});
		detail::AllowHelperProcess(true);
		EXPECT_EQ(none.outcome, HelperOutcome::NotRun);
		EXPECT_FALSE(none);
	}
}
