/*
 * Reads text through TextReader from resources, memory and files, and checks detection of the
 * encoding, line splitting and replacement of broken input. Most tests wrap a byte string in a
 * reader through one helper and compare the decoded lines or text with the expected ones. Opening
 * decides the encoding, from a mark or from the caller, and closing resets it. The byte strings
 * must stay alive while a reader uses them, because the source is just a view.
 */
#include <gtest/gtest.h>
#include "base/MemoryViewReader.hpp"
#include "base/TextReader.hpp"
#include "base/Unicode.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::TemporaryDirectory;
using namespace std::string_literals;

namespace
{
	// A reader over bytes that outlive it.
	TextReader ReaderOver(const std::string& bytes, const Optional<TextEncoding>& encoding = none)
	{
		return TextReader{ std::make_unique<MemoryViewReader>(bytes.data(), static_cast<int64>(bytes.size())), encoding };
	}

	// Collects lines until readLine gives none. An empty line is still a value, so blank lines do
	// not end the loop.
	std::vector<String> AllLines(TextReader& reader)
	{
		std::vector<String> lines;
		while (const auto line = reader.readLine())
		{
			lines.push_back(*line);
		}
		return lines;
	}
}

TEST(TextReader, ReadsResourcesAndDetectsTheirMarks)
{
	TextReader utf8{ U"/TEST/text/utf8bom.txt" };
	ASSERT_TRUE(utf8.isOpen());
	EXPECT_EQ(utf8.encoding(), TextEncoding::UTF8_WITH_BOM);
	EXPECT_EQ(utf8.path(), U"/TEST/text/utf8bom.txt");
	EXPECT_EQ(AllLines(utf8), (std::vector<String>{ U"a", U"b" }));

	TextReader utf16{ U"/test/text/utf16le.txt" };
	EXPECT_EQ(utf16.encoding(), TextEncoding::UTF16LE);
	EXPECT_EQ(AllLines(utf16), (std::vector<String>{ U"A", U"B" }));

	EXPECT_EQ(Unicode::GetTextEncoding(U"/TEST/text/utf16le.txt"), TextEncoding::UTF16LE);
	// Without a mark the answer falls back to UTF-8 without one.
	EXPECT_EQ(Unicode::GetTextEncoding(U"/TEST/hundred.bin"), TextEncoding::UTF8_NO_BOM);
}

TEST(TextReader, LinesDropCarriageReturnsAndEndAtLineFeeds)
{
	struct Case
	{
		std::string bytes;
		TextEncoding encoding;
		std::vector<String> lines;
	};
	// A line feed ends a line and does not open another, so "a\n" is one line and "a\n\n" is two.
	// Carriage returns vanish wherever they stand, which turns "x\ry" into "xy". In the UTF-16LE
	// rows '=' is the byte 3D, so "=\xD8" is the unit D83D, the first half of a pair.
	const Case cases[] = {
		{ "a\r\nb", TextEncoding::UTF8_NO_BOM, { U"a", U"b" } },
		{ "a\n", TextEncoding::UTF8_NO_BOM, { U"a" } },
		{ "a\n\n", TextEncoding::UTF8_NO_BOM, { U"a", U"" } },
		{ "x\ry\r\n\r\nz", TextEncoding::UTF8_NO_BOM, { U"xy", U"", U"z" } },
		{ "one\0two"s, TextEncoding::UTF8_NO_BOM, { U"one", U"two" } }, // a NUL ends a line too
		{ "\xEF\xBB\xBF" "caf\xC3\xA9\n\xF0\x9F\x98\x80", TextEncoding::UTF8_WITH_BOM, { U"café", U"😀" } },
		{ "\xFF\xFE" "A\0\r\0\n\0B\0"s, TextEncoding::UTF16LE, { U"A", U"B" } },
		{ "\xFE\xFF" "\0A\0\n\0B"s, TextEncoding::UTF16BE, { U"A", U"B" } },
		{ "\xFF\xFE" "=\xD8\0\xDE"s, TextEncoding::UTF16LE, { U"😀" } },
		{ "\xFF\xFE" "A\0B"s, TextEncoding::UTF16LE, { U"A" } },            // half a unit at the end is dropped
		{ "a\xE2\x82", TextEncoding::UTF8_NO_BOM, { U"a" } },              // so is a cut-off sequence
		{ "\x80" "ABCD", TextEncoding::UTF8_NO_BOM, { U"\uFFFD" U"D" } }, // four bytes that do not decode
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.bytes);
		TextReader reader = ReaderOver(c.bytes);
		EXPECT_EQ(reader.encoding(), c.encoding);
		EXPECT_EQ(AllLines(reader), c.lines);
		// Old content in the argument shows that a failed read empties it.
		String line = U"stale";
		EXPECT_FALSE(reader.readLine(line));
		EXPECT_EQ(line, U"");
	}
}

TEST(TextReader, ALoneHighSurrogateKeepsTheUnitAfterIt)
{
	// D83D followed by a line feed, then 'A'; and D83D as the last unit.
	const std::string lone = "\xFF\xFE" "=\xD8\n\0A\0"s;
	TextReader reader = ReaderOver(lone);
	// The decoder expects the second half of a pair but gets a line feed. It must give U+FFFD for
	// the lone half and still treat the line feed as one, or 'A' would end up on the same line.
	EXPECT_EQ(AllLines(reader), (std::vector<String>{ U"\uFFFD", U"A" }));

	const std::string atEnd = "\xFE\xFF" "\0x\xD8="s;
	TextReader last = ReaderOver(atEnd);
	// No unit follows the high surrogate here, so the end of input has to release it as U+FFFD.
	EXPECT_EQ(last.readAll(), U"x\uFFFD");

	// A lone low surrogate comes through as its own value.
	const std::string low = "\xFF\xFE" "\0\xDCz\0"s;
	EXPECT_EQ(ReaderOver(low).readAll(), String(U"\xDC00" U"z"));
}

