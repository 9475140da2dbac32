// Text forms of the base types, ToString, FormatDataSize and {fmt} with char32_t format strings.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <optional>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "fuzz/PatternsFuzzValues.hpp"
#include "support/FuzzRepro.hpp"

using namespace qrv;

namespace
{
	constexpr double Inf = std::numeric_limits<double>::infinity();
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	// A two-component type like the engine's Point, to exercise FmtComponentFormatter.
	struct Pair
	{
		int32 x;
		int32 y;
	};
}

// The specialization has to be declared before the first Fmt call that takes a Pair, because that
// call instantiates it. Parsing comes from the base class, so only the output is defined here.
template <>
struct fmt::formatter<Pair, char32_t> : qrv::FmtComponentFormatter
{
	template <class FormatContext>
	auto format(const Pair& p, FormatContext& ctx) const
	{
		// Only the brackets and the values are passed. The base adds the ", " between components
		// and applies the parsed specification to x and y separately, not to the finished text.
		return formatComponents(ctx, U"(", U")", p.x, p.y);
	}
};

TEST(Format, IntegersInDecimal)
{
	// An int8 is a character type in C++, so this also shows that it is written as a number. The
	// same holds for the uint8 below.
	EXPECT_EQ(Format(int8{ -128 }), U"-128");
	EXPECT_EQ(Format(int16{ -32768 }), U"-32768");
	// The magnitude of the smallest int32, 2147483648, does not fit in an int32, so a digit writer
	// that simply negates the value would overflow here. The smallest int64 has the same property.
	EXPECT_EQ(Format(std::numeric_limits<int32>::min()), U"-2147483648");
	EXPECT_EQ(Format(std::numeric_limits<int32>::max()), U"2147483647");
	EXPECT_EQ(Format(std::numeric_limits<int64>::min()), U"-9223372036854775808");
	EXPECT_EQ(Format(std::numeric_limits<int64>::max()), U"9223372036854775807");
	EXPECT_EQ(Format(uint8{ 255 }), U"255");
	EXPECT_EQ(Format(uint16{ 65535 }), U"65535");
	EXPECT_EQ(Format(std::numeric_limits<uint32>::max()), U"4294967295");
	EXPECT_EQ(Format(std::numeric_limits<uint64>::max()), U"18446744073709551615");
	EXPECT_EQ(Format(0), U"0");
	EXPECT_EQ(Format(7), U"7");
	EXPECT_EQ(Format(10), U"10");
	EXPECT_EQ(Format(99), U"99");
	EXPECT_EQ(Format(100), U"100");
	EXPECT_EQ(Format(-1005), U"-1005");
	EXPECT_EQ(Format(1234567890123LL), U"1234567890123");
	EXPECT_EQ(Format(size_t{ 42 }), U"42");
}

TEST(Format, EveryPowerOfTenAndItsNeighbours)
{
	int64 p = 1;
	// p runs from 1 to 10^17, and the last multiplication leaves 10^18, which still fits in an
	// int64. The digit count changes around these values: for p = 1000 the loop checks 999, 1000,
	// 1001 and -1000.
	for (int i = 0; i < 18; ++i, p *= 10)
	{
		for (const int64 v : { p - 1, p, p + 1, -p })
		{
			// std::to_string serves as the independent reference. It returns narrow ASCII, which
			// is widened to compare with the char32 text.
			EXPECT_EQ(Format(v), Unicode::WidenAscii(std::to_string(v)));
		}
	}
}

