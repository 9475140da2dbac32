// Work run in a copy of the process: what the copy writes comes back, and a copy that crashes,
// aborts, fails or hangs gives nothing while the program goes on.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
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

	// A copy left waiting (on a lock, or on work that never ends) goes when the program does, should
	// the program end first: here a program killed while its copy sleeps.
	TEST(IsolatedRun, ACopyEndsWithTheProgram)
	{
		int copyPipe[2];
		ASSERT_EQ(::pipe(copyPipe), 0);

		const pid_t program = ::fork();
		ASSERT_NE(program, -1);
		if (program == 0)
		{
			::close(copyPipe[0]);
			(void)RunIsolated([&](int) {
				const pid_t self = ::getpid();
				(void)WriteAll(copyPipe[1], &self, sizeof(self));
				::sleep(600);
				return true;
			}, std::chrono::milliseconds{ 600'000 });
			::_exit(0);
		}

		::close(copyPipe[1]);
		pid_t copy = 0;
		ASSERT_EQ(::read(copyPipe[0], &copy, sizeof(copy)), static_cast<ssize_t>(sizeof(copy)));
		::close(copyPipe[0]);
		::kill(program, SIGKILL);
		::waitpid(program, nullptr, 0);

		// Ended: gone, or a zombie that nobody has reaped yet.
		const auto ended = [copy] {
			std::ifstream stat{ "/proc/" + std::to_string(copy) + "/stat" };
			std::string pid, name, state;
			return (not (stat >> pid >> name >> state)) || (state == "Z");
		};
		const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ 30 });
		while ((not ended()) && (std::chrono::steady_clock::now() < deadline))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}
		EXPECT_TRUE(ended()) << "the copy " << copy << " outlived the program";
		if (not ended())
		{
			::kill(copy, SIGKILL);
		}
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
