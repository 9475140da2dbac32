// String and StringView: search, edits, copies with edits, splitting, escaping and streams.
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <stdexcept>
#include "base/String.hpp"
#include "base/StringView.hpp"

using namespace qrv;

namespace
{
	// Lets the search table write the not-found result in the same short form as the positions.
	constexpr size_t npos = String::npos;
}

// ---- Construction, views and value semantics --------------------------------------------------------

TEST(String, ConstructsFromEveryTextForm)
{
	// The array holds six units, but a literal without a length is read up to its first NUL, so
	// both the String and the StringView see two units, "ab". With an explicit length, as in the
	// case of "abcdef" and 3 below, the count decides instead.
	const char32 literal[] = U"ab\0cd";
	EXPECT_EQ(String{ literal }, U"ab");
	EXPECT_EQ(StringView{ literal }.size(), 2u);
	EXPECT_EQ(String(3, U'x'), U"xxx");
	EXPECT_EQ(String(StringView{ U"view" }), U"view");
	EXPECT_EQ(String(std::u32string{ U"std" }), U"std");
	EXPECT_EQ(String(std::u32string_view{ U"sv" }), U"sv");
	EXPECT_EQ(String(U"abcdef", 3), U"abc");
	EXPECT_TRUE(String{}.isEmpty());

	const String s = U"text";
	const StringView v = s;
	// Equal pointers show that a view borrows the string's storage and copies nothing, so it must
	// not outlive the string or be used after an edit that moves the units.
	EXPECT_EQ(v.data(), s.data());
	EXPECT_EQ(v.size(), 4u);
	const std::u32string_view sv = v;
	EXPECT_EQ(sv, U"text");
	const std::u32string& base = s;
	EXPECT_EQ(base, U"text");
}

// The standard leaves a moved-from string valid but unspecified, while String promises an empty
// one. Both storage cases need checking, because a long text can hand over its heap block but a
// short one held inside the object has to be copied and then cleared in the source.
TEST(String, MoveLeavesTheSourceEmpty)
{
	String a(100, U'a');
	String b = std::move(a);
	EXPECT_TRUE(a.empty());
	EXPECT_EQ(b.size(), 100u);

	String c = U"short";
	String d = std::move(c);
	EXPECT_TRUE(c.empty());
	EXPECT_EQ(d, U"short");
}

TEST(String, ComparesAndConcatenatesWithEveryTextForm)
{
	const String s = U"abc";
	const StringView v = U"abc";
	const std::u32string u = U"abc";

	EXPECT_TRUE(s == U"abc");
	// With the literal on the left no member operator can apply, so the mixed forms depend on
	// operators found outside the literal's type.
	EXPECT_TRUE(U"abc" == s);
	EXPECT_TRUE(s == v);
	EXPECT_TRUE(v == s);
	EXPECT_TRUE(s == u);
	EXPECT_TRUE(s == String{ U"abc" });
	EXPECT_TRUE(s != U"abd");
	EXPECT_TRUE(s < U"abd");
	EXPECT_TRUE(String{ U"b" } > s);
	EXPECT_TRUE(v == U"abc");
	EXPECT_TRUE(v < StringView{ U"b" });

	EXPECT_EQ(s + s, U"abcabc");
	EXPECT_EQ(s + v, U"abcabc");
	EXPECT_EQ(v + s, U"abcabc");
	EXPECT_EQ(s + U"!", U"abc!");
	EXPECT_EQ(U"!" + s, U"!abc");
	EXPECT_EQ(s + U'!', U"abc!");
	EXPECT_EQ(U'!' + s, U"!abc");
	EXPECT_EQ(s + u, U"abcabc");
	EXPECT_EQ(String{ U"x" } + s + U"y" + U'z', U"xabcyz");

	String t = U"a";
	t += U"b";
	t += U'c';
	t += StringView{ U"d" };
	t += s;
	t.append(U"e").append(2, U'f');
	// The steps build "abcd", then "abcdabc" with s, then "e" and two 'f' units. Both append calls
	// work on t itself because append returns the string.
	EXPECT_EQ(t, U"abcdabceff");
	// insert gives "<abcdabceff", then erase(1, 4) drops the four units after the bracket, "abcd",
	// which leaves "<abceff".
	EXPECT_EQ(t.insert(0, U"<").erase(1, 4), U"<abceff");
}

