// The two sprite sheets: their form, and the cells the game's drawing relies on.
#include "AssetFiles.hpp"

#include <gtest/gtest.h>

namespace asset_check
{
    namespace
    {
        const Picture& stageSheet()
        {
            static const Picture sheet = decodePng(assetDir() / "Sprite/Stage1.png");
            return sheet;
        }

        const Picture& titleSheet()
        {
            static const Picture sheet = decodePng(assetDir() / "Sprite/Title.png");
            return sheet;
        }

        struct CellRole
        {
            int first;
            int last;
            const char* role;
        };

        // Every cell of Stage1.png that the game draws (actors, tiles, HUD), by role.
        const CellRole drawnStageCells[] = {
            {0, 2, "hero standing and walking"}, {3, 3, "hero hurt"}, {5, 5, "hero jumping"},
            {6, 8, "rail gun and its recoil"}, {9, 10, "jet flame"}, {11, 12, "small shot"},
            {14, 15, "beam segment"}, {16, 17, "charged shot"}, {32, 34, "HM-01 and its hit pose"},
            {35, 36, "SM-02"}, {38, 40, "PG-01L and its hit pose"}, {41, 41, "enemy gun"},
            {42, 43, "TM-L1 halves"}, {46, 49, "TM-L1 dying and hit halves"}, {50, 51, "bomb, box beacon"},
            {53, 54, "turret and its hit pose"}, {55, 60, "BS-31H quadrants, shut core, MC-02 body"},
            {62, 62, "MC-02 wing, wing item"}, {64, 73, "score digits"}, {112, 114, "explosion"},
            {115, 118, "seal, spawn flash"}, {128, 166, "stage tiles"}, {167, 168, "score label"},
            {176, 185, "game-over words"}, {186, 188, "intro caption"}, {189, 189, "power engine"},
            {192, 207, "gauges: labels, fills, frames"}, {208, 209, "overheat lamp, dark"},
            {212, 215, "overweight lamp dark, overheat lamp lit"}, {218, 219, "overweight lamp, lit"},
            {220, 236, "panel, jet pack, item label and slot, warning label"}, {244, 245, "key hints"},
            {253, 254, "key hints"},
        };

        TEST(SpriteSheet, BothAre256By256RgbaPngs)
        {
            for (const char* file : {"Sprite/Stage1.png", "Sprite/Title.png"})
            {
                const auto header = readPngHeader(assetDir() / file);
                EXPECT_EQ(header.width, 256) << file;
                EXPECT_EQ(header.height, 256) << file;
                EXPECT_EQ(header.bitDepth, 8) << file;
                EXPECT_EQ(header.colourType, 6) << file << " is not RGBA";
                const auto picture = decodePng(assetDir() / file);
                EXPECT_EQ(picture.pixels.size(), 256u * 256u) << file;
            }
        }

        TEST(SpriteSheet, EveryStageCellTheGameDrawsHasInk)
        {
            for (const auto& [first, last, role] : drawnStageCells)
                for (int cell = first; cell <= last; ++cell)
                    EXPECT_GT(opaquePixels(cellOf(stageSheet(), cell)), 0) << "cell " << cell << " (" << role << ") is empty";
        }

        TEST(SpriteSheet, StageCell255IsFullyTransparent)
        {
            // The tower background draws it, and the HUD leaves a gap with it between the lamps.
            for (const auto& p : cellOf(stageSheet(), 255).pixels)
                ASSERT_EQ(p.a, 0);
        }

        TEST(SpriteSheet, DigitGlyphsStayInsideColumns4To11)
        {
            // Digits are drawn centred 8 px apart, so each glyph must keep to its middle 8 columns.
            struct Digits
            {
                const Picture& sheet;
                int first;
                const char* name;
            };
            for (const auto& [sheet, first, name] : {Digits{stageSheet(), 64, "score"}, Digits{titleSheet(), 240, "high score"}})
                for (int d = 0; d < 10; ++d)
                {
                    const auto cell = cellOf(sheet, first + d);
                    EXPECT_GT(opaquePixels(cell), 0) << name << " digit " << d;
                    for (int y = 0; y < CellSize; ++y)
                        for (int x = 0; x < CellSize; ++x)
                            if (cell.at(x, y).a)
                            {
                                    EXPECT_TRUE(x >= 4 && x <= 11) << name << " digit " << d << " has ink in column " << x;
                            }
                }
        }

