// Calendar rules, day numbers and the date-time pattern formatter.
#include <gtest/gtest.h>

#include "base/DateTime.hpp"
#include "base/Format.hpp"

using namespace qrv;

TEST(DateTime, FormatsEveryTokenOfThePattern)
{
	// Month, day, minute and second have one digit, so padded and plain tokens give different
	// text; 45 ms needs a leading zero.
	const DateTime t{ 2024, 3, 9, 13, 5, 7, 45 };
	// A run of one letter is one token, and a run of unsupported length gives nothing: the five
	// runs in "yyyyy MMMMM yyy m s" leave just their four spaces. An unquoted T vanishes too.
	// Milliseconds are cut, not rounded, from "045": S gives 0 and SS gives 04. Two quotes in a
	// row mean one literal quote, inside or outside quoted text, and an open quote runs to the
	// end.
	const struct { const char32* pattern; const char32* text; } cases[] = {
		{ U"yyyy-MM-dd HH:mm:ss", U"2024-03-09 13:05:07" },
		{ U"yyyyMMdd-HHmmss-SSS", U"20240309-130507-045" },
		{ U"h:mm a", U"1:05 PM" },
		{ U"EEE, d MMM yy", U"Sat, 9 Mar 24" },
		{ U"EEEE MMMM", U"Saturday March" },
		{ U"S SS", U"0 04" },
		{ U"yyyy-MM-ddTHH", U"2024-03-0913" },
		{ U"yyyy-MM-dd'T'HH", U"2024-03-09T13" },
		{ U"HH 'o''clock'", U"13 o'clock" },
		{ U"y M d H", U"2024 3 9 13" },
		{ U"hh", U"01" },
		{ U"yyyyy MMMMM yyy m s", U"    " },
		{ U"HH''mm", U"13'05" },
		{ U"'unterminated yyyy", U"unterminated yyyy" },
		{ U"", U"" },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(t.format(c.pattern), String{ c.text }) << String{ c.pattern };
	}
	EXPECT_EQ(t.format(), U"2024-03-09 13:05:07");
	EXPECT_EQ(Format(t), U"2024-03-09 13:05:07");
}

TEST(DateTime, TwelveHourClockAtNoonAndMidnight)
{
	// The hour is taken modulo 12, so 12 and 0 both print as 00 instead of 12; only the AM or PM
	// mark tells them apart.
	EXPECT_EQ(DateTime(2024, 1, 1, 12, 0).format(U"hh a"), U"00 PM");
	EXPECT_EQ(DateTime(2024, 1, 1, 0, 0).format(U"hh a"), U"00 AM");
	EXPECT_EQ(DateTime(2024, 1, 1, 11, 0).format(U"h a"), U"11 AM");
	EXPECT_EQ(DateTime(2024, 1, 1, 23, 0).format(U"h a"), U"11 PM");
}

TEST(DateTime, NumbersArePaddedBeforeTheirSign)
{
	// Zeros are put before the finished text "-5" until it is four characters wide, so they land
	// ahead of the sign.
	EXPECT_EQ(DateTime(-5, 1, 1).format(U"yyyy"), U"00-5");
	// The width is a minimum, so yyyy keeps all five digits, while yy takes the remainder by 100.
	EXPECT_EQ(DateTime(12345, 1, 1).format(U"yyyy yy"), U"12345 45");
	// The remainder keeps the sign of the year: -1905 % 100 is -5, already two characters wide.
	EXPECT_EQ(DateTime(-1905, 1, 1).format(U"yy"), U"-5");
}

TEST(Date, FormatKnowsOnlyTheDateTokens)
{
	const Date d{ 2024, 3, 9 };
	// The time letters are dropped as unknown tokens, while the space and the colon stay as
	// literals.
	EXPECT_EQ(d.format(U"yyyy-MM-dd HH:mm"), U"2024-03-09 :");
	EXPECT_EQ(d.format(), U"2024-03-09");
	EXPECT_EQ(d.format(U"EEEE, MMMM d"), U"Saturday, March 9");
	EXPECT_EQ(Format(d), U"2024-03-09");
	EXPECT_EQ(Date(2024, 0, 1).format(U"[MMMM][MMM]"), U"[][]");
}