TEST(String, WorksAsAnOrderedAndAHashedKey)
{
	// The keys are given in reverse order, so finding "a" first proves that the map sorted them by
	// content.
	std::map<String, int> ordered{ { U"b", 2 }, { U"a", 1 } };
	EXPECT_EQ(ordered.begin()->first, U"a");

	EXPECT_EQ(std::hash<String>{}(String{ U"a" }), String{ U"a" }.hash());
	// A view and a string with the same units must hash alike, or a hashed lookup by view would
	// search the wrong bucket for a String key.
	EXPECT_EQ(std::hash<StringView>{}(U"a"), String{ U"a" }.hash());
}

// ---- Search -------------------------------------------------------------------------------------------

TEST(String, Includes)
{
	EXPECT_TRUE(String{ U"hello" }.includes(U"ell"));
	EXPECT_FALSE(String{ U"hello" }.includes(U"elk"));
	// The empty text is found in any string, the empty one included, while a single unit is not
	// found in an empty string.
	EXPECT_TRUE(String{ U"hello" }.includes(U""));
	EXPECT_TRUE(String{}.includes(U""));
	EXPECT_TRUE(String{ U"hello" }.includes(U'o'));
	EXPECT_FALSE(String{}.includes(U'o'));
}

TEST(String, StartsAndEndsWith)
{
	EXPECT_TRUE(String{ U"hello" }.starts_with(U"he"));
	EXPECT_TRUE(String{ U"hello" }.starts_with(StringView{ U"" }));
	// A prefix longer than the string gives false; the comparison must not run past the two units
	// that exist.
	EXPECT_FALSE(String{ U"he" }.starts_with(U"hello"));
	EXPECT_TRUE(String{ U"hello" }.ends_with(U'o'));
	EXPECT_FALSE(String{ U"hello" }.ends_with(U'l'));
	EXPECT_FALSE(String{}.ends_with(U'o'));
}

TEST(String, SearchesFollowTheStandardRules)
{
	// The searches run while the table is built, so a row holds the finished result and the loop
	// merely compares. The text is the label printed for a row that fails.
	struct Case
	{
		const char32* text;
		size_t result;
		size_t expected;
	};

	const String s = U"abcabc";
	// Backward searches get an empty subject of their own, since a start at size() - 1 would wrap
	// around there.
	const String e;
	// In s, 'a' is at 0 and 3, 'b' at 1 and 4, 'c' at 2 and 5. A forward start is the lowest
	// position tried; a backward start is the highest position at which a match may begin, so
	// lastIndexOf("ab", 2) passes over the match at 3 and gives 0. The empty text matches at
	// positions up to the length, 6, but not at 7. Starts far past the end are allowed: forward
	// searches find nothing and backward ones begin at the last unit.
	const Case cases[] = {
		{ U"indexOf(text)", s.indexOf(U"bc"), 1 },
		{ U"indexOf(text, 2)", s.indexOf(U"bc", 2), 4 },
		{ U"indexOf(missing)", s.indexOf(U"cb"), npos },
		{ U"indexOf(empty, length)", s.indexOf(U"", 6), 6 },
		{ U"indexOf(empty, past end)", s.indexOf(U"", 7), npos },
		{ U"indexOf(ch)", s.indexOf(U'c'), 2 },
		{ U"indexOf(ch, 3)", s.indexOf(U'c', 3), 5 },
		{ U"indexOf(ch, length)", s.indexOf(U'a', 6), npos },
		{ U"indexOf(ch, past end)", s.indexOf(U'a', 100), npos },
		{ U"lastIndexOf(text)", s.lastIndexOf(U"ab"), 3 },
		{ U"lastIndexOf(text, 2)", s.lastIndexOf(U"ab", 2), 0 },
		{ U"lastIndexOf(empty)", s.lastIndexOf(U""), 6 },
		{ U"lastIndexOf(empty, 2)", s.lastIndexOf(U"", 2), 2 },
		{ U"lastIndexOf(missing)", s.lastIndexOf(U"x"), npos },
		{ U"lastIndexOf(ch)", s.lastIndexOf(U'a'), 3 },
		{ U"lastIndexOf(ch, 2)", s.lastIndexOf(U'a', 2), 0 },
		{ U"lastIndexOf(ch, past end)", s.lastIndexOf(U'c', 100), 5 },
		{ U"lastIndexOf(ch) on empty", e.lastIndexOf(U'a'), npos },
		{ U"indexOfAny", s.indexOfAny(U"cb"), 1 },
		{ U"indexOfAny(pos)", s.indexOfAny(U"a", 1), 3 },
		{ U"indexOfAny(empty set)", s.indexOfAny(U""), npos },
		{ U"indexNotOfAny", s.indexNotOfAny(U"ab"), 2 },
		{ U"indexNotOfAny(all)", s.indexNotOfAny(U"abc"), npos },
		{ U"lastIndexOfAny", s.lastIndexOfAny(U"ab"), 4 },
		{ U"lastIndexOfAny(pos)", s.lastIndexOfAny(U"c", 4), 2 },
		{ U"lastIndexNotOfAny", s.lastIndexNotOfAny(U"c"), 4 },
		{ U"lastIndexNotOfAny(pos)", s.lastIndexNotOfAny(U"ab", 1), npos },
		{ U"lastIndexNotOfAny(empty string)", e.lastIndexNotOfAny(U"a"), npos },
	};

	for (const auto& c : cases)
	{
		// The label goes through String because its stream insertion prints text, which a bare
		// char32 pointer would not do.
		EXPECT_EQ(c.result, c.expected) << String{ c.text };
	}
}

