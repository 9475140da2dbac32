/*
 * Loads shipped and hand-written map files and compares the grid from loadMap with the text. The
 * width comes from the first row and the height from the number of rows, a closing empty line
 * included. Cells that are not read hold 255, among them the whole last column and last row. A
 * missing file leads to an error box and the end of the program, while a field that is no integer
 * throws ParseError.
 */
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "StageFixtures.hpp"
#include "stages/MapLoader.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	// Writes `bytes` as a map file and loads it.
	Grid<int32> loadBytes(const test::TemporaryDirectory& folder, const std::string_view bytes)
	{
		// The name is the same for each call, so a later call in the same folder replaces the
		// earlier file.
		const FilePath path = folder / U"map.csv";
		test::WriteBytes(path, bytes);
		return loadMap(path);
	}
}

TEST(MapLoader, AShippedMapIsOneColumnWiderAndOneRowHigherThanWhatItFills)
{
	stage_test::runStage([](Seams& s)
	{
		const Grid<int32> grid = loadMap(Resource(U"Asset/Mapdata/Stage2_0.csv"));
		// 28 columns and 15 rows are filled; the extra column and row stay at 255.
		ASSERT_EQ(grid.width(), 29u);
		ASSERT_EQ(grid.height(), 16u);

		for (size_t y = 0; y < grid.height(); ++y)
		{
			EXPECT_EQ(grid[y][28], 255) << "row " << y;
		}
		for (size_t x = 0; x < grid.width(); ++x)
		{
			EXPECT_EQ(grid[15][x], 255) << "column " << x;
		}

		// What was read matches the file, cell for cell.
		const CSV csv{ U"/Asset/Mapdata/Stage2_0.csv" };
		for (size_t y = 0; y < 15; ++y)
		{
			for (size_t x = 0; x < 28; ++x)
			{
				ASSERT_EQ(grid[y][x], ParseInt<int32>(csv[y][x])) << x << "," << y;
			}
		}
		EXPECT_TRUE(s.boxes.boxes().empty());
		// A successful load must not have asked the engine to end, in contrast to the missing file
		// below.
		EXPECT_TRUE(System::Update());
	});
}

TEST(MapLoader, FieldsAreReadAsIntegersInTheirOwnRadix)
{
	stage_test::runStage([](Seams&)
	{
		const test::TemporaryDirectory folder;
		const Grid<int32> grid = loadBytes(folder, "0x84,0204, 132 ,1\r\n\r\n");
		ASSERT_EQ(grid.width(), 4u);
		ASSERT_EQ(grid.height(), 2u);
		// 0x84 is 8 * 16 + 4 = 132, and the leading zero makes 0204 octal: 2 * 64 + 4 = 132. The
		// third field shows that blanks around a number are accepted.
		EXPECT_EQ(grid[0][0], 132);
		EXPECT_EQ(grid[0][1], 132);
		EXPECT_EQ(grid[0][2], 132);
		// The last cell of a line and the last line are never read.
		EXPECT_EQ(grid[0][3], 255);
		for (size_t x = 0; x < 4; ++x)
		{
			EXPECT_EQ(grid[1][x], 255);
		}
	});
}

TEST(MapLoader, ShapesOfUnusualFiles)
{
	struct Case
	{
		const char* what;
		std::string_view bytes;
		size_t width;
		size_t height;
		std::vector<int32> cells;  // row by row
	};
	// In the short-row case the first row sets the width to 4. Its own 4 sits in the unread last
	// column and becomes 255, the row "5" is padded with three 255s, and the closing empty line
	// adds a fourth row.
	const std::vector<Case> cases = {
		{ "a line break alone is one empty row", "\r\n", 0, 1, {} },
		{ "without the final empty line the last data line is not read", "1,2,3\r\n4,5,6\r\n", 3, 2, { 1, 2, 255, 255, 255, 255 } },
		{ "a short row reads 255 past its end", "1,2,3,4\r\n5\r\n6,7\r\n\r\n", 4, 4,
			{ 1, 2, 3, 255, 5, 255, 255, 255, 6, 7, 255, 255, 255, 255, 255, 255 } },
		{ "an empty first row reads nothing", "\r\n1,2\r\n\r\n", 0, 3, {} },
	};

	stage_test::runStage([&](Seams& s)
	{
		const test::TemporaryDirectory folder;
		for (const Case& c : cases)
		{
			const Grid<int32> grid = loadBytes(folder, c.bytes);
			EXPECT_EQ(grid.width(), c.width) << c.what;
			EXPECT_EQ(grid.height(), c.height) << c.what;
			// The grid iterates row by row, the order in which cells is written.
			EXPECT_EQ(std::vector<int32>(grid.begin(), grid.end()), c.cells) << c.what;
		}
		EXPECT_TRUE(s.boxes.boxes().empty());
		EXPECT_TRUE(System::Update());
	});
}

TEST(MapLoader, AMissingFileShowsTheErrorBoxAndEndsTheProgram)
{
	stage_test::runStage([](Seams& s)
	{
		const Grid<int32> grid = loadMap(Resource(U"Asset/Mapdata/X.csv"));
		EXPECT_EQ(grid.width(), 0u);
		EXPECT_EQ(grid.height(), 0u);

		// Comparing the whole list also checks that exactly one box appeared.
		const std::vector<MessageBoxRecord> expected = {
			{ U"Error!", U"Failed to load file!'/Asset/Mapdata/X.csv'", MessageBoxStyle::Error },
		};
		EXPECT_EQ(s.boxes.boxes(), expected);
		// loadMap itself returns normally with an empty grid; the end shows up at the next update.
		EXPECT_FALSE(System::Update());
	});
}

TEST(MapLoader, AFieldThatIsNoIntegerEndsTheProgramThroughParseError)
{
	stage_test::runStage([](Seams& s)
	{
		const test::TemporaryDirectory folder;
		// The bad field stands in the middle because the last field of a line is not read. The
		// second text shows that an empty field fails as well.
		for (const std::string_view bytes : { std::string_view{ "1,abc,3\r\n\r\n" }, std::string_view{ "1,,3\r\n\r\n" } })
		{
			try
			{
				(void)loadBytes(folder, bytes);
				ADD_FAILURE() << "no ParseError for " << bytes;
			}
			catch (const ParseError& error)
			{
				EXPECT_TRUE(error.what().includes(U"ParseInt<int32>")) << error.what().toUTF8();
			}
		}
		EXPECT_TRUE(s.boxes.boxes().empty());
	});
}
