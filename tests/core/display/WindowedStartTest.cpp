// Programs that start the windowed path (SDL's video subsystem on the X server).
#include <gmock/gmock.h>
#include "support/ProgramRun.hpp"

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
