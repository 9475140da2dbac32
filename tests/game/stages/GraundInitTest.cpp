#include <algorithm>
#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "actors/Boxes.hpp"
#include "actors/Devices.hpp"
#include "actors/HM_01.hpp"
#include "actors/PG_01L.hpp"
#include "actors/SM_02.hpp"
#include "actors/TM_2L.hpp"
#include "stages/Graund.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

namespace
{
	// Matches on the body's centre with a tiny tolerance, since positions are doubles, and rejects
	// a body at the right place that is not static.
	bool hasBodyAt(const Array<P2Body>& bodies, const Vec2& centre)
	{
		return std::any_of(bodies.begin(), bodies.end(), [&](const P2Body& body)
		{
			return (body.getPos().distanceFrom(centre) < 1e-6) && (body.getBodyType() == P2BodyType::Static);
		});
	}

	bool hasRect(const Array<Rect>& rects, const Rect& rect)
	{
		return std::find(rects.begin(), rects.end(), rect) != rects.end();
	}

	// Cells are 16 pixels wide and high, so cell (3, 2) has its centre at (56, 40).
	Vec2 centreOf(const Point& cell)
	{
		return Vec2(16 * cell.x + 8, 16 * cell.y + 8);
	}
}

TEST(GraundInit, TheFirstStagesGiveNarrowRectanglesAndWholeCellBodies)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund* map = buildStage<Graund>(player, { 240, 144 });

		const std::vector<Point> solids = cellsOf(map->grid, 132);
		// Without a solid cell the loop below would check nothing and still pass.
		ASSERT_FALSE(solids.empty());
		// The loop indexes rects and bodies by the position in solids, so a size mismatch has to
		// end the test here.
		ASSERT_EQ(map->rects.size(), solids.size());
		ASSERT_EQ(map->bodies.size(), solids.size());

		// In scan order (column by column), one body and one rectangle per cell.
		for (size_t i = 0; i < solids.size(); ++i)
		{
			const Point c = solids[i];
			// For cell (3, 2), whose area starts at (48, 32), this is (49, 31, 14, 14): one pixel
			// in from both sides, one pixel above the top and three short of the bottom. The body
			// keeps the centre of the whole cell, (56, 40).
			EXPECT_EQ(map->rects[i], Rect(16 * c.x + 1, 16 * c.y - 1, 14, 14));
			EXPECT_EQ(map->bodies[i].getPos(), centreOf(c));
			EXPECT_EQ(map->bodies[i].getBodyType(), P2BodyType::Static);
		}

		EXPECT_EQ(map->name, U"graund");
		EXPECT_EQ(map->tag, U"Graund");
		EXPECT_EQ(map->layer, 0);

		// A second init (the Stage1 build runs initObjects) reads the file again and keeps the
		// first set of bodies.
		initObjects();
		// The rectangles are replaced while the bodies are appended, so n solid cells end up with
		// n rectangles and 2n bodies.
		EXPECT_EQ(map->rects.size(), solids.size());
		EXPECT_EQ(map->bodies.size(), 2 * solids.size());
	});
}

TEST(GraundInit, FromStage3OnASolidCellIsAWholeCellRectangle)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund3* map = buildStage<Graund3>(player, { 512, 112 });

		const std::vector<Point> solids = cellsOf(map->grid, 132);
		ASSERT_EQ(map->rects.size(), solids.size());
		for (size_t i = 0; i < solids.size(); ++i)
		{
			// Cell (3, 2) gives (48, 32, 16, 16) here, without the inset and the one-pixel lift of
			// the first stages.
			EXPECT_EQ(map->rects[i], Rect(16 * solids[i].x, 16 * solids[i].y, 16, 16));
			EXPECT_EQ(map->bodies[i].getPos(), centreOf(solids[i]));
		}
		EXPECT_EQ(map->layer, 2);
	});
}

