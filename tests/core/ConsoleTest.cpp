// The console component over a fake terminal, and the real terminal attached to a terminal of
// the test's own.
#include <cstdio>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <Morvane.hpp>
#include "fakes/FakeTerminal.hpp"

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
