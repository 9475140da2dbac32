// The tile map files as bytes and as the grid of cells the game reads, and a search over the
// places the hero can get to with its real movement.
#pragma once

#include <compare>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace asset_check
{
    constexpr int EmptyTile = 255;

    // A map file checked field by field. Every format fault is listed in `problems`, so one test
    // reports all of them; `lines` holds each data line's cells, the unread last one included.
    struct MapFile
    {
        std::size_t bytes = 0;
        std::vector<std::vector<int>> lines;
        std::vector<int> fieldWidths;  // the number of digits of every field, in file order
        std::vector<std::string> problems;
    };
    MapFile readMapFile(const std::filesystem::path& path);

    // The cells the game reads: every data line but its last cell. Outside the grid reads empty.
    struct TileGrid
    {
        int columns = 0;
        int rows = 0;
        std::vector<int> ids;

        explicit TileGrid(const MapFile& file);
        int at(int column, int row) const
        {
            return column < 0 || row < 0 || column >= columns || row >= rows ? EmptyTile : ids[std::size_t(row) * columns + column];
        }
        std::vector<std::pair<int, int>> find(int id) const;  // (column, row) of every cell holding id
    };

    // ---- Where the hero can go ----------------------------------------------------------------
    //
    // The search works on whole cells and is deliberately on the safe side of the real movement, so
    // that a place it finds can be reached in the game:
    //   - the hero fills one cell and needs a free cell above the one it stands in; passages one
    //     cell high or wide are closed (a 16-pixel body does not pass a 16-pixel gap);
    //   - a jump rises one cell (the real one rises about 25 px) and carries the hero up to one
    //     cell further walking, two running, across gaps: up a one-cell step across a gap of one
    //     (two running), or level across a gap of two (three running);
    //   - a fall goes straight down; below the fall limit the hero is dead;
    //   - flight rises 2 px for 1 energy: a cell up costs 8, a cell sideways 4 (hovering), down is
    //     free, the jump that starts it is free, and only 85% of the energy is used. Standing
    //     refills the energy, so every flight starts full.
    struct Cell
    {
        int c = 0;
        int r = 0;
        auto operator<=>(const Cell&) const = default;
        double centreX() const { return 16.0 * c + 8.0; }
        double centreY() const { return 16.0 * r + 8.0; }
    };

    struct Abilities
    {
        bool run = false;
        bool fly = false;
        double energy = 100.0;
    };

    class Mobility
    {
    public:
        Mobility(const TileGrid& grid, std::set<int> solidIds, double fallLimit, Abilities abilities);

        bool solid(int c, int r) const
        {
            return c >= 0 && r >= 0 && c < grid_.columns && r < grid_.rows && solidMask_[std::size_t(r) * grid_.columns + c];
        }
        bool open(int c, int r) const { return !solid(c, r); }
        bool standable(Cell p) const { return open(p.c, p.r) && open(p.c, p.r - 1) && solid(p.c, p.r + 1); }

        struct Result
        {
            std::set<Cell> stands;                   // cells the hero can stand in
            std::set<Cell> passed;                   // every cell its centre passes through
            std::set<Cell> exits;                    // cells where the exit rule ended the stage
            std::map<Cell, std::set<Cell>> moves;    // from a stand: every cell passed on the way on
            bool startLanded = false;
            Cell start{};
        };

        // Where something dropped at a point (map pixels) comes to rest, if it does before the
        // fall limit.
        bool dropFrom(double x, double y, Cell& landed) const;

        // From a point in map pixels: falls to the floor, then spreads. `exit` marks cells where the
        // stage ends (they are not searched past); `allowed`, when given, shuts every other cell.
        // `moves` is filled only when `recordMoves` is set.
        Result explore(double x, double y, const std::function<bool(Cell)>& exit,
                       const std::function<bool(Cell)>& allowed = {}, bool recordMoves = false) const;

    private:
        struct Context;
        bool enter(Context& ctx, Cell p) const;
        bool land(Context& ctx, Cell from, Cell& landed) const;
        void movesFrom(Context& ctx, Cell stand, std::vector<Cell>& out) const;
        void flyFrom(Context& ctx, Cell stand, std::vector<Cell>& out) const;

        // Cells the search may touch: the grid and a margin of Margin cells around it.
        static constexpr int Margin = 8;
        std::size_t index(Cell p) const { return std::size_t(p.c + Margin) + std::size_t(p.r + Margin) * (grid_.columns + 2 * Margin); }
        bool inReach(Cell p) const
        {
            return p.c >= -Margin && p.r >= -Margin && p.c < grid_.columns + Margin && p.r < grid_.rows + Margin;
        }

        const TileGrid& grid_;
        std::vector<unsigned char> solidMask_;
        double fallLimit_;
        Abilities abilities_;
    };
}