// ---- In-place edits and copies with edits ---------------------------------------------------------------

TEST(String, Lowercase)
{
	// The characters '@', '[', '`' and '{' sit directly beside the ASCII letter ranges, so a bound
	// that is off by one would change them.
	EXPECT_EQ(String{ U"HeLLo, WORLD 09@[`{" }.lowercase(), U"hello, world 09@[`{");
	// Case mapping covers ASCII alone: A with diaeresis, Greek capital alpha and fullwidth A stay
	// as they are.
	EXPECT_EQ(String{ U"\u00C4\u0391\uFF21" }.lowercase(), U"\u00C4\u0391\uFF21");
	const String upper = U"ABC";
	EXPECT_EQ(upper.lowercased(), U"abc");
	EXPECT_EQ(upper, U"ABC");
	EXPECT_EQ(String{ U"abc\u00E4" }.uppercased(), U"ABC\u00E4");
}

TEST(String, RemoveAndReplaceUnits)
{
	String s = U"a-b-c";
	// The edit returns the string itself, not a copy; chained edits rely on this.
	EXPECT_EQ(&s.remove(U'-'), &s);
	EXPECT_EQ(s, U"abc");
	EXPECT_EQ(String{ U"a-b-c" }.replace(U'-', U'+'), U"a+b+c");
	EXPECT_EQ(String{ U"a-b-c" }.removed(U'a'), U"-b-c");

	const String source = U"a-b";
	EXPECT_EQ(source.replaced(U'-', U'='), U"a=b");
	EXPECT_EQ(source, U"a-b");
}

