// Integer, bool, floating-point and stream parsers, with their error messages.
#include <gtest/gtest.h>
#include <cmath>
#include <istream>
#include <limits>
#include "base/Parse.hpp"

using namespace qrv;

namespace
{
	// Checks both forms of one integer parse against a single expected value. With a value, the
	// throwing form must return it too; with none, it must throw ParseError. The text is streamed
	// into each failure so that the table row can be found.
	template <class Int>
	void ExpectInt(const StringView text, const uint32 radix, const Optional<Int> expected)
	{
		EXPECT_EQ(ParseIntOpt<Int>(text, radix), expected) << String{ text } << " radix " << radix;

		if (expected)
		{
			EXPECT_EQ(ParseInt<Int>(text, radix), *expected) << String{ text };
		}
		else
		{
			EXPECT_THROW((void)ParseInt<Int>(text, radix), ParseError) << String{ text };
		}
	}

	// Runs f and returns the text of the ParseError it throws. Exceptions of another type pass
	// through and fail the test, and a call that throws nothing gives a marker text, so a
	// comparison with the expected message fails readably.
	template <class F>
	String MessageOf(F&& f)
	{
		try
		{
			f();
		}
		catch (const ParseError& error)
		{
			return error.what();
		}
		return U"(nothing thrown)";
	}

	// A type read from a wide stream, like the engine's colour codes.
	struct Cell
	{
		int32 x = 0;
		int32 y = 0;
	};

	// Reads x, a comma and y. It sits in the same namespace as Cell so that argument-dependent
	// lookup finds it from inside the Parse templates.
	std::wistream& operator>>(std::wistream& is, Cell& cell)
	{
		// Starts as a non-comma: if reading x fails, the later reads store nothing and the check
		// below still sees a defined value.
		wchar_t comma = 0;
		is >> cell.x >> comma >> cell.y;
		// For "3;4" all three reads succeed, so the stream reports no error by itself; only the
		// failbit set here turns the wrong separator into a parse failure.
		if (comma != L',')
		{
			is.setstate(std::ios::failbit);
		}
		return is;
	}
}

TEST(ParseInt, AutomaticRadix)
{
	struct Case
	{
		const char32* text;
		Optional<int32> expected;
	};

	// A 0x prefix selects hexadecimal and a leading 0 octal, so "017" is 1 * 8 + 7 = 15 while "08"
	// fails on a digit that octal lacks. Outer white space is dropped, including U+3000 but not
	// U+00A0, and everything left must belong to the number. The sign counts in the range check:
	// magnitude 0x80000000 fits an int32 only when negative.
	const Case cases[] = {
		{ U"42", 42 },
		{ U"+42", 42 },
		{ U"-42", -42 },
		{ U"\t 42 \t", 42 },
		{ U"\u300042\u3000", 42 },
		{ U"\n\v\f\r+42\r\n", 42 },
		{ U" -42 ", -42 },
		{ U"0x1F", 31 },
		{ U"0X1f", 31 },
		{ U"-0x10", -16 },
		{ U"017", 15 },
		{ U" 017 ", 15 },
		{ U"0", 0 },
		{ U"-0", 0 },
		{ U"+0", 0 },
		{ U"00", 0 },
		{ U"08", none },
		{ U"09", none },
		{ U"0x", none },
		{ U"0xg", none },
		{ U"-", none },
		{ U"+", none },
		{ U"", none },
		{ U"   ", none },
		{ U"4 2", none },
		{ U"1_000", none },
		{ U"0b101", none },
		{ U"--1", none },
		{ U"+-1", none },
		{ U"1.0", none },
		{ U"\u00A042", none },
		{ U"4\u00B2", none },
		{ U"\uFF14\uFF12", none },
		{ U"2147483647", 2147483647 },
		{ U"-2147483648", std::numeric_limits<int32>::min() },
		{ U"2147483648", none },
		{ U"-2147483649", none },
		{ U"0x7fffffff", 2147483647 },
		{ U"0x80000000", none },
		{ U"-0x80000000", std::numeric_limits<int32>::min() },
		{ U"99999999999999999999", none },
	};

	for (const auto& c : cases)
	{
		// Radix 0 asks for the choice by prefix.
		ExpectInt<int32>(c.text, 0, c.expected);
	}
}

