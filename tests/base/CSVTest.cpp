#include <gtest/gtest.h>
#include <boost/token_functions.hpp>
#include "base/CSV.hpp"
#include "base/Unicode.hpp"
#include "support/FuzzRepro.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::TemporaryDirectory;
using test::WriteBytes;

TEST(CSV, ReadsAnEmbeddedMap)
{
	const CSV csv{ U"/Asset/Mapdata/map.csv", U",", U"\"", U"\\" };
	ASSERT_EQ(csv.rows(), 4u);
	EXPECT_EQ(csv[0], (Array<String>{ U"a,b", U"c" }));
	EXPECT_EQ(csv[1], (Array<String>{ U"1", U"2", U"" }));
	EXPECT_TRUE(csv[2].empty());
	EXPECT_EQ(csv.columns(2), 0u);
	EXPECT_EQ(csv[3], (Array<String>{ U"C:\\dir\\x" }));
	EXPECT_EQ(csv.columns(1), 3u);
	EXPECT_EQ(csv.columns(csv.rows()), 0u);
	EXPECT_FALSE(csv.isEmpty());
}

TEST(CSV, EachLineSplitsOnItsOwn)
{
	struct Case
	{
		const char* line;
		Array<String> fields;
	};
	const Case cases[] = {
		{ "1,2,3", { U"1", U"2", U"3" } },
		{ "1,,3", { U"1", U"", U"3" } },
		{ "1,2,", { U"1", U"2", U"" } },
		{ ",", { U"", U"" } },
		{ " a , b ", { U" a ", U" b " } },                // fields are not trimmed
		{ "\"x\"\"y\",z", { U"xy", U"z" } },              // quotes switch quoting, and are not kept
		{ "a\\,b,c", { U"a,b", U"c" } },
		{ "a\\nb", { U"a\nb" } },                         // \n is a line feed ...
		{ "C:\\dir\\x", { U"C:\\dir\\x" } },              // ... an unknown escape is kept as written ...
		{ "C:\\new\\x", { U"C:\\new\\x" } },              // ... and then every backslash is literal
		{ "ends\\", { U"ends\\" } },
		{ "\"open,quote", { U"open,quote" } },            // a quote cannot span lines
		{ "256,255,0x1F", { U"256", U"255", U"0x1F" } },
	};
	const TemporaryDirectory dir;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		WriteBytes(dir / U"line.csv", c.line);
		const CSV csv{ dir / U"line.csv" };
		ASSERT_EQ(csv.rows(), 1u);
		EXPECT_EQ(csv[0], c.fields);
	}
}

TEST(CSV, MarksAndLineEndsDoNotMatter)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"crlf.csv", "\xEF\xBB\xBF" "1,2\r\n3,4\r\n");
	WriteBytes(dir / U"lf.csv", "1,2\n3,4\n");
	const CSV a{ dir / U"crlf.csv" };
	const CSV b{ dir / U"lf.csv" };
	ASSERT_EQ(a.rows(), 2u);
	ASSERT_EQ(b.rows(), 2u);
	EXPECT_EQ(a[0], b[0]);
	EXPECT_EQ(a[1], b[1]);
	EXPECT_EQ(a[1][1], U"4");
}

TEST(CSV, OtherSeparatorsQuotesAndEscapes)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"t.csv", "a;b\tc|'d;e'|f^;g");
	const CSV csv{ dir / U"t.csv", U";\t|", U"'", U"^" };
	ASSERT_EQ(csv.rows(), 1u);
	EXPECT_EQ(csv[0], (Array<String>{ U"a", U"b", U"c", U"d;e", U"f;g" }));

	// The retry doubles the backslash only, whatever the escape set is: "^," stays an escaped
	// separator once the stray backslash is literal.
	WriteBytes(dir / U"path.csv", "C:\\dir^,x");
	const CSV path{ dir / U"path.csv", U",", U"\"", U"\\^" };
	ASSERT_EQ(path.rows(), 1u);
	EXPECT_EQ(path[0], (Array<String>{ U"C:\\dir,x" }));
}

// A stray escape of another set survives the retry (only backslashes are doubled): the tokenizer's
// error leaves the constructor, after one retry and no other.
TEST(CSV, ALineThatFailsItsRetryThrowsTheTokenizersError)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"bad.csv", "ok\nbad^,x^y");
	EXPECT_THROW((CSV{ dir / U"bad.csv", U",", U"\"", U"^" }), boost::escaped_list_error);

	// The fuzzer's inputs with the asset tools' set: each holds such a line.
	for (const auto& path : test::FuzzReproFiles("base", "csv_custom"))
	{
		SCOPED_TRACE(path.filename().string());
		EXPECT_THROW((CSV{ Unicode::FromUTF8(path.string()), U"\t;", U"'\"", U"\\^" }), boost::escaped_list_error);
	}
}

TEST(CSV, AFileThatCannotBeOpenedIsEmpty)
{
	const CSV csv{ U"missing.csv" };
	EXPECT_TRUE(csv.isEmpty());
	EXPECT_EQ(csv.rows(), 0u);
	EXPECT_EQ(csv.columns(0), 0u);
}