TEST(GraundInit, LedgesAreThinBodiesAtThreeHeights)
{
	struct Ledge
	{
		int32 id;
		Vec2 bodyCentre;
		Rect rect;
	};
	// Offsets are from the cell's top left corner. The rectangles start 0, 3 and 6 pixels down,
	// while the centres at 6, 9 and 11 put the tops of the 7-pixel bodies at 2.5, 5.5 and 7.5, so
	// rectangle and body do not share a top edge.
	const std::vector<Ledge> ledges = {
		{ 151, { 8, 6 }, { 0, 0, 16, 9 } },
		{ 152, { 8, 9 }, { 0, 3, 16, 9 } },
		{ 153, { 8, 11 }, { 0, 6, 16, 9 } },
	};

	runStage([&](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund4* map = buildStage<Graund4>(player, { 144, 416 });

		for (const Ledge& ledge : ledges)
		{
			const std::vector<Point> cells = cellsOf(map->grid, ledge.id);
			ASSERT_FALSE(cells.empty()) << ledge.id;
			for (const Point& c : cells)
			{
				// For id 152 in cell (3, 2) the corner is (48, 32), which gives a body at (56, 41)
				// and a rectangle at (48, 35, 16, 9).
				const Vec2 corner(16 * c.x, 16 * c.y);
				EXPECT_TRUE(hasBodyAt(map->bodies, corner + ledge.bodyCentre)) << ledge.id << " at " << str(c);
				EXPECT_TRUE(hasRect(map->rects, ledge.rect.movedBy(16 * c.x, 16 * c.y))) << ledge.id << " at " << str(c);
			}
		}

		// 7-pixel bodies: a ball dropped on a high ledge comes to rest on its top at 16y + 2.5.
		const std::vector<Point> high = cellsOf(map->grid, 151);
		// The ball needs free space to fall through, so both cells above the ledge must be empty
		// (255). The test p.y >= 2 comes first because it keeps the row index p.y - 2 from going
		// below zero.
		const auto open = std::find_if(high.begin(), high.end(), [&](const Point& p)
		{
			return (p.y >= 2) && (map->grid[p.y - 1][p.x] == 255) && (map->grid[p.y - 2][p.x] == 255);
		});
		ASSERT_NE(open, high.end());
		const Point c = *open;
		// With radius 2 the ball spans 12 to 8 pixels above the ledge's cell, which lies inside
		// the empty cell over it.
		P2Body ball = world.createCircle(P2BodyType::Dynamic, Vec2(16 * c.x + 8, 16 * c.y - 10), 2);
		// 120 steps of 0.016 s simulate 1.92 s, time for the ball to fall and settle.
		for (int32 i = 0; i < 120; ++i)
		{
			world.update(0.016);
		}
		// The centre rests one radius above the body's top: for row 5 that is 80 + 2.5 - 2 = 80.5.
		// A body filling the whole cell would hold it at 78, well outside the tolerance.
		EXPECT_NEAR(ball.getPos().y, 16 * c.y + 2.5 - 2, 0.5);
	});
}

TEST(GraundInit, MarkersCreateTheirActorsCentredOnTheCell)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund4* map = buildStage<Graund4>(player, { 144, 416 });

		const std::vector<Point> right = cellsOf(map->grid, 53);
		const std::vector<Point> left = cellsOf(map->grid, 54);
		const std::vector<TM_2L*> turrets = objectsOf<TM_2L>();
		// Equal totals, together with the per-turret checks below, tie the turrets to the marker
		// cells without relying on their order.
		ASSERT_EQ(turrets.size(), right.size() + left.size());
		for (const TM_2L* turret : turrets)
		{
			// Integer division turns a centre back into its cell: (56, 40) gives (3, 2). It would
			// accept other points of the cell too, so the next check demands the exact centre.
			const Point cell{ static_cast<int32>(turret->pos.x) / 16, static_cast<int32>(turret->pos.y) / 16 };
			EXPECT_EQ(turret->pos, centreOf(cell));
			EXPECT_EQ(turret->body.getPos(), turret->pos);
			EXPECT_EQ(turret->getNum(U"dir"), (map->grid[cell.y][cell.x] == 53) ? 1.0 : -1.0);
			// The map comes first, its actors after it.
			EXPECT_GT(turret->id, map->id);
		}

		EXPECT_EQ(objectsOf<HM_01>().size(), cellsOf(map->grid, 32).size());
		const std::vector<PG_01L*> gunners = objectsOf<PG_01L>();
		const std::vector<Point> gunnerCells = cellsOf(map->grid, 38);
		ASSERT_EQ(gunners.size(), gunnerCells.size());
		for (size_t i = 0; i < gunners.size(); ++i)
		{
			// Pairing by index also checks that the gunners were created in scan order.
			EXPECT_EQ(gunners[i]->pos, centreOf(gunnerCells[i]));
		}
		// 33 is no marker of this stage.
		EXPECT_EQ(cellsOf(map->grid, 33).size(), 1u);
		// The map found the player that was already in the list when it was added.
		EXPECT_EQ(map->player, player);
	});
}

