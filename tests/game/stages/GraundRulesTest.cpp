#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "actors/Devices.hpp"
#include "stages/Graund.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

namespace
{
	// A conveyor cell with open space above it, for a player to stand on.
	Point loneConveyor(const Grid<int32>& grid, const int32 id)
	{
		for (const Point& c : cellsOf(grid, id))
		{
			// Conveyor ids run from 146 to 150. The bounds are tested first so that the grid is
			// not read outside, and a place outside it counts as no conveyor.
			const auto conveyor = [&](const int32 x, const int32 y)
			{
				return (x >= 0) && (y >= 0) && (x < static_cast<int32>(grid.width())) && (y < static_cast<int32>(grid.height()))
					&& (grid[y][x] >= 146) && (grid[y][x] <= 150);
			};
			if ((c.y >= 1) && (not conveyor(c.x, c.y - 1)))
			{
				return c;
			}
		}
		// The failure is recorded but does not stop the test, so the caller goes on with cell (0,
		// 0).
		ADD_FAILURE() << "no conveyor " << id;
		return {};
	}

	// Standing on the cell: the player's box ends at the cell's top.
	Vec2 onTopOf(const Point& cell)
	{
		// On cell (3, 5) the player stands at (56, 72). Its box spans y 64 to 80, and 80 is the
		// cell's top edge.
		return Vec2(16 * cell.x + 8, 16 * cell.y - 8);
	}

}

TEST(GraundRules, TheFactoryCameraHasTwoZonesAndItsExitIsUpperLeft)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		buildStage<Graund4>(player, { 2500, 200 });

		// The camera follows the position the frame starts with (a conveyor may move it after).
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_y"), -120);
		// Adding the camera to the player's x gives the place on screen: 304 here, so Cam_x is
		// -2196. In the second zone below the player is held at 88 instead.
		EXPECT_EQ(2500 + getGlobalNum(U"Cam_x"), 304);

		player->pos = { 1000, 400 };
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_y"), -287);
		EXPECT_EQ(1000 + getGlobalNum(U"Cam_x"), 88);
		EXPECT_FALSE(sceneChangeRequested);

		// The first position had the same height but lay further right, so it is x that makes this
		// one an exit.
		player->pos = { 1900, 200 };
		ASSERT_TRUE(StepFrame());
		EXPECT_TRUE(sceneChangeRequested);
		EXPECT_EQ(nextSceneName, U"Stage5");
	});
}

TEST(GraundRules, TheTowerCameraMeasuresItsHeightWithTheScreenWidth)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		buildStage<Graund8>(player, { 16, 500 });
		ASSERT_TRUE(StepFrame());
		// Follows 216 - y - 94, where 216 is half the scene's width of 432: 216 - 500 - 94 = -378.
		EXPECT_EQ(getGlobalNum(U"Cam_y"), -378);
		// The horizontal formula tested below would give 106 at x = 16, but the camera stays at 0.
		EXPECT_EQ(getGlobalNum(U"Cam_x"), 0);

		player->pos = { 150, 500 };
		ASSERT_TRUE(StepFrame());
		// The result is -28, which puts the player at 122 on screen, the same distance the
		// vertical formula gives.
		EXPECT_EQ(getGlobalNum(U"Cam_x"), 216 - 150 - 94);
	});
}

TEST(GraundRules, TheFirstBossRoomPansOnePixelAFrameToOne)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		buildStage<Graund3>(player, { 512, 112 });
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -128);

		player->pos = { 416, 112 };
		// From -128 the camera needs 129 frames to reach 1, gaining one pixel in each. Checking
		// every frame catches a jump that a look at the end value would miss.
		for (int32 expected = -127; expected <= 1; ++expected)
		{
			ASSERT_TRUE(StepFrame());
			ASSERT_EQ(getGlobalNum(U"Cam_x"), expected);
		}
		// One more frame shows that the pan stops at 1.
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), 1);

		// A single pixel to the right crosses the border of the pan zone, and the camera is back
		// at -128 in one frame instead of panning.
		player->pos = { 417, 112 };
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -128);
	});
}

