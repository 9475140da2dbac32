// The console of a program without a terminal, in a real xterm on the X server: xterm keeps a log
// of what it was sent (its logging resources, from a resource file of the test's own).
#include <gmock/gmock.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include "core/ConsoleRun.hpp"

using namespace qrv;

TEST(ConsoleWindow, AProgramWithoutATerminalPrintsIntoAnXtermWindowOfItsOwn)
{
	if (std::system("command -v xterm >/dev/null 2>&1") != 0)
	{
		GTEST_SKIP() << "xterm is not installed (scripts/packages.txt)";
	}

	test::TempFolder folder;
	const std::string resources = (folder.path + "/resources");
	const std::string log = (folder.path + "/xterm.log");

	if (FILE* file = std::fopen(resources.c_str(), "w"))
	{
		std::fprintf(file, "XTerm*logging: true\nXTerm*logFile: %s\n", log.c_str());
		std::fclose(file);
	}

	// xterm itself, not the desktop's choice of emulator: PATH holds no x-terminal-emulator.
	const std::string bin = (folder.path + "/bin");
	ASSERT_EQ(std::system(("mkdir -p '" + bin + "' && ln -s \"$(command -v xterm)\" '" + bin + "/xterm'").c_str()), 0);
	const test::ConsoleRun run = test::RunWithoutTerminal({ { "PATH", bin }, { "XENVIRONMENT", resources } }, false);
	EXPECT_EQ(run.exitCode, 0);

	// The window has closed by now; its log is written when it goes.
	std::string shown;

	for (int32 wait = 0; (wait < 500) && (shown.find("printed by the program") == std::string::npos); ++wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds{ 20 });
		shown = test::ReadFile(log);
	}

	EXPECT_THAT(shown, testing::HasSubstr("printed by the program\r\n"));
	EXPECT_THAT(shown, testing::Not(testing::HasSubstr("after the console")));
	EXPECT_THAT(run.toOriginalStdout, testing::Not(testing::HasSubstr("printed by the program")));
	EXPECT_THAT(run.toOriginalStdout, testing::HasSubstr("after the console"));
}
