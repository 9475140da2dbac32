/*
 * Reads a stage's CSV map, noting each breach of the expected format, turns it into a grid of tile
 * ids and searches that grid for the places the hero can get to. The data runs from readMapFile to
 * TileGrid to Mobility, which keeps a mask of the solid cells. explore() lets the hero fall from
 * the start to a first stand, then takes stands from a work list and asks movesFrom() and
 * flyFrom() for the landings each one leads to. Both go through land() and enter(), which share
 * one Context per search, so passed cells, exits and barred cells are noted in one place.
 */
#include "TileMap.hpp"

#include "AssetFiles.hpp"

#include <cmath>
#include <queue>
#include <tuple>

namespace asset_check
{
    // Format errors don't stop the reading: they are gathered in problems, and the cells are kept
    // as far as they could be read, so one call can report several faults.
    MapFile readMapFile(const std::filesystem::path& path)
    {
        MapFile file;
        const auto bytes = readBytes(path);
        file.bytes = bytes.size();
        auto problem = [&](std::string text) { file.problems.push_back(std::move(text)); };
        if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            problem("starts with a byte-order mark");

        std::size_t i = 0;
        while (i < bytes.size())
        {
            const std::size_t lineStart = i;
            while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
                ++i;
            const std::size_t lineEnd = i;
            // Counts from 0, as the current line has not been added to file.lines yet.
            const auto where = "line " + std::to_string(file.lines.size());
            // A lone CR or LF still ends the line but is reported, and one byte is skipped. At the
            // end of the data there is nothing to skip, so i stays put and the loop ends.
            if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
                i += 2;
            else
            {
                problem(where + " does not end with CR LF");
                if (i < bytes.size())
                    ++i;
            }
            if (lineEnd == lineStart)
            {
                // The one empty line must be the last thing in the file.
                if (i < bytes.size())
                    problem(where + " is empty but not the last line");
                // Whatever follows the first empty line stays unread.
                break;
            }
            std::vector<int> cells;
            std::size_t field = lineStart;
            // k goes up to and including lineEnd, so the last field is closed without a comma
            // after it. The test for k < lineEnd must come first, since lineEnd can be the size of
            // bytes.
            for (std::size_t k = lineStart; k <= lineEnd; ++k)
            {
                if (k < lineEnd && bytes[k] != ',')
                    continue;
                const std::size_t width = k - field;
                if (width == 0 || width > 3)
                    problem(where + ": field " + std::to_string(cells.size()) + " is " + std::to_string(width) + " characters wide");
                int value = 0;
                for (std::size_t d = field; d < k; ++d)
                {
                    if (bytes[d] < '0' || bytes[d] > '9')
                    {
                        problem(where + ": field " + std::to_string(cells.size()) + " is not a decimal number");
                        break;
                    }
                    value = value * 10 + (bytes[d] - '0');
                }
                if (width > 1 && bytes[field] == '0')
                    problem(where + ": field " + std::to_string(cells.size()) + " has a leading zero (it would read as octal)");
                // Pushed even after a fault, so that later fields keep their number: "12x" is
                // reported and gives 12.
                cells.push_back(value);
                file.fieldWidths.push_back(int(width));
                field = k + 1;
            }
            file.lines.push_back(std::move(cells));
        }
        // The loop alone would accept a file ending in a single CR LF, because it never meets an
        // empty line there.
        if (bytes.size() < 4 || std::string(bytes.end() - 4, bytes.end()) != "\r\n\r\n")
            problem("does not end with CR LF CR LF");
        return file;
    }

