/*
 * Tests the INI type of scripts against real files in a temporary folder. The C++ side writes the
 * input bytes or reads the saved ones, and a script body does the loading, lookup, editing and
 * saving. Paths reach the script as string literals made by quoted(). The cases fix how dotted
 * names are split, which files fail to load, and the exact bytes of a saved document.
 */
#include "ScriptFixture.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	namespace
	{
		class ScriptINI : public ScriptTest
		{
		protected:
			TemporaryDirectory folder;

			// Makes a script string literal of a path inside the folder. The path is inserted
			// without escaping, so a name must not hold a quote or a backslash. An empty name
			// gives the folder itself.
			String quoted(const StringView name) const { return U"\"" + (folder / name) + U"\""; }
		};

		TEST_F(ScriptINI, ReadsGlobalAndSectionValuesByDottedNames)
		{
			// The spaces around k and v are there to be trimmed, and the two comment lines use the
			// two comment signs.
			WriteBytes(folder / U"a.ini", "a=1\n; comment\n# another\n[s]\n k = v \n");
			// Each body below is appended to this declaration, so every case loads the file
			// afresh.
			const String open = U"INI ini(" + quoted(U"a.ini") + U");";
			const std::pair<String, String> cases[] = {
				{ U"return ini[\"a\"];", U"1" },
				{ U"return ini[\"s.k\"];", U"v" },
				{ U"return ini[\"s.x\"];", U"" },
				{ U"return ini[\"t.k\"];", U"" },
				{ U"return ini.getValue(\"s\", \"k\") + ini.getGlobalValue(\"a\");", U"v1" },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<String>(open + body);
				EXPECT_EQ(result.value, expected) << body << result.error;
			}

			// The global values count as a section with an empty name, which is why
			// hasSection(\"\") holds. The key k belongs to s and must not be found as a global
			// one.
			const auto flags = eval<bool>(open + U"return ini && not ini.isEmpty() && ini.hasSection(\"s\") && ini.hasSection(\"\")"
				U" && ini.hasValue(\"s\", \"k\") && not ini.hasValue(\"s\", \"x\") && ini.hasGlobalValue(\"a\") && not ini.hasGlobalValue(\"k\");");
			EXPECT_EQ(flags.value, true) << flags.error;
		}

		// The name is split at its first dot only: s.k.z means section s and key k.z.
		TEST_F(ScriptINI, AKeyAfterTheFirstDotMayHoldDots)
		{
			WriteBytes(folder / U"d.ini", "[s]\nk.z=deep\n");
			const auto result = eval<String>(U"INI ini(" + quoted(U"d.ini") + U"); return ini[\"s.k.z\"];");
			EXPECT_EQ(result.value, String{ U"deep" }) << result.error;
		}

		TEST_F(ScriptINI, AMalformedFileFailsToLoadAndLeavesTheDocumentEmpty)
		{
			// The failing files repeat a section, hold a line without an equals sign, start with
			// an equals sign, or do not exist.
			WriteBytes(folder / U"twice.ini", "[s]\n[s]\n");
			WriteBytes(folder / U"noequals.ini", "a=1\njunk\n");
			WriteBytes(folder / U"equalsfirst.ini", "=v\n");
			WriteBytes(folder / U"good.ini", "x=1\n");
			const std::pair<const char32*, bool> files[] = {
				{ U"twice.ini", false }, { U"noequals.ini", false }, { U"equalsfirst.ini", false }, { U"missing.ini", false }, { U"good.ini", true },
			};

			for (const auto& [name, loads] : files)
			{
				// The document holds a value before the load, so that isEmpty() after a failure
				// proves that the old content was dropped too.
				const auto result = eval<bool>(U"INI ini; ini.writeGlobal(\"old\", \"1\"); bool loaded = ini.load(" + quoted(name) + U");"
					U"return loaded == " + (loads ? U"true" : U"false") + U" && ini.isEmpty() == " + (loads ? U"false" : U"true") + U";");
				EXPECT_EQ(result.value, true) << String{ name } << result.error;
			}

			// The same file loaded twice into one document repeats its key.
			const auto again = eval<bool>(U"INI ini(" + quoted(U"good.ini") + U"); return not ini.load(" + quoted(U"good.ini") + U") && ini.isEmpty();");
			EXPECT_EQ(again.value, true) << again.error;
		}

		TEST_F(ScriptINI, SavesGlobalValuesFirstThenEachSection)
		{
			const auto saved = eval<bool>(U"INI ini; ini.writeGlobal(\"a\", \"1\"); ini.write(\"s\", \"k\", \"v\"); return ini.save(" + quoted(U"out.ini") + U");");
			EXPECT_EQ(saved.value, true) << saved.error;
			// The file starts with a UTF-8 byte order mark and uses CRLF line ends. The literal is
			// split after the mark because a hex escape takes in every hex digit that follows, and
			// the a of the key is one.
			EXPECT_EQ(ReadBytes(folder / U"out.ini"), "\xEF\xBB\xBF" "a = 1\r\n\r\n[s]\r\nk = v\r\n\r\n");

			// A folder cannot be written as a file: false, and nothing is left behind.
			const auto failed = eval<bool>(U"INI ini; ini.writeGlobal(\"a\", \"1\"); return ini.save(" + quoted(U"") + U");");
			// The expected false is a returned value; a script that threw would leave the optional
			// empty and fail here.
			EXPECT_EQ(failed.value, false) << failed.error;
		}

		TEST_F(ScriptINI, SectionsAreAddedOnceAndRemoved)
		{
			const auto result = eval<bool>(U"INI ini; ini.addSection(\"s\"); ini.addSection(\"s\"); ini.write(\"s\", \"k\", \"v\");"
				U"bool has = ini.hasSection(\"s\"); ini.removeSection(\"s\"); bool gone = not ini.hasSection(\"s\");"
				U"ini.write(\"t\", \"k\", \"w\"); ini.clear(); return has && gone && ini.isEmpty();");
			EXPECT_EQ(result.value, true) << result.error;

			// Only the saved file shows that the second addSection() added no second header, since
			// hasSection() is true either way.
			ASSERT_EQ(eval<bool>(U"INI ini; ini.addSection(\"s\"); ini.addSection(\"s\"); return ini.save(" + quoted(U"once.ini") + U");").value, true);
			EXPECT_EQ(ReadBytes(folder / U"once.ini"), "\xEF\xBB\xBF[s]\r\n\r\n");
		}

		TEST_F(ScriptINI, ACopyChangesApartFromItsSource)
		{
			// Both documents are read after the change to b, so shared storage would give
			// changed/changed.
			const auto result = eval<String>(U"INI a; a.write(\"s\", \"k\", \"v\"); INI b(a); b.write(\"s\", \"k\", \"changed\"); return a[\"s.k\"] + \"/\" + b[\"s.k\"];");
			EXPECT_EQ(result.value, String{ U"v/changed" }) << result.error;
		}
	}
}
