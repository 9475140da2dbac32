/*
 * Runs a few calls from each area of the library through its single umbrella header: splitting,
 * formatting, parsing, hashing and Unicode conversion. The cases are independent and share no
 * state.
 */
#include <gtest/gtest.h>
#include <Morvane.hpp>
using namespace qrv;
TEST(Smoke, Basics)
{
	String s = U"a,,b";
	EXPECT_EQ(s.split(U',').size(), 3u);
	EXPECT_EQ(Fmt(U"{} {}", s, StringView{U"x"}), U"a,,b x");
	EXPECT_EQ(Format(ParseError{U"m"}), U"[ParseError] m");
	EXPECT_EQ(Fmt(U"{}", ParseError{U"m"}), U"[ParseError] m");
	EXPECT_EQ(ParseInt<int32>(U"0x1F"), 31);
	HashMap<String, int> m; m[U"a"] = 1; EXPECT_EQ(m.find(StringView{U"a"})->second, 1);
}
TEST(Smoke, DoneWhen)
{
	// Padding goes in front of the whole text, so the zeros precede the minus sign.
	EXPECT_EQ(String(U"-5").leftPadded(4, U'0'), U"00-5");
	EXPECT_EQ(String(U"").split(U',').size(), 0u);
	// 0xC3 needs a continuation byte and 0x28 is not one, so only the first byte is replaced and
	// "(" survives.
	EXPECT_EQ(Unicode::FromUTF8("\xC3\x28"), String(U"\uFFFD("));
	EXPECT_EQ(Unicode::ToUTF16(U"\U0001F600"), std::u16string(u"\xD83D\xDE00"));
	EXPECT_EQ(HashString(U""), 0xcbf29ce484222325ull);
	EXPECT_EQ(HashString(U"a"), 0xac804b820e4fe984ull);
	EXPECT_EQ(ToString(0.1 + 0.2, 5), U"0.3");
	EXPECT_EQ(FormatDataSize(1536), U"1.5KiB");
	// 1048575 / 1024 is just under 1024; rounding reaches 1024 without moving on to the next unit.
	EXPECT_EQ(FormatDataSize(1048575), U"1024KiB");
	EXPECT_EQ(ParseInt<int32>(U" 017 "), 15);
	EXPECT_THROW((void)ParseInt<int32>(U"08"), ParseError);
	try { (void)ParseInt<int8>(U"128"); FAIL(); } catch (const ParseError& e) { EXPECT_EQ(e.what(), U"ParseInt<int8>(\"128\") failed"); }
	EXPECT_THROW((void)ParseBool(U"1"), ParseError);
	EXPECT_EQ(ParseFloat<double>(U"1.5x"), 1.5);
	EXPECT_THROW((void)ParseFloat<double>(U"1e400"), ParseError);
	EXPECT_THROW((void)ParseFloat<double>(U"+1"), ParseError);
	EXPECT_EQ(ToString(1e60, 5), U"1" + String(60, U'0'));
	// This value has no positive counterpart in int64, so plain negation before printing would
	// overflow.
	EXPECT_EQ(Format(INT64_MIN), U"-9223372036854775808");
	EXPECT_EQ(Parse<String>(U" ab cd"), U"ab");
}