TEST(Format, OtherBaseTypes)
{
	EXPECT_EQ(Format(true), U"true");
	EXPECT_EQ(Format(false), U"false");
	EXPECT_EQ(Format(U"text"), U"text");
	EXPECT_EQ(Format(U'x'), U"x");
	EXPECT_EQ(Format(StringView{ U"view" }), U"view");
	EXPECT_EQ(Format(String{ U"string" }), U"string");
	EXPECT_EQ(Format(std::u32string{ U"std" }), U"std");
	EXPECT_EQ(Format(), U"");
	// The arguments are joined in order with nothing between them, so any separator has to be
	// passed as text. With no arguments the result is empty, as the line above shows.
	EXPECT_EQ(Format(U"a=", 1, U", b=", 2.5, U", ok=", true), U"a=1, b=2.5, ok=true");
	// As a double, 0.1f is about 0.1000000015; the default of five decimal places hides the
	// float's error. The same default cuts one third to 0.33333.
	EXPECT_EQ(Format(0.1f), U"0.1");
	EXPECT_EQ(Format(1.0 / 3.0), U"0.33333");
}

TEST(Format, FormatDataCarriesTheDecimalPlaces)
{
	FormatData formatData;
	EXPECT_EQ(formatData.decimalPlaces, 5);
	// The setting lives in the FormatData, so it governs the appends that follow. Each Formatter
	// call adds to the same string: 3.14159 becomes 3.14, then a space, then 2.0f becomes 2
	// because trailing zeros are dropped even with two places.
	formatData.decimalPlaces = 2;
	Formatter(formatData, 3.14159);
	Formatter(formatData, U' ');
	Formatter(formatData, 2.0f);
	EXPECT_EQ(formatData.string, U"3.14 2");
}