TEST(ParseInt, ExplicitRadix)
{
	struct Case
	{
		const char32* text;
		uint32 radix;
		Optional<int32> expected;
	};

	// A 0x prefix is skipped for radix 16 only. In radix 36 the x is a digit worth 33, so "0x10"
	// is 33 * 1296 + 1 * 36 + 0 = 42804, and in radix 10 it is an error. A leading 0 has no
	// meaning here, so "017" in radix 10 is 17. Radix 1 and 37 give none even for "0" or "1",
	// which shows that the radix itself is checked.
	const Case cases[] = {
		{ U"ff", 16, 255 },
		{ U"FF", 16, 255 },
		{ U"0xff", 16, 255 },
		{ U"0x", 16, none },
		{ U"0", 16, 0 },
		{ U"101", 2, 5 },
		{ U"2", 2, none },
		{ U"z", 36, 35 },
		{ U"Z", 36, 35 },
		{ U"10", 36, 36 },
		{ U"1", 1, none },
		{ U"1", 37, none },
		{ U"0", 1, none },
		{ U"017", 10, 17 },
		{ U"08", 10, 8 },
		{ U"0x10", 10, none },
		{ U"0x10", 36, 42804 },
		{ U"777", 8, 511 },
		{ U"8", 8, none },
		{ U"-7fffffff", 16, -2147483647 },
	};

	for (const auto& c : cases)
	{
		ExpectInt<int32>(c.text, c.radix, c.expected);
	}
}

TEST(ParseInt, RangeOfEveryWidth)
{
	// Each width is tried at its limits and one step past them, where a parser that wraps would
	// return a wrong value instead of none: 128 would become -128 in an int8.
	ExpectInt<int8>(U"-128", 0, int8{ -128 });
	ExpectInt<int8>(U"127", 0, int8{ 127 });
	ExpectInt<int8>(U"128", 0, none);
	ExpectInt<int8>(U"-129", 0, none);
	ExpectInt<uint8>(U"255", 0, uint8{ 255 });
	ExpectInt<uint8>(U"256", 0, none);
	// An unsigned type refuses the minus sign itself, even before zero, whereas int32 reads "-0"
	// as 0. A plus sign is accepted, as the last uint64 row shows.
	ExpectInt<uint8>(U"-0", 0, none);
	ExpectInt<uint8>(U"-1", 0, none);
	ExpectInt<int16>(U"-32768", 0, int16{ -32768 });
	ExpectInt<int16>(U"32767", 0, int16{ 32767 });
	ExpectInt<int16>(U"32768", 0, none);
	ExpectInt<uint16>(U"65535", 0, uint16{ 65535 });
	ExpectInt<uint16>(U"65536", 0, none);
	ExpectInt<uint32>(U"4294967295", 0, 4294967295u);
	ExpectInt<uint32>(U"0xffffffff", 0, 4294967295u);
	ExpectInt<uint32>(U"4294967296", 0, none);
	ExpectInt<uint32>(U"-0", 0, none);
	ExpectInt<int64>(U"9223372036854775807", 0, std::numeric_limits<int64>::max());
	ExpectInt<int64>(U"-9223372036854775808", 0, std::numeric_limits<int64>::min());
	ExpectInt<int64>(U"9223372036854775808", 0, none);
	ExpectInt<int64>(U"-9223372036854775809", 0, none);
	// The widest type has no larger integer to hold an overflow, so 2^64 - 1 must pass and 2^64
	// must be detected during accumulation.
	ExpectInt<uint64>(U"18446744073709551615", 0, std::numeric_limits<uint64>::max());
	ExpectInt<uint64>(U"18446744073709551616", 0, none);
	ExpectInt<uint64>(U"0xffffffffffffffff", 0, std::numeric_limits<uint64>::max());
	ExpectInt<uint64>(U"+12", 0, uint64{ 12 });
}

