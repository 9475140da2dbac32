/*
 * Writes text through TextWriter into a temporary directory and compares the resulting files byte
 * for byte. A writer puts down the mark of its encoding, turns line feeds into CR LF and encodes
 * the text. Files are read back after the writer has been closed or destroyed, because the target
 * keeps its old content until then. The last test passes the output to a TextReader to show that
 * the two agree.
 */
#include <functional>
#include <gtest/gtest.h>
#include "base/TextReader.hpp"
#include "base/TextWriter.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::ReadBytes;
using test::TemporaryDirectory;
using test::WriteBytes;

TEST(TextWriter, WritesMarksAndLineEndsByteForByte)
{
	struct Case
	{
		const char* name;
		TextEncoding encoding;
		// A row carries its own calls, so cases can differ in how many writes they make and in
		// which overloads they use.
		std::function<void(TextWriter&)> write;
		std::string bytes;
	};
	// A line feed gains a CR unless one stands before it in the same write: "a\r" followed by a
	// separate "\nb" gives "a\r\r\nb". A value past U+10FFFF becomes U+FFFD, bytes FF FD in
	// UTF-16BE. A chain of << ends with one line end for the whole statement, so two statements
	// give two lines.
	const Case cases[] = {
		{ "defaults", TextEncoding::UTF8_WITH_BOM, [](TextWriter& w) { w.writeln(U"a"); }, "\xEF\xBB\xBF" "a\r\n" },
		{ "no mark", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(U"a"); }, "a" },
		{ "unknown", TextEncoding::Unknown, [](TextWriter& w) { w.write(U"a"); }, "a" },
		{ "UTF-16LE", TextEncoding::UTF16LE, [](TextWriter& w) { w.writeln(U"a"); }, std::string("\xFF\xFE" "a\0\r\0\n\0", 8) },
		{ "UTF-16BE", TextEncoding::UTF16BE, [](TextWriter& w) { w.writeln(U"a"); }, std::string("\xFE\xFF\0a\0\r\0\n", 8) },
		{ "line feed", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(U"a\nb"); }, "a\r\nb" },
		{ "CR LF", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(U"a\r\nb"); }, "a\r\nb" },
		{ "CR, then LF", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write(U"a\r"); w.write(U"\nb"); }, "a\r\r\nb" },
		{ "UTF-16 CR LF", TextEncoding::UTF16LE, [](TextWriter& w) { w.write(U"\r\n\n"); }, std::string("\xFF\xFE\r\0\n\0\r\0\n\0", 10) },
		{ "pair", TextEncoding::UTF16LE, [](TextWriter& w) { w.write(U'😀'); }, std::string("\xFF\xFE" "=\xD8\0\xDE", 6) },
		{ "too large", TextEncoding::UTF16BE, [](TextWriter& w) { w.write(char32{ 0x110000 }); }, "\xFE\xFF\xFF\xFD" },
		{ "UTF-8 char", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.writeln(U'é'); }, "\xC3\xA9\r\n" },
		{ "bytes", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.write("x\ny\r\n"); }, "x\r\ny\r\n" },
		{ "bytes to UTF-16", TextEncoding::UTF16LE, [](TextWriter& w) { w.writeln("\xC3\xA9"); }, std::string("\xFF\xFE\xE9\0\r\0\n\0", 8) },
		{ "line end", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w.writeln(); }, "\r\n" },
		{ "stream", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w << U"score: " << 42 << U' ' << 1.5 << U'/' << true; }, "score: 42 1.5/true\r\n" },
		{ "two lines", TextEncoding::UTF8_NO_BOM, [](TextWriter& w) { w << 1; w << U"2"; }, "1\r\n2\r\n" },
	};

	const TemporaryDirectory dir;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The cases share one path, so opening without Append must discard what the case before
		// left there.
		const FilePath path = dir / U"out.txt";
		{
			TextWriter writer{ path, c.encoding };
			ASSERT_TRUE(writer.isOpen());
			EXPECT_EQ(writer.encoding(), c.encoding);
			c.write(writer);
			EXPECT_TRUE(writer.close());
		}
		EXPECT_EQ(ReadBytes(path), c.bytes);
	}
}