TEST(Format, DoublesWithDecimalPlaces)
{
	struct Case
	{
		double value;
		int32 places;
		const char32* expected;
	};

	// Places are an upper limit, since trailing zeros are dropped: 0.1 + 0.2 rounds to 0.30000 and
	// is written 0.3. Halves that a double holds exactly round away from zero (2.5 to 3, -1.5 to
	// -2, 0.125 to 0.13). A result that rounds to zero loses its minus sign. Places outside the
	// usual range are accepted: 101 leaves 1.5 unchanged, and -1 turns 1.25 into 1, as zero places
	// would.
	const Case cases[] = {
		{ 3.14159265, 5, U"3.14159" },
		{ 2.5, 5, U"2.5" },
		{ 100, 5, U"100" },
		{ 0.1 + 0.2, 5, U"0.3" },
		{ 0.000001, 5, U"0" },
		{ -0.000001, 5, U"0" },
		{ -0.0, 5, U"0" },
		{ 1.0, 5, U"1" },
		{ 0.5, 5, U"0.5" },
		{ 1234567.0, 5, U"1234567" },
		{ -2.50000001, 5, U"-2.5" },
		{ 2.4, 0, U"2" },
		{ -0.4, 0, U"0" },
		{ 100.0, 0, U"100" },
		{ 2.5, 0, U"3" },
		{ -1.5, 0, U"-2" },
		{ 0.125, 2, U"0.13" },
		{ 9.999, 2, U"10" },
		{ 1e59, 0, U"99999999999999997168788049560464200849936328366177157906432" },
		{ 1e59, 5, U"99999999999999997168788049560464200849936328366177157906432" },
		{ Inf, 5, U"inf" },
		{ -Inf, 5, U"-inf" },
		{ NaN, 5, U"nan" },
		{ 1.5, 101, U"1.5" },
		{ 1.25, -1, U"1" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(ToString(c.value, c.places), c.expected) << c.value << " with " << c.places;
	}

	// 1e59 above is written with the exact digits of its nearest double, while 1e60 is written as
	// a 1 and sixty zeros. The largest double, about 1.8e308, needs 309 digits, so the text has to
	// hold far more than ordinary numbers do.
	EXPECT_EQ(ToString(1e60, 5), U"1" + String(60, U'0'));
	EXPECT_EQ(ToString(-1e60, 5), U"-1" + String(60, U'0'));
	EXPECT_EQ(ToString(std::numeric_limits<double>::max(), 5).size(), 309u);
	EXPECT_EQ(ToString(0.1f), U"0.1");
	EXPECT_EQ(ToString(2.0), U"2");
}

TEST(Format, IntegersInARadix)
{
	struct Case
	{
		int32 value;
		uint32 radix;
		LetterCase letterCase;
		const char32* expected;
	};

	// Only radix 10 writes a sign. Other radices show the 32-bit two's complement pattern: -8 is
	// 4294967288 unsigned, which is 37777777770 in octal. Radices 0, 1 and 37 lie outside 2 to 36
	// and give an empty text. The letter case matters only for digits above 9, so 35 in radix 36
	// is z or Z.
	const Case cases[] = {
		{ -1, 16, LetterCase::Lower, U"ffffffff" },
		{ -1, 16, LetterCase::Upper, U"FFFFFFFF" },
		{ -10, 10, LetterCase::Upper, U"-10" },
		{ std::numeric_limits<int32>::min(), 10, LetterCase::Lower, U"-2147483648" },
		{ 255, 37, LetterCase::Lower, U"" },
		{ 255, 1, LetterCase::Lower, U"" },
		{ 255, 0, LetterCase::Lower, U"" },
		{ 0, 2, LetterCase::Lower, U"0" },
		{ 5, 2, LetterCase::Lower, U"101" },
		{ -1, 2, LetterCase::Lower, U"11111111111111111111111111111111" },
		{ 35, 36, LetterCase::Lower, U"z" },
		{ 35, 36, LetterCase::Upper, U"Z" },
		{ 36, 36, LetterCase::Lower, U"10" },
		{ 255, 16, LetterCase::Lower, U"ff" },
		{ 8, 8, LetterCase::Lower, U"10" },
		{ -8, 8, LetterCase::Lower, U"37777777770" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(ToString(c.value, c.radix, c.letterCase), c.expected) << c.value << " in " << c.radix;
	}

	EXPECT_EQ(ToString(-5), U"-5");
	EXPECT_EQ(ToString(std::numeric_limits<int64>::min()), U"-9223372036854775808");
	EXPECT_EQ(ToString(std::numeric_limits<uint64>::max()), U"18446744073709551615");
	// The value is above the int32 maximum of 2147483647, so it would come out negative if it were
	// narrowed to int32 on the way.
	EXPECT_EQ(ToString(4000000000u), U"4000000000");
}

TEST(Format, WriteInt32DigitsAdvancesTheCursor)
{
	char32 buffer[40];
	char32* cursor = buffer;
	// The cursor is passed by reference and ends just past the last digit, so the next character
	// can be written there directly. The three numbers and two commas take 17 of the 40 places,
	// and the String is built from the range up to the cursor, without needing a terminator.
	WriteInt32Digits(cursor, 255);
	*cursor++ = U',';
	WriteInt32Digits(cursor, std::numeric_limits<int32>::min());
	*cursor++ = U',';
	WriteInt32Digits(cursor, 0);
	EXPECT_EQ(String(buffer, cursor), U"255,-2147483648,0");
}

TEST(Format, DataSize)
{
	struct Case
	{
		int64 bytes;
		const char32* expected;
	};

	// The unit is chosen before rounding, so 1048575 bytes, or 1023.999 KiB, is written as 1024KiB
	// and not 1MiB. Fewer decimals are kept as the number grows: 1100 / 1024 = 1.074 gives 1.07,
	// and 15000 / 1024 = 14.648 gives 14.6. Trailing zeros go, so 9.998 rounds to 10. Negative
	// sizes stay in bytes whatever their magnitude.
	const Case cases[] = {
		{ 0, U"0B" },
		{ 1, U"1B" },
		{ 9, U"9B" },
		{ 10, U"10B" },
		{ 99, U"99B" },
		{ 100, U"100B" },
		{ 1023, U"1023B" },
		{ 1024, U"1KiB" },
		{ 1536, U"1.5KiB" },
		{ 1100, U"1.07KiB" },
		{ 10238, U"10KiB" },
		{ 10240, U"10KiB" },
		{ 15000, U"14.6KiB" },
		{ 1048575, U"1024KiB" },
		{ 1048576, U"1MiB" },
		{ 1073741824, U"1GiB" },
		{ 5LL << 40, U"5TiB" },
		{ std::numeric_limits<int64>::max(), U"8EiB" },
		{ -5000, U"-5000B" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(FormatDataSize(c.bytes), c.expected) << c.bytes;
	}
}

TEST(Fmt, FormatsEngineTextInChar32FormatStrings)
{
	const String name = U"Taldrin";
	const StringView view = U"view";

	EXPECT_EQ(Fmt(U"plain"), U"plain");
	EXPECT_EQ(Fmt(U"{} {} {}", name, view, U"literal"), U"Taldrin view literal");
	// Widths count characters and include the text itself: Taldrin has 7, so a width of 9 adds two
	// spaces on the left. Centring ab in 6 puts two on both sides.
	EXPECT_EQ(Fmt(U"[{:>9}|{:<6}|{:^6}]", name, view, String{ U"ab" }), U"[  Taldrin|view  |  ab  ]");
	// For text, a precision is the largest number of characters kept, not a count of decimals.
	EXPECT_EQ(Fmt(U"{:.3}", name), U"Tal");
	EXPECT_EQ(Fmt(U"{} {:03} {:x} {:.2f} {}", 1, 7, 255, 2.5, U'c'), U"1 007 ff 2.50 c");
	EXPECT_EQ(Fmt(U"{1}{0}", U"a", U"b"), U"ba");
	EXPECT_EQ(Fmt(U"\U0001F600 {}", U"\u00E9"), U"\U0001F600 \u00E9");
	EXPECT_EQ(Fmt(FmtRuntime(U"{}-{}"), 1, 2), U"1-2");
	// FmtRuntime leaves the pattern to be checked during the call, so the integer type d on a
	// String shows up as an exception the test can catch.
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:d}"), name), fmt::format_error);
}

TEST(Fmt, ComponentFormatterAppliesTheSpecificationToEachComponent)
{
	EXPECT_EQ(Fmt(U"{}", Pair{ 3, -4 }), U"(3, -4)");
	// The sign counts towards the width, so -4 padded with zeros to 3 is -04. In the next case the
	// brackets and the separator stay outside the padding, since the width belongs to the
	// components.
	EXPECT_EQ(Fmt(U"{:03}", Pair{ 3, -4 }), U"(003, -04)");
	EXPECT_EQ(Fmt(U"{:>4}", Pair{ 3, -4 }), U"(   3,   -4)");
	EXPECT_EQ(Fmt(U"at {} and {:x}", Pair{ 0, 0 }, Pair{ 255, 16 }), U"at (0, 0) and (ff, 10)");
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:q}"), Pair{ 1, 2 }), fmt::format_error);
}

// A width or precision taken from an argument is bounded; every other part of the text is as {fmt}
// reads it, so the fields are followed exactly (escaped braces, numbered and named arguments, the
// specifications of engine types).
TEST(Fmt, AWidthOrPrecisionFromAnArgumentIsBounded)
{
	constexpr int32 Max = MaxFmtDynamicSize;

	EXPECT_EQ(Fmt(FmtRuntime(U"[{:>{}}]"), U"ab", 4), U"[  ab]");
	EXPECT_EQ(Fmt(FmtRuntime(U"{:.{}f}"), 2.0, 3), U"2.000");
	// The bound is inclusive: a width of exactly Max is accepted and fills the whole width. Max +
	// 1 is the first value refused below.
	EXPECT_EQ(Fmt(FmtRuntime(U"{:{}}"), 7, Max).size(), static_cast<size_t>(Max));
	EXPECT_EQ(Fmt(FmtRuntime(U"{:{}}"), 7, static_cast<uint64>(Max)).size(), static_cast<size_t>(Max));

	// One argument serves as both the value and its width, so the same number is harmless when
	// printed and refused when it is used as a size.
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{0:{0}}"), (Max + 1)), fmt::format_error);
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:{}}"), 7, (Max + 1)), fmt::format_error);
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:.{}f}"), 2.0, (Max + 1)), fmt::format_error);
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{1:>{0}}"), static_cast<uint64>(Max + 1), U"x"), fmt::format_error);
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{{}} {:>{}}"), U"x", (Max + 1)), fmt::format_error);
	// Automatic numbering gives the value first, then the width, then the precision. The width of
	// 3 is fine here, so the throw shows that the precision is checked as well.
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:{}.{}f}"), 2.0, 3, (Max + 1)), fmt::format_error);
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{1:#{2}.{0}} {1}"), (Max + 1), 2.0, 3), fmt::format_error);
	// Numbered fields may come in any order: argument 1 is the value, 2 the width and 0 the
	// precision. So 2.0 is written as 2.00, padded to 6, and the second field prints it plainly as
	// 2.
	EXPECT_EQ(Fmt(FmtRuntime(U"{1:{2}.{0}f}|{1}"), 2, 2.0, 6), U"  2.00|2");

	// Not a dynamic width: an escaped brace, a large number that is only printed, a width in the text.
	EXPECT_EQ(Fmt(FmtRuntime(U"{{{}}} {}"), 959919625, 1), U"{959919625} 1");
	// The large number is argument 1, the value, and the width is the 3 in argument 0. A check
	// that looked at the wrong argument would refuse this valid call.
	EXPECT_EQ(Fmt(FmtRuntime(U"{1:{0}}"), 3, 959919625), U"959919625");
	EXPECT_EQ(Fmt(FmtRuntime(U"{:>3} {}"), 1, 959919625), U"  1 959919625");
	// The Pair takes one automatic number, so 5 is the next value and 2 its width, giving a space
	// before the 5. The case below puts Max + 1 in the same place to show that the count stays
	// right after an engine type.
	EXPECT_EQ(Fmt(FmtRuntime(U"{} {:{}}"), Pair{ 1, 2 }, 5, 2), U"(1, 2)  5");
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{} {:{}}"), Pair{ 1, 2 }, 5, (Max + 1)), fmt::format_error);
}