TEST(ParseInt, NamesTheTypeAndKeepsTheWholeTextInTheMessage)
{
	EXPECT_EQ(MessageOf([] { (void)ParseInt<int8>(U"128"); }), U"ParseInt<int8>(\"128\") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseInt<uint8>(U"x"); }), U"ParseInt<uint8>(\"x\") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseInt<int16>(U"x"); }), U"ParseInt<int16>(\"x\") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseInt<uint16>(U"x"); }), U"ParseInt<uint16>(\"x\") failed");
	// The blanks around x stay in the message although parsing skips them.
	EXPECT_EQ(MessageOf([] { (void)ParseInt<int32>(U" x "); }), U"ParseInt<int32>(\" x \") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseInt<uint32>(U"x"); }), U"ParseInt<uint32>(\"x\") failed");
	// The 64-bit types appear under their long long spelling, unlike the narrower ones.
	EXPECT_EQ(MessageOf([] { (void)ParseInt<int64>(U"q"); }), U"ParseInt<long long>(\"q\") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseInt<uint64>(U"q"); }), U"ParseInt<unsigned long long>(\"q\") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseInt<int32>(U""); }), U"ParseInt<int32>(\"\") failed");
	// Format puts the error's type in brackets before the text that what() returns.
	EXPECT_EQ(Format(ParseError{ MessageOf([] { (void)ParseInt<int32>(U"a"); }) }), U"[ParseError] ParseInt<int32>(\"a\") failed");
}

TEST(ParseBool, AcceptsTrueAndFalseInAnyCase)
{
	struct Case
	{
		const char32* text;
		Optional<bool> expected;
	};

	// Outer white space and letter case don't matter, but the whole remaining word must match:
	// "tru" and "truee" fail, and so do the digits 0 and 1.
	const Case cases[] = {
		{ U"true", true },
		{ U"TRUE", true },
		{ U"tRuE", true },
		{ U"False", false },
		{ U" true ", true },
		{ U"\u3000false\t", false },
		{ U"yes", none },
		{ U"1", none },
		{ U"0", none },
		{ U"truee", none },
		{ U"tru", none },
		{ U"t rue", none },
		{ U"", none },
		{ U"  ", none },
		{ U"\u00A0true", none },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(ParseBoolOpt(c.text), c.expected) << String{ c.text };
		// The generic ParseOpt and Parse must agree with the bool functions on each row.
		EXPECT_EQ(ParseOpt<bool>(c.text), c.expected) << String{ c.text };

		if (c.expected)
		{
			EXPECT_EQ(ParseBool(c.text), *c.expected);
			EXPECT_EQ(Parse<bool>(c.text), *c.expected);
		}
		else
		{
			EXPECT_THROW((void)ParseBool(c.text), ParseError);
			EXPECT_THROW((void)Parse<bool>(c.text), ParseError);
		}
	}

	EXPECT_EQ(MessageOf([] { (void)ParseBool(U" 1 "); }), U"ParseBool(\" 1 \") failed");
}

TEST(ParseFloat, ReadsTheLongestNumberAtTheStart)
{
	constexpr double Inf = std::numeric_limits<double>::infinity();

	struct Case
	{
		const char32* text;
		Optional<double> expected;
	};

	// Leading white space is skipped, then the longest valid number is taken and the rest ignored:
	// "1e" gives 1 because the exponent has no digits, and "0x10" gives 0 because reading stops at
	// x. A leading plus is refused. Values too large or too small for a double give none, yet
	// "0e999" is a true zero and passes, as does the smallest subnormal, 4.9e-324.
	const Case cases[] = {
		{ U"1.5", 1.5 },
		{ U" 1.5", 1.5 },
		{ U"1.5 ", 1.5 },
		{ U"\u30001.5", 1.5 },
		{ U".5", 0.5 },
		{ U"5.", 5.0 },
		{ U"-2.25", -2.25 },
		{ U"1e3", 1000.0 },
		{ U"1E+3", 1000.0 },
		{ U"2.5e-3", 0.0025 },
		{ U"1.5x", 1.5 },
		{ U"0x10", 0.0 },
		{ U"1e", 1.0 },
		{ U"0", 0.0 },
		{ U"0.000", 0.0 },
		{ U"0e999", 0.0 },
		{ U"-0", -0.0 },
		{ U"inf", Inf },
		{ U"-inf", -Inf },
		{ U"Infinity", Inf },
		{ U"INF", Inf },
		{ U"1.7976931348623157e308", std::numeric_limits<double>::max() },
		{ U"4.9e-324", std::numeric_limits<double>::denorm_min() },
		{ U"12\u00B3", 12.0 },
		{ U"3\uFF0E5", 3.0 },
		{ U"+1", none },
		{ U"", none },
		{ U"   ", none },
		{ U"abc", none },
		{ U".", none },
		{ U"-", none },
		{ U"e5", none },
		{ U"1e400", none },
		{ U"-1e400", none },
		{ U"1e-400", none },
		{ U"0.0001e-400", none },
		{ U"\uFF11", none },
	};

	for (const auto& c : cases)
	{
		const auto result = ParseFloatOpt<double>(c.text);
		EXPECT_EQ(result, c.expected) << String{ c.text };

		if (c.expected)
		{
			EXPECT_EQ(ParseFloat<double>(c.text), *c.expected) << String{ c.text };
			EXPECT_EQ(Parse<double>(c.text), *c.expected) << String{ c.text };
		}
		else
		{
			EXPECT_THROW((void)ParseFloat<double>(c.text), ParseError) << String{ c.text };
			EXPECT_FALSE(ParseOpt<double>(c.text)) << String{ c.text };
		}
	}

	// The table can't prove this, because -0.0 == 0.0 compares as true.
	EXPECT_TRUE(std::signbit(*ParseFloatOpt<double>(U"-0")));
	// NaN is unequal even to itself, so it can't be a table row.
	EXPECT_TRUE(std::isnan(ParseFloat<double>(U"nan")));
	EXPECT_TRUE(std::isnan(ParseFloat<double>(U"-NaN")));
}

TEST(ParseFloat, LongNumbersAndFloat)
{
	// The last digit adds about 1e-301, far below the spacing of doubles near 1, so the result is
	// exactly 1.0. The length also exceeds what a small fixed buffer could hold.
	const String longDigits = U"1." + String(300, U'0') + U"1";
	EXPECT_EQ(ParseFloat<double>(longDigits), 1.0);
	// This is 1e400 written out in full: the range check has to work without an exponent in the
	// text.
	EXPECT_FALSE(ParseFloatOpt<double>(U"1" + String(400, U'0')));

	EXPECT_EQ(ParseFloat<float>(U"0.1"), 0.1f);
	EXPECT_EQ(Parse<float>(U"2.5"), 2.5f);
	EXPECT_EQ(ParseFloat<float>(U"-inf"), -std::numeric_limits<float>::infinity());
	// Parsed as a double, then converted: past the float range infinity, below it zero.
	EXPECT_EQ(ParseFloatOpt<float>(U"1e39"), std::numeric_limits<float>::infinity());
	EXPECT_EQ(ParseFloat<float>(U"-1e39"), -std::numeric_limits<float>::infinity());
	// 1e-50 is an ordinary double but lies below the smallest float subnormal, about 1.4e-45.
	const Optional<float> tiny = ParseFloatOpt<float>(U"1e-50");
	ASSERT_TRUE(tiny);
	EXPECT_EQ(*tiny, 0.0f);
	// The sign needs its own check, since 0.0f equals -0.0f; the conversion keeps the sign of the
	// input.
	EXPECT_FALSE(std::signbit(*tiny));
	EXPECT_TRUE(std::signbit(ParseFloat<float>(U"-1e-50")));
	// The double's rounding first: the decimal just above a float halfway point.
	EXPECT_EQ(ParseFloat<float>(U"16777217.000000001"), static_cast<float>(16777217.000000001));
	// The text already fails as a double, so no conversion to an infinite float takes place.
	EXPECT_THROW((void)ParseFloat<float>(U"1e400"), ParseError);
}

TEST(ParseFloat, MessageHoldsTheTextAfterLeadingWhiteSpace)
{
	// Unlike the integer message, this one loses the leading blanks, keeps the trailing one and
	// names no type.
	EXPECT_EQ(MessageOf([] { (void)ParseFloat<double>(U"  abc "); }), U"ParseFloat(\"abc \") failed");
	EXPECT_EQ(MessageOf([] { (void)ParseFloat<float>(U"+1"); }), U"ParseFloat(\"+1\") failed");
}

TEST(Parse, IntegersUseTheAutomaticRadix)
{
	EXPECT_EQ(Parse<int32>(U"0x10"), 16);
	EXPECT_EQ(Parse<uint8>(U"200"), 200);
	EXPECT_EQ(ParseOpt<int64>(U"-5"), int64{ -5 });
	// 40000 is above the int16 maximum of 32767.
	EXPECT_FALSE(ParseOpt<int16>(U"40000"));
	// The message names ParseInt, not Parse, because the generic form hands integers on.
	EXPECT_EQ(MessageOf([] { (void)Parse<int32>(U"z"); }), U"ParseInt<int32>(\"z\") failed");
}

TEST(Parse, OtherTypesReadFromAWideStream)
{
	// Stream extraction skips leading blanks and stops at the next one, so the remaining words are
	// ignored.
	EXPECT_EQ(Parse<String>(U"  first second"), U"first");
	// Blanks alone leave no word to extract, which counts as a failure rather than an empty
	// String.
	EXPECT_FALSE(ParseOpt<String>(U"   "));

	const Cell cell = Parse<Cell>(U"3,4 rest");
	EXPECT_EQ(cell.x, 3);
	EXPECT_EQ(cell.y, 4);
	EXPECT_FALSE(ParseOpt<Cell>(U"3;4"));

	EXPECT_EQ(Parse<long long>(U" 12 "), 12);

	// Only the ends and the name Cell are compared, since the full spelling of a type in an
	// unnamed namespace depends on the compiler.
	const String message = MessageOf([] { (void)Parse<Cell>(U"x"); });
	EXPECT_TRUE(message.starts_with(U"Parse<"));
	EXPECT_TRUE(message.includes(U"Cell"));
	EXPECT_TRUE(message.ends_with(U">(\"x\") failed"));
}
