// The program's helper process: started once and kept, started again after a crash, ended when it
// hangs, and replaced by a copy made by fork when it is not to be used.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/process/HelperProcess.hpp"

namespace qrv::platform
{
	namespace
	{
		constexpr std::chrono::milliseconds Generous{ 60'000 };

		bool Echo(const std::span<const std::uint8_t> input, const int fd)
		{
			return WriteAll(fd, input.data(), input.size());
		}

		bool WhoAmI(std::span<const std::uint8_t>, const int fd)
		{
			const pid_t pid = ::getpid();
			return WriteAll(fd, &pid, sizeof(pid));
		}

		bool Abort(std::span<const std::uint8_t>, int)
		{
			std::abort();
		}

		bool Fail(std::span<const std::uint8_t>, const int fd)
		{
			return (WriteAll(fd, "half", 4) && false);
		}

		bool Hang(std::span<const std::uint8_t>, int)
		{
			::sleep(600);
			return true;
		}

		bool Nap(std::span<const std::uint8_t>, int)
		{
			::usleep(1'000'000);
			return true;
		}

		[[nodiscard]] std::span<const std::uint8_t> Bytes(const std::string& text)
		{
			return{ reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
		}

		[[nodiscard]] std::string Text(const IsolatedOutput& output)
		{
			return std::string{ reinterpret_cast<const char*>(output.bytes().data()), output.bytes().size() };
		}

		[[nodiscard]] pid_t Worker()
		{
			const auto output = RunInHelper(WhoAmI, {}, Generous);
			pid_t pid = 0;
			if (output && (output->bytes().size() == sizeof(pid)))
			{
				std::memcpy(&pid, output->bytes().data(), sizeof(pid));
			}
			return pid;
		}
	}

	TEST(HelperProcess, OneHelperRunsEveryPieceOfWorkAndIsStartedAgainAfterACrash)
	{
		const std::string big(3 << 20, 'y');
		const auto echoed = RunInHelper(Echo, Bytes(big), Generous);
		ASSERT_TRUE(echoed);
		EXPECT_EQ(Text(*echoed), big);

		const pid_t helper = Worker();
		EXPECT_NE(helper, 0);
		EXPECT_NE(helper, ::getpid());
		EXPECT_EQ(helper, detail::HelperProcessID());
		EXPECT_EQ(Worker(), helper);

		EXPECT_FALSE(RunInHelper(Abort, {}, Generous));
		EXPECT_EQ(detail::HelperProcessID(), 0);
		EXPECT_FALSE(RunInHelper(Fail, {}, Generous));

		const pid_t next = Worker();
		EXPECT_NE(next, 0);
		EXPECT_NE(next, helper);
		EXPECT_EQ(Text(*RunInHelper(Echo, Bytes("again"), Generous)), "again");

		// One that went away between two pieces of work is replaced, and the work is done.
		ASSERT_EQ(::kill(next, SIGKILL), 0);
		ASSERT_EQ(::waitpid(next, nullptr, 0), next);
		const auto after = RunInHelper(Echo, Bytes("replaced"), Generous);
		ASSERT_TRUE(after);
		EXPECT_EQ(Text(*after), "replaced");
		EXPECT_NE(detail::HelperProcessID(), next);
	}

	TEST(HelperProcess, AHelperThatDoesNotAnswerInTimeIsEnded)
	{
		ASSERT_NE(Worker(), 0);
		EXPECT_FALSE(RunInHelper(Hang, {}, std::chrono::milliseconds{ 300 }));
		EXPECT_EQ(detail::HelperProcessID(), 0);
		EXPECT_EQ(Text(*RunInHelper(Echo, Bytes("after"), Generous)), "after");
	}

	// A time limit is the work's own: one thread's short limit is not spent waiting for another
	// thread's long work.
	TEST(HelperProcess, TheTimeLimitStartsWithTheWork)
	{
		const pid_t helper = Worker();
		ASSERT_NE(helper, 0);
		std::thread napper{ [] { EXPECT_TRUE(RunInHelper(Nap, {}, Generous)); } };
		std::this_thread::sleep_for(std::chrono::milliseconds{ 200 });
		const auto output = RunInHelper(Echo, Bytes("quick"), std::chrono::milliseconds{ 500 });
		napper.join();
		ASSERT_TRUE(output);
		EXPECT_EQ(Text(*output), "quick");
		EXPECT_EQ(Worker(), helper);
	}

	TEST(HelperProcess, ThreadsTakeTurns)
	{
		std::vector<std::thread> threads;
		std::atomic<int> right{ 0 };
		for (int t = 0; t < 4; ++t)
		{
			threads.emplace_back([&, t] {
				for (int i = 0; i < 25; ++i)
				{
					const std::string mine = (std::to_string(t) + "/" + std::to_string(i));
					const auto output = RunInHelper(Echo, Bytes(mine), Generous);
					right += (output && (Text(*output) == mine));
				}
			});
		}
		for (std::thread& thread : threads)
		{
			thread.join();
		}
		EXPECT_EQ(right, 100);
	}

	TEST(HelperProcess, WithoutTheHelperEachPieceRunsInACopy)
	{
		detail::AllowHelperProcess(false);
		const pid_t first = Worker();
		const pid_t second = Worker();
		EXPECT_FALSE(RunInHelper(Abort, {}, Generous));
		const auto echoed = RunInHelper(Echo, Bytes("copy"), Generous);
		detail::AllowHelperProcess(true);

		EXPECT_NE(first, 0);
		EXPECT_NE(first, ::getpid());
		EXPECT_NE(first, second);
		ASSERT_TRUE(echoed);
		EXPECT_EQ(Text(*echoed), "copy");
	}
}
