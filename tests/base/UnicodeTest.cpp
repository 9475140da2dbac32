// UTF-8, UTF-16 and ANSI conversions, the byte-by-byte decoder and the FNV-1a text hash.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/Unicode.hpp"

using namespace qrv;

namespace
{
	// Takes int values because bytes such as 0xC3 would be a narrowing error in a braced list of
	// signed char.
	std::string Bytes(std::initializer_list<int> bytes)
	{
		std::string s;
		for (const int b : bytes)
		{
			s.push_back(static_cast<char>(b));
		}
		return s;
	}

	String Units(std::initializer_list<char32> units)
	{
		return String(units.begin(), units.end());
	}
}

TEST(Unicode, FromUTF8DecodesAndReplacesEachUndecodableByte)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		String expected;
	};

	// A byte that starts no valid sequence gives one U+FFFD, and decoding resumes at the very next
	// byte. So C3 28 keeps its "(", and the overlong E0 80 AF gives three replacements. An encoded
	// surrogate is not treated as broken: ED A0 80 comes out as the unit D800.
	const Case cases[] = {
		{ "ascii", "abc", U"abc" },
		{ "empty", "", U"" },
		{ "two bytes", Bytes({ 0xC3, 0xA9 }), U"\u00E9" },
		{ "three bytes", Bytes({ 0xE2, 0x82, 0xAC }), U"\u20AC" },
		{ "four bytes", Bytes({ 0xF0, 0x9F, 0x98, 0x80 }), U"\U0001F600" },
		{ "largest", Bytes({ 0xF4, 0x8F, 0xBF, 0xBF }), Units({ 0x10FFFF }) },
		{ "bad continuation", Bytes({ 0xC3, 0x28 }), U"\uFFFD(" },
		{ "cut short", Bytes({ 0xE2, 0x82 }), U"\uFFFD\uFFFD" },
		{ "overlong two", Bytes({ 0xC0, 0xAF }), U"\uFFFD\uFFFD" },
		{ "overlong three", Bytes({ 0xE0, 0x80, 0xAF }), U"\uFFFD\uFFFD\uFFFD" },
		{ "overlong four", Bytes({ 0xF0, 0x8F, 0xBF, 0xBF }), U"\uFFFD\uFFFD\uFFFD\uFFFD" },
		{ "encoded surrogate", Bytes({ 0xED, 0xA0, 0x80 }), Units({ 0xD800 }) },
		{ "above U+10FFFF", Bytes({ 0xF4, 0x90, 0x80, 0x80 }), U"\uFFFD\uFFFD\uFFFD\uFFFD" },
		{ "lone continuation", Bytes({ 0x80, 'a' }), U"\uFFFDa" },
		{ "lead F8", Bytes({ 0xF8, 0x88, 0x80, 0x80, 0x80 }), U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" },
		{ "lead FF", Bytes({ 0xFF }), U"\uFFFD" },
		{ "valid after broken", Bytes({ 0xE2, 'x', 0xC3, 0xA9 }), U"\uFFFDx\u00E9" },
		{ "zero byte", std::string("a\0b", 3), Units({ U'a', 0, U'b' }) },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(Unicode::FromUTF8(c.bytes), c.expected) << c.name;
	}

	// A bare pointer is read up to its first NUL, whereas the std::string in the table's last row
	// carries its length and keeps the zero.
	EXPECT_EQ(Unicode::FromUTF8("ab\0cd"), U"ab");
	// A null pointer counts as empty text.
	EXPECT_EQ(Unicode::FromUTF8(static_cast<const char*>(nullptr)), U"");
	EXPECT_EQ(Unicode::FromUTF8(u8"\u00E9"), U"\u00E9");
}