TEST(GraundRules, TheSecondStageCameraFollowsInTwoBands)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		buildStage<Graund2>(player, { 128, 320 });
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -16);
		EXPECT_EQ(getGlobalNum(U"Cam_y"), -256);

		player->pos = { 300, 200 };
		ASSERT_TRUE(StepFrame());
		// Here the camera follows on both axes and keeps the player at (120, 120) on screen: Cam_x
		// is -180 and Cam_y is -80.
		EXPECT_EQ(getGlobalNum(U"Cam_x"), 120 - 300);
		EXPECT_EQ(getGlobalNum(U"Cam_y"), 120 - 200);

		player->pos = { 300, 100 };
		ASSERT_TRUE(StepFrame());
		// Following y = 100 would give 20. The camera holds the -80 it had at y = 200.
		EXPECT_EQ(getGlobalNum(U"Cam_y"), 120 - 200);
	});
}

TEST(GraundRules, AFallBelowTheLimitIsACertainKillFromTheMap)
{
	struct Case
	{
		const char* map;
		std::function<Object*()> build;
		double x;
		double limit;
	};
	const std::vector<Case> cases = {
		// The first two limits come from the grid height with its unread row: 17 * 16 - 104 and
		// 16 * 16 - 88.
		{ "Graund", [] { return add<Graund>(); }, 240, 168 },
		{ "Graund2_0", [] { return add<Graund2_0>(); }, 100, 168 },
		{ "Graund2", [] { return add<Graund2>(); }, 200, 430 },
		{ "Graund3", [] { return add<Graund3>(); }, 512, 430 },
		{ "Graund4", [] { return add<Graund4>(); }, 100, 450 },
		{ "Graund5", [] { return add<Graund5>(); }, 100, 9999 },
		{ "Graund7", [] { return add<Graund7>(); }, 100, 240 },
		{ "Graund9", [] { return add<Graund9>(); }, 100, 240 },
	};

	runStage([&](Seams&)
	{
		for (const Case& c : cases)
		{
			ResetGameState();
			// The player starts exactly on the limit, which is still allowed; half a pixel more
			// kills. It is added before the map, so the map does not take slot 0, whose id would
			// read as no hit.
			StandInPlayer* player = add<StandInPlayer>({ c.x, c.limit });
			Object* map = c.build();

			ASSERT_TRUE(StepFrame());
			EXPECT_EQ(player->getNum(U"damegeid"), 0) << c.map;

			player->pos.y = c.limit + 0.5;
			ASSERT_TRUE(StepFrame());
			EXPECT_EQ(player->getNum(U"damege"), -9999999) << c.map;
			// The map signs the hit with its own id, like any attacker.
			EXPECT_EQ(player->getNum(U"damegeid"), map->id) << c.map;

			// Again every frame while the player stays below.
			player->setNum(U"damegeid", 0);
			// Clearing the id alone is enough: it can be set again only by a new hit from the map.
			ASSERT_TRUE(StepFrame());
			EXPECT_EQ(player->getNum(U"damegeid"), map->id) << c.map;
		}
	});
}

TEST(GraundRules, ExitsRequestTheNextStage)
{
	struct Case
	{
		const char* map;
		std::function<Object*()> build;
		// The inside point lies exactly on the border and the out point half a pixel beyond, so
		// each pair fixes both the border's place and that reaching it is not yet leaving.
		Vec2 inside;
		Vec2 out;
		const char32* next;
	};
	const std::vector<Case> cases = {
		{ "Graund", [] { return add<Graund>(); }, { 240, 0 }, { 240, -0.5 }, U"Stage2-0" },
		{ "Graund2_0", [] { return add<Graund2_0>(); }, { 408, 80 }, { 408.5, 80 }, U"Stage2" },
		{ "Graund2", [] { return add<Graund2>(); }, { 16, 100 }, { 15.5, 100 }, U"Stage3" },
		{ "Graund5", [] { return add<Graund5>(); }, { 1464, 100 }, { 1464.5, 100 }, U"Stage6" },
		{ "Graund7", [] { return add<Graund7>(); }, { 4064, 100 }, { 4064.5, 100 }, U"Stage8" },
		{ "Graund8", [] { return add<Graund8>(); }, { 100, 0 }, { 100, -0.5 }, U"Stage9" },
	};

	runStage([&](Seams&)
	{
		for (const Case& c : cases)
		{
			// Also clears the jet flag: the case after Graund2_0 expects it to be false again.
			ResetGameState();
			StandInPlayer* player = add<StandInPlayer>(c.inside);
			c.build();

			ASSERT_TRUE(StepFrame());
			EXPECT_FALSE(sceneChangeRequested) << c.map;
			EXPECT_FALSE(getGlobalFlag(U"havejet")) << c.map;

			player->pos = c.out;
			ASSERT_TRUE(StepFrame());
			EXPECT_TRUE(sceneChangeRequested) << c.map;
			EXPECT_EQ(nextSceneName, c.next) << c.map;
		}
		// Leaving Stage2-0 is what wins the jet pack.
		ResetGameState();
		add<StandInPlayer>({ 409, 80 });
		add<Graund2_0>();
		ASSERT_TRUE(StepFrame());
		EXPECT_TRUE(getGlobalFlag(U"havejet"));
	});
}

