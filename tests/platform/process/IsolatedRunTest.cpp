// Work run in a copy of the process: what the copy writes comes back, and a copy that crashes,
// aborts, fails or hangs gives nothing while the program goes on.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>
#include "platform/process/IsolatedRun.hpp"

namespace qrv::platform
{
	namespace
	{
		constexpr std::chrono::milliseconds Generous{ 60'000 };

		[[nodiscard]] std::string Text(const IsolatedOutput& output)
		{
			return std::string{ reinterpret_cast<const char*>(output.bytes().data()), output.bytes().size() };
		}
	}

	TEST(IsolatedRun, HandsBackWhatTheChildWrote)
	{
		const auto greeting = RunIsolated([](const int fd) { return WriteAll(fd, "hello", 5); }, Generous);
		ASSERT_TRUE(greeting);
		EXPECT_EQ(Text(*greeting), "hello");

		const auto nothing = RunIsolated([](int) { return true; }, Generous);
		ASSERT_TRUE(nothing);
		EXPECT_TRUE(nothing->bytes().empty());

		// More than any pipe holds: an image's pixels.
		const std::string big(8 << 20, 'x');
		const auto large = RunIsolated([&](const int fd) { return WriteAll(fd, big.data(), big.size()); }, Generous);
		ASSERT_TRUE(large);
		EXPECT_EQ(Text(*large), big);

		// The copy's changes stay its own.
		int value = 1;
		ASSERT_TRUE(RunIsolated([&](int) { value = 2; return true; }, Generous));
		EXPECT_EQ(value, 1);
	}

	TEST(IsolatedRun, AChildThatCrashesAbortsOrFailsGivesNothing)
	{
		struct Case
		{
			const char* name;
			bool (*work)(int);
		};

		for (const Case& c : {
				 Case{ "abort", [](int) -> bool { std::abort(); } },
				 Case{ "fault", [](int) -> bool { std::raise(SIGSEGV); return true; } },
				 Case{ "failure", [](const int fd) { (void)WriteAll(fd, "half", 4); return false; } },
				 Case{ "exit", [](int) -> bool { ::_exit(3); } },
				 Case{ "exception", [](int) -> bool { throw 1; } },
			 })
		{
			EXPECT_FALSE(RunIsolated(c.work, Generous)) << c.name;
		}

		// The program goes on as before.
		EXPECT_TRUE(RunIsolated([](const int fd) { return WriteAll(fd, "after", 5); }, Generous));
	}

	TEST(IsolatedRun, AChildThatDoesNotEndInTimeIsEnded)
	{
		const auto start = std::chrono::steady_clock::now();
		EXPECT_FALSE(RunIsolated([](int) { ::sleep(600); return true; }, std::chrono::milliseconds{ 200 }));
		EXPECT_LT((std::chrono::steady_clock::now() - start), std::chrono::seconds{ 60 });
	}

	// A fork copies only the calling thread: a lock another thread holds at that moment is never
	// released in the copy, which the time limit ends.
	TEST(IsolatedRun, AChildStuckOnALockAnotherThreadHeldIsEnded)
	{
		std::mutex mutex;
		std::atomic<bool> held{ false }, release{ false };
		std::thread holder{ [&] {
			const std::lock_guard lock{ mutex };
			held = true;
			while (not release)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
			}
		} };
		while (not held)
		{
			std::this_thread::yield();
		}

		EXPECT_FALSE(RunIsolated([&](int) { const std::lock_guard lock{ mutex }; return true; }, std::chrono::milliseconds{ 300 }));
		release = true;
		holder.join();
	}

	TEST(IsolatedRun, SeveralThreadsRunTheirCopiesAtOnce)
	{
		std::vector<std::thread> threads;
		std::atomic<int> right{ 0 };

		for (int t = 0; t < 4; ++t)
		{
			threads.emplace_back([&, t] {
				for (int i = 0; i < 10; ++i)
				{
					const std::string mine = (std::to_string(t) + ":" + std::to_string(i));
					const auto output = RunIsolated([&](const int fd) { return WriteAll(fd, mine.data(), mine.size()); }, Generous);
					right += (output && (Text(*output) == mine));
				}
			});
		}

		for (std::thread& thread : threads)
		{
			thread.join();
		}

		EXPECT_EQ(right, 40);
	}
}
