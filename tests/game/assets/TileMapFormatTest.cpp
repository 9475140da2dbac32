// The eleven tile maps, byte for byte: the loader reads C - 1 cells of each of N lines, so sizes,
// line ends and the final empty line must be exactly as the stages expect.
#include "AssetFiles.hpp"
#include "TileMap.hpp"

#include <gtest/gtest.h>

#include <set>

namespace asset_check
{
    namespace
    {
        // Both ends are included, so span(128, 140) yields 13 ids; a range with from above to
        // yields an empty set.
        std::set<int> span(int from, int to)
        {
            std::set<int> out;
            for (int i = from; i <= to; ++i)
                out.insert(i);
            return out;
        }

        // The first set comes in by value, so a temporary from span can be extended and handed
        // back. An id present in both sets is kept once.
        std::set<int> join(std::set<int> a, const std::set<int>& b)
        {
            a.insert(b.begin(), b.end());
            return a;
        }

        // The byte size follows from the other fields. Stage2.csv has 32 lines of 256 cells: three
        // digits per cell, 255 separators and a two-byte line end make 1025 bytes a line, 32800 in
        // all. The final empty line adds 2 and each of the 27 two-digit fields saves 1, which
        // gives 32775. When a map is edited, these numbers have to change together.
        struct ExpectedMap
        {
            const char* file;
            int lines;
            int cells;
            std::size_t bytes;
            std::set<int> ids;
            int markers;  // two-digit fields (actor markers below 100), unread cells included
        };

        // GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
        // ExpectedMap. Test output then shows the file name as the parameter instead of a byte
        // dump.
        void PrintTo(const ExpectedMap& want, std::ostream* os) { *os << want.file; }

        const ExpectedMap expectations[] = {
            {"Stage1.csv", 16, 255, 16338, join(span(128, 140), {142, 143, 255}), 0},
            {"Stage2_0.csv", 15, 29, 1757, join(span(128, 140), {255}), 0},
            {"Stage2.csv", 32, 256, 32775, join(span(128, 140), {32, 38, 142, 143, 255}), 27},
            {"Stage3.csv", 15, 37, 2237, join(span(131, 140), {128, 129, 142, 143, 255}), 0},
            {"Stage4.csv", 32, 192, 24576, {32, 33, 38, 53, 54, 144, 146, 147, 148, 151, 152, 153, 255}, 34},
            {"Stage5.csv", 128, 92, 47204, join(span(151, 156), {32, 38, 53, 54, 144, 146, 147, 148, 255}), 30},
            {"Stage6.csv", 24, 48, 4634, {144, 147, 148, 255}, 0},
            {"Stage7.csv", 16, 255, 16298, join(span(158, 164), {32, 35, 38, 40, 51, 53, 54, 144, 146, 147, 148, 151, 255}), 40},
            {"Stage8.csv", 64, 32, 8227, {32, 35, 38, 51, 53, 54, 146, 147, 148, 151, 158, 159, 161, 162, 165, 255}, 31},
            {"Stage8b.csv", 128, 32, 16514, {160, 161, 162, 166}, 0},
            {"Stage9.csv", 16, 27, 1746, {165, 255}, 0},
        };

        class TileMapFile : public testing::TestWithParam<ExpectedMap>
        {
        protected:
            // Must stay declared before `map`: members are initialised in declaration order, and
            // reading the map uses want.file.
            const ExpectedMap& want = GetParam();
            MapFile map = readMapFile(assetDir() / "Mapdata" / want.file);
        };

        TEST_P(TileMapFile, IsDecimalFieldsWithCrLfLinesAndAFinalEmptyLine)
        {
            for (const auto& problem : map.problems)
                ADD_FAILURE() << want.file << ": " << problem;
        }

        TEST_P(TileMapFile, HasItsLineCountCellsPerLineAndByteSize)
        {
            EXPECT_EQ(map.bytes, want.bytes);
            ASSERT_EQ(int(map.lines.size()), want.lines);
            for (std::size_t l = 0; l < map.lines.size(); ++l)
                EXPECT_EQ(int(map.lines[l].size()), want.cells) << "line " << l;
        }

        TEST_P(TileMapFile, UsesExactlyItsTileIds)
        {
            // Comparing whole sets catches both directions: an id that is not expected, and an
            // expected id that no longer occurs.
            std::set<int> ids;
            for (const auto& line : map.lines)
                ids.insert(line.begin(), line.end());
            EXPECT_EQ(ids, want.ids);
        }

        TEST_P(TileMapFile, RepeatsTheLastReadCellInTheUnreadOne)
        {
            for (std::size_t l = 0; l < map.lines.size(); ++l)
            {
                const auto& line = map.lines[l];
                // With fewer than two cells, size() - 2 below would wrap around and index outside
                // the line.
                ASSERT_GE(line.size(), 2u);
                const int last = line.back(), before = line[line.size() - 2];
                // The index counts from 0, so this is the 85th line of the file.
                if (std::string(want.file) == "Stage5.csv" && l == 84)
                {
                    // The one exception: the belt that runs out of the east wall ends 148,144.
                    EXPECT_EQ(before, 148);
                    EXPECT_EQ(last, 144);
                }
                else
                    EXPECT_EQ(last, before) << "line " << l;
            }
        }

        TEST_P(TileMapFile, WritesMarkersWithTwoDigitsAndTilesWithThree)
        {
            // fieldWidths is one flat list in file order, while the values are nested by line.
            // `field` runs on across line ends to keep the two in step.
            int twoDigit = 0;
            std::size_t field = 0;
            for (const auto& line : map.lines)
                for (int value : line)
                {
                    ASSERT_LT(field, map.fieldWidths.size());
                    const int width = map.fieldWidths[field++];
                    // This checks the digits as written, not only the value: 32 written as 032 has
                    // width 3 and fails, and so does a one-digit field.
                    EXPECT_EQ(width, value < 100 ? 2 : 3) << "value " << value;
                    twoDigit += width == 2;
                }
            EXPECT_EQ(twoDigit, want.markers);
        }

        INSTANTIATE_TEST_SUITE_P(AllMaps, TileMapFile, testing::ValuesIn(expectations),
                                 [](const auto& info) {
                                     // GoogleTest allows only letters, digits and underscores in
                                     // these names, so the extension is cut off: Stage2_0.csv
                                     // becomes Stage2_0.
                                     std::string name = info.param.file;
                                     return name.substr(0, name.find('.'));
                                 });

        // TileGrid leaves out the last cell of each line, so a marker is counted only where the
        // game reads it.
        TEST(TileMapFile, InertMarkersOccurOnceEach)
        {
            // 33 on stage 4 and 40 on stage 7 mean nothing to their maps; there is one of each.
            EXPECT_EQ(TileGrid(readMapFile(assetDir() / "Mapdata/Stage4.csv")).find(33).size(), 1u);
            EXPECT_EQ(TileGrid(readMapFile(assetDir() / "Mapdata/Stage7.csv")).find(40).size(), 1u);
        }
    }
}
