// The program's helper process: started once and kept, started again after a crash or when it went
// between two pieces of work, ended when it hangs; it serves once the executable's static
// initialisation is over, as one thread. Where it is not to be used, does not start in time or would
// be a program's with rights of its own, no work runs at all (nothing runs in a copy of the
// program). It runs only the work of its table, on an input of bounded size.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include "base/AtomicFile.hpp"
#include "base/BinaryWriter.hpp"
#include "base/Unicode.hpp"
#include "platform/process/HelperProcess.hpp"
#include "support/ChildProcess.hpp"
#include "support/ProcessRunner.hpp"
#include "support/ProgramRun.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::platform
{
	namespace
	{
#if defined(__SANITIZE_THREAD__)
		constexpr bool UnderThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
		constexpr bool UnderThreadSanitizer = true;
#else
		constexpr bool UnderThreadSanitizer = false;
#endif
#else
		constexpr bool UnderThreadSanitizer = false;
#endif
		constexpr bool UnderAddressSanitizer = (detail::Sanitized && (not UnderThreadSanitizer));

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

		// Made by the executable's static initialisation, in each process that runs it.
		const pid_t g_processAtStart = ::getpid();

		bool ProcessAtStart(std::span<const std::uint8_t>, const int fd)
		{
			return WriteAll(fd, &g_processAtStart, sizeof(g_processAtStart));
		}

		// The threads of the process.
		bool Threads(std::span<const std::uint8_t>, const int fd)
		{
			const auto threads = static_cast<int>(std::distance(std::filesystem::directory_iterator{ "/proc/self/task" }, std::filesystem::directory_iterator{}));
			return WriteAll(fd, &threads, sizeof(threads));
		}

		// Waits, at most a minute, for the file at the path it is given, after it has left one beside
		// it ("<path>.working").
		bool AwaitFile(const std::span<const std::uint8_t> input, const int fd)
		{
			const std::string path{ reinterpret_cast<const char*>(input.data()), input.size() };
			std::ofstream{ path + ".working" };
			for (int waited = 0; (waited < 60'000) && (not std::filesystem::exists(path)); ++waited)
			{
				::usleep(1000);
			}
			return WriteAll(fd, "done", 4);
		}

		// Leaves a file at the path it is given.
		bool Mark(const std::span<const std::uint8_t> input, int)
		{
			return std::ofstream{ std::string{ reinterpret_cast<const char*>(input.data()), input.size() } }.good();
		}

		// Waits, at most a minute, for the file at the path.
		void AwaitPath(const std::string& path)
		{
			for (int waited = 0; (waited < 60'000) && (::access(path.c_str(), F_OK) != 0); ++waited)
			{
				::usleep(1000);
			}
		}

		// What a process that kept the answer's file does with it once the program has it.
		enum class Change : std::uint8_t
		{
			Cut,
			Grow,
			Write,
			WriteOpenedAgain,
			WriteThroughAMapping,
			SealAllFirst,
			SealAgainstSealingFirst,
		};

		constexpr std::size_t AnswerSize = (1 << 20);

		// Writes an answer of AnswerSize bytes 'a' and leaves a child that keeps the file; once
		// "<path>.go" exists the child makes its change and leaves the errno of it in "<path>.done".
		// Input: the change, then the path.
		bool KeepTheAnswer(const std::span<const std::uint8_t> input, const int fd)
		{
			const auto change = static_cast<Change>(input[0]);
			const std::string path{ reinterpret_cast<const char*>(input.data() + 1), (input.size() - 1) };
			if (not WriteAll(fd, std::string(AnswerSize, 'a').data(), AnswerSize))
			{
				return false;
			}
			if (change == Change::SealAllFirst)
			{
				return (::fcntl(fd, F_ADD_SEALS, (F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL)) == 0);
			}
			if (change == Change::SealAgainstSealingFirst)
			{
				return (::fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL) == 0);
			}
			if (::fork() == 0)
			{
				::close(detail::HelperSocketFD);
				void* mapping = MAP_FAILED;
				if (change == Change::WriteThroughAMapping)
				{
					mapping = ::mmap(nullptr, AnswerSize, (PROT_READ | PROT_WRITE), MAP_SHARED, fd, 0);
					(void)::close(::open((path + ".mapped").c_str(), (O_WRONLY | O_CREAT), 0644));
				}
				AwaitPath(path + ".go");
				int result = 0;
				switch (change)
				{
				case Change::Cut: result = ::ftruncate(fd, 0); break;
				case Change::Grow: result = ::ftruncate(fd, (2 * AnswerSize)); break;
				case Change::Write: result = ((::pwrite(fd, "b", 1, 0) == 1) ? 0 : -1); break;
				case Change::WriteOpenedAgain:
				{
					const int again = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDWR);
					result = ((again < 0) ? -2 : ((::pwrite(again, "b", 1, 0) == 1) ? 0 : -1));
					break;
				}
				case Change::WriteThroughAMapping:
					if (mapping == MAP_FAILED)
					{
						result = -2;
					}
					else
					{
						static_cast<char*>(mapping)[0] = 'b';
					}
					break;
				default:
					break;
				}
				const int error = ((result == 0) ? 0 : ((result == -2) ? -1 : errno));
				const std::string done = std::to_string(error);
				const int file = ::open((path + ".part").c_str(), (O_WRONLY | O_CREAT | O_TRUNC), 0644);
				(void)::write(file, done.data(), done.size());
				::close(file);
				::rename((path + ".part").c_str(), (path + ".done").c_str());
				::_exit(0);
			}
			if (change == Change::WriteThroughAMapping)
			{
				AwaitPath(path + ".mapped");
			}
			return true;
		}

		// Makes its answer a file of the size it is given (a hole, which takes no memory).
		bool MakeTheAnswerThisLarge(const std::span<const std::uint8_t> input, const int fd)
		{
			std::uint64_t size = 0;
			std::memcpy(&size, input.data(), std::min(sizeof(size), input.size()));
			return (::ftruncate(fd, static_cast<off_t>(size)) == 0);
		}

		// Faults of a work's own code, each after a line of its own on standard error: a heap
		// buffer overflowed, a block lost, an integer two threads change at once.
		void Say(const char* fault)
		{
			const std::string line = (std::string{ "the helper's own words: " } + fault + "\n");
			(void)::write(STDERR_FILENO, line.data(), line.size());
		}

		bool OverflowAHeapBuffer(std::span<const std::uint8_t>, const int fd)
		{
			Say("overflow");
			char* volatile block = new char[16];
			block[16] = 1;
			delete[] block;
			return WriteAll(fd, "done", 4);
		}

		char* volatile g_lost = nullptr;

		bool LoseABlock(std::span<const std::uint8_t>, const int fd)
		{
			Say("leak");
			g_lost = new char[64];
			g_lost[0] = 1;
			g_lost = nullptr;
			return WriteAll(fd, "done", 4);
		}

		int g_raced = 0;

		bool RaceOnAnInteger(std::span<const std::uint8_t>, const int fd)
		{
			Say("race");
			std::thread other{ [] { ++g_raced; } };
			++g_raced;
			other.join();
			return WriteAll(fd, "done", 4);
		}

		MORVANE_HELPER_WORK(KeepTheAnswer);
		MORVANE_HELPER_WORK(MakeTheAnswerThisLarge);
		MORVANE_HELPER_WORK(OverflowAHeapBuffer);
		MORVANE_HELPER_WORK(LoseABlock);
		MORVANE_HELPER_WORK(RaceOnAnInteger);
		MORVANE_HELPER_WORK(Echo);
		MORVANE_HELPER_WORK(WhoAmI);
		MORVANE_HELPER_WORK(Abort);
		MORVANE_HELPER_WORK(Fail);
		MORVANE_HELPER_WORK(Hang);
		MORVANE_HELPER_WORK(Nap);
		MORVANE_HELPER_WORK(Mark);
		MORVANE_HELPER_WORK(ProcessAtStart);
		MORVANE_HELPER_WORK(Threads);
		MORVANE_HELPER_WORK(AwaitFile);

		// Work that is not in the helper's table.
		bool Unlisted(std::span<const std::uint8_t> input, const int fd)
		{
			return WhoAmI(input, fd);
		}

		[[nodiscard]] std::span<const std::uint8_t> Bytes(const std::string& text)
		{
			return{ reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
		}

		[[nodiscard]] std::string Text(const HelperResult& result)
		{
			return std::string{ reinterpret_cast<const char*>(result.output.bytes().data()), result.output.bytes().size() };
		}

		[[nodiscard]] pid_t Worker(const HelperWork work = WhoAmI)
		{
			const HelperResult result = RunInHelper(work, {}, Generous);
			pid_t pid = 0;
			if (result && (result.output.bytes().size() == sizeof(pid)))
			{
				std::memcpy(&pid, result.output.bytes().data(), sizeof(pid));
			}
			return pid;
		}

		// The bytes waiting in the helper's end of its socket; none when they cannot be looked at.
		[[nodiscard]] std::optional<int> Waiting(const pid_t helper)
		{
			const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, helper, 0));
			const int socket = ((pidfd < 0) ? -1 : static_cast<int>(::syscall(SYS_pidfd_getfd, pidfd, detail::HelperSocketFD, 0)));
			int bytes = 0;
			const bool known = ((0 <= socket) && (::ioctl(socket, FIONREAD, &bytes) == 0));
			for (const int fd : { socket, pidfd })
			{
				if (0 <= fd)
				{
					::close(fd);
				}
			}
			return (known ? std::optional<int>{ bytes } : std::nullopt);
		}

		// A process started from `executable` as this process's helper would be, with its socket;
		// arguments after the program's name.
		struct StartedAsHelper
		{
			pid_t pid = -1;
			int socket = -1;
		};

		[[nodiscard]] StartedAsHelper StartAsHelper(const std::string& executable, const std::vector<std::string>& arguments = {})
		{
			int ends[2];
			EXPECT_EQ(::socketpair(AF_UNIX, (SOCK_STREAM | SOCK_CLOEXEC), 0, ends), 0);
			posix_spawn_file_actions_t actions;
			posix_spawn_file_actions_init(&actions);
			posix_spawn_file_actions_adddup2(&actions, ends[1], detail::HelperSocketFD);
			posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
			std::vector<std::string> variables = test::EnvironmentWith({ { detail::HelperVariable, std::to_string(::getpid()) } });
			std::vector<std::string> words{ "helper" };
			words.insert(words.end(), arguments.begin(), arguments.end());
			const std::vector<char*> argv = test::Pointers(words);
			const std::vector<char*> envp = test::Pointers(variables);
			StartedAsHelper started;
			EXPECT_EQ(::posix_spawn(&started.pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
			posix_spawn_file_actions_destroy(&actions);
			::close(ends[1]);
			started.socket = ends[0];
			return started;
		}

		// The next byte from the socket; none at its end (or after a minute).
		[[nodiscard]] std::optional<std::uint8_t> NextByte(const int socket)
		{
			pollfd entry{ socket, POLLIN, 0 };
			std::uint8_t byte = 0;
			if ((::poll(&entry, 1, 60'000) == 1) && (::read(socket, &byte, 1) == 1))
			{
				return byte;
			}
			return std::nullopt;
		}

		// The next helper starts anew, with what this process holds open then.
		void EndTheHelper()
		{
			detail::UseHelperExecutable(nullptr);
		}

		[[nodiscard]] int EndOf(const pid_t pid)
		{
			int status = 0;
			EXPECT_EQ(::waitpid(pid, &status, 0), pid);
			return status;
		}
	}

	TEST(HelperProcess, OneHelperRunsEveryPieceOfWorkAndIsStartedAgainAfterACrash)
	{
		const std::string big(3 << 20, 'y');
		const auto echoed = RunInHelper(Echo, Bytes(big), Generous);
		ASSERT_TRUE(echoed);
		EXPECT_EQ(Text(echoed), big);

		const pid_t helper = Worker();
		EXPECT_NE(helper, 0);
		EXPECT_NE(helper, ::getpid());
		EXPECT_EQ(helper, detail::HelperProcessID());
		EXPECT_EQ(Worker(), helper);

		EXPECT_EQ(RunInHelper(Abort, {}, Generous).outcome, HelperOutcome::Ended);
		EXPECT_EQ(detail::HelperProcessID(), 0);
		EXPECT_EQ(RunInHelper(Fail, {}, Generous).outcome, HelperOutcome::Failed);

		const pid_t next = Worker();
		EXPECT_NE(next, 0);
		EXPECT_NE(next, helper);
		EXPECT_EQ(Text(RunInHelper(Echo, Bytes("again"), Generous)), "again");

		// One that went away between two pieces of work is replaced, and the work is done.
		ASSERT_EQ(::kill(next, SIGKILL), 0);
		ASSERT_EQ(::waitpid(next, nullptr, 0), next);
		const auto after = RunInHelper(Echo, Bytes("replaced"), Generous);
		ASSERT_TRUE(after);
		EXPECT_EQ(Text(after), "replaced");
		EXPECT_NE(detail::HelperProcessID(), next);
	}

	// The helper serves once the executable's static initialisation is over (the work may use what
	// it made: a library's tables, the script registrations), with no thread but its own and the
	// watch that only waits for the program's end, so that what it starts in turn is started from
	// a process whose other thread holds nothing.
	TEST(HelperProcess, TheHelperServesAfterTheStaticInitialisationWithOnlyItsWatchBeside)
	{
		const pid_t helper = Worker();
		ASSERT_NE(helper, 0);
		const HelperResult started = RunInHelper(ProcessAtStart, {}, Generous);
		ASSERT_TRUE(started);
		ASSERT_EQ(started.output.bytes().size(), sizeof(pid_t));
		pid_t atStart = 0;
		std::memcpy(&atStart, started.output.bytes().data(), sizeof(atStart));
		EXPECT_EQ(atStart, helper);

		const HelperResult threads = RunInHelper(Threads, {}, Generous);
		ASSERT_TRUE(threads);
		ASSERT_EQ(threads.output.bytes().size(), sizeof(int));
		int count = 0;
		std::memcpy(&count, threads.output.bytes().data(), sizeof(count));
		// ThreadSanitizer's runtime has a thread of its own in every process.
		if (not UnderThreadSanitizer)
		{
			EXPECT_EQ(count, 2);
		}
		EXPECT_EQ(Worker(), helper);
	}

	// The helper holds none of the program's descriptors but its socket while it works: a save the
	// program had open when the helper started is closed and made again at once, and a pipe's reader
	// sees its end.
	TEST(HelperProcess, TheHelperHoldsNoneOfTheProgramsFilesWhileItWorks)
	{
		EndTheHelper();
		const test::TemporaryDirectory dir;
		const FilePath path = (dir / U"save.bin");
		BinaryWriter save{ path };
		ASSERT_TRUE(save.isOpen());
		save.write("first", 5);
		int ends[2];
		ASSERT_EQ(::pipe(ends), 0);

		const std::string release = dir.native(U"release");
		HelperResult output;
		std::thread work{ [&] { output = RunInHelper(AwaitFile, Bytes(release), Generous); } };
		const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ 60 });
		while ((not std::filesystem::exists(release + ".working")) && (std::chrono::steady_clock::now() < deadline))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
		}

		EXPECT_TRUE(save.close());
		EXPECT_TRUE(qrv::detail::WriteFileAtomically(path, [](IWriter& writer) { return (writer.write("second", 6) == 6); }, std::chrono::milliseconds{ 0 }));
		EXPECT_TRUE(BinaryWriter(path, OpenMode::Append).isOpen());
		EXPECT_EQ(test::ReadBytes(path), "second");

		::close(ends[1]);
		pollfd entry{ ends[0], POLLIN, 0 };
		EXPECT_EQ(::poll(&entry, 1, 0), 1);
		EXPECT_NE((entry.revents & POLLHUP), 0) << "the helper holds the pipe's other end";
		::close(ends[0]);

		std::ofstream{ release };
		work.join();
		ASSERT_TRUE(output);
		EXPECT_EQ(Text(output), "done");
	}

	// A helper that dies after the next work was sent to it but before it read the work (killed
	// just then, say) never began it: the work goes to a new helper and is done.
	TEST(HelperProcess, AHelperThatDiesBeforeItTookTheWorkIsReplacedForIt)
	{
		const pid_t helper = Worker();
		ASSERT_NE(helper, 0);
		ASSERT_EQ(::kill(helper, SIGSTOP), 0);
		int status = 0;
		ASSERT_EQ(::waitpid(helper, &status, WUNTRACED), helper);
		ASSERT_TRUE(WIFSTOPPED(status));

		HelperResult output;
		std::thread requester{ [&] { output = RunInHelper(Echo, Bytes("taken over"), Generous); } };
		// The request waits, unread, in the stopped helper's socket.
		const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ 30 });
		for (;;)
		{
			const std::optional<int> waiting = Waiting(helper);
			if (not waiting)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds{ 200 }); // cannot be looked at: some time
				break;
			}
			if ((static_cast<int>(sizeof(detail::HelperRequest)) <= *waiting) || (deadline <= std::chrono::steady_clock::now()))
			{
				break;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
		}
		ASSERT_EQ(::kill(helper, SIGKILL), 0);
		requester.join();

		ASSERT_TRUE(output);
		EXPECT_EQ(Text(output), "taken over");
		EXPECT_NE(detail::HelperProcessID(), 0);
		EXPECT_NE(detail::HelperProcessID(), helper);
	}

	// An executable that hangs before the helper's ready byte (here a script that only sleeps) costs
	// seconds, not the work's whole time limit: the work is then not run, and the next is not run at
	// once.
	TEST(HelperProcess, AHelperThatHangsOnItsWayUpCostsSecondsAndTheWorkIsNotRun)
	{
		const test::TemporaryDirectory dir;
		const std::string script = dir.native(U"hanging-helper");
		std::ofstream{ script } << "#!/bin/sh\nexec sleep 600\n";
		ASSERT_EQ(::chmod(script.c_str(), 0755), 0);

		detail::UseHelperExecutable(script.c_str());
		const auto started = std::chrono::steady_clock::now();
		const HelperResult output = RunInHelper(Echo, Bytes("copy"), std::chrono::seconds{ 120 });
		const auto took = (std::chrono::steady_clock::now() - started);
		EXPECT_EQ(detail::HelperProcessID(), 0);
		const auto again = std::chrono::steady_clock::now();
		const HelperResult next = RunInHelper(Echo, Bytes("next"), std::chrono::seconds{ 120 });
		const auto tookAgain = (std::chrono::steady_clock::now() - again);
		detail::UseHelperExecutable(nullptr);

		EXPECT_EQ(output.outcome, HelperOutcome::NotRun);
		EXPECT_STREQ(output.why, "the helper process could not start");
		EXPECT_LT(took, std::chrono::seconds{ 40 });
		EXPECT_EQ(next.outcome, HelperOutcome::NotRun);
		EXPECT_STREQ(next.why, "the helper process could not start a moment ago, and is not tried again yet");
		EXPECT_LT(tookAgain, std::chrono::seconds{ 5 });
		EXPECT_NE(Worker(), 0);
		EXPECT_NE(detail::HelperProcessID(), 0);
	}

	// A request names its work by its place in the helper's table and says how much input follows:
	// a place past the table's end, or more input than a request may carry, ends the helper without
	// anything being run or allocated (no crash, no abort); a right one is answered. Work that is
	// not in the table is not run.
	TEST(HelperProcess, AHelperRunsOnlyTheWorkOfItsTableOnAnInputOfBoundedSize)
	{
		struct Case
		{
			const char* name;
			detail::HelperRequest request;
			bool answered;
		};
		const std::optional<std::uint32_t> echo = detail::HelperWorkPlace(Echo);
		ASSERT_TRUE(echo);
		EXPECT_FALSE(detail::HelperWorkPlace(Unlisted));
		for (const Case& c : {
				 Case{ "past the table", { 1'000'000, 0, 0 }, false },
				 Case{ "the largest place", { 0xFFFF'FFFF, 0, 0 }, false },
				 Case{ "too much input", { *echo, 0, (std::uint64_t{ 1 } << 60) }, false },
				 Case{ "just too much input", { *echo, 0, (MaxHelperInput + 1) }, false },
				 Case{ "a work of the table", { *echo, 0, 0 }, true },
			 })
		{
			SCOPED_TRACE(c.name);
			const StartedAsHelper helper = StartAsHelper("/proc/self/exe");
			ASSERT_EQ(NextByte(helper.socket), std::optional<std::uint8_t>{ 1 });

			const int output = ::memfd_create("output", MFD_CLOEXEC);
			EXPECT_TRUE(detail::SendHelperRequest(helper.socket, c.request, output));

			const std::optional<std::uint8_t> answer = NextByte(helper.socket);
			if (c.answered)
			{
				EXPECT_EQ(answer, std::optional<std::uint8_t>{ 2 });
				EXPECT_TRUE(NextByte(helper.socket));
			}
			else
			{
				EXPECT_FALSE(answer);
			}
			::close(helper.socket);
			::close(output);
			const int status = EndOf(helper.pid);
			EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0)) << "status " << status;
		}

		const pid_t helper = Worker();
		ASSERT_NE(helper, 0);
		EXPECT_EQ(RunInHelper(Unlisted, {}, Generous).outcome, HelperOutcome::NotRun);
		EXPECT_EQ(detail::HelperProcessID(), helper);
	}

	// A helper is known by the socket its program made, not by its parent: one whose program ended
	// before it came up has another parent by then (here: one started through a shell that does not
	// wait for it). It still serves its program, and ends with its socket; it never runs as the
	// program (which would run this executable's tests, here none, without a word to the socket).
	TEST(HelperProcess, AHelperWhoseParentIsNotItsProgramIsStillAHelper)
	{
		char self[4096] = {};
		ASSERT_GT(::readlink("/proc/self/exe", self, (sizeof(self) - 1)), 0);
		const StartedAsHelper started = StartAsHelper("/bin/sh", { "-c", "\"$0\" \"$1\" &", self, "--gtest_filter=HelperProcess.NoTestHasThisName" });
		const std::optional<std::uint8_t> ready = NextByte(started.socket);
		EXPECT_EQ(EndOf(started.pid), 0);
		EXPECT_EQ(ready, std::optional<std::uint8_t>{ 1 }) << "it did not answer as a helper";

		const int output = ::memfd_create("output", MFD_CLOEXEC);
		ASSERT_TRUE(detail::SendHelperRequest(started.socket, detail::HelperRequest{ *detail::HelperWorkPlace(Echo), 0, 0 }, output));
		EXPECT_EQ(NextByte(started.socket), std::optional<std::uint8_t>{ 2 });
		EXPECT_EQ(NextByte(started.socket), std::optional<std::uint8_t>{ 1 });
		::close(output);
		::close(started.socket);
	}

	// A program installed setgid (or with file capabilities) is started with an environment its
	// caller chose: that never makes it a helper (here: a setgid copy of this program, started as
	// a helper would be, runs as the program it is), and such a program's work is not run, as it
	// starts no helper of its own.
	TEST(HelperProcess, AProgramWithRightsOfItsOwnIsNeverMadeAHelperByItsEnvironment)
	{
		constexpr const char* StarterVariable = "MORVANE_TEST_HELPER_STARTER";
		if (::getauxval(AT_SECURE) != 0)
		{
			// A helper started from here would be this program again, not knowing itself for one:
			// what is started leaves a mark instead.
			const char* starter = std::getenv(StarterVariable);
			ASSERT_NE(starter, nullptr);
			detail::UseHelperExecutable(starter);
			const HelperResult result = RunInHelper(WhoAmI, {}, Generous);
			detail::UseHelperExecutable(nullptr);
			EXPECT_EQ(result.outcome, HelperOutcome::NotRun);
			EXPECT_STREQ(result.why, "this program runs with rights of its own");
			EXPECT_EQ(detail::HelperProcessID(), 0);
			EXPECT_FALSE(std::filesystem::exists(std::string{ starter } + ".started")) << "a helper was started";
			return;
		}

		// Setgid to a group that this user has not, which only root can give.
		if (::geteuid() != 0)
		{
			GTEST_SKIP() << "only root can make a program setgid to a group it is not in";
		}
		const test::TemporaryDirectory dir;
		const std::string program = dir.native(U"program");
		std::filesystem::copy_file("/proc/self/exe", program);
		ASSERT_EQ(::chown(program.c_str(), 0, 65534), 0);
		ASSERT_EQ(::chmod(program.c_str(), 02755), 0);
		const std::string starter = dir.native(U"starter");
		std::ofstream{ starter } << "#!/bin/sh\ntouch \"$0.started\"\n";
		ASSERT_EQ(::chmod(starter.c_str(), 0755), 0);
		ASSERT_EQ(::setenv(StarterVariable, starter.c_str(), 1), 0);

		const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
		const StartedAsHelper started = StartAsHelper(program,
			{ (std::string{ "--gtest_filter=" } + test->test_suite_name() + "." + test->name()), "--gtest_output=xml:" + dir.native(U"report.xml") });
		::unsetenv(StarterVariable);
		EXPECT_FALSE(NextByte(started.socket)) << "it answered as a helper";
		::close(started.socket);
		const int status = EndOf(started.pid);
		EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0)) << "status " << status;
		std::ifstream report{ dir.native(U"report.xml") };
		const std::string text{ std::istreambuf_iterator<char>{ report }, std::istreambuf_iterator<char>{} };
		EXPECT_NE(text.find("tests=\"1\" failures=\"0\""), std::string::npos) << text;
	}

	TEST(HelperProcess, AHelperThatDoesNotAnswerInTimeIsEnded)
	{
		ASSERT_NE(Worker(), 0);
		EXPECT_EQ(RunInHelper(Hang, {}, std::chrono::milliseconds{ 300 }).outcome, HelperOutcome::TimedOut);
		EXPECT_EQ(detail::HelperProcessID(), 0);
		EXPECT_EQ(Text(RunInHelper(Echo, Bytes("after"), Generous)), "after");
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
		EXPECT_EQ(Text(output), "quick");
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
					right += (output && (Text(output) == mine));
				}
			});
		}
		for (std::thread& thread : threads)
		{
			thread.join();
		}
		EXPECT_EQ(right, 100);
	}

	// Without the helper nothing of the work runs, here or in a copy of this process: a work that
	// aborts leaves the program as it was, and one that would leave a mark leaves none.
	TEST(HelperProcess, WithoutTheHelperNoWorkRuns)
	{
		const test::TemporaryDirectory dir;
		const std::string mark = dir.native(U"mark");
		detail::AllowHelperProcess(false);
		const HelperResult aborted = RunInHelper(Abort, {}, Generous);
		const HelperResult marked = RunInHelper(Mark, Bytes(mark), Generous);
		detail::AllowHelperProcess(true);

		EXPECT_EQ(aborted.outcome, HelperOutcome::NotRun);
		EXPECT_STREQ(aborted.why, "the helper process is switched off");
		EXPECT_EQ(marked.outcome, HelperOutcome::NotRun);
		EXPECT_FALSE(std::filesystem::exists(mark));
		EXPECT_TRUE(RunInHelper(Mark, Bytes(mark), Generous));
		EXPECT_TRUE(std::filesystem::exists(mark));
	}

	// A program's work for its helper (the check of a script with a long type name, the HLSL front
	// end, an SVG decode) runs in the helper, which the program started with execve, never in a copy
	// of the program: with fork refused, each gives what it would.
	TEST(HelperProcess, AProgramsWorkRunsInItsHelperNeverInACopyOfTheProgram)
	{
		if (not test::InChildProcess())
		{
			const test::ProcessResult child = test::RunThisTestInAChild();
			EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
			return;
		}

		const test::ProgramRun run = test::RunProgram("helper_work", { { "MORVANE_TEST_WORK", "once" }, { "MORVANE_TEST_REFUSE_FORK", "1" } });
		EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;
		for (const char* line : { "^note: script refused \\[error\\] \\(1\\): Type name of 100 bytes is longer than the 99 a type's name may have$",
				 "^note: script 5$", "^note: shader compiled$", "^note: svg 8x6$" })
		{
			EXPECT_GE(test::FindLine(run.lines, line), 0) << line << "\n" << run.process.standardError;
		}
	}

	// A program killed (kill -9) while its helper works leaves no process of its executable behind:
	// its helper ends, and nothing else was started from it.
	TEST(HelperProcess, AProgramKilledWhileItsHelperWorksLeavesNoProcessBehind)
	{
		const test::TemporaryDirectory dir;
		const std::string program = test::ProgramPath("helper_work");
		const std::string errors = dir.native(U"errors");

		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
		posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), (O_WRONLY | O_CREAT | O_TRUNC), 0644);
		// Every process started from the program keeps this mark of the run in its environment.
		const std::string mark = ("MORVANE_TEST_RUN=" + dir.native(U"run"));
		std::vector<std::string> variables = test::EnvironmentWith({ { "MORVANE_TEST_WORK", "loop" }, { "MORVANE_TEST_RUN", dir.native(U"run") } });
		std::vector<char*> envp = test::Pointers(variables);
		std::string name = program;
		char* argv[] = { name.data(), nullptr };
		pid_t pid = 0;
		ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
		posix_spawn_file_actions_destroy(&actions);

		// The helper's process id, once the program has given it each kind of work.
		pid_t helper = 0;
		for (const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ 60 });
			 (helper == 0) && (std::chrono::steady_clock::now() < deadline);)
		{
			std::ifstream file{ errors };
			for (std::string line; std::getline(file, line);)
			{
				if (line.starts_with("note: busy "))
				{
					helper = static_cast<pid_t>(std::stol(line.substr(11)));
				}
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}
		std::this_thread::sleep_for(std::chrono::milliseconds{ 100 });
		ASSERT_EQ(::kill(pid, SIGKILL), 0);
		EXPECT_EQ(EndOf(pid), SIGKILL);
		ASSERT_NE(helper, 0) << test::ReadBytes(Unicode::FromUTF8(errors));

		// Running from the program's executable with the run's mark: the helper, or any copy of the
		// program (a zombie, which has ended, aside).
		const auto left = [&program, &mark] {
			std::vector<pid_t> running;
			for (const auto& entry : std::filesystem::directory_iterator{ "/proc" })
			{
				const std::string id = entry.path().filename().string();
				std::error_code error;
				if ((id.find_first_not_of("0123456789") != std::string::npos)
					|| (std::filesystem::read_symlink(entry.path() / "exe", error).string() != program))
				{
					continue;
				}
				std::ifstream environment{ entry.path() / "environ" };
				const std::string variables{ std::istreambuf_iterator<char>{ environment }, std::istreambuf_iterator<char>{} };
				std::ifstream stat{ entry.path() / "stat" };
				std::string pid, comm, state;
				if ((variables.find(mark + '\0') != std::string::npos) && (stat >> pid >> comm >> state) && (state != "Z"))
				{
					running.push_back(static_cast<pid_t>(std::stol(id)));
				}
			}
			return running;
		};
		const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ 30 });
		while ((not left().empty()) && (std::chrono::steady_clock::now() < deadline))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
		}
		const std::vector<pid_t> running = left();
		EXPECT_TRUE(running.empty()) << running.size() << " processes outlived the program, the first " << running.front();
		for (const pid_t process : running)
		{
			::kill(process, SIGKILL);
		}
	}

	// The answer's file is sealed before the program reads any of it: a process that kept it (the
	// helper's child, or a copy opened again through /proc) can then neither cut it under the
	// program's mapping (which would end the program on the first page past the new end), nor grow
	// or change it. An answer that cannot be sealed (its writer still maps it writably, or sealed it
	// against sealing) is not taken; one its writer sealed whole is.
	TEST(HelperProcess, TheAnswerIsSealedBeforeItIsRead)
	{
		struct Case
		{
			const char* name;
			Change change;
			HelperOutcome outcome;
			const char* why;
		};
		const char* Unsealed = "the answer could not be sealed (its writer still maps it, or sealed it against sealing)";
		for (const Case& c : {
				 Case{ "cut to nothing", Change::Cut, HelperOutcome::Done, "" },
				 Case{ "grown", Change::Grow, HelperOutcome::Done, "" },
				 Case{ "written", Change::Write, HelperOutcome::Done, "" },
				 Case{ "written when opened again", Change::WriteOpenedAgain, HelperOutcome::Done, "" },
				 Case{ "mapped writably", Change::WriteThroughAMapping, HelperOutcome::Failed, Unsealed },
				 Case{ "sealed whole by its writer", Change::SealAllFirst, HelperOutcome::Done, "" },
				 Case{ "sealed against sealing", Change::SealAgainstSealingFirst, HelperOutcome::Failed, Unsealed },
			 })
		{
			SCOPED_TRACE(c.name);
			const test::TemporaryDirectory dir;
			const std::string path = dir.native(U"kept");
			std::string input(1, static_cast<char>(c.change));
			input += path;
			const HelperResult result = RunInHelper(KeepTheAnswer, Bytes(input), Generous);
			const bool kept = ((c.change != Change::SealAllFirst) && (c.change != Change::SealAgainstSealingFirst));
			(void)::close(::open((path + ".go").c_str(), (O_WRONLY | O_CREAT), 0644));
			if (kept)
			{
				AwaitPath(path + ".done");
			}

			EXPECT_EQ(result.outcome, c.outcome);
			EXPECT_STREQ(result.why, c.why);
			if (kept && (c.outcome == HelperOutcome::Done))
			{
				EXPECT_EQ(test::ReadBytes(path + ".done"), std::to_string(EPERM));
			}
			if (result)
			{
				ASSERT_EQ(result.output.bytes().size(), AnswerSize);
				EXPECT_EQ(std::count(result.output.bytes().begin(), result.output.bytes().end(), 'a'), static_cast<std::ptrdiff_t>(AnswerSize));
			}
		}
	}

	// The program maps at most MaxHelperOutput bytes of an answer, whatever the file claims; a
	// larger one is not taken, and nothing of it is read.
	TEST(HelperProcess, AnAnswerAboveTheLargestIsNotTaken)
	{
		for (const std::uint64_t size : { MaxHelperOutput, (MaxHelperOutput + 1), (std::uint64_t{ 64 } << 30) })
		{
			SCOPED_TRACE(size);
			const HelperResult result = RunInHelper(MakeTheAnswerThisLarge, { reinterpret_cast<const std::uint8_t*>(&size), sizeof(size) }, Generous);
			if (size <= MaxHelperOutput)
			{
				ASSERT_TRUE(result);
				EXPECT_EQ(result.output.bytes().size(), size);
			}
			else
			{
				EXPECT_EQ(result.outcome, HelperOutcome::Failed);
				EXPECT_STREQ(result.why, "the answer is larger than the program takes");
				EXPECT_TRUE(result.output.bytes().empty());
			}
		}
		EXPECT_EQ(Text(RunInHelper(Echo, Bytes("after"), Generous)), "after");
	}

	// A helper that could not start (here an executable that ends at once, as one refused by a
	// process limit or too slow on a loaded machine would) is tried again after a pause, which
	// doubles after each failed start: a call within it is not run, at once, and says why. Once the
	// executable starts again, a later call runs.
	TEST(HelperProcess, AHelperThatCouldNotStartIsTriedAgainAfterAPauseThatGrows)
	{
		const test::TemporaryDirectory dir;
		const std::string script = dir.native(U"helper");
		const std::string starts = dir.native(U"starts");
		const auto use = [&](const std::string& text) {
			std::ofstream{ script + ".part" } << "#!/bin/sh\n" << text << "\n";
			ASSERT_EQ(::chmod((script + ".part").c_str(), 0755), 0);
			ASSERT_EQ(::rename((script + ".part").c_str(), script.c_str()), 0);
		};
		use("echo >> '" + starts + "'\nexit 1");
		const auto started = [&] {
			std::ifstream file{ starts };
			return std::count(std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{}, '\n');
		};
		using Clock = std::chrono::steady_clock;
		const auto await = [](const std::function<bool(const HelperResult&)>& ends) {
			const auto deadline = (Clock::now() + std::chrono::seconds{ 60 });
			for (;;)
			{
				HelperResult result = RunInHelper(Echo, Bytes("again"), Generous);
				if (ends(result) || (deadline < Clock::now()))
				{
					return result;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			}
		};
		const char* CouldNotStart = "the helper process could not start";
		const char* NotYet = "the helper process could not start a moment ago, and is not tried again yet";

		detail::UseHelperExecutable(script.c_str());
		const auto asked = Clock::now();
		const HelperResult first = RunInHelper(Echo, Bytes("first"), Generous);
		const auto failed = Clock::now();
		EXPECT_EQ(first.outcome, HelperOutcome::NotRun);
		EXPECT_STREQ(first.why, CouldNotStart);
		// One that ends on its way up is seen at once, not when its time to start is over (10 s).
		EXPECT_LT((failed - asked), std::chrono::seconds{ 5 });

		const HelperResult paused = RunInHelper(Echo, Bytes("paused"), Generous);
		EXPECT_EQ(paused.outcome, HelperOutcome::NotRun);
		EXPECT_STREQ(paused.why, NotYet);
		EXPECT_EQ(started(), 1);

		const HelperResult second = await([&](const HelperResult& result) { return (std::strcmp(result.why, NotYet) != 0); });
		const auto failedAgain = Clock::now();
		EXPECT_STREQ(second.why, CouldNotStart);
		EXPECT_EQ(started(), 2);
		EXPECT_GE((failedAgain - failed), std::chrono::milliseconds{ 900 });

		char self[4096] = {};
		ASSERT_GT(::readlink("/proc/self/exe", self, (sizeof(self) - 1)), 0);
		use(std::string{ "exec '" } + self + "'");
		const HelperResult ran = await([](const HelperResult& result) { return (result.outcome != HelperOutcome::NotRun); });
		const auto ranAt = Clock::now();
		detail::UseHelperExecutable(nullptr);
		ASSERT_TRUE(ran) << ran.why;
		EXPECT_EQ(Text(ran), "again");
		EXPECT_GE((ranAt - failedAgain), std::chrono::milliseconds{ 1800 });
	}

	// The same when the start failed at the process limit (EAGAIN, which root never meets): once the
	// limit is lifted, a later call runs.
	TEST(HelperProcess, AHelperRefusedAtTheProcessLimitRunsAWorkOnceTheLimitIsLifted)
	{
		if (not test::InChildProcess())
		{
			const test::ProcessResult child = test::RunThisTestInAChildWithoutRights();
			EXPECT_TRUE(test::ChildPassed(child) || test::ChildSkipped(child)) << test::ChildReport(child);
			return;
		}
		if (::geteuid() == 0)
		{
			GTEST_SKIP() << "root is not held to the process limit";
		}

		rlimit before{};
		ASSERT_EQ(::getrlimit(RLIMIT_NPROC, &before), 0);
		const rlimit none{ 1, before.rlim_max };
		ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &none), 0);
		const HelperResult refused = RunInHelper(Echo, Bytes("refused"), Generous);
		ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &before), 0);
		EXPECT_EQ(refused.outcome, HelperOutcome::NotRun);
		EXPECT_STREQ(refused.why, "the helper process could not start");

		HelperResult ran;
		for (const auto deadline = (std::chrono::steady_clock::now() + std::chrono::seconds{ 60 });
			 (ran.outcome == HelperOutcome::NotRun) && (std::chrono::steady_clock::now() < deadline);)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
			ran = RunInHelper(Echo, Bytes("lifted"), Generous);
		}
		ASSERT_TRUE(ran) << ran.why;
		EXPECT_EQ(Text(ran), "lifted");
	}

	// A sanitizer's report in the helper (a heap buffer overflowed or a block lost by a work's own
	// code under AddressSanitizer, a data race under ThreadSanitizer) reaches the program's standard
	// error, ends the helper, and fails the test that gave it the work (in a child here), whose
	// program then ends with a failure too. A lost block is found at the test's end, once the work
	// is done. Without a sanitizer the helper stays quiet: what it writes to standard error goes
	// nowhere, and the work is done.
	TEST(HelperProcess, ASanitizersReportInTheHelperFailsTheTestThatGaveTheWork)
	{
		struct Case
		{
			const char* fault;
			HelperWork work;
			const char* report;
			bool found;
		};
		const char* options = std::getenv("ASAN_OPTIONS");
		const bool leaksChecked = (UnderAddressSanitizer && ((options == nullptr) || (std::strstr(options, "detect_leaks=0") == nullptr)));
		const Case cases[] = {
			{ "overflow", OverflowAHeapBuffer, "ERROR: AddressSanitizer: heap-buffer-overflow", UnderAddressSanitizer },
			{ "leak", LoseABlock, "ERROR: LeakSanitizer: detected memory leaks", leaksChecked },
			{ "race", RaceOnAnInteger, "WARNING: ThreadSanitizer: data race", UnderThreadSanitizer },
		};

		if (test::InChildProcess())
		{
			const char* fault = std::getenv("MORVANE_TEST_HELPER_FAULT");
			ASSERT_NE(fault, nullptr);
			const Case* c = std::find_if(std::begin(cases), std::end(cases), [fault](const Case& c) { return (std::strcmp(c.fault, fault) == 0); });
			ASSERT_NE(c, std::end(cases));
			const HelperResult result = RunInHelper(c->work, {}, Generous);
			const bool ends = (c->found && (c->work != LoseABlock));
			EXPECT_EQ(result.outcome, (ends ? HelperOutcome::Ended : HelperOutcome::Done));
			return;
		}

		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.fault);
			const test::ProcessResult child = test::RunThisTestInAChild({ { "MORVANE_TEST_HELPER_FAULT", c.fault } });
			const std::string words = (std::string{ "the helper's own words: " } + c.fault);
			EXPECT_EQ((child.standardError.find(words) != std::string::npos), detail::Sanitized) << test::ChildReport(child);
			if (c.found)
			{
				EXPECT_FALSE(test::ChildPassed(child)) << test::ChildReport(child);
				EXPECT_EQ(child.exitCode, detail::SanitizerReportExitCode) << test::ChildReport(child);
				EXPECT_NE(child.standardError.find(c.report), std::string::npos) << test::ChildReport(child);
				EXPECT_NE(child.standardError.find("ended on its sanitizer's report"), std::string::npos) << test::ChildReport(child);
				EXPECT_NE(child.standardOutput.find("a helper process ended on its sanitizer's report"), std::string::npos) << test::ChildReport(child);
			}
			else
			{
				EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
				EXPECT_EQ(child.standardError.find("Sanitizer"), std::string::npos) << test::ChildReport(child);
			}
		}
	}
}
