// Pictures for people to look at, written into the build folder: both sprite sheets at four times
// their size, and every stage drawn whole from its map with the stage sheet.
#include "AssetFiles.hpp"
#include "TileMap.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace asset_check
{
    namespace
    {
        constexpr int Zoom = 4;
        // Pixels between the two sheets, left in the fill colour.
        constexpr int Gap = 32;

        // Transparent pixels over a grey checkerboard, so that they read as transparent.
        Rgba overChecker(Rgba p, int x, int y)
        {
            // Squares of 8 output pixels, which is 2 sheet pixels at this zoom.
            const bool dark = ((x / 8) + (y / 8)) % 2;
            const Rgba back = dark ? Rgba{96, 96, 104, 255} : Rgba{128, 128, 136, 255};
            // Weights the sprite by a and the backdrop by 255 - a: alpha 0 gives the pure
            // backdrop, 255 the pure sprite. The result is always opaque.
            const int a = p.a;
            return {std::uint8_t((p.r * a + back.r * (255 - a)) / 255), std::uint8_t((p.g * a + back.g * (255 - a)) / 255),
                    std::uint8_t((p.b * a + back.b * (255 - a)) / 255), 255};
        }

        // Walks the output pixels and divides by Zoom to find the source, so each sheet pixel
        // becomes a 4x4 block. The picture must have room for the whole enlarged sheet from x0 on.
        void drawSheet(Picture& out, const Picture& sheet, int x0)
        {
            for (int y = 0; y < sheet.height * Zoom; ++y)
                for (int x = 0; x < sheet.width * Zoom; ++x)
                {
                    // One line at the left and top of each 64 px cell. It covers only a quarter of
                    // a source pixel's width, so no sheet pixel disappears under the grid.
                    const bool grid = x % (CellSize * Zoom) == 0 || y % (CellSize * Zoom) == 0;
                    out.at(x0 + x, y) = grid ? Rgba{40, 40, 48, 255} : overChecker(sheet.at(x / Zoom, y / Zoom), x, y);
                }
        }

        // Copies a cell with its top left corner at (x0, y0). Fully transparent pixels leave what
        // is below visible, so cells can be stacked in layers; others replace it without blending.
        // Parts outside the picture are skipped, which lets actors hang over an edge.
        void blitCell(Picture& out, const Picture& sheet, int cell, int x0, int y0, bool mirrored = false)
        {
            const auto pixels = cellOf(sheet, cell);
            for (int y = 0; y < CellSize; ++y)
                for (int x = 0; x < CellSize; ++x)
                {
                    // Mirroring reads the columns backwards: output column 0 takes source column
                    // 15.
                    const Rgba p = pixels.at(mirrored ? CellSize - 1 - x : x, y);
                    const int tx = x0 + x, ty = y0 + y;
                    if (p.a && tx >= 0 && ty >= 0 && tx < out.width && ty < out.height)
                        out.at(tx, ty) = p;
                }
        }

        TEST(ContactSheet, ShowsBothSheetsAtFourTimesTheirSize)
        {
            const Picture stage = decodePng(assetDir() / "Sprite/Stage1.png");
            const Picture title = decodePng(assetDir() / "Sprite/Title.png");
            // 2 * 1024 + 32 makes 2080 by 1024 pixels, counting on both sheets being 256x256. The
            // second sheet starts at x 1056.
            Picture out(2 * 256 * Zoom + Gap, 256 * Zoom, {24, 24, 28, 255});
            drawSheet(out, stage, 0);
            drawSheet(out, title, 256 * Zoom + Gap);
            const auto path = outputDir() / "sprite_contact_sheet.png";
            writePng(path, out);
            // Reads the file back to show that it decodes at the intended size; the colours are
            // left to the viewer.
            const Picture back = decodePng(path);
            EXPECT_EQ(back.width, out.width);
            EXPECT_EQ(back.height, out.height);
        }

        // What the stage scenes place themselves: the hero, the fixed robots, the items, the bosses.
        struct Placed
        {
            int cell;
            double x, y;  // the centre
            bool mirrored = false;
        };

        // The order of the list is the drawing order, so later entries cover earlier ones and the
        // hero lies beneath the rest.
        std::vector<Placed> scenePlacements(const std::string& stage)
        {
            std::vector<Placed> out;
            // Two cells on the same spot, 9 below and 32 above, the same pair that map id 32 draws
            // in the stage test.
            auto hover = [&](double x, double y) { out.push_back({9, x, y}); out.push_back({32, x, y}); };
            // The same mirrored pair, raised by 2 px, that map id 38 draws in the stage test.
            auto gunner = [&](double x, double y) { out.push_back({41, x, y - 2, true}); out.push_back({38, x, y - 2, true}); };
            const std::map<std::string, std::pair<double, double>> starts = {
                {"Stage1", {240, 144}}, {"Stage2_0", {32, 80}}, {"Stage2", {128, 320}}, {"Stage3", {512, 112}},
                {"Stage4", {144, 416}}, {"Stage5", {64, 1920}}, {"Stage6", {16, 80}}, {"Stage7", {192, 128}},
                {"Stage8", {16, 864}}, {"Stage9", {96, 80}}};
            // at() throws for a name missing from the table, so a newly previewed stage needs a
            // start position here as well.
            const auto [hx, hy] = starts.at(stage);
            out.push_back({0, hx, hy});
            if (stage == "Stage1")
            {
                // Only the first element names std::pair; it fixes the type of the list, and the
                // bare braces after it convert to that type.
                for (auto [x, y] : {std::pair{896, 112}, {1232, 112}, {1808, 112}, {2672, 128}, {2912, 112}, {3200, 96}, {3584, 112}})
                    hover(x, y);
                for (auto [x, y] : {std::pair{1664, 80}, {2208, 16}, {2192, 16}, {2448, 80}, {3344, 128}})
                    gunner(x, y);
            }
            else if (stage == "Stage2_0")
                out.push_back({229, 224, 128});
            else if (stage == "Stage3")
            {
                // Cells 42 and 43 stand side by side from x 32 to 64, with cell 6 centred above
                // them. They come later in the list, so they cover the bottom 4 rows of cell 6.
                out.insert(out.end(), {{6, 48, 108}, {42, 40, 120}, {43, 56, 120}, {50, 544, 112}});
            }
            else if (stage == "Stage6")
            {
                // BS-31H at (560, 240), dormant: facing west, mirrored, its core shut
                out.insert(out.end(), {{59, 552, 232, true}, {55, 568, 232, true}, {58, 552, 248, true}, {57, 568, 248, true}});
            }
            else if (stage == "Stage9")
            {
                // This one straddles the left edge: cell 62 spans x -20 to -4 and is clipped away
                // entirely, while cells 60 and 6 show only their right halves.
                out.insert(out.end(), {{62, -12, 112}, {60, 0, 112}, {6, 0, 98}});  // MC-02 at (0, 112)
            }
            return out;
        }

        // Builds each picture in layers from back to front: backdrop, actors marked in the map,
        // actors placed by the scene, then solid tiles. Changing the order of the loops changes
        // what hides what.
        TEST(ContactSheet, DrawsEveryStageFromItsMap)
        {
            const Picture sheet = decodePng(assetDir() / "Sprite/Stage1.png");
            struct Preview
            {
                const char* file;
                int backdrop;  // -1: the tower background map
                bool outside;  // stages 7-9 draw map id 160 as cell 163 mirrored
            };
            const Preview previews[] = {{"Stage1", 141, false}, {"Stage2_0", 141, false}, {"Stage2", 141, false},
                                        {"Stage3", 141, false}, {"Stage4", 145, false}, {"Stage5", 145, false},
                                        {"Stage6", 145, false}, {"Stage7", 160, true}, {"Stage8", -1, true},
                                        {"Stage9", 160, true}};
            // Read cell for cell at the stage's own column and row, so both maps share the same
            // top left corner.
            const TileGrid tower(readMapFile(assetDir() / "Mapdata/Stage8b.csv"));
            for (const auto& [file, backdrop, outside] : previews)
            {
                const TileGrid grid(readMapFile(assetDir() / "Mapdata" / (std::string(file) + ".csv")));
                // Starts opaque black, so transparent backdrop pixels come out black in the file.
                Picture out(grid.columns * CellSize, grid.rows * CellSize, {0, 0, 0, 255});
                for (int r = 0; r < grid.rows; ++r)
                    for (int c = 0; c < grid.columns; ++c)
                        blitCell(out, sheet, backdrop < 0 ? tower.at(c, r) : backdrop, CellSize * c, CellSize * r);
                // The actors the markers stand for, where they start, then the tiles over them.
                for (int r = 0; r < grid.rows; ++r)
                    for (int c = 0; c < grid.columns; ++c)
                    {
                        const int id = grid.at(c, r), x = CellSize * c, y = CellSize * r;
                        // Ids listed here stand for actors, and the cells drawn may differ from
                        // the id. Anything else is left for the tile pass below.
                        switch (id)
                        {
                        case 32: blitCell(out, sheet, 9, x, y); blitCell(out, sheet, 32, x, y); break;
                        // The second cell sits 4 px further left, so at column 0 its first 4
                        // columns are clipped.
                        case 35: blitCell(out, sheet, 35, x, y, true); blitCell(out, sheet, 115, x - 4, y, true); break;
                        case 38: blitCell(out, sheet, 41, x, y - 2, true); blitCell(out, sheet, 38, x, y - 2, true); break;
                        case 51: blitCell(out, sheet, 51, x, y); break;
                        case 53:
                        // Both ids draw the same two cells; 54 is the mirrored form of 53, just as
                        // 155 below is of 154.
                        case 54: blitCell(out, sheet, 41, x, y - 2, id == 54); blitCell(out, sheet, 53, x, y - 2, id == 54); break;
                        case 154:
                        case 155: blitCell(out, sheet, 154, x, y, id == 155); break;
                        case 158:
                        case 159: blitCell(out, sheet, id, x, y); break;
                        default: break;
                        }
                    }
                // Turns a centre into a corner: the Stage1 hero at (240, 144) is drawn from (232,
                // 136).
                for (const auto& p : scenePlacements(file))
                    blitCell(out, sheet, p.cell, int(p.x) - 8, int(p.y) - 8, p.mirrored);
                for (int r = 0; r < grid.rows; ++r)
                    for (int c = 0; c < grid.columns; ++c)
                    {
                        const int id = grid.at(c, r);
                        // Ids below 128 are not drawn as tiles. The four ids from 154 on were
                        // already drawn in the actor pass, and repeating them here would put them
                        // over the scene's actors, and 155 unmirrored.
                        if (id < 128 || id == EmptyTile || id == 154 || id == 155 || id == 158 || id == 159)
                            continue;
                        const bool leftEnd = outside && id == 160;
                        blitCell(out, sheet, leftEnd ? 163 : id, CellSize * c, CellSize * r, leftEnd);
                    }
                // writePng does not create folders, so the subfolder has to exist before it is
                // called.
                std::filesystem::create_directories(outputDir() / "stage_previews");
                const auto path = outputDir() / "stage_previews" / (std::string(file) + ".png");
                writePng(path, out);
                EXPECT_TRUE(std::filesystem::exists(path)) << path;
            }
        }
    }
}