TEST(GraundInit, TheOutsideStagesPlaceBoxesBeaconsAndSealedEnemies)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund7* map = buildStage<Graund7>(player, { 192, 128 });

		const std::vector<SM_02*> sealed = objectsOf<SM_02>();
		ASSERT_EQ(sealed.size(), cellsOf(map->grid, 35).size());
		for (const SM_02* enemy : sealed)
		{
			EXPECT_EQ(enemy->getNum(U"dir"), -1.0);
			EXPECT_TRUE(enemy->getFlag(U"seald"));
		}

		const std::vector<BoxBeacon*> beacons = objectsOf<BoxBeacon>();
		const std::vector<Point> beaconCells = cellsOf(map->grid, 51);
		ASSERT_EQ(beacons.size(), beaconCells.size());
		for (size_t i = 0; i < beacons.size(); ++i)
		{
			EXPECT_EQ(beacons[i]->pos, centreOf(beaconCells[i]));
		}

		// A wooden box's setPos moves only its body; Graund7 also gives the boxes "dir" -1.
		const std::vector<WoodBox*> wood = objectsOf<WoodBox>();
		const std::vector<Point> woodCells = cellsOf(map->grid, 159);
		ASSERT_EQ(wood.size(), woodCells.size());
		for (size_t i = 0; i < wood.size(); ++i)
		{
			EXPECT_EQ(wood[i]->body.getPos(), centreOf(woodCells[i]));
			EXPECT_EQ(wood[i]->getNum(U"dir"), -1.0);
		}
		const std::vector<IronBox*> iron = objectsOf<IronBox>();
		ASSERT_EQ(iron.size(), cellsOf(map->grid, 158).size());
		for (const IronBox* box : iron)
		{
			// Unlike the wooden box, an iron box keeps pos and body together.
			EXPECT_EQ(box->body.getPos(), box->pos);
			EXPECT_EQ(box->getNum(U"dir"), -1.0);
		}

		// The -1 handed to the boxes must not leak into the map's own "dir".
		EXPECT_EQ(map->getNum(U"dir"), 1.0);
		EXPECT_TRUE(hasRect(map->rects, Rect(16 * cellsOf(map->grid, 160).front().x, 16 * cellsOf(map->grid, 160).front().y, 16, 16)));
	});
}

TEST(GraundInit, TheShaftPlacesItsSwitchesFacingTheirTile)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund5* map = buildStage<Graund5>(player, { 64, 1920 });

		const std::vector<Belt_Switch*> switches = objectsOf<Belt_Switch>();
		ASSERT_EQ(switches.size(), cellsOf(map->grid, 154).size() + cellsOf(map->grid, 155).size());
		ASSERT_FALSE(switches.empty());
		for (const Belt_Switch* device : switches)
		{
			const Point cell{ static_cast<int32>(device->pos.x) / 16, static_cast<int32>(device->pos.y) / 16 };
			EXPECT_EQ(device->pos, centreOf(cell));
			// The switch stores its direction as a flag, true for tile 155 and false for 154,
			// where the turrets use the numbers 1 and -1.
			EXPECT_EQ(device->getFlag(U"dir"), map->grid[cell.y][cell.x] == 155);
		}
		EXPECT_EQ(map->getNum(U"dir"), 1.0);
	});
}