TEST(Date, Validity)
{
	// Century years need divisibility by 400, so 1900 fails and 2000 passes, and the rule carries
	// on below year zero. A default-constructed Date is invalid.
	const struct { Date date; bool valid; } cases[] = {
		{ { 2023, 2, 29 }, false },
		{ { 2024, 2, 29 }, true },
		{ { 1900, 2, 29 }, false },
		{ { 2000, 2, 29 }, true },
		{ { 2024, 4, 31 }, false },
		{ { 2024, 12, 31 }, true },
		{ { 2024, 13, 1 }, false },
		{ { 2024, 0, 1 }, false },
		{ { 2024, 1, 0 }, false },
		{ { -400, 2, 29 }, true },
		{ {}, false },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.date.isValid(), c.valid) << c.date.year << "-" << c.date.month << "-" << c.date.day;
	}
}

TEST(DateTime, ValidityTreatsNegativeTimesAsInvalid)
{
	// The last valid moment of a day; each of the next four lines pushes one field just past its
	// limit.
	EXPECT_TRUE(DateTime(2024, 3, 9, 23, 59, 59, 999).isValid());
	EXPECT_FALSE(DateTime(2024, 3, 9, 24, 0, 0, 0).isValid());
	EXPECT_FALSE(DateTime(2024, 3, 9, 0, 60, 0, 0).isValid());
	EXPECT_FALSE(DateTime(2024, 3, 9, 0, 0, 60, 0).isValid());
	EXPECT_FALSE(DateTime(2024, 3, 9, 0, 0, 0, 1000).isValid());
	EXPECT_FALSE(DateTime(2024, 3, 9, -1, 0, 0, 0).isValid());
	EXPECT_FALSE(DateTime(2024, 3, 9, 0, 0, 0, -1).isValid());
	EXPECT_FALSE(DateTime(2023, 2, 29).isValid());
}

TEST(Date, LeapYearsAndMonthLengths)
{
	EXPECT_TRUE(Date::IsLeapYear(2024));
	EXPECT_FALSE(Date::IsLeapYear(2023));
	EXPECT_FALSE(Date::IsLeapYear(1900));
	EXPECT_TRUE(Date::IsLeapYear(2000));
	EXPECT_TRUE(Date::IsLeapYear(0));
	EXPECT_TRUE(Date::IsLeapYear(-4));
	// The remainder works for negative years as well: -4 % 4 is 0, but -100 % 400 is -100, so the
	// century rule still excludes it.
	EXPECT_FALSE(Date::IsLeapYear(-100));
	EXPECT_EQ(Date::DaysInYear(2024), 366);
	EXPECT_EQ(Date::DaysInYear(2023), 365);
	EXPECT_EQ(Date::DaysInMonth(2024, 2), 29);
	EXPECT_EQ(Date::DaysInMonth(2023, 2), 28);
	// A month outside 1 to 12 has zero days, so no day number fits in it.
	EXPECT_EQ(Date::DaysInMonth(2024, 13), 0);
	EXPECT_EQ(Date::DaysInMonth(2024, 0), 0);
	EXPECT_EQ(Date(2024, 9, 1).daysInMonth(), 30);
	EXPECT_EQ(DateTime(2024, 1, 1).daysInYear(), 366);
}

TEST(Date, DayOfWeek)
{
	// Days count from Sunday = 0 to Saturday = 6.
	const struct { Date date; int32 day; } cases[] = {
		{ { 2024, 1, 1 }, 1 },
		{ { 2000, 1, 1 }, 6 },
		{ { 2024, 3, 9 }, 6 },
		{ { 2024, 2, 29 }, 4 },
		{ { 1970, 1, 1 }, 4 },
		{ { 2023, 12, 31 }, 0 },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.date.dayOfWeek(), c.day) << c.date.year << "-" << c.date.month << "-" << c.date.day;
	}
	EXPECT_EQ(Date(2024, 1, 1).format(U"EEEE"), U"Monday");
	EXPECT_EQ(Date(2000, 1, 1).format(U"EEE"), U"Sat");
}

