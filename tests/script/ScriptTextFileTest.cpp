/*
 * Drives the script-side text writer and reader against real files and compares the exact bytes or
 * the text that comes back. Scripts get the file paths spliced into their source as quoted
 * literals, while the C++ side prepares input files and inspects output files directly. The writer
 * tests cover line ends, encodings, appending and the lifetime of shift chains; the reader tests
 * cover marks, line splitting, end of file and shared positions.
 */
#include "ScriptFixture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace std::string_literals;

namespace qrv::test
{
	namespace
	{
		class ScriptTextFile : public ScriptTest
		{
		protected:
			// A member of the fixture, so each test starts with its own folder and the file names
			// can repeat between tests.
			TemporaryDirectory folder;

			/// The script text of a quoted path in the test's folder.
			String quoted(const StringView name) const { return U"\"" + (folder / name) + U"\""; }

			void runOrFail(const String& body)
			{
				// An empty text from exceptionOf means that the body raised nothing; the body
				// itself is printed on failure.
				EXPECT_EQ(exceptionOf(body), U"") << body;
			}

			/// The body returns true when every check it makes holds.
			void expectTrue(const String& body)
			{
				// The script folds its checks into one bool, so a failure prints the whole body
				// and the error but not which check was false.
				const auto result = eval<bool>(body);
				EXPECT_EQ(result.value, true) << body << result.error;
			}
		};

