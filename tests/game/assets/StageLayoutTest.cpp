// What each stage's layout must allow or prevent, proven on the map itself: starts, exits, the
// walls and roofs the stage rules and the bosses depend on, and that the way through can be taken
// with the hero's real movement (walk 70 px/s, run 120 px/s, a jump of about 25 px, flight where
// the stage has it). Map rows and columns are cells of 16x16 pixels; y grows downwards.
#include "AssetFiles.hpp"
#include "TileMap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace asset_check
{
    namespace
    {
        const std::set<int> forestSolids = {132};
        const std::set<int> factorySolids = {132, 144, 146, 147, 148, 149, 150, 151, 152, 153};
        std::set<int> withIds(std::set<int> ids, std::initializer_list<int> more)
        {
            ids.insert(more);
            return ids;
        }
        const std::set<int> outsideSolids = withIds(factorySolids, {160, 161, 162, 163, 164});
        const std::set<int> towerSolids = withIds(outsideSolids, {165});

        constexpr Abilities onFoot{false, false, 100};
        constexpr Abilities withJet{true, true, 100};
        constexpr Abilities overweight{true, false, 100};  // the gun without the engine: no flight
        constexpr Abilities fullyEquipped{true, true, 150};

        const std::function<bool(Cell)> noExit = [](Cell) { return false; };

        struct Stage
        {
            const char* file;
            const std::set<int>& solids;
            double fallLimit;
            Abilities abilities;
            double startX, startY;
            std::function<bool(Cell)> exit;
        };

        const std::map<std::string, Stage>& stages()
        {
            static const std::map<std::string, Stage> all = {
                {"Stage1", {"Stage1.csv", forestSolids, 17 * 16 - 104, onFoot, 240, 144, [](Cell p) { return p.r < 0; }}},
                {"Stage2-0", {"Stage2_0.csv", forestSolids, 16 * 16 - 88, withJet, 32, 80, [](Cell p) { return p.centreX() > 408; }}},
                {"Stage2", {"Stage2.csv", forestSolids, 430, withJet, 128, 320, [](Cell p) { return p.centreX() < 16; }}},
                {"Stage3", {"Stage3.csv", forestSolids, 430, withJet, 512, 112, noExit}},
                {"Stage4", {"Stage4.csv", factorySolids, 450, overweight, 144, 416,
                            [](Cell p) { return p.centreY() <= 281 && p.centreX() < 1935; }}},
                {"Stage5", {"Stage5.csv", factorySolids, 9999, overweight, 64, 1920, [](Cell p) { return p.c >= 91; }}},
                {"Stage6", {"Stage6.csv", factorySolids, 9999, overweight, 16, 80, noExit}},
                {"Stage7", {"Stage7.csv", outsideSolids, 240, fullyEquipped, 192, 128, [](Cell p) { return p.centreX() > 4064; }}},
                {"Stage8", {"Stage8.csv", towerSolids, 9999, fullyEquipped, 16, 864, [](Cell p) { return p.r < 0; }}},
                {"Stage9", {"Stage9.csv", towerSolids, 240, fullyEquipped, 96, 80, noExit}},
            };
            return all;
        }

        struct Explored
        {
            TileGrid grid;
            Mobility mobility;
            Mobility::Result result;

            Explored(const Stage& s, bool recordMoves)
                : grid(readMapFile(assetDir() / "Mapdata" / s.file)),
                  mobility(grid, s.solids, s.fallLimit, s.abilities),
                  result(mobility.explore(s.startX, s.startY, s.exit, {}, recordMoves))
            {
            }
        };

        // The whole search of a stage from its start, done once.
        const Explored& explored(const std::string& name)
        {
            static std::map<std::string, std::unique_ptr<Explored>> cache;
            auto& slot = cache[name];
            if (!slot)
                slot = std::make_unique<Explored>(stages().at(name), name == "Stage4");
            return *slot;
        }

        bool anyStand(const Mobility::Result& r, const std::function<bool(Cell)>& test)
        {
            return std::any_of(r.stands.begin(), r.stands.end(), test);
        }

        // ---- Stage 1: the forest walk, no jet ------------------------------------------------------

        TEST(StageLayout, Stage1_StartLandsOnTheFloorAtRow10)
        {
            const auto& e = explored("Stage1");
            ASSERT_TRUE(e.result.startLanded);
            EXPECT_EQ(e.result.start.r, 9);  // standing on row 10, centre y 152, above the fall limit 168
        }

        TEST(StageLayout, Stage1_FixedRobotSpotsAreFreeAndTheGunnersFallOntoFloor)
        {
            const auto& e = explored("Stage1");
            struct Spot
            {
                double x, y;
                bool falls;
            };
            const Spot spots[] = {{896, 112, false}, {1232, 112, false}, {1808, 112, false}, {2672, 128, false},
                                  {2912, 112, false}, {3200, 96, false}, {3584, 112, false}, {1664, 80, true},
                                  {2208, 16, true}, {2192, 16, true}, {2448, 80, true}, {3344, 128, true}};
            for (const auto& [x, y, falls] : spots)
            {
                for (double px : {x - 8, x + 7})
                    for (double py : {y - 8, y + 7})
                        EXPECT_TRUE(e.mobility.open(int(std::floor(px / 16)), int(std::floor(py / 16))))
                            << "the robot at (" << x << ", " << y << ") starts inside a block";
                if (falls)
                {
                    Cell landed;
                    EXPECT_TRUE(e.mobility.dropFrom(x, y, landed)) << "the gunner at (" << x << ", " << y << ") falls out of the map";
                }
            }
        }

        TEST(StageLayout, Stage1_OnlyTheFinalStaircaseLeadsAboveTheScreen)
        {
            // No jet: the hero leaves at the top by jumping from a stand at row 0, the top of a
            // staircase of one-tile risers after x 3600.
            const auto& e = explored("Stage1");
            ASSERT_FALSE(e.result.exits.empty()) << "the exit above the screen cannot be reached on foot";
            for (const Cell& p : e.result.exits)
                EXPECT_GE(p.centreX(), 3600) << "the hero can leave the screen at x " << p.centreX();
        }

        // ---- Stage 2-0: the jet pack -----------------------------------------------------------

        TEST(StageLayout, Stage2_0_TheHeroCanTouchTheJetPackWithoutIt)
        {
            const auto& e = explored("Stage2-0");
            Mobility onFootOnly(e.grid, forestSolids, 168, onFoot);
            const auto r = onFootOnly.explore(32, 80, noExit);
            ASSERT_TRUE(r.startLanded);
            EXPECT_LE(r.start.centreY(), 168);
            // The pick-up box (216-232, 120-136) overlaps the hero's 16x16 box.
            EXPECT_TRUE(anyStand(r, [](Cell p) { return std::abs(p.centreX() - 224) < 16 && std::abs(p.centreY() - 128) < 16; }));
            for (int c : {13, 14})
            {
                int top = 0;
                while (top < e.grid.rows && !e.mobility.solid(c, top))
                    ++top;
                EXPECT_TRUE(top == 8 || top == 9) << "under x " << 16 * c << " the floor top is at row " << top;
            }
        }

        TEST(StageLayout, Stage2_0_TheWayOutIsAWalkWithThePack)
        {
            Mobility running(explored("Stage2-0").grid, forestSolids, 168, {true, false, 100});
            const auto r = running.explore(224, 128, stages().at("Stage2-0").exit);
            EXPECT_FALSE(r.exits.empty());
        }

        // ---- Stage 2: two levels, the way round ------------------------------------------------

        TEST(StageLayout, Stage2_TheHeroLandsOnTheLowerFloor)
        {
            const auto& e = explored("Stage2");
            ASSERT_TRUE(e.result.startLanded);
            EXPECT_GE(e.result.start.r, 16);
            EXPECT_LE(e.result.start.centreY(), 430);
        }

        TEST(StageLayout, Stage2_TheExitIsReachedOnlyTheLongWayRound)
        {
            const auto& e = explored("Stage2");
            EXPECT_FALSE(e.result.exits.empty()) << "the exit west of x 16 cannot be reached";
            // Kept to the west half the hero never gets there: the route runs east first ...
            const auto west = e.mobility.explore(128, 320, stages().at("Stage2").exit, [](Cell p) { return p.c < 128; });
            EXPECT_TRUE(west.exits.empty());
            // ... and the lower level is shut on its west side.
            const auto lower = e.mobility.explore(128, 320, noExit, [](Cell p) { return p.r >= 16; });
            for (const Cell& p : lower.passed)
                EXPECT_GE(p.c, 6) << "the lower level reaches column " << p.c;
        }

        TEST(StageLayout, Stage2_TheUpperRouteStaysInView)
        {
            // Above y 160 the camera stops following, so the route keeps its centre at y 40 or lower.
            for (const Cell& p : explored("Stage2").result.stands)
                EXPECT_GE(p.centreY(), 40) << "a stand at column " << p.c;
        }

        // ---- Stage 3: TM-L1's room --------------------------------------------------------------

        TEST(StageLayout, Stage3_TheRoomHasItsFloorWallAndDoor)
        {
            const auto& m = explored("Stage3").mobility;
            for (int c = 0; c < 36; ++c)
                EXPECT_TRUE(m.solid(c, 10)) << "floor at column " << c;
            for (int r = 0; r < 10; ++r)
                EXPECT_TRUE(m.solid(0, r)) << "west wall at row " << r;
            for (int r = 0; r < 8; ++r)
                EXPECT_TRUE(m.solid(26, r)) << "door column at row " << r;
            EXPECT_TRUE(m.open(26, 8) && m.open(26, 9)) << "the doorway the wall closes (y 128-160)";
        }

        TEST(StageLayout, Stage3_TheTankStartsFreeAndTheHeroCanGetAboveIt)
        {
            const auto& e = explored("Stage3");
            for (int c : {2, 3})
                EXPECT_TRUE(e.mobility.open(c, 7)) << "the tank's body (x 32-64, y 112-128)";
            EXPECT_TRUE(anyStand(e.result, [](Cell p) { return p.centreX() < 410; })) << "the room cannot be entered";
            bool above = false;
            for (const Cell& p : e.result.passed)
                above = above || (p.c >= 2 && p.c <= 3 && p.r <= 5);
            EXPECT_TRUE(above) << "the hero cannot get above the tank";
        }

        // ---- Stage 4: no flight, two zones -------------------------------------------------------

        TEST(StageLayout, Stage4_TheHeroStartsInTheLowerZone)
        {
            const auto& e = explored("Stage4");
            ASSERT_TRUE(e.result.startLanded);
            EXPECT_GT(e.result.start.centreY(), 281);
            EXPECT_LE(e.result.start.r + 1, 28) << "the lower floor";
        }

        TEST(StageLayout, Stage4_TheUpperZoneIsEnteredOnlyUpTheClimbPastX2928)
        {
            // The upper zone starts at y 281: reaching it west of x 1935 would end the stage at once,
            // and anywhere short of x 2928 the camera would jump.
            const auto& e = explored("Stage4");
            for (const auto& [from, passed] : e.result.moves)
            {
                if (from.centreY() <= 281)
                    continue;
                for (const Cell& p : passed)
                    if (p.centreY() <= 281)
                    {
                            EXPECT_GE(p.centreX(), 2928) << "from (" << from.c << ", " << from.r << ") to (" << p.c << ", " << p.r << ")";
                    }
                // The jump's top, about 25.6 px up unless a roof stops it.
                int roof = from.r - 1;
                while (roof >= 0 && e.mobility.open(from.c, roof))
                    --roof;
                const double top = std::max(from.centreY() - 25.6, 16.0 * (roof + 1) + 8.0);
                if (from.centreX() < 1935)
                {
                        EXPECT_GT(top, 281) << "a jump from column " << from.c << " row " << from.r;
                }
            }
        }

        TEST(StageLayout, Stage4_TheWalkwayBackWestLeadsOn)
        {
            EXPECT_FALSE(explored("Stage4").result.exits.empty()) << "the upper zone west of x 1935 cannot be reached";
        }

        // ---- Stage 5: up the tower to the gap in the east wall -----------------------------------

        TEST(StageLayout, Stage5_TheOnlyWayOutIsTheGapInTheEastWall)
        {
            const auto& e = explored("Stage5");
            EXPECT_FALSE(e.result.exits.empty()) << "x 1464 cannot be reached";
            for (const Cell& p : e.result.passed)
                if (!e.result.exits.contains(p))
                {
                        EXPECT_TRUE(p.c >= 0 && p.c <= 90 && p.r >= 0 && p.r <= 127) << "the hero gets out at (" << p.c << ", " << p.r << ")";
                }
        }

        TEST(StageLayout, Stage5_ASwitchCanBeShotFromTheWayUp)
        {
            // A switch reacts to shots, which fly level at the hero's height.
            const auto& e = explored("Stage5");
            int reachable = 0;
            for (int id : {154, 155})
                for (const auto& [c, r] : e.grid.find(id))
                    reachable += anyStand(e.result, [r = r](Cell p) { return p.r == r; });
            EXPECT_GE(reachable, 1);
        }

        // ---- Stage 6: BS-31H's arena -------------------------------------------------------------

        TEST(StageLayout, Stage6_ColumnTwelveShutsTheArenaAboveTheDoorway)
        {
            const auto& m = explored("Stage6").mobility;
            for (int r = 0; r < 16; ++r)
                EXPECT_TRUE(m.solid(12, r)) << "row " << r;
            EXPECT_TRUE(m.open(12, 16) && m.open(12, 17)) << "the doorway (x 192-208, y 256-288)";
            EXPECT_TRUE(m.solid(12, 18)) << "the doorway's floor";
        }

        TEST(StageLayout, Stage6_TheArenaRoofLetsTheBossEndItsReturn)
        {
            // Its return ends only at x 406 with y above 192: the roof's underside at y 192 keeps
            // its centre (radius 16) at 208 or lower, and nothing hangs below the roof.
            const auto& m = explored("Stage6").mobility;
            for (int c = 13; c <= 38; ++c)
            {
                EXPECT_TRUE(m.solid(c, 11)) << "roof at column " << c;
                EXPECT_TRUE(m.open(c, 12) && m.open(c, 13)) << "below the roof at column " << c;
            }
        }

        TEST(StageLayout, Stage6_TheBossStartsInsideTheArena)
        {
            const auto& m = explored("Stage6").mobility;
            for (int c : {34, 35})
                for (int r : {14, 15})
                    EXPECT_TRUE(m.open(c, r)) << "around (560, 240)";
        }

        TEST(StageLayout, Stage6_TheHeroGetsDownToTheDoorAndUpTheSteps)
        {
            const auto& r = explored("Stage6").result;
            EXPECT_TRUE(r.stands.contains(Cell{12, 17})) << "the doorway";
            for (int height = 1; height <= 3; ++height)
                EXPECT_TRUE(anyStand(r, [&](Cell p) { return p.c > 13 && p.r == 17 - height; }))
                    << "a step " << height << " tiles high";
        }

        // ---- Stage 7: outside --------------------------------------------------------------------

        TEST(StageLayout, Stage7_TheEastEdgeCanBeReached)
        {
            const auto& e = explored("Stage7");
            ASSERT_TRUE(e.result.startLanded);
            EXPECT_FALSE(e.result.exits.empty());
        }

        TEST(StageLayout, Stages7And8_CratesRestOnSomething)
        {
            for (const char* name : {"Stage7", "Stage8"})
            {
                const auto& e = explored(name);
                auto crate = [&](int c, int r) { const int id = e.grid.at(c, r); return id == 158 || id == 159; };
                for (int id : {158, 159})
                    for (const auto& [c, r] : e.grid.find(id))
                    {
                        EXPECT_TRUE(e.mobility.solid(c, r + 1) || crate(c, r + 1)) << name << ": crate at (" << c << ", " << r << ")";
                    }
            }
        }

        TEST(StageLayout, Stages7And8_BeaconsHaveRoomToDropTheirCrates)
        {
            // A beacon drops each crate up to 16 px from itself in any direction.
            for (const char* name : {"Stage7", "Stage8"})
            {
                const auto& e = explored(name);
                auto crate = [&](int c, int r) { const int id = e.grid.at(c, r); return id == 158 || id == 159; };
                EXPECT_FALSE(e.grid.find(51).empty()) << name;
                for (const auto& [c, r] : e.grid.find(51))
                    for (int dc = -1; dc <= 1; ++dc)
                        for (int dr = -1; dr <= 1; ++dr)
                        {
                            EXPECT_TRUE(e.mobility.open(c + dc, r + dr) && !crate(c + dc, r + dr))
                                << name << ": beside the beacon at (" << c << ", " << r << ")";
                        }
            }
        }

        // ---- Stage 8: the tower --------------------------------------------------------------------

        TEST(StageLayout, Stage8_TheRoofOpeningIsReachedByJet)
        {
            const auto& e = explored("Stage8");
            ASSERT_TRUE(e.result.startLanded);
            EXPECT_FALSE(e.result.exits.empty());
        }

        TEST(StageLayout, Stage8_LandingsAreWithinOneFlightOfEachOther)
        {
            std::set<int> rows;
            for (const Cell& p : explored("Stage8").result.stands)
                rows.insert(p.r);
            for (auto it = std::next(rows.begin()); it != rows.end(); ++it)
                EXPECT_LE(16 * (*it - *std::prev(it)), 250) << "no landing between rows " << *std::prev(it) << " and " << *it;
        }

        TEST(StageLayout, Stage8_WoodenCratesAndBeaconsStayAboveY800)
        {
            // A wooden crate is removed once its y passes 800.
            const auto& g = explored("Stage8").grid;
            for (const auto& [c, r] : g.find(159))
                EXPECT_LE(r, 49) << "wooden crate at column " << c;
            for (const auto& [c, r] : g.find(51))
                EXPECT_LE(r, 48) << "beacon at column " << c;
        }

        // ---- Stage 9: MC-02 ------------------------------------------------------------------------

        TEST(StageLayout, Stage9_MC02HasItsFlightBandFromWallToWall)
        {
            // It starts at (0, 112) and must climb to y 50-60 and pass x 400 to start its attacks.
            const auto& m = explored("Stage9").mobility;
            for (int r = 2; r <= 7; ++r)
                for (int c = 0; c <= 25; ++c)
                    EXPECT_TRUE(m.open(c, r)) << "(" << c << ", " << r << ")";
        }

        TEST(StageLayout, Stage9_TheFloorIsInViewAndTheWholeArenaCanBeReached)
        {
            const auto& e = explored("Stage9");
            ASSERT_TRUE(e.result.startLanded);
            // The HUD covers y 176 and below: the floor's top stays above it.
            EXPECT_LE(16 * (e.result.start.r + 1), 176 - 16);
            for (int c = 0; c <= 25; ++c)
                EXPECT_TRUE(e.mobility.solid(c, e.result.start.r + 1)) << "floor at column " << c;
            // Wherever the boss dies, the wing it leaves can be fetched.
            for (int r = 2; r <= e.result.start.r; ++r)
                for (int c = 1; c <= 24; ++c)
                    if (e.mobility.open(c, r))
                    {
                            EXPECT_TRUE(e.result.passed.contains(Cell{c, r})) << "(" << c << ", " << r << ")";
                    }
        }

        // ---- All stages ------------------------------------------------------------------------------

        TEST(StageLayout, DecorationDrawnOverTheActorsNeverHidesTheHero)
        {
            // Map tiles are drawn after the actors. A mostly opaque tile that is not solid would cover
            // the hero wherever it can go.
            const Picture sheet = decodePng(assetDir() / "Sprite/Stage1.png");
            for (const auto& [name, stage] : stages())
            {
                const auto& e = explored(name);
                for (const Cell& p : e.result.passed)
                {
                    int id = e.grid.at(p.c, p.r);
                    if (id < 128 || id == EmptyTile || e.mobility.solid(p.c, p.r))
                        continue;
                    // Switches and crates are actors there, drawn by themselves, not by the map.
                    const bool late = name == "Stage7" || name == "Stage8" || name == "Stage9";
                    if (((name == "Stage5" || name == "Stage6" || late) && (id == 154 || id == 155)) || (late && (id == 158 || id == 159)))
                        continue;
                    if ((name == "Stage7" || name == "Stage8" || name == "Stage9") && id == 160)
                        id = 163;
                    const int ink = opaquePixels(cellOf(sheet, id));
                    EXPECT_LE(ink, CellSize * CellSize * 3 / 4) << name << ": tile " << id << " at (" << p.c << ", " << p.r << ") hides the hero";
                }
            }
        }
    }
}
