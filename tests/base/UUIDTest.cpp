/*
 * Checks the text form of a UUID from fixed bytes, and the shape and distinctness of generated
 * ones.
 */
#include <set>
#include <gtest/gtest.h>
#include "base/Format.hpp"
#include "base/UUID.hpp"

using namespace qrv;

TEST(UUID, TextFormHasDashesAtFixedPositions)
{
	const UUID uuid{ { 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF } };
	EXPECT_EQ(uuid.str(), U"00112233-4455-6677-8899-aabbccddeeff");
	EXPECT_EQ(uuid.narrow(), "00112233-4455-6677-8899-aabbccddeeff");
	EXPECT_EQ(Format(uuid), U"00112233-4455-6677-8899-aabbccddeeff");
	EXPECT_EQ(UUID{}.str(), U"00000000-0000-0000-0000-000000000000");
}

TEST(UUID, GenerateGivesDistinctVersion4Ids)
{
	std::set<std::string> seen;
	for (int32 i = 0; i < 100; ++i)
	{
		const std::string text = UUID::Generate().narrow();
		ASSERT_EQ(text.size(), 36u);
		// Dashes take up indexes 8, 13, 18 and 23, so index 14 is the version digit and index 19
		// holds the variant, whose top bits 10 allow 8, 9, a or b.
		EXPECT_EQ(text[14], '4');
		EXPECT_NE(std::string_view{ "89ab" }.find(text[19]), std::string_view::npos);
		seen.insert(text);
	}
	EXPECT_EQ(seen.size(), 100u);
}
