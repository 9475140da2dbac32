/*
 * Checks that LogToEngine returns false while no LogCapture is alive, and that during a capture's
 * scope both lines return true and are stored in call order with their levels.
 */
#include <gtest/gtest.h>
#include "base/Log.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

TEST(Log, LinesAreDroppedWithoutAnEngine)
{
	EXPECT_FALSE(LogToEngine(LogLevel::Info, U"nobody listens"));
}

TEST(Log, ASinkReceivesEveryLine)
{
	{
		test::LogCapture log;
		EXPECT_TRUE(LogToEngine(LogLevel::Fail, U"❌ one"));
		EXPECT_TRUE(LogToEngine(LogLevel::Info, U"📤 two"));
		const std::vector<test::LogLine> expected = { { LogLevel::Fail, U"❌ one" }, { LogLevel::Info, U"📤 two" } };
		EXPECT_EQ(log.lines(), expected);
	}
	EXPECT_FALSE(LogToEngine(LogLevel::Info, U"after the capture"));
}