TEST(GraundRules, EachMapKeepsItsTrackPlaying)
{
	struct Case
	{
		const char* map;
		std::function<Object*()> build;
		const char32* track;
	};
	const std::vector<Case> cases = {
		{ "Graund", [] { return add<Graund>(); }, U"main" },
		{ "Graund2_0", [] { return add<Graund2_0>(); }, U"main" },
		{ "Graund2", [] { return add<Graund2>(); }, U"main" },
		{ "Graund3", [] { return add<Graund3>(); }, U"boss" },
		{ "Graund4", [] { return add<Graund4>(); }, U"main" },
		{ "Graund5", [] { return add<Graund5>(); }, U"main" },
		{ "Graund6", [] { return add<Graund6>(); }, U"boss" },
		{ "Graund7", [] { return add<Graund7>(); }, U"main" },
		{ "Graund8", [] { return add<Graund8>(); }, U"main" },
		{ "Graund9", [] { return add<Graund9>(); }, U"boss" },
	};

	runStage([&](Seams& s)
	{
		for (const Case& c : cases)
		{
			ResetGameState();
			add<StandInPlayer>({ 100, 100 });
			c.build();
			// Drops the calls made while building, so that the counts below belong to the three
			// frames alone.
			s.audio.clear();
			for (int32 i = 0; i < 3; ++i)
			{
				ASSERT_TRUE(StepFrame());
			}
			const String other = (String{ c.track } == U"main") ? U"boss" : U"main";
			// The map asks for its track once per frame, not just at the start, so three frames
			// give three calls.
			EXPECT_EQ(s.audio.count(AudioCall::Op::Play, c.track), 3u) << c.map;
			EXPECT_EQ(s.audio.count(AudioCall::Op::Play, other), 0u) << c.map;
		}
	});
}

TEST(GraundRules, TheSecondBossRoomShutsOnceBehindThePlayerAndPans)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund6* map = buildStage<Graund6>(player, { 200, 280 });
		// The sizes before the door shuts, so that the two added bodies can be found at the end of
		// the list.
		const size_t bodies = map->bodies.size();
		const size_t rects = map->rects.size();
		// Both door cells must be empty at first, or finding 144 in them later would prove
		// nothing.
		ASSERT_EQ(map->grid[16][12], 255);
		ASSERT_EQ(map->grid[17][12], 255);

		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -16);
		EXPECT_EQ(getGlobalNum(U"Cam_y"), 120 - 280);
		EXPECT_FALSE(map->getFlag(U"wall"));

		// The door reacts between x = 212 and 213; the step back to 212 further down tests the
		// other side.
		player->pos = { 213, 280 };
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(map->grid[16][12], 144);
		EXPECT_EQ(map->grid[17][12], 144);
		ASSERT_EQ(map->bodies.size(), bodies + 2);
		// The bodies sit at the centres of cells (12, 16) and (12, 17): 16 * 12 + 8 = 200, then
		// 264 and 280.
		EXPECT_EQ(map->bodies[bodies].getPos(), Vec2(200, 264));
		EXPECT_EQ(map->bodies[bodies + 1].getPos(), Vec2(200, 280));
		EXPECT_EQ(map->bodies[bodies].getBodyType(), P2BodyType::Static);
		EXPECT_TRUE(map->getFlag(U"wall"));
		// Bodies only: shots still pass the door.
		EXPECT_EQ(map->rects.size(), rects);
		// The pan starts in the very frame that shuts the door, from -16 to -17.
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -17);

		// 175 more frames lead to -192, where the extra frame after the loop shows the camera
		// stopping.
		for (int32 expected = -18; expected >= -192; --expected)
		{
			ASSERT_TRUE(StepFrame());
			ASSERT_EQ(getGlobalNum(U"Cam_x"), expected);
		}
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -192);

		// Back left of the door and right again: the camera jumps back, the wall is not built twice.
		player->pos = { 212, 280 };
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(getGlobalNum(U"Cam_x"), -16);
		player->pos = { 213, 280 };
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(map->bodies.size(), bodies + 2);
	});
}

