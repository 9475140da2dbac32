// The console component over a fake terminal, the real terminal attached to a terminal of the
// test's own, and the terminal window a program without a terminal gets.
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <Morvane.hpp>
#include "core/ConsoleRun.hpp"
#include "fakes/FakeTerminal.hpp"
#include "core/window/detail/CConsole.hpp"

using namespace qrv;

TEST(Console, OpensOnceClosesOnceAndRestoresTheCodePageOfTheStart)
{
	fakes::TerminalLog log;

	{
		CConsole console{ std::make_unique<fakes::FakeTerminal>(log) };
		console.close();
		EXPECT_EQ(log.detaches, 0) << "a close without an open does nothing";

		console.open();
		console.open();
		EXPECT_EQ(log.attaches, 1);

		console.close();
		console.open();
		EXPECT_EQ(log.attaches, 2);
		EXPECT_EQ(log.detaches, 1);

		console.setUTF8OutputCodePage();
		EXPECT_EQ(log.codePage, 65001u);
		console.restoreOutputCodePage();
		EXPECT_EQ(log.codePage, 932u);
	}

	EXPECT_EQ(log.detaches, 2) << "the open console is closed with the component";
}

// The child gets the pseudo terminal as its controlling terminal and its output sent elsewhere;
// only what it writes while attached may reach the terminal.
TEST(Console, TheTerminalTakesTheStandardStreamsOnlyWhileAttached)
{
	int master = -1;
	const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
	ASSERT_LE(0, pid);

	if (pid == 0)
	{
		const int null = ::open("/dev/null", O_WRONLY);
		::dup2(null, 1);
		std::fputs("before\n", stdout);
		std::fflush(stdout);

		auto terminal = platform::console::OpenTerminal();
		terminal->attach();
		std::fputs("while attached\n", stdout);
		terminal->detach();
		std::fputs("after\n", stdout);
		std::fflush(stdout);
		::_exit(0);
	}

	std::string seen;
	char buffer[256];

	for (ssize_t got; (got = ::read(master, buffer, sizeof(buffer))) > 0;)
	{
		seen.append(buffer, static_cast<size_t>(got));
	}

	int status = 0;
	::waitpid(pid, &status, 0);
	::close(master);

	EXPECT_NE(seen.find("while attached"), std::string::npos) << seen;
	EXPECT_EQ(seen.find("before"), std::string::npos) << seen;
	EXPECT_EQ(seen.find("after"), std::string::npos) << seen;
}

namespace
{
	// A terminal emulator of the test's own, in place of x-terminal-emulator: in slave mode like
	// xterm (-S<pty>/<fd>), it sends its window line and a typed line, then keeps what it is sent
	// in the file $TERMINAL_LOG.
	constexpr const char* FakeTerminal = R"(#!/bin/sh
fd=${1##*/}
printf '%s\n' "$*" > "$TERMINAL_LOG.args"
printf '1c00001\n' >&"$fd"
printf 'typed into the window\n' >&"$fd"
exec cat <&"$fd" >> "$TERMINAL_LOG"
)";
}

TEST(Console, WithoutATerminalTheConsoleIsAWindowOfItsOwnOnAPseudoTerminal)
{
	test::TempFolder folder;
	const std::string emulator = (folder.path + "/x-terminal-emulator");
	const std::string log = (folder.path + "/terminal.log");

	if (FILE* file = std::fopen(emulator.c_str(), "w"))
	{
		std::fputs(FakeTerminal, file);
		std::fclose(file);
	}

	ASSERT_EQ(::chmod(emulator.c_str(), 0755), 0);
	const test::ConsoleRun run = test::RunWithoutTerminal({ { "PATH", (folder.path + ":/usr/bin:/bin") }, { "TERMINAL_LOG", log } });
	EXPECT_EQ(run.exitCode, 0);

	const std::string shown = test::ReadFile(log);
	const std::string arguments = test::ReadFile(log + ".args");
	EXPECT_THAT(shown, testing::HasSubstr("printed by the program"));
	EXPECT_THAT(shown, testing::HasSubstr("read: typed into the window"));
	EXPECT_THAT(shown, testing::Not(testing::HasSubstr("1c00001"))) << "the window line is no input";
	EXPECT_THAT(shown, testing::Not(testing::HasSubstr("after the console")));
	EXPECT_TRUE(std::regex_match(arguments, std::regex{ "-S/dev/pts/[0-9]+/[0-9]+\n" })) << arguments;
	EXPECT_THAT(run.toOriginalStdout, testing::Not(testing::HasSubstr("printed by the program")));
	EXPECT_THAT(run.toOriginalStdout, testing::HasSubstr("after the console"));
}

TEST(Console, WithoutATerminalOrAnEmulatorTheStreamsStay)
{
	test::TempFolder folder;
	const test::ConsoleRun run = test::RunWithoutTerminal({ { "PATH", folder.path } });
	EXPECT_EQ(run.exitCode, 0);
	EXPECT_THAT(run.toOriginalStdout, testing::HasSubstr("printed by the program\nread: nothing\nafter the console\n"));
}
