// Duration patterns.
#include <limits>

#include <gtest/gtest.h>

#include "base/FormatDuration.hpp"

using namespace qrv;

TEST(FormatDuration, WritesTheTokensOfThePattern)
{
	// 3725.5 s is 1 h, 2 min and 5.5 s. H, M, S and X count the whole span in their unit (62
	// minutes, 3725 seconds), while m and s hold what the larger unit leaves. 360000 s is 100
	// hours, or 4 days and 4 hours, so HH gives 100 but hh gives 04. Fractions are cut, not
	// rounded: 0.0999 gives 09 for xx. Unknown tokens such as HHH or q vanish, yet the minus sign
	// stays even with an empty pattern.
	const struct { double seconds; const char32* pattern; const char32* text; } cases[] = {
		{ 3725.5, U"H:mm:ss.xx", U"1:02:05.50" },
		{ 3725.5, U"HH:mm", U"01:02" },
		{ 3725.5, U"M", U"62" },
		{ 3725.5, U"S", U"3725" },
		{ 3725.5, U"MM:ss", U"62:05" },
		{ 3725.5, U"X", U"3725500" },
		{ 360000.0, U"HH", U"100" },
		{ 360000.0, U"hh", U"04" },
		{ 360000.0, U"h", U"4" },
		{ 360000.0, U"DD", U"04" },
		{ 360000.0, U"dd", U"04" },
		{ 360000.0, U"d", U"4" },
		{ 360000.0, U"D", U"4" },
		{ -1.5, U"H:mm:ss.xx", U"-0:00:01.50" },
		{ 0.0999, U"x", U"0" },
		{ 0.0999, U"xx", U"09" },
		{ 0.0999, U"xxx", U"099" },
		{ 5.0, U"'Time' ss", U"Time 05" },
		{ 5.0, U"ss''s", U"05'5" },
		{ 5.0, U"'it''s' s", U"it's 5" },
		{ 3725.0, U"HHmm", U"0102" },
		{ 3725.0, U"HHH", U"" },
		{ 3725.0, U"xxxx YY q", U"  " },
		{ 3725.0, U"", U"" },
		{ -3725.0, U"", U"-" },
		{ 59.0, U"m:s", U"0:59" },
		{ 3725.0, U"'unterminated H", U"unterminated H" },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(FormatDuration(Duration{ c.seconds }, c.pattern), String{ c.text }) << c.seconds << " " << String{ c.pattern };
	}
}

// The discarded results only have to be produced without a throw or crash; -1e300 is finite but
// far beyond the range of a 64-bit integer.
TEST(FormatDuration, DefaultPatternAndSpansWithoutAText)
{
	EXPECT_EQ(FormatDuration(Duration{ 61.25 }), U"0:01:01.25");
	// Spans that have no defined text still give some text and never fail.
	(void)FormatDuration(Duration{ std::numeric_limits<double>::quiet_NaN() });
	(void)FormatDuration(Duration{ std::numeric_limits<double>::infinity() }, U"H:mm");
	(void)FormatDuration(Duration{ -std::numeric_limits<double>::infinity() }, U"H:mm");
	(void)FormatDuration(Duration{ -1e300 }, U"S");
}
