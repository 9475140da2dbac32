/*
 * Checks that stored arguments come back as the original argv pointer and as decoded strings, and
 * that a later store replaces the earlier list.
 */
#include <gtest/gtest.h>
#include "base/CommandLineArgs.hpp"

using namespace qrv;

TEST(CommandLineArgs, ArgumentsAreKeptAndConvertedFromUTF8)
{
	char arg0[] = "Taldrin";
	char arg1[] = "--stage=2";
	char arg2[] = "caf\xC3\xA9";
	char* argv[] = { arg0, arg1, arg2, nullptr };

	StoreCommandLineArgs(3, argv);
	EXPECT_EQ(GetArgc(), 3);
	EXPECT_EQ(GetArgv(), argv);
	ASSERT_EQ(GetCommandLineArgs().size(), 3u);
	EXPECT_EQ(GetCommandLineArgs()[0], U"Taldrin");
	EXPECT_EQ(GetCommandLineArgs()[2], U"café");

	StoreCommandLineArgs(1, argv);
	ASSERT_EQ(GetCommandLineArgs().size(), 1u);
	EXPECT_EQ(GetCommandLineArgs()[0], U"Taldrin");

	// A null argv is accepted with a count of zero.
	StoreCommandLineArgs(0, nullptr);
	EXPECT_TRUE(GetCommandLineArgs().empty());
}
