/*
 * Log lines are tested for their exact format, and LogToEngine for whether it accepts a message.
 * It returns true when a capturing sink or an engine's living logger takes the message, and false
 * otherwise. The last test checks this during shutdown: an observer logs as components are
 * destroyed and keeps the results in a global array, which is read after the engine has stopped.
 */
#include <gtest/gtest.h>
#include "kernel/EngineInstance.hpp"
#include "core/logger/detail/CLogger.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

TEST(Logger, LinesAreMillisecondsPrefixTextAndALineFeed)
{
	struct Case
	{
		LogLevel level;

		std::string expected;
	};

	// Prefixes are padded to the width of "[warning] ", so the texts line up. Plain has neither
	// prefix nor padding.
	const Case cases[] = {
		{ LogLevel::Error, "12: [error]   x\n" },
		{ LogLevel::Fail, "12: [fail]    x\n" },
		{ LogLevel::Warning, "12: [warning] x\n" },
		{ LogLevel::Plain, "12: x\n" },
		{ LogLevel::Info, "12: [info]    x\n" },
		{ LogLevel::Trace, "12: [trace]   x\n" },
		{ LogLevel::Verbose, "12: [verbose] x\n" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(CLogger::FormatLine(12, c.level, U"x"), c.expected);
	}

	EXPECT_EQ(CLogger::FormatLine(0, LogLevel::Info, U"ℹ️ ünïcode"), "0: [info]    ℹ️ ünïcode\n");
}

TEST(Logger, NothingIsWrittenWithoutAnEngine)
{
	// An engine left running by another test would accept the message and make the check below
	// meaningless.
	ASSERT_FALSE(EngineInstance::IsActive());
	EXPECT_FALSE(LogToEngine(LogLevel::Info, U"dropped"));
}

TEST(Logger, ASinkReceivesEveryLineEngineOrNot)
{
	test::OutputCapture capture;
	EXPECT_TRUE(LogToEngine(LogLevel::Fail, U"before"));
	const auto lines = capture.lines();
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_EQ(lines[0].level, LogLevel::Fail);
	EXPECT_EQ(lines[0].text, U"before");
}

namespace
{
	// What LogToEngine returned inside the destructors of the system, licence-manager and empty
	// components (-1: not called).
	int g_logResults[3] = { -1, -1, -1 };

	void LogWhileDestroyed(const ComponentSlot slot, const bool constructing)
	{
		// The observer is told of constructions too. Skipping them keeps only the results from
		// destruction.
		if (constructing)
		{
			return;
		}

		// Turns the result into 1 or 0, so that a refused message differs from the initial -1.
		const auto log = [] { return LogToEngine(LogLevel::Info, U"late") ? 1 : 0; };

		switch (slot)
		{
		case ComponentSlot::System:
			g_logResults[0] = log();
			break;
		case ComponentSlot::LicenseManager:
			g_logResults[1] = log();
			break;
		case ComponentSlot::Empty:
			g_logResults[2] = log();
			break;
		default:
			break;
		}
	}
}

TEST(Logger, ComponentsDestroyedAfterTheLoggerLogNothingAndDoNotCrash)
{
	detail::SetComponentLifecycleObserverForTesting(LogWhileDestroyed);
	const int exitCode = test::RunEngineWith([] {});
	// The observer is global, so it is removed before another test starts an engine.
	detail::SetComponentLifecycleObserverForTesting(nullptr);

	EXPECT_EQ(exitCode, 0);
	EXPECT_EQ(g_logResults[0], 1) << "the system component still has the logger";
	EXPECT_EQ(g_logResults[1], 0) << "the licence manager comes after the logger";
	EXPECT_EQ(g_logResults[2], 0);
}
