// Work run in a copy of the process: what the copy writes comes back, and a copy that crashes,
// aborts, fails or hangs gives nothing while the program goes on.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include "base/AtomicFile.hpp"
#include "base/BinaryWriter.hpp"
#include "platform/process/IsolatedRun.hpp"
#include "support/TemporaryDirectory.hpp"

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
		// The copy keeps no descriptor of the program's: it tells its process id through memory.
		auto* const told = static_cast<std::atomic<pid_t>*>(::mmap(nullptr, sizeof(std::atomic<pid_t>), (PROT_READ | PROT_WRITE),
			(MAP_SHARED | MAP_ANONYMOUS), -1, 0));
		ASSERT_NE(told, MAP_FAILED);
		new (told) std::atomic<pid_t>{ 0 };

		const pid_t program = ::fork();
		ASSERT_NE(program, -1);
		if (program == 0)
		{
			(void)RunIsolated([told](int) {
				told->store(::getpid());
				::sleep(600);
				return true;
			}, std::chrono::milliseconds{ 600'000 });
			::_exit(0);
		}

		const auto toldBy = (std::chrono::steady_clock::now() + std::chrono::seconds{ 60 });
		while ((told->load() == 0) && (std::chrono::steady_clock::now() < toldBy))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
		}
		const pid_t copy = told->load();
		::munmap(told, sizeof(std::atomic<pid_t>));
		ASSERT_NE(copy, 0);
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

	// A save that was open when a copy was made (the shader compiler's, say) and closes while the
	// copy works: its file is the program's again at once, so the next save is neither refused nor
	// kept waiting, and the copy holds none of the program's other descriptors either (a pipe's
	// reader sees its end).
	TEST(IsolatedRun, ACopyHoldsNoneOfTheProgramsFilesWhileItWorks)
	{
		const test::TemporaryDirectory dir;
		const FilePath path = (dir / U"save.bin");
		struct Shared
		{
			std::atomic<bool> working{ false }, release{ false };
		};
		auto* const shared = static_cast<Shared*>(::mmap(nullptr, sizeof(Shared), (PROT_READ | PROT_WRITE), (MAP_SHARED | MAP_ANONYMOUS), -1, 0));
		ASSERT_NE(shared, MAP_FAILED);
		new (shared) Shared{};

		BinaryWriter save{ path };
		ASSERT_TRUE(save.isOpen());
		save.write("first", 5);
		int ends[2];
		ASSERT_EQ(::pipe(ends), 0);

		std::optional<IsolatedOutput> output;
		std::atomic<bool> ended{ false };
		std::thread compile{ [&] {
			output = RunIsolated([shared](const int fd) {
				shared->working = true;
				while (not shared->release)
				{
					::usleep(1000);
				}
				return WriteAll(fd, "done", 4);
			}, Generous);
			ended = true;
		} };
		while ((not shared->working) && (not ended))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
		}

		EXPECT_TRUE(save.close());
		BinaryWriter next{ path };
		EXPECT_TRUE(next.isOpen());
		next.write("second", 6);
		EXPECT_TRUE(next.close());
		EXPECT_TRUE(qrv::detail::WriteFileAtomically(path, [](IWriter& writer) { return (writer.write("third", 5) == 5); }, std::chrono::milliseconds{ 0 }));
		EXPECT_TRUE(BinaryWriter(path, OpenMode::Append).isOpen());
		EXPECT_EQ(test::ReadBytes(path), "third");

		::close(ends[1]);
		pollfd entry{ ends[0], POLLIN, 0 };
		EXPECT_EQ(::poll(&entry, 1, 0), 1);
		EXPECT_NE((entry.revents & POLLHUP), 0) << "the copy holds the pipe's other end";
		::close(ends[0]);

		shared->release = true;
		compile.join();
		::munmap(shared, sizeof(Shared));
		ASSERT_TRUE(output);
		EXPECT_EQ(Text(*output), "done");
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