TEST(TextReader, CharactersAndWholeTexts)
{
	// The temporary string lives until the end of the full expression, which is long enough for a
	// reader used on the spot. A named reader needs a named string.
	EXPECT_EQ(ReaderOver("\r\rz").readChar(), U'z');
	EXPECT_EQ(ReaderOver("\r\r").readChar(), none);
	// A NUL reads as the end here, even with 'z' behind it.
	EXPECT_EQ(ReaderOver(std::string("\0z", 2)).readChar(), none);

	char32 ch = U'q';
	EXPECT_FALSE(ReaderOver("").readChar(ch));
	// A failed read sets the character to 0 and does not leave the old 'q' in place.
	EXPECT_EQ(ch, 0);

	EXPECT_EQ(ReaderOver("x\r\ny").readAll(), U"x\ny");
	EXPECT_EQ(ReaderOver(std::string("ab\0cd", 5)).readAll(), U"ab");

	String text = U"stale";
	EXPECT_FALSE(ReaderOver("").readAll(text));
	EXPECT_EQ(text, U"");
	// One NUL byte counts as input, so the result is true, unlike with the empty source above.
	EXPECT_TRUE(ReaderOver(std::string("\0", 1)).readAll(text));
	EXPECT_TRUE(ReaderOver("t").readAll(text));
	EXPECT_EQ(text, U"t");

	// Only a mark: detection needs three bytes, and the two wait in the decoder for more.
	const std::string mark = "\xFF\xFE"; // the reader is a view: the bytes outlive it
	TextReader markOnly = ReaderOver(mark);
	EXPECT_EQ(markOnly.encoding(), TextEncoding::UTF8_NO_BOM);
	EXPECT_EQ(markOnly.readAll(), U"");
}

TEST(TextReader, ANamedEncodingSkipsOnlyARealMark)
{
	// Naming an encoding with a mark must not skip three bytes blindly: with no mark there, "abc"
	// belongs to the text.
	EXPECT_EQ(ReaderOver("abcdef", TextEncoding::UTF8_WITH_BOM).readAll(), U"abcdef");
	EXPECT_EQ(ReaderOver("\xEF\xBB\xBF" "abc", TextEncoding::UTF8_WITH_BOM).readAll(), U"abc");
	EXPECT_EQ(ReaderOver("abcdef", TextEncoding::UTF8_NO_BOM).readAll(), U"abcdef");
	EXPECT_EQ(ReaderOver("\xFF\xFE" "a\0"s, TextEncoding::UTF16LE).readAll(), U"a");
	EXPECT_EQ(ReaderOver("a\0"s, TextEncoding::UTF16LE).readAll(), U"a");
	EXPECT_EQ(ReaderOver(std::string("\0a", 2), TextEncoding::UTF16BE).readAll(), U"a");
	EXPECT_EQ(ReaderOver(std::string("\xFE\xFF\0a", 4), TextEncoding::UTF16BE).readAll(), U"a");
}

TEST(TextReader, OpeningAndClosing)
{
	TextReader reader;
	EXPECT_FALSE(reader.isOpen());
	EXPECT_EQ(reader.encoding(), TextEncoding::UTF8_NO_BOM);
	EXPECT_EQ(reader.readLine(), none);
	EXPECT_EQ(reader.readAll(), U"");

	EXPECT_FALSE(reader.open(std::unique_ptr<IReader>{}));
	auto closedSource = std::make_unique<MemoryViewReader>(nullptr, 0);
	// std::move is merely a cast; ownership passes when open takes the pointer. A refused source
	// is not taken, so the caller can still use it.
	EXPECT_FALSE(reader.open(std::move(closedSource)));
	EXPECT_NE(closedSource, nullptr); // still the caller's

	{
		test::LogCapture log;
		EXPECT_FALSE(reader.open(U"missing.txt"));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryReader: Failed to open the file `missing.txt`"));
	}

	const TemporaryDirectory dir;
	test::WriteBytes(dir / U"t.txt", "\xEF\xBB\xBFhi");
	ASSERT_TRUE(reader.open(dir / U"t.txt"));
	EXPECT_EQ(reader.path(), dir / U"t.txt");
	EXPECT_EQ(reader.encoding(), TextEncoding::UTF8_WITH_BOM);
	// Closing puts the encoding and the path back to the values of a reader that was never opened.
	reader.close();
	EXPECT_FALSE(reader.isOpen());
	EXPECT_EQ(reader.encoding(), TextEncoding::UTF8_NO_BOM);
	EXPECT_EQ(reader.path(), U"");
}

TEST(TextReader, LongTextsReadAcrossBlocks)
{
	// Multi-byte characters fall on every block boundary somewhere in here.
	std::string bytes;
	std::vector<String> expected;
	for (int32 i = 0; i < 3000; ++i)
	{
		// A line has one to four digits, nine bytes of multi-byte characters and two for its end.
		// The 3000 lines come to 43,890 bytes, and the changing digit counts shift where the
		// characters fall.
		const std::string line = std::to_string(i) + "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
		bytes += line + "\r\n";
		// The expected text comes from converting the line in one piece, with no block reading
		// involved.
		expected.push_back(Unicode::FromUTF8(line));
	}
	TextReader reader = ReaderOver(bytes);
	EXPECT_EQ(AllLines(reader), expected);
}