TEST(GraundRules, ConveyorsCarryThePlayerAndTheSwitchTurnsThem)
{
	runStage([](Seams& s)
	{
		StandInPlayer* player = nullptr;
		Graund5* map = buildStage<Graund5>(player, { 64, 1920 });
		// Its id stands for the attacker in the switch's "damegeid", so the shot must not sit in
		// slot 0.
		const StandInShot* shot = add<StandInShot>();
		const Point belt = loneConveyor(map->grid, 146);
		Belt_Switch* device = objectsOf<Belt_Switch>().front();

		player->pos = onTopOf(belt);
		double x = player->pos.x;
		ASSERT_TRUE(StepFrame());
		// With "dir" at 1 the belt carries left at 48 pixels a second. DeltaTime is read after the
		// frame, so it is the step that was just used; 0.017 s would give 0.816 pixels.
		EXPECT_DOUBLE_EQ(player->pos.x, x - 48 * Scene::DeltaTime());

		// A notice in the switch's first 2 s does nothing.
		device->setNum(U"damegeid", shot->id);
		ASSERT_TRUE(StepFrame());
		// An ignored notice is still cleared, so it cannot take effect later.
		EXPECT_EQ(device->getNum(U"damegeid"), 0);
		EXPECT_EQ(map->getNum(U"dir"), 1);

		// runFor turns 2 s into 118 frames of 0.017 s, about 2.006 s, which is past the switch's
		// waiting time.
		runFor(2.0);
		device->setNum(U"damegeid", shot->id);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(map->getNum(U"dir"), -1);

		// The second of two hits 1.5 s apart is dropped.
		runFor(1.5);
		// 1.5 s make 88 frames, about 1.496 s, and the frame that handles this hit adds one more,
		// which still falls short of 2 s.
		device->setNum(U"damegeid", shot->id);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(map->getNum(U"dir"), -1);
		EXPECT_EQ(device->getNum(U"damegeid"), 0);

		// The belt has been carrying the player during the waits, so it must be put back before a
		// single step is measured.
		player->pos = onTopOf(belt);
		x = player->pos.x;
		ASSERT_TRUE(StepFrame());
		EXPECT_DOUBLE_EQ(player->pos.x, x + 48 * Scene::DeltaTime());

		// The direction tiles show the turn.
		const std::vector<Point> arrows = cellsOf(map->grid, 156);
		ASSERT_FALSE(arrows.empty());
		// Puts the first arrow's column at screen x = 100, since columns off screen may not be
		// drawn.
		setGlobalNum(U"Cam_x", 100 - 16 * arrows.front().x);
		s.draws.clear();
		map->draw();
		// The grid still holds 156; the map swaps the picture to 157 while "dir" is -1.
		EXPECT_GT(s.draws.countCell(157), 0u);
		EXPECT_EQ(s.draws.countCell(156), 0u);

		map->setNum(U"dir", 1);
		s.draws.clear();
		map->draw();
		EXPECT_GT(s.draws.countCell(156), 0u);
		EXPECT_EQ(s.draws.countCell(157), 0u);
		// Switch cells are drawn by the switches themselves.
		EXPECT_EQ(s.draws.countCell(154) + s.draws.countCell(155), 0u);
	});
}