TEST(GraundInit, IdentityDirectionAndCameraStartOfEveryMap)
{
	runStage([](Seams& s)
	{
		struct Case
		{
			const char* map;
			// A function rather than a finished object, so that each map is built in its own turn,
			// after the reset and after its player was added.
			std::function<Object*()> build;
			double dir;
			double camX;
			double camY;
		};
		// Graund leaves the camera to Ctrl: the title's values stay.
		const std::vector<Case> cases = {
			{ "Graund", [] { return add<Graund>(); }, 0, 88, 0 },
			{ "Graund2_0", [] { return add<Graund2_0>(); }, 0, -16, 0 },
			{ "Graund2", [] { return add<Graund2>(); }, 0, -16, 0 },
			{ "Graund3", [] { return add<Graund3>(); }, 0, 0, 0 },
			{ "Graund4", [] { return add<Graund4>(); }, 0, 0, 0 },
			{ "Graund5", [] { return add<Graund5>(); }, 1, 0, 0 },
			{ "Graund6", [] { return add<Graund6>(); }, -1, 0, 0 },
			{ "Graund7", [] { return add<Graund7>(); }, 1, 0, 0 },
			{ "Graund8", [] { return add<Graund8>(); }, 1, 0, 0 },
			{ "Graund9", [] { return add<Graund9>(); }, 1, 0, 0 },
		};

		for (const Case& c : cases)
		{
			ResetGameState();
			s.audio.clear();
			// Marker values that differ from what the other maps are expected to write, so a map
			// that leaves the camera alone can be told from one that sets it.
			setGlobalNum(U"Cam_x", 88);
			setGlobalNum(U"Cam_y", 7);
			add<StandInPlayer>();
			Object* map = c.build();
			EXPECT_EQ(map->tag, U"Graund") << c.map;
			EXPECT_EQ(map->getNum(U"dir"), c.dir) << c.map;
			EXPECT_EQ(getGlobalNum(U"Cam_x"), c.camX) << c.map;
			// A camX of 88 singles out Graund, whose Cam_y must then still be the 7 set above.
			EXPECT_EQ(getGlobalNum(U"Cam_y"), (c.camX == 88) ? 7 : c.camY) << c.map;
			// Init stops both tracks once, whichever was playing. The log was cleared for this
			// case, so earlier maps do not add to the count.
			EXPECT_EQ(s.audio.count(AudioCall::Op::Stop, U"main"), 1u) << c.map;
			EXPECT_EQ(s.audio.count(AudioCall::Op::Stop, U"boss"), 1u) << c.map;
			// An error box here would mean that the map's file failed to load.
			EXPECT_TRUE(s.boxes.boxes().empty()) << c.map;
		}
	});
}

TEST(GraundInit, TheHitTestIsAStrictOverlapOfTheRectangles)
{
	runStage([](Seams&)
	{
		// The second rectangle is there to show that the search goes past the first entry.
		const Array<Rect> rects = { Rect{ 16, 32, 16, 16 }, Rect{ 100, 0, 14, 14 } };
		struct Case
		{
			Rect r;
			bool hit;
		};
		// The first rectangle covers x 16 to 32 and y 32 to 48. A box from 0 to 16 merely touches
		// it, one from 1 to 17 overlaps by a pixel column, and one starting at (31, 47) shares
		// just the corner pixel.
		const std::vector<Case> cases = {
			{ { 0, 32, 16, 16 }, false },   // left edge only
			{ { 32, 32, 8, 8 }, false },    // right edge only
			{ { 16, 48, 16, 4 }, false },   // bottom edge only
			{ { 16, 16, 16, 16 }, false },  // top edge only
			{ { 1, 32, 16, 16 }, true },
			{ { 31, 47, 8, 8 }, true },
			{ { 105, 5, 1, 1 }, true },
		};
		for (const Case& c : cases)
		{
			EXPECT_EQ(graundIntersects(rects, c.r), c.hit) << str(c.r);
		}
		EXPECT_FALSE(graundIntersects({}, Rect{ 0, 0, 1000, 1000 }));
	});
}