    TileGrid::TileGrid(const MapFile& file)
    {
        rows = int(file.lines.size());
        // The first line sets the width for the whole grid, and its last field is not counted: 5
        // fields give 4 columns.
        columns = rows ? int(file.lines[0].size()) - 1 : 0;
        // Short lines keep EmptyTile in the cells they lack; longer ones are cut at columns.
        ids.assign(std::size_t(rows) * std::max(columns, 0), EmptyTile);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns && c < int(file.lines[r].size()); ++c)
                ids[std::size_t(r) * columns + c] = file.lines[r][c];
    }

    std::vector<std::pair<int, int>> TileGrid::find(int id) const
    {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (at(c, r) == id)
                    out.emplace_back(c, r);
        return out;
    }

    // ---- The search ------------------------------------------------------------------------------

    namespace
    {
        constexpr double FlightUpCost = 8.0;     // 16 px at 2 px per energy
        constexpr double FlightSideCost = 4.0;   // hovering sideways at walking speed
        constexpr double FlightReserve = 0.85;
    }

    struct Mobility::Context
    {
        const std::function<bool(Cell)>& exit;
        const std::function<bool(Cell)>& allowed;
        Result& result;
        // 0 is a cell not met yet and 3 an exit. enter() refuses to go on from 2 and 3 alike, but
        // an exit also counts as passed.
        std::vector<unsigned char> seen;     // per cell: 1 passed, 2 shut (not allowed or exit)
        std::set<Cell>* passed = nullptr;    // the cells passed by the move being built, if recorded
        std::vector<double> spent;           // flight: energy spent to get there ...
        std::vector<unsigned> stamp;         // ... valid for the flight numbered so
        unsigned flight = 0;

        Context(const std::function<bool(Cell)>& e, const std::function<bool(Cell)>& a, Result& r)
            : exit(e), allowed(a), result(r)
        {
        }
    };

    Mobility::Mobility(const TileGrid& grid, std::set<int> solidIds, double fallLimit, Abilities abilities)
        : grid_(grid), fallLimit_(fallLimit), abilities_(abilities)
    {
        solidMask_.resize(grid.ids.size());
        for (std::size_t i = 0; i < grid.ids.size(); ++i)
            solidMask_[i] = solidIds.contains(grid.ids[i]);
    }

    // Records a cell the hero's centre passes; false when the stage ends there or it may not go.
    bool Mobility::enter(Context& ctx, Cell p) const
    {
        // Must come before index(), as seen has room only for cells in reach.
        if (!inReach(p))
            return false;
        unsigned char& seen = ctx.seen[index(p)];
        if (seen == 0)
        {
            // An empty allowed function bars nothing. Both callbacks are asked once per cell and
            // search; after that the mark in seen answers.
            if (ctx.allowed && !ctx.allowed(p))
                seen = 2;
            else
            {
                ctx.result.passed.insert(p);
                seen = 1;
                if (ctx.exit(p))
                {
                    ctx.result.exits.insert(p);
                    seen = 3;
                }
            }
        }
        // Outside the first-visit branch on purpose: a move must list its cells even if an earlier
        // move passed them first.
        if (ctx.passed && seen != 2)
            ctx.passed->insert(p);
        return seen == 1;
    }

    // Lets the hero fall from p to the first cell with a solid one below it. The cells on the way
    // are entered, so a fall can also find an exit, which ends it without a landing. With a limit
    // of 168, row 10 (centre 168) is still allowed and row 11 (centre 184) is too deep.
    bool Mobility::land(Context& ctx, Cell p, Cell& landed) const
    {
        for (;;)
        {
            if (solid(p.c, p.r) || !enter(ctx, p) || p.centreY() > fallLimit_)
                return false;
            if (solid(p.c, p.r + 1))
            {
                landed = p;
                // A stand also needs the cell above it open.
                return open(p.c, p.r - 1);
            }
            // A gap one cell wide holds the hero fast instead of letting it through.
            if (!open(p.c - 1, p.r + 1) && !open(p.c + 1, p.r + 1))
                return false;
            ++p.r;
        }
    }

    // Collects the landings of each walk, jump and flight from stand s. Duplicates may occur;
    // explore() drops them.
    void Mobility::movesFrom(Context& ctx, Cell s, std::vector<Cell>& out) const
    {
        auto tryLand = [&](Cell from) {
            Cell landed;
            if (land(ctx, from, landed))
                out.push_back(landed);
        };
        // Distances in columns from s: 2 means a gap one cell wide. Running adds one column to
        // both jumps.
        const int upReach = abilities_.run ? 3 : 2;
        const int levelReach = abilities_.run ? 4 : 3;
        for (int d : {-1, 1})
        {
            // walk on, and drop where the floor ends
            if (open(s.c + d, s.r) && open(s.c + d, s.r - 1))
                tryLand({s.c + d, s.r});
            // jump up a step next to it
            if (open(s.c, s.r - 1) && open(s.c + d, s.r - 1) && enter(ctx, {s.c, s.r - 1}))
                tryLand({s.c + d, s.r - 1});
            // jump up a step across a gap
            if (open(s.c, s.r - 1) && open(s.c, s.r - 2))
                for (int k = 2; k <= upReach; ++k)
                {
                    bool clear = open(s.c + d * k, s.r - 1);
                    for (int j = 1; j < k; ++j)
                        clear = clear && open(s.c + d * j, s.r - 1) && open(s.c + d * j, s.r - 2);
                    // A longer jump would need the same cells open, so no larger k can succeed
                    // either.
                    if (!clear)
                        break;
                    bool inside = true;
                    for (int j = 1; j < k && inside; ++j)
                        inside = enter(ctx, {s.c + d * j, s.r - 1});
                    if (inside)
                        tryLand({s.c + d * k, s.r - 1});
                }
            // jump level across a gap (and drop on whatever is below the far side)
            if (open(s.c, s.r - 1))
                for (int k = 2; k <= levelReach; ++k)
                {
                    bool clear = open(s.c + d * k, s.r) && open(s.c + d * k, s.r - 1);
                    for (int j = 1; j < k; ++j)
                        clear = clear && open(s.c + d * j, s.r) && open(s.c + d * j, s.r - 1);
                    if (!clear)
                        break;
                    bool inside = true;
                    for (int j = 1; j < k && inside; ++j)
                        inside = enter(ctx, {s.c + d * j, s.r - 1});
                    if (inside)
                        tryLand({s.c + d * k, s.r});
                }
        }
        if (abilities_.fly)
            flyFrom(ctx, s, out);
    }

    // Cheapest-first search over the cells of one flight from s. Each cell flown through is also
    // tried as the start of a fall, so the hero may land at any point of the flight.
    void Mobility::flyFrom(Context& ctx, Cell s, std::vector<Cell>& out) const
    {
        // With 100 energy the budget is 85: 10 paid rows up cost 80, and the free first row makes
        // 11, or 176 px.
        const double budget = FlightReserve * abilities_.energy;
        using Entry = std::tuple<double, int, int, bool>;  // energy spent, cell, still the free jump
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        const unsigned flight = ++ctx.flight;
        auto spentAt = [&](Cell q) -> double& {
            const std::size_t i = index(q);
            // The stamp saves clearing spent for every flight: a value from an older flight counts
            // as unset. Flights are numbered from 1, so the initial 0 never matches.
            if (ctx.stamp[i] != flight)
            {
                ctx.stamp[i] = flight;
                ctx.spent[i] = 1e300;
            }
            return ctx.spent[i];
        };
        spentAt(s) = 0.0;
        queue.emplace(0.0, s.c, s.r, true);
        while (!queue.empty())
        {
            const auto [energy, c, r, first] = queue.top();
            queue.pop();
            const Cell p{c, r};
            // An outdated entry: a cheaper way to this cell was found after it was queued.
            if (energy > spentAt(p))
                continue;
            if (!enter(ctx, p))
                continue;
            Cell landed;
            if (p != s && land(ctx, p, landed))
                out.push_back(landed);
            auto push = [&, energy = energy](Cell q, double cost) {
                // This check must stay ahead of spentAt(), which indexes the arrays without one.
                if (q.r < -3 || q.r > grid_.rows + 2 || q.c < -3 || q.c > grid_.columns + 3)
                    return;
                const double e = energy + cost;
                if (e > budget)
                    return;
                double& best = spentAt(q);
                if (best <= e)
                    return;
                best = e;
                queue.emplace(e, q.c, q.r, false);
            };
            // Here and below, the cell entered needs a second open cell beside it, or above or
            // below it for sideways moves, so one-cell shafts and tunnels are closed to flight.
            if (open(c, r - 1) && (open(c - 1, r - 1) || open(c + 1, r - 1)))
                push({c, r - 1}, first ? 0.0 : FlightUpCost);
            for (int d : {-1, 1})
                if (open(c + d, r) && (open(c + d, r - 1) || open(c + d, r + 1)))
                    push({c + d, r}, FlightSideCost);
            // Sinking costs nothing, but stops at the fall limit.
            if (open(c, r + 1) && (open(c - 1, r + 1) || open(c + 1, r + 1)) && Cell{c, r + 1}.centreY() <= fallLimit_)
                push({c, r + 1}, 0.0);
        }
    }

    bool Mobility::dropFrom(double x, double y, Cell& landed) const
    {
        Result scratch;
        const std::function<bool(Cell)> never = [](Cell) { return false; };
        const std::function<bool(Cell)> any;
        Context ctx{never, any, scratch};
        // spent and stamp stay empty, since land() doesn't use them.
        ctx.seen.assign(index({grid_.columns + Margin - 1, grid_.rows + Margin - 1}) + 1, 0);
        return land(ctx, {int(std::floor(x / 16.0)), int(std::floor(y / 16.0))}, landed);
    }

    Mobility::Result Mobility::explore(double x, double y, const std::function<bool(Cell)>& exit,
                                       const std::function<bool(Cell)>& allowed, bool recordMoves) const
    {
        Result result;
        Context ctx{exit, allowed, result};
        const std::size_t cells = index({grid_.columns + Margin - 1, grid_.rows + Margin - 1}) + 1;
        ctx.seen.assign(cells, 0);
        ctx.spent.assign(cells, 0.0);
        ctx.stamp.assign(cells, 0);
        Cell start;
        // Without a first landing the result has no stands, though passed may hold cells of the
        // fall.
        if (!land(ctx, {int(std::floor(x / 16.0)), int(std::floor(y / 16.0))}, start))
            return result;
        result.startLanded = true;
        result.start = start;
        std::vector<Cell> todo{start};
        std::vector<unsigned char> stood(cells, 0);
        stood[index(start)] = 1;
        result.stands.insert(start);
        std::vector<Cell> next;
        while (!todo.empty())
        {
            // Taking the newest stand first is fine, as the search runs until no stand is left.
            // stood lets each one be expanded once.
            const Cell s = todo.back();
            todo.pop_back();
            std::set<Cell> passed;
            ctx.passed = recordMoves ? &passed : nullptr;
            next.clear();
            movesFrom(ctx, s, next);
            ctx.passed = nullptr;
            if (recordMoves)
                result.moves[s] = std::move(passed);
            for (const Cell& n : next)
                if (inReach(n) && !stood[index(n)])
                {
                    stood[index(n)] = 1;
                    result.stands.insert(n);
                    todo.push_back(n);
                }
        }
        return result;
    }
}
