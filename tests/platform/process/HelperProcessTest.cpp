// The program's helper process: started once and kept, started again after a crash or when it went
// between two pieces of work, ended when it hangs, and replaced by a copy made by fork when it is
// not to be used, does not start in time, or would be a program's with rights of its own. It runs
// only the work of its table, on an input of bounded size.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/process/HelperProcess.hpp"
#include "support/TemporaryDirectory.hpp"

extern char** environ;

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

		MORVANE_HELPER_WORK(Echo);
		MORVANE_HELPER_WORK(WhoAmI);
		MORVANE_HELPER_WORK(Abort);
		MORVANE_HELPER_WORK(Fail);
		MORVANE_HELPER_WORK(Hang);
		MORVANE_HELPER_WORK(Nap);

		// Work that is not in the helper's table.
		bool Unlisted(std::span<const std::uint8_t> input, const int fd)
		{
			return WhoAmI(input, fd);
		}

		[[nodiscard]] std::span<const std::uint8_t> Bytes(const std::string& text)
		{
			return{ reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
		}

		[[nodiscard]] std::string Text(const IsolatedOutput& output)
		{
			return std::string{ reinterpret_cast<const char*>(output.bytes().data()), output.bytes().size() };
		}

		[[nodiscard]] pid_t Worker(const HelperWork work = WhoAmI)
		{
			const auto output = RunInHelper(work, {}, Generous);
			pid_t pid = 0;
			if (output && (output->bytes().size() == sizeof(pid)))
			{
				std::memcpy(&pid, output->bytes().data(), sizeof(pid));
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
			std::vector<std::string> variables{ (std::string{ detail::HelperVariable } + "=" + std::to_string(::getpid())) };
			for (char** variable = environ; *variable; ++variable)
			{
				variables.emplace_back(*variable);
			}
			std::vector<std::string> words{ "helper" };
			words.insert(words.end(), arguments.begin(), arguments.end());
			std::vector<char*> argv, envp;
			for (std::string& word : words)
			{
				argv.push_back(word.data());
			}
			for (std::string& variable : variables)
			{
				envp.push_back(variable.data());
			}
			argv.push_back(nullptr);
			envp.push_back(nullptr);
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

		std::optional<IsolatedOutput> output;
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
		EXPECT_EQ(Text(*output), "taken over");
		EXPECT_NE(detail::HelperProcessID(), 0);
		EXPECT_NE(detail::HelperProcessID(), helper);
	}

	// An executable that hangs before the helper's ready byte (here a script that only sleeps) costs
	// seconds, not the work's whole time limit: the work then runs in a copy within its own limit,
	// and the next work goes to a copy at once.
	TEST(HelperProcess, AHelperThatHangsOnItsWayUpCostsSecondsAndACopyDoesTheWork)
	{
		const test::TemporaryDirectory dir;
		const std::string script = dir.native(U"hanging-helper");
		std::ofstream{ script } << "#!/bin/sh\nexec sleep 600\n";
		ASSERT_EQ(::chmod(script.c_str(), 0755), 0);

		detail::UseHelperExecutable(script.c_str());
		const auto started = std::chrono::steady_clock::now();
		const auto output = RunInHelper(Echo, Bytes("copy"), std::chrono::seconds{ 120 });
		const auto took = (std::chrono::steady_clock::now() - started);
		EXPECT_EQ(detail::HelperProcessID(), 0);
		const pid_t copy = Worker();
		detail::UseHelperExecutable(nullptr);

		ASSERT_TRUE(output);
		EXPECT_EQ(Text(*output), "copy");
		EXPECT_LT(took, std::chrono::seconds{ 40 });
		EXPECT_NE(copy, 0);
		EXPECT_NE(copy, ::getpid());
		EXPECT_NE(Worker(), 0);
		EXPECT_NE(detail::HelperProcessID(), 0);
	}

	// A request names its work by its place in the helper's table and says how much input follows:
	// a place past the table's end, or more input than a request may carry, ends the helper without
	// anything being run or allocated (no crash, no abort); a right one is answered. Work that is
	// not in the table runs in a copy.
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
		const pid_t copy = Worker(Unlisted);
		EXPECT_NE(copy, 0);
		EXPECT_NE(copy, helper);
		EXPECT_NE(copy, ::getpid());
		EXPECT_EQ(detail::HelperProcessID(), helper);
	}

	// A program installed setgid (or with file capabilities) is started with an environment its
	// caller chose: that never makes it a helper (here: a setgid copy of this program, started as
	// a helper would be, runs as the program it is), and such a program's work runs in copies
	// made by fork, as it starts no helper of its own.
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
			const pid_t first = Worker(), second = Worker();
			detail::UseHelperExecutable(nullptr);
			EXPECT_NE(first, 0);
			EXPECT_NE(first, ::getpid());
			EXPECT_NE(first, second);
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