TEST(GraundRules, FactoryConveyorsAlwaysCarryLeftAtTwentyFour)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		Graund4* map = buildStage<Graund4>(player, { 144, 416 });
		const Point belt = loneConveyor(map->grid, 146);

		// Would reverse the belts of Graund5. Here the expected movement stays to the left, so the
		// value must have no effect.
		map->setNum(U"dir", -1);
		for (int32 i = 0; i < 3; ++i)
		{
			player->pos = onTopOf(belt);
			const double x = player->pos.x;
			ASSERT_TRUE(StepFrame());
			EXPECT_DOUBLE_EQ(player->pos.x, x - 24 * Scene::DeltaTime());
		}
	});
}

TEST(GraundRules, OutsideConveyorsCarryBoxesTooButNotThePlayerTwice)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = nullptr;
		// Far above the belts, so that it takes no belt's turn from the boxes.
		Graund7* map = buildStage<Graund7>(player, { 192, -100 });
		const Point belt = cellsOf(map->grid, 147).front();
		// Its 2x2 shape at the cell's centre touches this one cell, so the box is moved once per
		// frame. The idle box is the control that must stay where it is.
		StandInBox* box = add<StandInBox>(Vec2(16 * belt.x + 8, 16 * belt.y + 8));
		StandInBox* idle = add<StandInBox>(Vec2{ 8, 8 });

		const double x = box->pos.x;
		ASSERT_TRUE(StepFrame());
		EXPECT_DOUBLE_EQ(box->pos.x, x - 56 * Scene::DeltaTime());
		EXPECT_EQ(idle->pos, Vec2(8, 8));

		map->setNum(U"dir", -1);
		const double x2 = box->pos.x;
		ASSERT_TRUE(StepFrame());
		// The earlier step moved the box by less than a pixel at 0.017 s a frame, so it is still
		// on the same cell when the belt turns.
		EXPECT_DOUBLE_EQ(box->pos.x, x2 + 56 * Scene::DeltaTime());
	});
}

TEST(GraundRules, MapsWithoutAPlayerStillRunAndDraw)
{
	runStage([](Seams& s)
	{
		Graund4* factory = add<Graund4>();
		EXPECT_EQ(factory->player, nullptr);
		add<Graund6>();
		add<Graund9>();
		for (int32 i = 0; i < 3; ++i)
		{
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_FALSE(sceneChangeRequested);
		EXPECT_GT(s.draws.sprites().size(), 0u);
		// Of the three maps just the factory plays "main"; the other two play "boss". Three frames
		// therefore give three calls.
		EXPECT_EQ(s.audio.count(AudioCall::Op::Play, U"main"), 3u);
	});
}

TEST(GraundRules, DrawingCullsColumnsOffScreenExceptOnStage2_0)
{
	runStage([](Seams& s)
	{
		Graund* forest = add<Graund>();
		setGlobalNum(U"Cam_x", 0);
		// 50 is no multiple of 16, so adding it to the rows would leave a remainder of 2 in the
		// check below.
		setGlobalNum(U"Cam_y", 50);
		s.draws.clear();
		forest->draw();
		for (const DrawEntry& e : s.draws.sprites())
		{
			ASSERT_EQ(e.kind, DrawEntry::Kind::Sprite);
			// A column at -15 still shows its last pixel, so the left limit is one cell width
			// beyond the edge.
			ASSERT_GE(e.pos.x, -16);
			ASSERT_LE(e.pos.x, 432);
			// Graund draws rows at 16r: it ignores Cam_y.
			ASSERT_EQ(static_cast<int32>(e.pos.y) % 16, 0);
			ASSERT_NE(e.cell, 255);
		}
		EXPECT_GT(s.draws.sprites().size(), 0u);

		ResetGameState();
		Graund2_0* room = add<Graund2_0>();
		// Far enough to push even column 28 to 448 - 1000 = -552, off the screen.
		setGlobalNum(U"Cam_x", -1000);
		s.draws.clear();
		room->draw();
		size_t solid = 0;
		for (size_t y = 0; y < room->grid.height(); ++y)
		{
			for (size_t x = 0; x < room->grid.width(); ++x)
			{
				solid += (room->grid[y][x] != 255);
			}
		}
		// One sprite for each cell that is not 255 means that no column was skipped.
		EXPECT_EQ(s.draws.sprites().size(), solid);
	});
}