        TEST(SpriteSheet, GaugeFillsAreOnePixelColumnsInsideTheFrames)
        {
            // A fill cell is drawn once per pixel column from x + 65, so only its column 0 may show,
            // and only within the frames' interior rows (5-10).
            for (int fill : {193, 198, 204})
            {
                const auto cell = cellOf(stageSheet(), fill);
                int ink = 0;
                for (int y = 0; y < CellSize; ++y)
                    for (int x = 0; x < CellSize; ++x)
                        if (cell.at(x, y).a)
                        {
                            ++ink;
                            EXPECT_EQ(x, 0) << "fill " << fill;
                            EXPECT_TRUE(y >= 5 && y <= 10) << "fill " << fill << " row " << y;
                        }
                EXPECT_GT(ink, 0) << "fill " << fill;
            }
        }

        TEST(SpriteSheet, LedgesShowOnlyTheirBodyStrip)
        {
            // Map tiles are drawn over the actors: a ledge is opaque only where its body is.
            struct Ledge
            {
                int cell, top, bottom;
            };
            for (const auto& [id, top, bottom] : {Ledge{151, 2, 9}, Ledge{152, 5, 12}, Ledge{153, 7, 14}})
            {
                const auto cell = cellOf(stageSheet(), id);
                for (int y = 0; y < CellSize; ++y)
                    for (int x = 0; x < CellSize; ++x)
                        if (cell.at(x, y).a)
                        {
                                EXPECT_TRUE(y >= top && y <= bottom) << "ledge " << id << " row " << y;
                        }
            }
        }

        TEST(SpriteSheet, PlatformsLeaveTheirTopSixRowsClear)
        {
            for (int id : {163, 164})
            {
                const auto cell = cellOf(stageSheet(), id);
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < CellSize; ++x)
                        EXPECT_EQ(cell.at(x, y).a, 0) << "platform " << id << " at (" << x << ", " << y << ")";
            }
        }

        TEST(SpriteSheet, BackdropsCoverTheScreenCompletely)
        {
            // Tiled over the whole screen behind everything: a hole would show the black below.
            for (int id : {141, 145, 160, 166})
                EXPECT_EQ(opaquePixels(cellOf(stageSheet(), id)), CellSize * CellSize) << "backdrop " << id;
        }

        TEST(SpriteSheet, TitleCellsDrawnOnTheirOwnHaveInk)
        {
            // The loading caption (cells 186-188) with the walking hero (0-2), and the digits.
            for (int cell : {0, 1, 2, 186, 187, 188})
                EXPECT_GT(opaquePixels(cellOf(titleSheet(), cell)), 0) << "title cell " << cell;
        }

        TEST(SpriteSheet, TitleLeavesTheHighScoreAreaPlain)
        {
            // The high score is drawn centred at x 186 + 8k, y 24 on screen, over picture x 90-138.
            const Picture& title = titleSheet();
            const Rgba first = title.at(88, 16);
            for (int y = 16; y < 32; ++y)
                for (int x = 88; x < 140; ++x)
                    ASSERT_EQ(title.at(x, y), first) << "picture pixel (" << x << ", " << y << ")";
        }

        TEST(SpriteSheet, TitlePictureFillsItsVisibleRows)
        {
            // Rows 0-14 are the picture; most of it is drawn (the rest shows the black fill below).
            int ink = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 256; ++x)
                    ink += titleSheet().at(x, y).a != 0;
            EXPECT_GT(ink, 256 * 240 / 2);
        }
    }
}