TEST(TextWriter, AppendKeepsTheFilesEncoding)
{
	const TemporaryDirectory dir;
	const FilePath path = dir / U"log.txt";
	{
		TextWriter writer{ path, TextEncoding::UTF16LE };
		// Leaving the scope closes the writer, so the file is complete before the next one opens
		// it.
		writer.write(U"a");
	}
	{
		TextWriter writer{ path, OpenMode::Append, TextEncoding::UTF8_WITH_BOM };
		// The mark found in the file outweighs the encoding asked for; otherwise UTF-8 bytes would
		// land in a UTF-16 file.
		EXPECT_EQ(writer.encoding(), TextEncoding::UTF16LE);
		writer.write(U"x");
	}
	// Appending writes no second mark: two mark bytes and two units make six bytes.
	EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE" "a\0x\0", 6));

	// A new file appended to is UTF-8 without a mark.
	{
		TextWriter writer{ dir / U"new.txt", OpenMode::Append };
		EXPECT_EQ(writer.encoding(), TextEncoding::UTF8_NO_BOM);
		writer.write(U"n");
	}
	EXPECT_EQ(ReadBytes(dir / U"new.txt"), "n");
}

TEST(TextWriter, ClearLeavesTheMarkAlone)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"c.txt", "old");
	TextWriter writer{ dir / U"c.txt" };
	// Written first so that clear has pending text to drop.
	writer.writeln(U"gone");
	writer.clear();
	EXPECT_TRUE(writer.isOpen());
	EXPECT_EQ(writer.encoding(), TextEncoding::UTF8_WITH_BOM);
	EXPECT_EQ(ReadBytes(dir / U"c.txt"), "old"); // what was cleared never became the file
	writer.close();
	// After closing, the new file replaces "old" and holds just the mark, so clear must not have
	// removed it or written it twice.
	EXPECT_EQ(ReadBytes(dir / U"c.txt"), "\xEF\xBB\xBF");
}

TEST(TextWriter, ClosedWritersDoNothing)
{
	TextWriter writer;
	EXPECT_FALSE(writer.isOpen());
	EXPECT_EQ(writer.encoding(), TextEncoding::UTF8_NO_BOM);
	writer.writeln(U"nowhere");
	writer << U"nowhere";
	// A resource path cannot be opened for writing, and the failed attempt leaves the writer in
	// its closed state.
	EXPECT_FALSE(writer.open(U"/TEST/x.txt"));
	EXPECT_EQ(writer.encoding(), TextEncoding::UTF8_NO_BOM);
	// Closing a writer that is not open reports success.
	EXPECT_TRUE(writer.close());

	const TemporaryDirectory dir;
	TextWriter opened{ dir / U"o.txt", TextEncoding::UTF16BE };
	opened.close();
	EXPECT_EQ(opened.encoding(), TextEncoding::UTF8_NO_BOM);
}

TEST(TextWriter, WrittenTextReadsBack)
{
	const TemporaryDirectory dir;
	const String text = U"Zeile 1 ✓\n😀 two\n\nend";
	for (const TextEncoding encoding : { TextEncoding::UTF8_NO_BOM, TextEncoding::UTF8_WITH_BOM, TextEncoding::UTF16LE, TextEncoding::UTF16BE })
	{
		SCOPED_TRACE(static_cast<int>(encoding));
		{
			TextWriter writer{ dir / U"rt.txt", encoding };
			writer.write(text);
		}
		TextReader reader{ dir / U"rt.txt" };
		// The line feeds go to disk as CR LF and the reader drops the CRs again, so the text
		// compares equal to the original.
		EXPECT_EQ(reader.readAll(), text);
	}
}