// Every way a placeholder can take its width or precision from an argument, each as {fmt} reads it:
// a '}' as the fill, a name, the fields an Error's formatter reads itself, the automatic numbering
// after those, 128-bit integers and a char32. Beyond the bound each is refused; within it each
// formats as {fmt} formats it.
TEST(Fmt, EveryWayOfNamingAWidthIsBoundedAndFormatsWithinTheBound)
{
	constexpr int32 Max = MaxFmtDynamicSize;
	// Both errors have to outlive the table, because its functions capture them by reference.
	// Their texts are "[ParseError] bad", 16 characters, and "[Error] e", 9 characters, which the
	// padded results below count on.
	const ParseError bad{ U"bad" };
	const Error error{ U"e" };

	struct Case
	{
		const char* what;
		// The call is stored and not run, so the table can be built although many of its entries
		// throw. Each one runs later, inside the matching expectation.
		std::function<String()> format;
		std::optional<String> expected; ///< None: refused with the format error.
	};

	// In {1:}<{0}} the first } is the fill, < aligns left and {0} is the width, so 7 at width 5
	// becomes 7}}}}. The error bad at width 18 gets two spaces, and precision 5 keeps [Pars. A
	// width smaller than the text changes nothing, as with 123456 at 3. The low 64 bits of 1 <<
	// 100 are zero, so narrowing before the check would let that width pass. Negative,
	// floating-point, bool and absent widths are refused too.
	const Case cases[] = {
		{ "'}' as the fill", [] { return Fmt(FmtRuntime(U"{1:}<{0}}"), 2'000'000'000, 7); }, std::nullopt },
		{ "'}' as the fill, within", [] { return Fmt(FmtRuntime(U"{1:}<{0}}"), 5, 7); }, U"7}}}}" },
		{ "'}' as the fill, a precision", [] { return Fmt(FmtRuntime(U"[{0:}^9.{1}}]"), U"abcdef", 3); }, U"[}}}abc}}}]" },
		{ "'}' as the fill, a precision beyond", [] { return Fmt(FmtRuntime(U"{0:}^9.{1}f}"), 1.5, (Max + 1)); }, std::nullopt },
		{ "'{' as the fill", [] { return Fmt(FmtRuntime(U"{1:{<{0}}"), 5, 7); }, std::nullopt },
		{ "a named width", [] { return Fmt(FmtRuntime(U"{:{w}}"), 7, fmt::arg(U"w", 2'000'000'000)); }, std::nullopt },
		{ "a named width, within", [] { return Fmt(FmtRuntime(U"{:{w}}|{}"), 7, fmt::arg(U"w", 5)); }, U"    7|5" },
		{ "a named precision", [] { return Fmt(FmtRuntime(U"{:.{p}f}"), 2.0, fmt::arg(U"p", (Max + 1))); }, std::nullopt },
		{ "a named precision, within", [] { return Fmt(FmtRuntime(U"{:.{p}f}"), 2.0, fmt::arg(U"p", 2)); }, U"2.00" },
		{ "an Error's field", [&] { return Fmt(FmtRuntime(U"{0:{1}}"), bad, 2'147'483'647); }, std::nullopt },
		{ "an Error's field, numbered", [&] { return Fmt(FmtRuntime(U"{2:{0}}"), 50'000'000, 1, bad); }, std::nullopt },
		{ "an Error's field, named", [&] { return Fmt(FmtRuntime(U"{0:>{w}}"), bad, fmt::arg(U"w", (Max + 1))); }, std::nullopt },
		{ "an Error's field, within", [&] { return Fmt(FmtRuntime(U"[{0:>{1}}|{0:.{2}}]"), bad, 18, 5); }, U"[  [ParseError] bad|[Pars]" },
		{ "an Error's field, named, within", [&] { return Fmt(FmtRuntime(U"{0:*<{w}}"), error, fmt::arg(U"w", 11)); }, U"[Error] e**" },
		{ "after an Error's field", [&] { return Fmt(FmtRuntime(U"{:>{}}|{:{}}|"), error, 12, 123456, 2'000'000'000); }, std::nullopt },
		{ "after an Error's field, within", [&] { return Fmt(U"{:>{}}|{:{}}|", error, 12, 123456, 3); }, U"   [Error] e|123456|" },
		{ "a 128-bit width", [] { return Fmt(FmtRuntime(U"{:{}}"), 7, static_cast<__int128>(2'000'000'000)); }, std::nullopt },
		{ "a 128-bit width above every int64", [] { return Fmt(FmtRuntime(U"{:{}}"), 7, (static_cast<__int128>(1) << 100)); }, std::nullopt },
		{ "an unsigned 128-bit precision", [] { return Fmt(FmtRuntime(U"{:.{}f}"), 1.0, static_cast<unsigned __int128>(Max + 1)); }, std::nullopt },
		{ "a 128-bit width, within", [] { return Fmt(FmtRuntime(U"{:{}}|"), 7, static_cast<__int128>(3)); }, U"  7|" },
		{ "a char32 width", [] { return Fmt(FmtRuntime(U"{:{}}"), 7, U'\U0010FFFF'); }, std::nullopt },
		{ "a char32 width, within", [] { return Fmt(FmtRuntime(U"{:{}}|"), 7, U'\x05'); }, U"    7|" },
		{ "a text's width", [] { return Fmt(FmtRuntime(U"{:{}}"), String{ U"x" }, (Max + 1)); }, std::nullopt },
		{ "a negative width", [] { return Fmt(FmtRuntime(U"{:{}}"), 7, -1); }, std::nullopt },
		{ "a width that is no integer", [] { return Fmt(FmtRuntime(U"{:{}}"), 7, 2.0); }, std::nullopt },
		{ "a bool width", [] { return Fmt(FmtRuntime(U"{:{}}"), 7, true); }, std::nullopt },
		{ "a width of no argument", [] { return Fmt(FmtRuntime(U"{:{}}"), 7); }, std::nullopt },
		{ "a width of no name", [] { return Fmt(FmtRuntime(U"{:{v}}"), 7, fmt::arg(U"w", 1)); }, std::nullopt },
	};

	for (const Case& c : cases)
	{
		// The expectation lines are shared by all cases, so this trace is what tells which one
		// failed.
		SCOPED_TRACE(c.what);

		if (c.expected)
		{
			EXPECT_EQ(c.format(), *c.expected);
		}
		else
		{
			EXPECT_THROW((void)c.format(), fmt::format_error);
		}
	}

	// The bound itself, for each kind of integer.
	EXPECT_EQ(Fmt(FmtRuntime(U"{:{}}"), 7, static_cast<__int128>(Max)).size(), static_cast<size_t>(Max));
	EXPECT_EQ(Fmt(FmtRuntime(U"{:{w}}"), 7, fmt::arg(U"w", Max)).size(), static_cast<size_t>(Max));
	EXPECT_EQ(Fmt(FmtRuntime(U"{:{}}"), bad, static_cast<char32>(Max)).size(), static_cast<size_t>(Max));
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:{}}"), bad, static_cast<char32>(Max + 1)), fmt::format_error);

	// A width or a precision written in the pattern has the same bound, for every kind of argument,
	// with a fill and an alignment or without, and beside one taken from an argument ({1}: 3).
	const char32 text[] = U"text";
	const int32 number = 7;
	// Each kind wraps one value so that the same patterns can be run against it. The wrappers also
	// pass 3 as argument 1, which patterns use as a width, a precision or a second field; patterns
	// that do not mention it ignore it.
	struct Kind
	{
		const char* what;
		std::function<String(StringView pattern)> format;
		size_t components = 1; ///< Each padded to the width.
		bool takesPrecision = false;
		// For such a type the } in {:}>n} would end the field at once instead of being read as the
		// fill, so that pattern is skipped for it.
		bool takesBraceFill = true; ///< A type of numbers keeps its specification up to the first '}'.
	};
	const Kind kinds[] = {
		{ "an int32", [](StringView p) { return Fmt(FmtRuntime(p), -7, 3); } },
		{ "a uint64", [](StringView p) { return Fmt(FmtRuntime(p), uint64{ 7 }, 3); } },
		{ "a 128-bit integer", [](StringView p) { return Fmt(FmtRuntime(p), static_cast<__int128>(7), 3); } },
		{ "a bool", [](StringView p) { return Fmt(FmtRuntime(p), true, 3); } },
		{ "a char32", [](StringView p) { return Fmt(FmtRuntime(p), U'x', 3); } },
		{ "a pointer", [&](StringView p) { return Fmt(FmtRuntime(p), static_cast<const void*>(&number), 3); } },
		{ "a double", [](StringView p) { return Fmt(FmtRuntime(p), 1.5, 3); }, 1, true },
		{ "a float", [](StringView p) { return Fmt(FmtRuntime(p), 1.5f, 3); }, 1, true },
		{ "a char32 text", [&](StringView p) { return Fmt(FmtRuntime(p), text, 3); }, 1, true },
		{ "a String", [](StringView p) { return Fmt(FmtRuntime(p), String{ U"text" }, 3); }, 1, true },
		{ "a StringView", [](StringView p) { return Fmt(FmtRuntime(p), StringView{ U"text" }, 3); }, 1, true },
		{ "an Error", [&](StringView p) { return Fmt(FmtRuntime(p), bad, 3); }, 1, true },
		{ "a type of numbers", [](StringView p) { return Fmt(FmtRuntime(p), Pair{ 3, -4 }, 3); }, 2, false, false },
	};
	for (const Kind& kind : kinds)
	{
		SCOPED_TRACE(kind.what);
		// These are the last size accepted and the first one refused, so an error of one in the
		// comparison shows up on one side or the other.
		for (const int32 size : { Max, (Max + 1) })
		{
			SCOPED_TRACE(size);
			const String n = ToString(size);
			const bool within = (size <= Max);
			// "(", ", " and ")" around the components of a type of numbers.
			const size_t padded = ((kind.components * static_cast<size_t>(size)) + ((kind.components == 1) ? 0 : 4));
			// The patterns cover a bare width, an alignment, a fill with a numbered field, } as
			// the fill, and a second field after the first. A String kind gives exactly n
			// characters, a Pair 2n + 4, and the last pattern two more for "|3".
			for (const String& pattern : { (U"{:" + n + U"}"), (U"{:<" + n + U"}"), (U"{0:*^" + n + U"}"), (U"{:}>" + n + U"}"),
					 (U"{0:" + n + U"}|{1}") })
			{
				SCOPED_TRACE(Unicode::ToUTF8(pattern));
				if (pattern.starts_with(U"{:}") && (not kind.takesBraceFill))
				{
					continue;
				}
				if (within)
				{
					EXPECT_EQ(kind.format(pattern).size(), (padded + (pattern.ends_with(U"{1}") ? 2 : 0)));
				}
				else
				{
					EXPECT_THROW((void)kind.format(pattern), fmt::format_error);
				}
			}
			// A precision is a format error for these kinds at any size, so the checks below would
			// say nothing about the bound.
			if (not kind.takesPrecision)
			{
				continue;
			}
			// The second and third patterns take the width of 3 from the argument, by automatic
			// and by explicit number, while the precision is written out. This shows that one
			// checked size does not hide the other.
			for (const String& pattern : { (U"{:." + n + U"}"), (U"{:>{}." + n + U"}"), (U"{0:{1}." + n + U"}") })
			{
				SCOPED_TRACE(Unicode::ToUTF8(pattern));
				if (within)
				{
					// Only the absence of a throw is checked, because the text depends on the
					// kind: a precision limits characters for text and significant digits for a
					// floating-point number.
					EXPECT_NO_THROW((void)kind.format(pattern));
				}
				else
				{
					EXPECT_THROW((void)kind.format(pattern), fmt::format_error);
				}
			}
			// A width written in the pattern beside a precision taken from an argument.
			const String mixed = (U"{:#<" + n + U".{}}");
			if (within)
			{
				// The precision of 3 can only shorten the content (text becomes tex), and the #
				// fill makes up the rest, so the length is exactly the width whatever the kind.
				EXPECT_EQ(kind.format(mixed).size(), static_cast<size_t>(size));
			}
			else
			{
				EXPECT_THROW((void)kind.format(mixed), fmt::format_error);
			}
		}
	}
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:999999999}"), 1.5), fmt::format_error);
	EXPECT_THROW((void)Fmt(FmtRuntime(U"{:.999999999f}"), 1.5), fmt::format_error);
	// Ordinary sizes written in the pattern still work: 1.5 takes three characters, so a width of
	// 12 puts nine spaces before it.
	EXPECT_EQ(Fmt(FmtRuntime(U"{:>12}|{:.3f}"), 1.5, 2.0), U"         1.5|2.000");
}

// The format texts fuzzing kept (tests/base/fuzz-repro/patterns/) with the values its harness gives
// them: the first 16 bytes hold the values, the rest is the text. Each asked for gigabytes.
TEST(Fmt, TheKeptFuzzInputsFailWithTheFormatError)
{
	const auto files = test::FuzzReproFiles("base", "patterns");
	// Without this check an empty or misplaced folder would let the loop below pass without
	// testing anything.
	ASSERT_FALSE(files.empty());

	for (const auto& path : files)
	{
		SCOPED_TRACE(path.filename().string());
		const std::vector<unsigned char> bytes = test::ReadFuzzRepro(path);
		// An input shorter than the value bytes could not supply the values, so the test stops
		// here before building the pattern from it.
		ASSERT_GE(bytes.size(), fuzz::PatternValueBytes);

		// PatternInput is given a pointer and a size, and the vector holding those bytes stays
		// alive until the call has finished.
		EXPECT_THROW((void)fuzz::FmtPattern(fuzz::PatternInput{ bytes.data(), bytes.size() }), fmt::format_error);
	}
}