		TEST_F(ScriptTextFile, EncodingFunctions)
		{
			WriteBytes(folder / U"bom.txt", "\xEF\xBB\xBFz");
			// Only two of the three bytes of the UTF-8 mark, so the file must be treated as having
			// no mark, the same result as for a missing file.
			WriteBytes(folder / U"short.txt", "\xEF\xBB");
			// The s suffix keeps the zero byte in the string, and splitting the literal stops the
			// hex escape from taking the letter a as another digit.
			WriteBytes(folder / U"le.txt", "\xFF\xFE" "a\0"s);
			const std::pair<String, int32> cases[] = {
				{ U"return Unicode::GetBOMSize(TextEncoding::UTF8_WITH_BOM);", 3 },
				{ U"return Unicode::GetBOMSize(TextEncoding::UTF16LE);", 2 },
				{ U"return Unicode::GetBOMSize(TextEncoding::UTF16BE);", 2 },
				{ U"return Unicode::GetBOMSize(TextEncoding::UTF8_NO_BOM);", 0 },
				{ U"return Unicode::GetBOMSize(TextEncoding::Default);", 0 },
				{ U"return Unicode::GetBOMSize(TextEncoding::Unknown);", 0 },
				{ U"return Unicode::GetTextEncoding(" + quoted(U"missing.txt") + U");", 1 },
				{ U"return Unicode::GetTextEncoding(" + quoted(U"short.txt") + U");", 1 },
				{ U"return Unicode::GetTextEncoding(" + quoted(U"bom.txt") + U");", 2 },
				{ U"return Unicode::GetTextEncoding(" + quoted(U"le.txt") + U");", 3 },
				{ U"return OpenMode::Trunc + OpenMode::Append * 10;", 42 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<int32>(body);
				EXPECT_EQ(result.value, expected) << body << result.error;
			}
		}

		TEST_F(ScriptTextFile, OneShiftStatementWritesOneLineInTheWritersEncoding)
		{
			// The values of one chain go on one line, and the line end is written when the
			// statement is over, not after each shift. The writer was given no encoding, so the
			// file starts with the UTF-8 mark.
			runOrFail(U"TextWriter w(" + quoted(U"a.txt") + U"); w << 1 << \", \" << 2.5;");
			EXPECT_EQ(ReadBytes(folder / U"a.txt"), "\xEF\xBB\xBF" "1, 2.5\r\n");

			// Two statements make two lines, and the newline inside the text is also written as a
			// carriage return and line feed.
			runOrFail(U"TextWriter w(" + quoted(U"b.txt") + U", TextEncoding::UTF8_NO_BOM); w << \"a\\nb\"; w << true;");
			EXPECT_EQ(ReadBytes(folder / U"b.txt"), "a\r\nb\r\ntrue\r\n");

			// In UTF-16LE every character takes two bytes, the line end included, so the expected
			// string needs the s suffix for its zero bytes.
			runOrFail(U"TextWriter w(" + quoted(U"c.txt") + U", OpenMode::Trunc, TextEncoding::UTF16LE); w << \"x\";");
			EXPECT_EQ(ReadBytes(folder / U"c.txt"), "\xFF\xFEx\0\r\0\n\0"s);
		}

		TEST_F(ScriptTextFile, WritesCharactersTextsAndLines)
		{
			// Integers passed to write and writeln are taken as characters: 0x41 is A and 0x44 is
			// D. The writes before close give "AbcD" and "e" as two lines; the write after close
			// must neither raise nor reach the file.
			expectTrue(U"TextWriter w; bool closedFirst = not w.isOpen();"
				U"bool opened = w.open(" + quoted(U"w.txt") + U", TextEncoding::UTF8_NO_BOM);"
				U"w.write(0x41); w.write(\"bc\"); w.writeln(0x44); w.writeln(\"e\");"
				U"bool encoding = (w.encoding() == TextEncoding::UTF8_NO_BOM);"
				U"bool path = (w.path() == " + quoted(U"w.txt") + U");"
				U"w.close(); bool closed = not w; w.write(\"lost\");"
				U"return closedFirst && opened && encoding && path && closed;");
			EXPECT_EQ(ReadBytes(folder / U"w.txt"), "AbcD\r\ne\r\n");

			// After clear the old line is gone and the file still begins with exactly one mark.
			runOrFail(U"TextWriter w(" + quoted(U"w.txt") + U"); w.writeln(\"old\"); w.clear(); w.writeln(\"new\");");
			EXPECT_EQ(ReadBytes(folder / U"w.txt"), "\xEF\xBB\xBFnew\r\n");
		}

		TEST_F(ScriptTextFile, AppendingKeepsTheExistingFilesEncoding)
		{
			// The file starts with a UTF-16LE mark and one line. Appending must follow that
			// encoding although the script asks for UTF-8; mixing the two would make the file
			// unreadable. No second mark is written before the new text.
			WriteBytes(folder / U"le.txt", "\xFF\xFE" "a\0\r\0\n\0"s);
			expectTrue(U"TextWriter w(" + quoted(U"le.txt") + U", OpenMode::Append, TextEncoding::UTF8_WITH_BOM); w << \"b\";"
				U"return (w.encoding() == TextEncoding::UTF16LE);");
			EXPECT_EQ(ReadBytes(folder / U"le.txt"), "\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0"s);
		}

		TEST_F(ScriptTextFile, ChainsOverTemporariesOfFallbackTypesWriteTheirText)
		{
			// Every value of the chain is a temporary that lives only as long as its own call.
			runOrFail(U"TextWriter w(" + quoted(U"s.txt") + U", TextEncoding::UTF8_NO_BOM); w << Spline2D() << \" \" << Spline2D() << \" \" << none;");
			EXPECT_EQ(ReadBytes(folder / U"s.txt"), "[Spline2D value (Format not implemented)] [Spline2D value (Format not implemented)] none\r\n");

			// No separator is put between values, so the texts of neighbouring temporaries touch.
			runOrFail(U"TextWriter w(" + quoted(U"i.txt") + U", TextEncoding::UTF8_NO_BOM); w << INI() << INI() << 1 << Spline2D();");
			EXPECT_EQ(ReadBytes(folder / U"i.txt"), "[INI value (Format not implemented)][INI value (Format not implemented)]1[Spline2D value (Format not implemented)]\r\n");
		}

		TEST_F(ScriptTextFile, ABufferKeptPastItsWriterStillWritesToTheFile)
		{
			// The buffer holds the writer's file, not the script value: the value may be gone first.
			runOrFail(U"TextWriterBuffer@ kept; { TextWriter w(" + quoted(U"k.txt") + U"); @kept = w << \"late\"; } kept << 7; @kept = null;");
			EXPECT_EQ(ReadBytes(folder / U"k.txt"), "\xEF\xBB\xBF" "late7\r\n");

			// Here the writer itself is a temporary, and its text and line end must still arrive
			// in the file.
			runOrFail(U"TextWriter(" + quoted(U"t.txt") + U") << \"temporary\";");
			EXPECT_EQ(ReadBytes(folder / U"t.txt"), "\xEF\xBB\xBF" "temporary\r\n");

			// The factory's buffer has no file: its text goes nowhere.
			runOrFail(U"TextWriterBuffer b; b << \"dropped\";");
		}

		TEST_F(ScriptTextFile, ChainsOnAClosedWriterWriteNothing)
		{
			// A writer that was never opened accepts a chain without raising; an empty path leaves
			// it closed in the same way.
			runOrFail(U"TextWriter w; w << \"nothing\" << 1;");
			expectTrue(U"TextWriter w(\"\"); w << \"nothing\"; return not w.isOpen();");
		}

		TEST_F(ScriptTextFile, ReadsByCharacterLineAndWhole)
		{
			// The input mixes both line endings and has no newline after the last line, so the
			// rows show that each ending is dropped or turned into a plain newline, and that an
			// unterminated last line still counts as a line.
			WriteBytes(folder / U"r.txt", "\xEF\xBB\xBF" "ab\r\ncd\nlast");
			// In the second row three reads give "ab", "cd" and "last" through both forms of
			// readLine, and the fourth must give an empty optional.
			const std::pair<String, String> cases[] = {
				{ U"TextReader r(" + quoted(U"r.txt") + U"); return r.readAll();", U"ab\ncd\nlast" },
				{ U"TextReader r(" + quoted(U"r.txt") + U"); String a = r.readLine().value(); String b; r.readLine(b);"
				  U"String c = r.readLine().value(); if (r.readLine().has_value()) return \"more\"; return a + \"|\" + b + \"|\" + c;", U"ab|cd|last" },
				{ U"TextReader r(" + quoted(U"r.txt") + U"); String s; r.readAll(s); return s;", U"ab\ncd\nlast" },
				{ U"TextReader r(" + quoted(U"r.txt") + U"); if (r.encoding() == TextEncoding::UTF8_WITH_BOM) return \"bom\"; return \"?\";", U"bom" },
				{ U"TextReader r(" + quoted(U"r.txt") + U"); return r.path();", folder / U"r.txt" },
				// A named encoding skips only a real mark.
				{ U"TextReader r(" + quoted(U"r.txt") + U", TextEncoding::UTF8_WITH_BOM); return r.readLine().value();", U"ab" },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<String>(body);
				EXPECT_EQ(result.value, expected) << body << result.error;
			}
		}

		TEST_F(ScriptTextFile, AFileWithoutAMarkKeepsItsFirstCharactersUnderANamedEncoding)
		{
			// Skipping three bytes just because the named encoding has a mark would leave "def"
			// here.
			WriteBytes(folder / U"plain.txt", "abcdef");
			const auto result = eval<String>(U"TextReader r(" + quoted(U"plain.txt") + U", TextEncoding::UTF8_WITH_BOM); return r.readAll();");
			EXPECT_EQ(result.value, String{ U"abcdef" }) << result.error;
		}

		TEST_F(ScriptTextFile, EmptyAndClosedReadersGiveEmptyOptionals)
		{
			WriteBytes(folder / U"empty.txt", "");
			WriteBytes(folder / U"ab.txt", "ab");
			// An empty file opens but has no first line, while a missing file leaves the reader
			// closed and its reads report failure. In the first row the third readChar fails
			// because the file holds only two characters.
			const std::pair<String, bool> cases[] = {
				{ U"TextReader r(" + quoted(U"ab.txt") + U"); char32 c; bool got = r.readChar(c); return got && c == 'a' && r.readChar().value() == 'b' && not r.readChar(c);", true },
				{ U"TextReader r(" + quoted(U"empty.txt") + U"); return r.isOpen() && not r.readLine().has_value();", true },
				{ U"TextReader r(" + quoted(U"missing.txt") + U"); String s; return not r && not r.readLine(s) && not r.readChar().has_value();", true },
				{ U"TextReader r; return r.open(" + quoted(U"empty.txt") + U") && r;", true },
				{ U"TextReader r(" + quoted(U"empty.txt") + U"); r.close(); return r.isOpen();", false },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<bool>(body);
				EXPECT_EQ(result.value, expected) << body << result.error;
			}
		}

		TEST_F(ScriptTextFile, CopiesOfAReaderShareItsPosition)
		{
			WriteBytes(folder / U"lines.txt", "1\n2\n3\n4\n");
			// The two readers take turns: a reads 1, b reads 2, a reads 3 and b reads 4. Separate
			// positions would give "1122". Closing b must close a as well, or the body returns
			// "open".
			const auto result = eval<String>(U"TextReader a(" + quoted(U"lines.txt") + U"); TextReader b(a);"
				U"String s = a.readLine().value() + b.readLine().value() + a.readLine().value() + b.readLine().value();"
				U"b.close(); if (a.isOpen()) return \"open\"; return s;");
			EXPECT_EQ(result.value, String{ U"1234" }) << result.error;
		}
	}
}
