// Programs that start the windowed path (SDL's video subsystem on the X server).
#include <gmock/gmock.h>
#include "support/ProgramRun.hpp"
#include "support/SessionBus.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv::test;

TEST(WindowedStart, EveryWindowedRendererOptionStartsAndEndsCleanly)
{
	for (const char* option : { "0", "2", "3" })
	{
		SCOPED_TRACE(option);
		const ProgramRun run = RunScenario("empty", { { "MORVANE_TEST_RENDERER", option } });
		EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;
		const int displays = FindLine(run.lines, R"(^\d+: \[info\]    ℹ️ Connected displays: [1-9]\d*$)");
		EXPECT_NE(displays, -1) << run.process.standardError;
		EXPECT_GT(FindLine(run.lines, "✅ Morvane engine has initialized$", displays), displays);
		EXPECT_NE(FindLine(run.lines, "✅ Morvane engine has terminated$"), -1);
		EXPECT_TRUE(run.boxes.empty()) << run.boxes;
	}
}

TEST(WindowedStart, AHeadlessRunSeesNoDisplay)
{
	const ProgramRun run = RunScenario("empty", { { "MORVANE_TEST_RENDERER", "1" } });
	EXPECT_EQ(run.process.exitCode, 0);
	EXPECT_NE(FindLine(run.lines, R"(ℹ️ Connected displays: 0$)"), -1);
}

// A bus whose socket takes the connection and never answers (a stopped daemon) holds neither the
// start nor the first frame: SDL, whose first start in a process connects to the session bus and
// then to the system bus and would wait in the hand-shake for ever, is kept from a bus that does
// not answer, and the launcher's entry, which cannot open, is told once, at a later frame. A
// program of its own, since SDL connects only at its first start in a process.
TEST(WindowedStart, ABusThatNeverAnswersHoldsNeitherTheStartNorTheFirstFrame)
{
	const TemporaryDirectory folder;
	const BrokenBus silent{ folder.native(U"bus"), BrokenBus::Answer::Nothing };
	ASSERT_TRUE(silent.ready());

	{
		SCOPED_TRACE("the session bus says nothing");
		const ProgramRun run = RunScenario("frames_until_launcher_told", { { "MORVANE_TEST_RENDERER", "2" }, { "DBUS_SESSION_BUS_ADDRESS", silent.address() } });
		ASSERT_FALSE(run.process.timedOut) << "the start waited for the bus";
		EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;
		EXPECT_NE(FindLine(run.lines, "✅ Morvane engine has initialized$"), -1) << run.process.standardError;
		EXPECT_EQ(CountLines(run.lines, "TaskbarList"), 1) << run.process.standardError;
		EXPECT_NE(FindLine(run.lines, R"(^note: after frame [1-9]\d*: Failed to initialize a TaskbarList object$)"), -1)
			<< "told at a frame after the first, which did not wait\n" << run.process.standardError;
	}

	{
		SCOPED_TRACE("the session bus answers, the system bus says nothing");
		const PrivateSessionBus bus;
		ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
		const ProgramRun run = RunScenario("", { { "MORVANE_TEST_RENDERER", "2" }, { "DBUS_SYSTEM_BUS_ADDRESS", silent.address() } });
		ASSERT_FALSE(run.process.timedOut) << "the start waited for the system bus";
		EXPECT_EQ(run.process.exitCode, 0) << run.process.standardError;
		EXPECT_NE(FindLine(run.lines, "✅ Morvane engine has terminated$"), -1) << run.process.standardError;
		EXPECT_EQ(CountLines(run.lines, "TaskbarList"), 0) << "the launcher's entry uses the session bus\n" << run.process.standardError;
	}
}
