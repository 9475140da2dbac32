// The values the IBus daemon sends, read as the signals carry them (GVariant, in IBus's own
// serialised form): what they give, and that anything else is refused without a crash.
#include <gmock/gmock.h>
#include <glib.h>
#include "platform/ibus/IBusInputContext.hpp"

using namespace qrv::platform::ibus;

namespace
{
	// An owned value made from GVariant's text form.
	struct Value
	{
		explicit Value(const char* text) : variant{ g_variant_ref_sink(g_variant_new_parsed(text)) } {}

		~Value() { g_variant_unref(variant); }

		Value(const Value&) = delete;

		Value& operator=(const Value&) = delete;

		GVariant* variant;
	};
}

TEST(IBusValues, ThePreeditsTextCursorAndConvertedPart)
{
	struct Case
	{
		const char* what;
		const char* serialised;
		uint32_t cursor;
		const char* text;
		uint32_t expectedCursor;
		uint32_t targetLength;
	};

	// Attribute types: 1 underline, 3 background (the part being converted).
	const Case cases[] = {
		{ "plain, underlined", "<('IBusText', @a{sv} {}, 'ka', <('IBusAttrList', @a{sv} {}, [<('IBusAttribute', @a{sv} {}, uint32 1, uint32 1, uint32 0, uint32 2)>])>)>",
			2, "ka", 2, 0 },
		{ "converted head, plain tail", "<('IBusText', @a{sv} {}, '漢字かな', <('IBusAttrList', @a{sv} {}, [<('IBusAttribute', @a{sv} {}, uint32 3, uint32 0, uint32 0, uint32 2)>, <('IBusAttribute', @a{sv} {}, uint32 1, uint32 1, uint32 2, uint32 3)>])>)>",
			1, "漢字かな", 1, 2 },
		{ "the count stops at the first plain character", "<('IBusText', @a{sv} {}, 'abcd', <('IBusAttrList', @a{sv} {}, [<('IBusAttribute', @a{sv} {}, uint32 3, uint32 0, uint32 0, uint32 1)>, <('IBusAttribute', @a{sv} {}, uint32 3, uint32 0, uint32 2, uint32 4)>])>)>",
			0, "abcd", 0, 1 },
		{ "no attributes; a cursor past the end is cut", "<('IBusText', @a{sv} {}, 'ab', <('IBusAttrList', @a{sv} {}, @av [])>)>",
			9, "ab", 2, 0 },
	};

	for (const Case& c : cases)
	{
		const Value value{ c.serialised };
		Preedit preedit;
		ASSERT_TRUE(detail::ReadPreedit(value.variant, c.cursor, preedit)) << c.what;
		EXPECT_EQ(preedit.utf8, c.text) << c.what;
		EXPECT_EQ(preedit.cursor, c.expectedCursor) << c.what;
		EXPECT_EQ(preedit.targetLength, c.targetLength) << c.what;
	}
}

TEST(IBusValues, TheLookupTablesCandidatesPageAndSelection)
{
	const Value value{ "<('IBusLookupTable', @a{sv} {}, uint32 5, uint32 6, true, false, 0,"
		" [<('IBusText', @a{sv} {}, '一', <('IBusAttrList', @a{sv} {}, @av [])>)>, <('IBusText', @a{sv} {}, '二', <('IBusAttrList', @a{sv} {}, @av [])>)>],"
		" @av [])>" };
	LookupTable table;
	ASSERT_TRUE(detail::ReadLookupTable(value.variant, table));
	EXPECT_THAT(table.candidates, ::testing::ElementsAre("一", "二"));
	EXPECT_EQ(table.pageSize, 5u);
	EXPECT_EQ(table.cursor, 6u);
	EXPECT_TRUE(table.cursorVisible);
}

TEST(IBusValues, AnythingElseIsRefused)
{
	const char* const others[] = {
		"<'just a string'>",
		"<('IBusText', @a{sv} {}, 'x')>",
		"<('NotIBusText', @a{sv} {}, 'x', <('IBusAttrList', @a{sv} {}, @av [])>)>",
		"<('IBusLookupTable', @a{sv} {}, uint32 5, uint32 0, true, false, 0, [<'not a text'>], @av [])>",
		"<(uint32 1, uint32 2)>",
	};

	for (const char* serialised : others)
	{
		const Value value{ serialised };
		Preedit preedit;
		LookupTable table;
		EXPECT_FALSE(detail::ReadPreedit(value.variant, 0, preedit)) << serialised;
		EXPECT_FALSE(detail::ReadLookupTable(value.variant, table)) << serialised;
	}

	// An attribute of the wrong shape is left out; the text still reads.
	const Value odd{ "<('IBusText', @a{sv} {}, 'ab', <('IBusAttrList', @a{sv} {}, [<'odd'>])>)>" };
	Preedit preedit;
	ASSERT_TRUE(detail::ReadPreedit(odd.variant, 1, preedit));
	EXPECT_EQ(preedit.utf8, "ab");
	EXPECT_EQ(preedit.targetLength, 0u);
}
