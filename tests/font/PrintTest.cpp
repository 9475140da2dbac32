/*
 * Checks the line store behind the print overlay, first on a standalone CPrint and then through
 * the engine's Print component and the public functions. Text enters by write and writeln, trim
 * drops the oldest lines using a row count supplied by a callback, and clear resets both the lines
 * and the overflow flag. The last test copies its results out of the engine run, so the checks
 * after it work on plain arrays.
 */
#include <gtest/gtest.h>
#include "composition/detail/EngineComponents.hpp"
#include "font/detail/CPrint.hpp"
#include "font/Font.hpp"
#include "font/Print.hpp"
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
		// The empty write left one open line, so "a" fills it and the line feed opens "b". writeln
		// then closes "b" and leaves an empty line for the next write.
		EXPECT_EQ(print.lines(), (Array<String>{ U"a", U"b", U"" }));
		print.write(U"c");
		// The text's own line feed closes "cd" and writeln closes the empty line after it, hence
		// two empty entries at the end.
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
		// Nine closed lines plus the open one filled with "10" make ten lines of one row each, one
		// more than the nine rows allowed for 240 and 26.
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
		// Three advances of 10 fill the width of 30 exactly and stay on one row; the extra 0.5
		// starts the second.
		EXPECT_EQ(CPrint::RowCount({ 10, 10, 10, 0.5 }, 30), 2u);
		EXPECT_EQ(CPrint::RowCount({}, 30), 1u);
	}

	TEST(Print, AFontWithoutHeightDrawsNothing)
	{
		// The minimum seen above, 2 rows for a scene lower than one line, does not apply to a
		// height of 0.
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

	TEST(Print, ThePublicFunctionsWriteLinesPutTextsAndClear)
	{
		Array<String> written, cleared;
		Array<CPrint::PutTextItem> put, afterClear;

		const int exitCode = test::RunEngineWith([&] {
			auto* print = dynamic_cast<CPrint*>(MORVANE_ENGINE(Print));
			// A failed ASSERT returns from this lambda only, so the checks after the run still
			// execute, on empty arrays.
			ASSERT_NE(print, nullptr);

			Print << U"score " << 12 << U" / " << 0.5;
			Print.write(U"a", 1);
			Print.writeln(U"b");
			{
				// The inner scope destroys both buffers before the lines are read; only the one
				// that took over the text writes it.
				PrintBuffer first = (Print << U"moved");
				const PrintBuffer second{ std::move(first) };
			}
			written = print->lines();

			PutText(U"plain", 10, 20);
			PutText(U"vector", Vec2{ 1, 2 });
			PutText(U"centre", Arg::center(3, 4));
			PutText(U"corner", Arg::topLeft(5, 6));
			put = print->putTexts();

			ClearPrint();
			cleared = print->lines();
			afterClear = print->putTexts();
		});
		EXPECT_EQ(exitCode, 0);

		EXPECT_EQ(written, (Array<String>{ U"score 12 / 0.5", U"a1b", U"moved", U"" })) << "a moved-from buffer writes nothing";
		EXPECT_EQ(cleared, (Array<String>{ U"" }));

		ASSERT_EQ(put.size(), 4u);
		// Each pair is a position and an anchor: plain coordinates share anchor 0 with
		// Arg::center, while Arg::topLeft gives 1.
		const std::pair<Vec2, int32> expected[] = { { { 10, 20 }, 0 }, { { 1, 2 }, 0 }, { { 3, 4 }, 0 }, { { 5, 6 }, 1 } };
		for (size_t i = 0; i < put.size(); ++i)
		{
			EXPECT_EQ(put[i].position, expected[i].first) << i;
			EXPECT_EQ(put[i].anchor, expected[i].second) << i;
		}
		EXPECT_EQ(put[2].text, U"centre");
		EXPECT_EQ(afterClear.size(), 4u) << "ClearPrint leaves the texts put for the next frame";
	}
}