TEST(Date, DayNumbersRoundTrip)
{
	EXPECT_EQ(detail::DayNumber(Date{ 1, 1, 1 }), 0);
	// 1969 full years give 1969 * 365 = 718685 days, plus 492 - 19 + 4 = 477 leap days, which
	// makes 719162.
	EXPECT_EQ(detail::DayNumber(Date{ 1970, 1, 1 }), 719162);
	EXPECT_EQ(detail::DateFromDayNumber(detail::DayNumber(Date{ 2023, 12, 31 }) + 1), (Date{ 2024, 1, 1 }));
	EXPECT_EQ(detail::DateFromDayNumber(detail::DayNumber(Date{ 2024, 3, 1 }) - 1), (Date{ 2024, 2, 29 }));
	// Counted from year 1, this day closes a 400-year cycle and the next one a 4-year cycle. As
	// day 366 of its year, it would slip into the following year if the remainder were simply
	// divided by 365.
	EXPECT_EQ(detail::DateFromDayNumber(detail::DayNumber(Date{ 2000, 12, 31 })), (Date{ 2000, 12, 31 }));
	EXPECT_EQ(detail::DateFromDayNumber(detail::DayNumber(Date{ 2004, 12, 31 })), (Date{ 2004, 12, 31 }));

	// Every day of four centuries, across the cycle ends.
	int32 n = detail::DayNumber(Date{ 1800, 1, 1 });
	// n and d advance together, one by plain counting and the other by the calendar, so both
	// conversions are held against an independent count. The range includes 1800, 1900, 2100 and
	// 2200, which are not leap years, and 2000, which is. ASSERT stops at the first mismatch
	// instead of reporting thousands.
	for (Date d{ 1800, 1, 1 }; d.year < 2201; ++n)
	{
		ASSERT_EQ(detail::DayNumber(d), n);
		ASSERT_EQ(detail::DateFromDayNumber(n), d) << n;
		d.day += 1;
		if (d.day > d.daysInMonth())
		{
			d.day = 1;
			if (++d.month > 12)
			{
				d.month = 1;
				++d.year;
			}
		}
	}
}

TEST(Date, TodayAndItsNeighbours)
{
	// Read twice around the others, so a run across midnight is recognised rather than failing.
	const Date before = Date::Today();
	const Date yesterday = Date::Yesterday();
	const Date tomorrow = Date::Tomorrow();
	const DateTime now = DateTime::Now();
	const Date after = Date::Today();
	if (before != after)
	{
		GTEST_SKIP() << "the date changed during the test";
	}
	EXPECT_TRUE(before.isValid());
	EXPECT_TRUE(before.isToday());
	EXPECT_EQ(detail::DayNumber(yesterday) + 1, detail::DayNumber(before));
	EXPECT_EQ(detail::DayNumber(tomorrow) - 1, detail::DayNumber(before));
	EXPECT_EQ(now.date(), before);
	EXPECT_TRUE(now.isValid());
	EXPECT_EQ(DateTime::Today(), DateTime(before));
	EXPECT_EQ(DateTime::Tomorrow(), DateTime(tomorrow));
	EXPECT_TRUE(DateTime::NowUTC().isValid());
}

TEST(Date, HashesTheFieldsAsLittleEndianInt32)
{
	// FNV-1a 64 of the bytes 01 00 00 00 02 00 00 00 03 00 00 00, computed by hand.
	uint64 h = 0xcbf29ce484222325ull;
	for (const uint8 byte : { 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0 })
	{
		// FNV-1a takes the exclusive or first and multiplies second; the product wraps modulo
		// 2^64.
		h = (h ^ byte) * 0x100000001b3ull;
	}
	EXPECT_EQ(Date(1, 2, 3).hash(), h);
	// Midnight on the same date still hashes differently from the bare date.
	EXPECT_NE(DateTime(1, 2, 3).hash(), h);
	EXPECT_EQ(DateTime(1, 2, 3, 4).hash(), DateTime(1, 2, 3, 4).hash());
	EXPECT_NE(DateTime(1, 2, 3, 4).hash(), DateTime(1, 2, 3, 5).hash());
}

TEST(DateTime, InvalidFieldsAreFormattedAsTheyAre)
{
	const DateTime odd{ 2024, 14, 40, 25, 61, 99, 1234 };
	// Nothing is clamped: 1234 milliseconds print all four digits under SSS, and month 14 has no
	// name.
	EXPECT_EQ(odd.format(U"yyyy-MM-dd HH:mm:ss.SSS [MMMM]"), U"2024-14-40 25:61:99.1234 []");
	EXPECT_FALSE(odd.isValid());

	// Extreme values still give text (names outside the table are empty).
	const DateTime extreme{ INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN };
	// INT32_MIN has no positive counterpart in 32 bits, so its digits cannot be had by negating it
	// as an int32. The two empty month names leave three spaces in a row in the text checked
	// below.
	const String text = extreme.format(U"yyyy yy y MMMM MMM MM M dd d EEEE EEE a HH H hh h mm ss S SS SSS");
	EXPECT_TRUE(text.starts_with(U"-2147483648 -48 -2147483648   2147483647 2147483647 -2147483648 -2147483648 "));
}
