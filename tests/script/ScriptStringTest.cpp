/*
 * Runs short script bodies in the host and compares what they return, or the exception they raise,
 * with a table of expected values. The first two tests go through the fixture's evaluation
 * helpers, so a row needs only a body and its expected result. The last test works on the host
 * itself, because it has to watch how many modules hold a string literal while they are created,
 * released and finally shut down with the engine.
 */
#include "ScriptFixture.hpp"
#include "script/detail/ScriptString.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptString = ScriptTest;

		TEST_F(ScriptString, Members)
		{
			// Counts may run past the end of the text. With "abcdef", pop_front and pop_back leave
			// "bcde", pop_front_N(2) leaves "de", and pop_back_N(9) then empties it without an
			// error. In the erase row, erase(1, 2) gives "adef" and erase(2) cuts the rest,
			// leaving "ad". The lone byte FF is not valid UTF-8, so it is expected as U+FFFD.
			const std::pair<const char32*, const char32*> strings[] = {
				{ U"return \"abc\".substr(1);", U"bc" },
				{ U"return \"abc\".substr(3);", U"" },
				{ U"return \"abc\".substr(0, 0);", U"" },
				{ U"return \"abcdef\".substr(2, 2);", U"cd" },
				{ U"return \"abcdef\".substr(2, 100);", U"cdef" },
				{ U"String s = \"ab\"; s += \"cd\"; return s + \"e\";", U"abcde" },
				{ U"String s; s << 'x' << 0x1F600; s.push_front('<'); s.push_back('>'); return s;", U"<x\U0001F600>" },
				{ U"String s = \"abcdef\"; s.pop_front(); s.pop_back(); s.pop_front_N(2); s.pop_back_N(9); return s;", U"" },
				{ U"String s = \"abcdef\"; s.pop_front_N(2); s.pop_back_N(1); return s;", U"cde" },
				{ U"String s; s.pop_front(); s.pop_back(); return s;", U"" },
				{ U"String s = \"abc\"; s.insert(3, \"x\"); s.insert(0, \"y\"); return s;", U"yabcx" },
				{ U"String s = \"abcdef\"; s.erase(1, 2); s.erase(2); return s;", U"ad" },
				{ U"String s = \"abc\"; s.erase(3); return s;", U"abc" },
				{ U"String s = \"abc\"; s[1] = 'X'; s.front() = 'F'; s.back() = 'B'; return s;", U"FXB" },
				{ U"return \"h\\xFFi\";", U"h\uFFFDi" },
			};

			for (const auto& [body, expected] : strings)
			{
				const auto result = eval<String>(body);
				EXPECT_EQ(result.value, String{ expected }) << String{ body } << " " << result.error;
			}

			// Truth values are folded to 1 or 0 so that one int32 table can hold them beside
			// lengths and positions. Length counts characters: "héllo" gives 5, though it takes
			// six bytes in UTF-8. A start index limits where a match may begin, so
			// lastIndexOf("bc", 3) passes over the match at 4 and finds the one at 1.
			const std::pair<const char32*, int32> numbers[] = {
				{ U"String s = \"héllo\"; return s.length();", 5 },
				{ U"String s = \"a\"; s.resize(3); return (s.size() == 3 && s[1] == 0 && s[2] == 0) ? 1 : 0;", 1 },
				{ U"return (\"ab\" < \"abc\") ? 1 : 0;", 1 },
				{ U"return (\"b\" > \"abc\") ? 1 : 0;", 1 },
				{ U"return \"\\xEF\\xBF\\xBF\".opCmp(\"a\");", 1 },
				{ U"return \"ab\".opCmp(\"ab\");", 0 },
				{ U"return (\"ab\" == \"ab\" && \"ab\" != \"abc\") ? 1 : 0;", 1 },
				{ U"return (String().isEmpty() && !\"a\".empty()) ? 1 : 0;", 1 },
				{ U"return \"abcabc\".indexOf(\"bc\");", 1 },
				{ U"return \"abcabc\".indexOf(\"bc\", 2);", 4 },
				{ U"return \"abcabc\".indexOf(\"x\");", -1 },
				{ U"return \"abcabc\".lastIndexOf(\"bc\");", 4 },
				{ U"return \"abcabc\".lastIndexOf(\"bc\", 3);", 1 },
				{ U"return \"abcabc\".indexOfAny(\"cb\");", 1 },
				{ U"return \"abcabc\".indexNotOfAny(\"ab\");", 2 },
				{ U"return \"abcabc\".lastIndexOfAny(\"ab\");", 4 },
				{ U"return \"abcabc\".lastIndexNotOfAny(\"c\", 4);", 4 },
				{ U"return \"aaa\".lastIndexNotOfAny(\"a\");", -1 },
				{ U"String s = \"abc\"; return s[2];", 'c' },
			};

			for (const auto& [body, expected] : numbers)
			{
				const auto result = eval<int32>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << " " << result.error;
			}
		}

		TEST_F(ScriptString, MisuseRaisesAScriptException)
		{
			// Index 3 is one past the end of "abc" and raises the range error, while insert and
			// erase accept the length itself as a position and fail only beyond it. The last row
			// reads a valid index and expects empty text, which shows that the other rows do not
			// pass by accident.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"String s = \"abc\"; s[3];", U"Out of range" },
				{ U"String s; s.front();", U"Out of range" },
				{ U"String s; s.back();", U"Out of range" },
				{ U"String s = \"abc\"; s.insert(5, \"x\");", U"Caught an exception from the application" },
				{ U"String s = \"abc\"; s.erase(4);", U"Caught an exception from the application" },
				{ U"String s = \"abc\"; s[2];", U"" },
			};

			for (const auto& [body, expected] : cases)
			{
				EXPECT_EQ(exceptionOf(body), String{ expected }) << String{ body };
			}

			// The same error can be caught inside the script, so the function goes on and returns
			// 1.
			EXPECT_EQ(eval<int32>(U"String s = \"abc\"; try { s[3]; } catch { return 1; } return 0;").value, 1);
		}

		TEST_F(ScriptString, LiteralsShareOneCachedConstant)
		{
			// The count must start at zero, so this literal has to stay unique to this test.
			EXPECT_EQ(detail::ScriptStringConstantUseCount(U"zz\u00E9"), 0);
			const ScriptID a = host.createFromCode(U"String f() { return \"zz\u00E9\"; }", ScriptCompileOption::Default);
			const ScriptID b = host.createFromCode(U"String g() { return \"zz\u00E9\"; }", ScriptCompileOption::Default);
			ASSERT_TRUE(host.isCompiled(a) && host.isCompiled(b));
			// Two separately compiled modules with the same text add two uses to the one entry.
			EXPECT_EQ(detail::ScriptStringConstantUseCount(U"zz\u00E9"), 2);

			// A module stays in the engine until the engine goes: only then are its literals released.
			host.release(a);
			host.release(b);
			host.shutdown();
			EXPECT_EQ(detail::ScriptStringConstantUseCount(U"zz\u00E9"), 0);
		}
	}
}
