#include <gtest/gtest.h>
#include "core/EngineComponents.hpp"
#include "font/CPrint.hpp"
#include "font/Font.hpp"
#include "support/EngineRunner.hpp"

namespace
{
	using namespace qrv;

	TEST(Print, WritingSplitsAtLineFeedsAndWritelnEndsTheLine)
	{
		CPrint print;
		print.write(U"");
		EXPECT_EQ(print.lines(), (Array<String>{ U"" }));
		print.write(U"a\nb");
		print.writeln(U"");
		EXPECT_EQ(print.lines(), (Array<String>{ U"a", U"b", U"" }));
		print.write(U"c");
		print.writeln(U"d\n");
		EXPECT_EQ(print.lines(), (Array<String>{ U"a", U"b", U"cd", U"", U"" }));
		print.clear();
		EXPECT_EQ(print.lines(), (Array<String>{ U"" }));
	}

	TEST(Print, TheOldestLinesGoWhenTheSceneIsFull)
	{
		EXPECT_EQ(CPrint::MaxRows(240, 26), 9);
		EXPECT_EQ(CPrint::MaxRows(10, 26), 2) << "at least one row, plus one";

		CPrint print;
		for (int i = 1; i <= 9; ++i)
		{
			print.writeln(Format(i));
		}
		print.write(U"10");
		const auto oneRow = [](size_t) { return size_t{ 1 }; };
		print.trim(240, 26, oneRow);
		EXPECT_EQ(print.lines().size(), 9u);
		EXPECT_EQ(print.lines().front(), U"2");
		EXPECT_EQ(print.lines().back(), U"10");
		EXPECT_TRUE(print.overflow());

		print.clear();
		EXPECT_FALSE(print.overflow());
	}

	TEST(Print, ALineTooTallForTheSceneStaysSoWritingGoesOn)
	{
		CPrint print;
		print.writeln(U"short");
		print.write(U"very long");
		print.trim(240, 26, [](const size_t i) { return (i == 1) ? size_t{ 20 } : size_t{ 1 }; });
		EXPECT_EQ(print.lines(), (Array<String>{ U"very long" }));
		EXPECT_TRUE(print.overflow());
		print.write(U"!");
		EXPECT_EQ(print.lines(), (Array<String>{ U"very long!" }));
	}

	TEST(Print, WrappingStartsARowOnlyPastTheWrapWidth)
	{
		EXPECT_EQ(CPrint::RowCount({ 10, 10, 10 }, 30), 1u);
		EXPECT_EQ(CPrint::RowCount({ 10, 10, 10, 0.5 }, 30), 2u);
		EXPECT_EQ(CPrint::RowCount({}, 30), 1u);
	}

	TEST(Print, AFontWithoutHeightDrawsNothing)
	{
		EXPECT_EQ(CPrint::MaxRows(240, 0), 0);
		const int exitCode = test::RunEngineWith([] {
			IMorvanePrint& print = *MORVANE_ENGINE(Print);
			EXPECT_GT(print.getFont().height(), 0);
			print.setFont(Font{});
			print.writeln(U"no rows");
			print.put(U"here", Vec2{ 5, 5 }, 1);
			print.draw();
			print.draw();
		});
		EXPECT_EQ(exitCode, 0);
	}
}