TEST(String, ReplacedTakesOccurrencesLeftToRightWithoutOverlap)
{
	struct Case
	{
		const char32* source;
		const char32* oldText;
		const char32* newText;
		const char32* expected;
	};

	// In "aaa" the match at 0 is consumed and the search resumes at 2, where one 'a' is too short
	// for "aa", so the result is "ba". The rows also cover replacements that shrink, keep or
	// extend the text, and a search text longer than the source.
	const Case cases[] = {
		{ U"aaa", U"aa", U"b", U"ba" },
		{ U"abcabc", U"bc", U"", U"aa" },
		{ U"", U"a", U"b", U"" },
		{ U"abc", U"x", U"y", U"abc" },
		{ U"abc", U"abc", U"", U"" },
		{ U"abab", U"ab", U"xyz", U"xyzxyz" },
		{ U"ab", U"abc", U"x", U"ab" },
		{ U"a.b.c", U".", U"::", U"a::b::c" },
		// An empty text to replace leaves the string as it is.
		{ U"abc", U"", U"x", U"abc" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(String{ c.source }.replaced(c.oldText, c.newText), c.expected) << String{ c.source };

		// The in-place form must give the same result as the copying form above.
		String inPlace = c.source;
		EXPECT_EQ(inPlace.replace(StringView{ c.oldText }, StringView{ c.newText }), c.expected);
	}
}

TEST(String, ReplaceInPlaceWithViewsIntoItself)
{
	String s = U"abab";
	// Both arguments point into the storage being edited: the old text is "ab" and the new one the
	// "a" at index 2. Their contents have to survive until the last replacement, or the second
	// match would be compared with units already overwritten.
	s.replace(StringView{ s }.substr(0, 2), StringView{ s }.substr(2, 1));
	EXPECT_EQ(s, U"aa");
}

TEST(String, TrimRemovesControlsSpaceAndDeleteButKeepsOtherSpaces)
{
	struct Case
	{
		const char32* source;
		const char32* trimmed;
		const char32* rtrimmed;
	};

	// Trimming takes units up to U+0020 and the range U+007F to U+009F. The no-break space U+00A0
	// and the ideographic space U+3000 stay, and they also shield ordinary spaces further in, as
	// the fourth row shows.
	const Case cases[] = {
		{ U" \t\r\nabc \t\r\n", U"abc", U" \t\r\nabc" },
		{ U"\u007F\u0080\u009Fx\u0001\u0000", U"x", U"\u007F\u0080\u009Fx" },
		{ U"\u00A0a\u3000", U"\u00A0a\u3000", U"\u00A0a\u3000" },
		{ U"\u00A0 a \u3000", U"\u00A0 a \u3000", U"\u00A0 a \u3000" },
		{ U" a b ", U"a b", U" a b" },
		{ U" \t ", U"", U"" },
		{ U"", U"", U"" },
	};

	for (const auto& c : cases)
	{
		String trimmed = c.source;
		EXPECT_EQ(trimmed.trim(), c.trimmed);
		// The same trim is checked on a temporary and, below, on a const source, since the copying
		// form may reuse a temporary's storage but must leave a const string alone.
		EXPECT_EQ(String{ c.source }.trimmed(), c.trimmed);

		const String source = c.source;
		EXPECT_EQ(source.trimmed(), c.trimmed);
		EXPECT_EQ(source.rtrimmed(), c.rtrimmed);

		String rtrimmed = c.source;
		EXPECT_EQ(rtrimmed.rtrim(), c.rtrimmed);
	}

	// A NUL unit in the middle of a string counts, too (it is below U+0021).
	EXPECT_EQ(String(U"\0a\0", 3).trimmed(), U"a");
}

TEST(String, TrimWorksInPlaceWithoutReallocating)
{
	String s = U"   a fairly long text that does not fit the small buffer   ";
	// Taken before the edit: an unchanged pointer afterwards shows that the units were shifted
	// down inside the same block, although three leading spaces went away.
	const char32* before = s.data();
	s.trim();
	EXPECT_EQ(s.data(), before);
	EXPECT_EQ(s, U"a fairly long text that does not fit the small buffer");
}

TEST(String, LeftPadded)
{
	struct Case
	{
		const char32* source;
		size_t length;
		const char32* expected;
	};

	// The length is a minimum, so "12345" is not cut to 4. Padding goes in front of whatever is
	// there, a sign included: "-5" becomes "00-5", not "-005".
	const Case cases[] = {
		{ U"7", 4, U"0007" },
		{ U"12345", 4, U"12345" },
		{ U"-5", 4, U"00-5" },
		{ U"1234", 4, U"1234" },
		{ U"", 2, U"00" },
		{ U"", 0, U"" },
	};

	for (const auto& c : cases)
	{
		const String source = c.source;
		EXPECT_EQ(source.leftPadded(c.length, U'0'), c.expected);
		EXPECT_EQ(String{ c.source }.leftPadded(c.length, U'0'), c.expected);
	}

	EXPECT_EQ(String{ U"x" }.leftPadded(3), U"  x");
}

TEST(String, SubstrClipsAndThrowsPastTheEnd)
{
	const String s = U"hello";
	EXPECT_EQ(s.substr(1, 3), U"ell");
	EXPECT_EQ(s.substr(2), U"llo");
	EXPECT_EQ(s.substr(3, 100), U"lo");
	// A start equal to the length is still valid and gives an empty string; one further, 6 for
	// "hello", throws. A count that reaches too far is clipped instead.
	EXPECT_EQ(s.substr(5), U"");
	EXPECT_THROW((void)s.substr(6), std::out_of_range);
	EXPECT_EQ(s, U"hello");

	EXPECT_EQ(String{ U"hello" }.substr(1, 3), U"ell");
	EXPECT_EQ(String{ U"hello" }.substr(5), U"");
	EXPECT_THROW((void)String{ U"hello" }.substr(6), std::out_of_range);

	String temporary = U"a text long enough to live on the heap";
	const char32* storage = temporary.data();
	// The move selects the form for temporaries, which cuts the text down inside its own block.
	// That is why tail starts at the old storage address, even though its text began at index 2.
	const String tail = std::move(temporary).substr(2, 4);
	EXPECT_EQ(tail, U"text");
	EXPECT_EQ(tail.data(), storage);

	EXPECT_EQ(StringView{ U"hello" }.substr(1, 2), StringView{ U"el" });
}

TEST(String, XmlEscaped)
{
	// The ampersands that the escapes bring in are not escaped again: '<' gives "&lt;", not
	// "&amp;lt;".
	EXPECT_EQ(String{ U"1 < 2 & 'x'" }.xmlEscaped(), U"1 &lt; 2 &amp; &apos;x&apos;");
	EXPECT_EQ(String{ U"<a href=\"x\">" }.xmlEscaped(), U"&lt;a href=&quot;x&quot;&gt;");
	EXPECT_EQ(String{ U"plain \u00E9" }.xmlEscaped(), U"plain \u00E9");
	EXPECT_EQ(String{}.xmlEscaped(), U"");
}

TEST(String, SplitGivesOneMoreElementThanSeparators)
{
	struct Case
	{
		const char32* source;
		Array<String> expected;
	};

	// Two commas in "a,,b" give three elements, and a comma at either edge gives an empty element
	// there. The empty source is the exception to the rule in the test's name: it gives no
	// elements, not one empty one.
	const Case cases[] = {
		{ U"", {} },
		{ U"a", { U"a" } },
		{ U"a,,b", { U"a", U"", U"b" } },
		{ U"a,", { U"a", U"" } },
		{ U",", { U"", U"" } },
		{ U",a", { U"", U"a" } },
		{ U"ab,cd,ef", { U"ab", U"cd", U"ef" } },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(String{ c.source }.split(U','), c.expected) << String{ c.source };
	}
}

TEST(String, EditsChain)
{
	String s = U"  A-B  ";
	s.trim().lowercase().replace(U'-', U'+');
	EXPECT_EQ(s, U"a+b");
}

// ---- Streams -----------------------------------------------------------------------------------------

TEST(String, StreamInsertionWritesTheAnsiCodePage)
{
	std::ostringstream os;
	os << String{ U"caf\u00E9 \U0001F600" } << '|' << StringView{ U"v" };
	// The bytes are UTF-8: two for U+00E9 and four for U+1F600.
	EXPECT_EQ(os.str(), "caf\xC3\xA9 \xF0\x9F\x98\x80|v");
}

TEST(String, StreamExtractionReadsOneWord)
{
	std::wistringstream is{ L"  #ff8000 rest" };
	// The old content shows that extraction replaces the word and does not append to it. Leading
	// spaces are skipped.
	String word = U"old";
	is >> word;
	EXPECT_EQ(word, U"#ff8000");
	is >> word;
	EXPECT_EQ(word, U"rest");
	// Meeting the end of input right after a word still counts as success; the next extraction
	// fails because it finds no word at all.
	EXPECT_FALSE(is.fail());
	is >> word;
	EXPECT_TRUE(is.fail());
}
