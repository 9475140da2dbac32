/*
 * Tests the stage devices: a switch that reverses the maps, a wall that shuts behind the player
 * and the flash shown where something appears. Each test steps frames and reads the result from
 * object state and from the cells in the draw log. The log is cleared before a frame whose drawing
 * matters, since it would otherwise still hold earlier frames.
 */
#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "actors/Devices.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

namespace
{
	// Stands for a map: an object tagged Graund whose dir the switch can negate.
	class StandInMap : public Object
	{
	public:

		void init() override
		{
			tag = U"Graund";
			setNum(U"dir", 1);
		}
	};
}

TEST(Belt_Switch, ANoticeTurnsEveryMapAtMostOnceInTwoSeconds)
{
	runStage([](Seams& s)
	{
		add<Object>();  // slot 0 hurts nobody
		const StandInShot* shot = add<StandInShot>();
		StandInMap* a = add<StandInMap>();
		StandInMap* b = add<StandInMap>();
		Belt_Switch* device = add<Belt_Switch>({ 100, 100 });

		// The two seconds also run from the switch's creation, so this early hit turns nothing.
		// Cell 155 shows while it waits, 154 once it is ready.
		hit(*device, -2, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(a->getNum(U"dir"), 1);
		EXPECT_EQ(s.draws.countCell(155), 1u);

		runFor(2.0);
		s.draws.clear();
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(s.draws.countCell(154), 1u);

		// The strength does not matter.
		hit(*device, 0, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(a->getNum(U"dir"), -1);
		EXPECT_EQ(b->getNum(U"dir"), -1);

		runFor(1.5);
		hit(*device, -2, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(a->getNum(U"dir"), -1);
		EXPECT_EQ(device->getNum(U"damegeid"), 0);

		// 1.5 + 0.6 seconds since the last turn is enough, although the dropped hit was only 0.6
		// seconds ago: a dropped hit does not restart the wait.
		runFor(0.6);
		hit(*device, -2, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(a->getNum(U"dir"), 1);
	});
}

TEST(Belt_Switch, ItsHitStripSitsOnTheSideItsTileSays)
{
	runStage([](Seams&)
	{
		Belt_Switch* device = add<Belt_Switch>({ 100, 100 });
		// Without the flag the strip covers x 104 to 107 at this height; 103 and 108 miss.
		EXPECT_TRUE(device->intersects(Rect{ 104, 92, 1, 1 }));
		EXPECT_FALSE(device->intersects(Rect{ 103, 92, 1, 1 }));
		EXPECT_FALSE(device->intersects(Rect{ 108, 92, 1, 1 }));
		device->setFlag(U"dir", true);
		EXPECT_TRUE(device->intersects(Rect{ 100, 107, 1, 1 }));
		EXPECT_FALSE(device->intersects(Rect{ 104, 100, 1, 1 }));
	});
}

TEST(St3Wall, ShutsOnceThePlayerIsInTheRoom)
{
	runStage([](Seams& s)
	{
		StandInPlayer* player = add<StandInPlayer>({ 410, 144 });
		St3Wall* wall = add<St3Wall>({ 424, 144 });
		EXPECT_EQ(wall->layer, 2);
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(wall->getFlag(U"inroom"));
		EXPECT_EQ(s.draws.countCell(144), 0u);

		// The limit is strict: at 410 the wall stays open, at 409.9 it shuts. The flag and the
		// drawing change in this frame, the body follows in the next.
		player->pos.x = 409.9;
		s.draws.clear();
		ASSERT_TRUE(StepFrame());
		EXPECT_TRUE(wall->getFlag(U"inroom"));
		EXPECT_EQ(s.draws.countCell(144), 2u);
		EXPECT_TRUE(wall->body.isEmpty());

		ASSERT_TRUE(StepFrame());
		ASSERT_FALSE(wall->body.isEmpty());
		EXPECT_EQ(wall->body.getPos(), Vec2(424, 144));
		EXPECT_EQ(wall->body.getBodyType(), P2BodyType::Static);
		// The id is kept to show that later frames reuse the same body and do not build a new one.
		const uint32 body = wall->body.id();

		// Leaving the room opens nothing.
		player->pos.x = 500;
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(wall->body.id(), body);
		EXPECT_TRUE(wall->getFlag(U"inroom"));
	});
}

TEST(EnemySpown, FlashesThreeCellsForTwoThirdsOfASecond)
{
	runStage([](Seams& s)
	{
		EnemySpown* flash = add<EnemySpown>({ 50, 60 });
		EXPECT_EQ(flash->tag, U"Efect");

		// (time, cell); 0 once it is gone.
		const std::vector<std::pair<double, int32>> expected = {
			{ 0.1, 118 }, { 0.2, 117 }, { 0.4, 116 }, { 0.6, 118 }, { 0.7, 0 },
		};
		for (const auto& [time, cell] : expected)
		{
			// Steps until the flash's own clock reaches the time; clearing before each step leaves
			// just the last frame's sprite to check.
			while (flash->lifeClock.sF() < time)
			{
				s.draws.clear();
				ASSERT_TRUE(StepFrame());
			}
			if (cell == 0)
			{
				EXPECT_FALSE(flash->active) << time;
			}
			else
			{
				ASSERT_EQ(s.draws.sprites().size(), 1u) << time;
				EXPECT_EQ(s.draws.sprites().front().cell, cell) << time;
				EXPECT_EQ(s.draws.sprites().front().pos, Vec2(50, 60));
			}
		}
	});
}