TEST(Unicode, ToUTF8EncodesEveryUnit)
{
	struct Case
	{
		String units;
		std::string expected;
	};

	// The values sit on both sides of the points where the encoded length grows: 7F and 80, 7FF
	// and 800, FFFF and 10000. Past 10FFFF there is no encoding, so the bytes of U+FFFD come out.
	// The surrogate D800 is encoded like any other three-byte value.
	const Case cases[] = {
		{ U"a", "a" },
		{ Units({ 0x7F }), Bytes({ 0x7F }) },
		{ Units({ 0x80 }), Bytes({ 0xC2, 0x80 }) },
		{ Units({ 0x7FF }), Bytes({ 0xDF, 0xBF }) },
		{ Units({ 0x800 }), Bytes({ 0xE0, 0xA0, 0x80 }) },
		{ Units({ 0xD800 }), Bytes({ 0xED, 0xA0, 0x80 }) },
		{ Units({ 0xFFFF }), Bytes({ 0xEF, 0xBF, 0xBF }) },
		{ Units({ 0x10000 }), Bytes({ 0xF0, 0x90, 0x80, 0x80 }) },
		{ Units({ 0x10FFFF }), Bytes({ 0xF4, 0x8F, 0xBF, 0xBF }) },
		{ Units({ 0x110000 }), Bytes({ 0xEF, 0xBF, 0xBD }) },
		{ Units({ 0xFFFFFFFF }), Bytes({ 0xEF, 0xBF, 0xBD }) },
		{ Units({ 0 }), std::string(1, '\0') },
		{ U"", "" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(Unicode::ToUTF8(c.units), c.expected);
		EXPECT_EQ(c.units.toUTF8(), c.expected);

		// Four bytes are the longest sequence, and the returned count says how many of them are
		// filled; no NUL is added.
		char buffer[4];
		// An empty row has no first unit to read, so 0 stands in and the result goes unchecked.
		// The other rows hold one unit, whose encoding is the whole expected text.
		const size_t n = Unicode::EncodeUTF8(c.units.empty() ? 0 : c.units[0], buffer);
		if (not c.units.empty())
		{
			EXPECT_EQ(std::string(buffer, n), c.expected);
		}
	}
}

TEST(Unicode, UTF8RoundTripsEveryScalarValue)
{
	String all;
	// Steps of 97 sample the range with 11,486 values. Some are surrogates, such as D85B, and
	// these survive as well because both directions let them through.
	for (char32 ch = 0; ch <= 0x10FFFF; ch += 97)
	{
		all.push_back(ch);
	}
	EXPECT_EQ(Unicode::FromUTF8(Unicode::ToUTF8(all)), all);
}

TEST(Unicode, FromUTF16JoinsPairsAndReplacesLoneSurrogates)
{
	struct Case
	{
		std::u16string units;
		String expected;
	};

	// A pair adds 10 bits from each half to 0x10000: D83D gives 3D, DE00 gives 200, and 0x10000 +
	// 0x3D * 0x400 + 0x200 is 1F600. After a lone high surrogate the next unit is examined afresh,
	// so D800 D800 DC00 becomes U+FFFD followed by U+10000.
	const Case cases[] = {
		{ u"abc", U"abc" },
		{ u"", U"" },
		{ std::u16string{ 0xD83D, 0xDE00 }, U"\U0001F600" },
		{ std::u16string{ 0xD800, u'A' }, U"\uFFFDA" },
		{ std::u16string{ 0xDC00 }, U"\uFFFD" },
		{ std::u16string{ 0xD800 }, U"\uFFFD" },
		{ std::u16string{ 0xDC00, 0xD800 }, U"\uFFFD\uFFFD" },
		{ std::u16string{ 0xD800, 0xD800, 0xDC00 }, U"\uFFFD\U00010000" },
		{ std::u16string{ 0xDBFF, 0xDFFF }, Units({ 0x10FFFF }) },
		{ std::u16string{ 0xFFFF }, Units({ 0xFFFF }) },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(Unicode::FromUTF16(c.units), c.expected);
		EXPECT_EQ(Unicode::FromWstring(c.units), c.expected);
	}
}

TEST(Unicode, ToUTF16CopiesUnitsAndSplitsSupplementaryCharacters)
{
	struct Case
	{
		String units;
		std::u16string expected;
	};

	// A surrogate value in the source is copied as it is, unlike in the opposite direction, where
	// lone ones are replaced. 10FFFF minus 10000 is FFFFF, which fills both halves and gives DBFF
	// DFFF.
	const Case cases[] = {
		{ U"abc", u"abc" },
		{ U"\U0001F600", std::u16string{ 0xD83D, 0xDE00 } },
		{ Units({ 0x10000 }), std::u16string{ 0xD800, 0xDC00 } },
		{ Units({ 0x10FFFF }), std::u16string{ 0xDBFF, 0xDFFF } },
		{ Units({ 0xD800 }), std::u16string{ 0xD800 } },
		{ Units({ 0x110000 }), std::u16string{ 0xFFFD } },
		{ U"", u"" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(Unicode::ToUTF16(c.units), c.expected);
		EXPECT_EQ(Unicode::ToWstring(c.units), c.expected);
		EXPECT_EQ(c.units.toWstr(), c.expected);
	}

	char16_t buffer[2];
	EXPECT_EQ(Unicode::EncodeUTF16(U'\U0001F600', buffer), 2u);
	EXPECT_EQ(buffer[0], 0xD83D);
	EXPECT_EQ(buffer[1], 0xDE00);
	// A single unit writes the first slot alone, so callers have to go by the returned count.
	EXPECT_EQ(Unicode::EncodeUTF16(U'x', buffer), 1u);
	EXPECT_EQ(buffer[0], u'x');
}

TEST(Unicode, BetweenUTF8AndUTF16)
{
	EXPECT_EQ(Unicode::UTF8ToUTF16(Bytes({ 0xF0, 0x9F, 0x98, 0x80, 'a' })), (std::u16string{ 0xD83D, 0xDE00, u'a' }));
	// The replacement made while decoding UTF-8 arrives here as the unit FFFD, and the "(" behind
	// the broken byte is kept.
	EXPECT_EQ(Unicode::UTF8ToUTF16(Bytes({ 0xC3, 0x28 })), (std::u16string{ 0xFFFD, u'(' }));
	EXPECT_EQ(Unicode::UTF16ToUTF8(std::u16string{ 0xD83D, 0xDE00 }), Bytes({ 0xF0, 0x9F, 0x98, 0x80 }));
	EXPECT_EQ(Unicode::UTF16ToUTF8(std::u16string{ 0xDC00 }), Bytes({ 0xEF, 0xBF, 0xBD }));
}

TEST(Unicode, NarrowAndWidenUseValidUTF8)
{
	EXPECT_EQ(Unicode::Narrow(U"caf\u00E9"), "caf\xC3\xA9");
	EXPECT_EQ(Unicode::Narrow(U""), "");
	// What the system sees after UTF-16: a pair of surrogate units is one character, lone ones and
	// values past U+10FFFF are replaced.
	EXPECT_EQ(Unicode::Narrow(Units({ 0xD83D, 0xDE00 })), Bytes({ 0xF0, 0x9F, 0x98, 0x80 }));
	EXPECT_EQ(Unicode::Narrow(Units({ 0xD800, U'a' })), Bytes({ 0xEF, 0xBF, 0xBD, 'a' }));
	EXPECT_EQ(Unicode::Narrow(Units({ 0x110000 })), Bytes({ 0xEF, 0xBF, 0xBD }));
	EXPECT_EQ(String{ U"\u00E9" }.narrow(), "\xC3\xA9");

	EXPECT_EQ(Unicode::Widen("caf\xC3\xA9"), U"caf\u00E9");
	EXPECT_EQ(Unicode::Widen(""), U"");
	// Stricter than FromUTF8, which would return the unit D800 for these bytes. The three bytes
	// also give one replacement together, not one each.
	EXPECT_EQ(Unicode::Widen(Bytes({ 0xED, 0xA0, 0x80 })), U"\uFFFD");
	EXPECT_EQ(Unicode::Widen(Bytes({ 0xFF, 'a' })), U"\uFFFDa");
}

TEST(Unicode, WidenAsciiSignExtendsEachByte)
{
	EXPECT_EQ(Unicode::WidenAscii("12.5"), U"12.5");
	// Each byte is widened as a signed value: E9 is -23, which becomes FFFFFFE9. The results match
	// the characters for bytes below 80 and nowhere else.
	EXPECT_EQ(Unicode::WidenAscii(Bytes({ 0xE9 })), Units({ 0xFFFFFFE9 }));
	EXPECT_EQ(Unicode::WidenAscii(Bytes({ 0x80, 0x7F })), Units({ 0xFFFFFF80, 0x7F }));

	const char text[] = "abc";
	// The two pointers form a half-open range, so the text needs no NUL at its end.
	EXPECT_EQ(Unicode::WidenAscii(text + 1, text + 3), U"bc");
}

TEST(Unicode, WideStreamsCarryUTF32)
{
	// A wide character has 32 bits on this platform, so the emoji is one unit on both sides and
	// needs no surrogate pair.
	EXPECT_EQ(Unicode::FromWide(L"a\U0001F600"), U"a\U0001F600");
	EXPECT_EQ(Unicode::ToWide(U"a\U0001F600"), L"a\U0001F600");
}

TEST(UTF8Decoder, ReportsCompletedCodePoints)
{
	struct Case
	{
		const char* name;
		std::vector<uint8> bytes;
		// Holds what put must return for the byte at the same index: true when that byte completes
		// a code point.
		std::vector<bool> results;
		char32 last;
	};

	// Unlike FromUTF8, the decoder swallows valid bytes that follow a broken start: 80 'A' 'B' 'C'
	// gives a single U+FFFD, and the letters are lost. In "then fresh" the fifth byte decodes
	// normally, so a failure leaves nothing behind.
	const Case cases[] = {
		{ "ascii", { 'A' }, { true }, U'A' },
		{ "euro sign", { 0xE2, 0x82, 0xAC }, { false, false, true }, U'\u20AC' },
		{ "emoji", { 0xF0, 0x9F, 0x98, 0x80 }, { false, false, false, true }, U'\U0001F600' },
		// A broken sequence is reported once four bytes have gathered, as one U+FFFD.
		{ "lone continuation", { 0x80, 'A', 'B', 'C' }, { false, false, false, true }, U'\uFFFD' },
		{ "cut short", { 0xE2, 0x82, 'A', 'B' }, { false, false, false, true }, U'\uFFFD' },
		{ "encoded surrogate", { 0xED, 0xA0, 0x80 }, { false, false, true }, char32(0xD800) },
		{ "then fresh", { 0x80, 0x80, 0x80, 0x80, 'z' }, { false, false, false, true, true }, U'z' },
	};

	for (const auto& c : cases)
	{
		UTF8Decoder decoder;
		for (size_t i = 0; i < c.bytes.size(); ++i)
		{
			EXPECT_EQ(decoder.put(c.bytes[i]), c.results[i]) << c.name << " byte " << i;
		}
		EXPECT_EQ(decoder.codePoint, c.last) << c.name;
		// A count of zero shows that no bytes are still waiting and the next one starts a new
		// sequence.
		EXPECT_EQ(decoder.count, 0u) << c.name;
	}
}

TEST(TextHash, IsFNV1a64OverTheUnitsBytes)
{
	// Hashing nothing returns the FNV-1a 64-bit offset basis, the value the hash starts from.
	EXPECT_EQ(HashString(U""), 0xcbf29ce484222325ull);
	EXPECT_EQ(FNV1a64("", 0), 0xcbf29ce484222325ull);

	// The unit U'a' is hashed as its four bytes in little-endian order, so the three zeros take
	// part. This is why the result differs from the hash of the one-byte string "a".
	const unsigned char a[] = { 0x61, 0x00, 0x00, 0x00 };
	EXPECT_EQ(HashString(U"a"), FNV1a64(a, sizeof(a)));
	EXPECT_EQ(HashString(U"a"), 0xac804b820e4fe984ull);
	// Published FNV-1a 64 value of the byte string "a".
	EXPECT_EQ(FNV1a64("a", 1), 0xaf63dc4c8601ec8cull);

	EXPECT_EQ(String{ U"abc" }.hash(), HashString(U"abc"));
	EXPECT_EQ(StringView{ U"abc" }.hash(), HashString(U"abc"));
	// The same units in another order must hash differently, which a plain sum of them would not
	// achieve.
	EXPECT_NE(HashString(U"abc"), HashString(U"acb"));
	EXPECT_EQ(Unicode::HashString(U"x"), HashString(U"x"));
}
