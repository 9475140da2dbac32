// BS_31H: asleep until the view reaches its arena, the beam thresholds, the dropped hits of the beam
// and return modes, its minion portal, its beam segments and its death.
#include <gtest/gtest.h>
#include "BossFixtures.hpp"
#include "game/support/GameSeams.hpp"
#include "actors/BS_31H.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	// Clock readings are compared in microseconds.
	constexpr uint64 Second = 1'000'000;

	// Leaves a hit for the target's next update to find. Damage is negative because it is added to
	// the hit points, and a non-zero damegeid marks the hit as pending.
	void Hit(Object& target, const double damage)
	{
		target.setNum(U"damege", damage);
		target.setNum(U"damegeid", 1);
	}
}

// Pins the exact wake-up boundary: at Cam_x -191 the boss sleeps through 300 frames, at -192 it
// acts in the very next one.
TEST(BS_31H, DoesNothingWhileTheViewIsRightOfItsArena)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		AddStandIn(U"Player", Vec2(300, 240));
		BS_31H* boss = createObject<BS_31H>(Vec2(560, 240));
		setGlobalNum(U"Cam_x", -191);
		Hit(*boss, -2);
		for (int32 frame = 0; frame < 300; ++frame)
		{
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_EQ(boss->getNum(U"hp"), 10);
		// The hit stays pending until the fight starts.
		EXPECT_EQ(boss->getNum(U"damegeid"), 1);
		EXPECT_EQ(CountByName(U"spown"), 0u);
		EXPECT_EQ(boss->getNum(U"dir"), 0);

		// The hit left 300 frames earlier is taken on the first waking frame: 10 - 2 = 8, and the
		// id is cleared so that it counts once.
		setGlobalNum(U"Cam_x", -192);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(boss->getNum(U"hp"), 8);
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
	});
}

// The hit takes the hit points from 8 to 6, below the threshold of 7, so mode changes to 1 and the
// next threshold is set. Both pairs fit the starting 10 hit points: 70 percent is 7, 40 percent is
// 4.
TEST(BS_31H, AHitBelowTheThresholdStartsTheBeam)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		BS_31H* boss = createObject<BS_31H>(Vec2(560, 240));
		setGlobalNum(U"Cam_x", -192);
		EXPECT_EQ(boss->getNum(U"beem"), 7);
		EXPECT_EQ(boss->getNum(U"beempar"), 70);

		boss->setNum(U"hp", 8);
		Hit(*boss, -2);
		// Updating the boss directly runs one step of it alone, so the values below are those
		// right after the hit.
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 6);
		EXPECT_EQ(boss->getNum(U"mode"), 1);
		EXPECT_EQ(boss->getNum(U"beempar"), 40);
		EXPECT_EQ(boss->getNum(U"beem"), 4);
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
	});
}

TEST(BS_31H, HitsInBeamAndReturnModesAreDropped)
{
	// Each mode gets its own run, so nothing carries over from the first to the second.
	for (const double mode : { 1.0, 2.0 })
	{
		RunWithSeams([&](Seams&)
		{
			AddFiller();
			BS_31H* boss = createObject<BS_31H>(Vec2(560, 240));
			setGlobalNum(U"Cam_x", -192);
			boss->setNum(U"mode", mode);
			Hit(*boss, -2);
			boss->update();
			EXPECT_EQ(boss->getNum(U"hp"), 10) << mode;
			// Unlike a hit on the sleeping boss, this one is cleared without being applied, so it
			// cannot take effect later.
			EXPECT_EQ(boss->getNum(U"damegeid"), 0) << mode;
		});
	}
}

TEST(BS_31H, TheBeamIsDashedFromItsFourthSecond)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		AddStandIn(U"Player", Vec2(100, 240));
		BS_31H* boss = createObject<BS_31H>(Vec2(560, 240));
		setGlobalNum(U"Cam_x", -192);
		// Setting the mode by hand skips the hit that normally leads to it, so the clock is
		// restarted here to time the beam from this moment.
		boss->setNum(U"mode", 1);
		boss->modeClock.restart();
		Watcher segments{ U"BS_31HBullet" };
		uint64 firstAt = 0;
		const uint64 start = s.clock.now();
		for (int32 frame = 0; frame < 300; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			// scan() returns only newly seen segments, and firstAt stays 0 until the first one
			// appears, so later segments do not overwrite the time.
			if ((segments.scan() > 0) && (firstAt == 0))
			{
				firstAt = s.clock.now() - start;
			}
		}
		EXPECT_GE(firstAt, 4 * Second);
		EXPECT_LT(firstAt, 4 * Second + 150'000);
		// The upper bound is what shows the dashes: a segment in every frame would soon pass it,
		// while fewer than 150 in 300 frames leaves gaps.
		ASSERT_GT(segments.count(), 10u);
		EXPECT_LT(segments.count(), 150u);
		for (Object* segment : segments.objects())
		{
			EXPECT_EQ(segment->tag, U"Enemy");
			// Even a rectangle this large gets no hit from a segment; the segment does its own
			// testing against others, as the next test shows.
			EXPECT_FALSE(segment->intersects(Rect(0, 0, 1000, 1000)));
		}
	});
}

TEST(BS_31H, SegmentsHitEnemiesForTheRememberedPlayerAndThePlayerByOne)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(0, 0));
		StandIn* enemy = AddStandIn(U"Enemy", Vec2(0, 0), true);
		StandIn* map = AddStandIn(U"Graund", Vec2(0, 0));
		BS_31HBullet* segment = createObject<BS_31HBullet>(Vec2(300, 100));
		segment->setNum(U"dir", -1);
		ASSERT_TRUE(StepFrame());
		ASSERT_TRUE(StepFrame());
		EXPECT_LT(segment->pos.x, 300);
		EXPECT_EQ(enemy->getNum(U"damege"), -100);
		// The enemy's damage is credited to the player, not to the segment that carried it.
		EXPECT_EQ(enemy->getNum(U"damegeid"), player->id);
		EXPECT_TRUE(segment->active);

		// Map and player now both report a hit, so one update must damage the player and free the
		// segment. This time the segment's own id is given as the source.
		map->hit = true;
		player->hit = true;
		segment->update();
		EXPECT_TRUE(segment->freed);
		EXPECT_EQ(player->getNum(U"damege"), -1);
		EXPECT_EQ(player->getNum(U"damegeid"), segment->id);
	});
}

// The kind of minion varies from portal to portal, so 30 rounds are counted and the spread is
// checked rather than a single result.
TEST(BS_31H, ThePortalBecomesAMinion)
{
	RunWithSeams([](Seams&)
	{
		size_t hovering = 0;
		size_t gunners = 0;
		for (int32 round = 0; round < 30; ++round)
		{
			clearObjects();
			AddFiller();
			AddStandIn(U"Player", Vec2(100, 200));
			AddStandIn(U"Graund", Vec2(0, 0));
			BossEnemySpown* portal = createObject<BossEnemySpown>(Vec2(400, 200));
			EXPECT_EQ(portal->name, U"spown");
			EXPECT_EQ(portal->tag, U"Efect");
			for (int32 frame = 0; frame < 45; ++frame)
			{
				ASSERT_TRUE(StepFrame());
			}
			EXPECT_TRUE(portal->freed);
			hovering += CountByName(U"HM-01");
			gunners += CountByName(U"PG-01L");
		}
		// One minion per portal makes exactly 30. The two checks after it then allow 3 to 14
		// hovering ones; an even 15 and 15 would fail.
		EXPECT_EQ(hovering + gunners, 30u);
		EXPECT_GT(hovering, 2u);
		EXPECT_GT(gunners, hovering);
	});
}

TEST(BS_31H, DeathDropsTheEngineAndKeepsTellingEnemiesToDie)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(100, 240));
		StandIn* enemy = AddStandIn(U"Enemy", Vec2(0, 0));
		BS_31H* boss = createObject<BS_31H>(Vec2(560, 240));
		setGlobalNum(U"Cam_x", -192);
		setGlobalNum(U"score", 0);
		boss->setNum(U"hp", 0);
		Watcher engines{ U"PowerEngine" };
		int32 noticed = 0;
		for (int32 frame = 0; frame < 300; ++frame)
		{
			// Taken before the step, because the boss still sends its notice in the frame in which
			// it is freed.
			const bool bossThere = !boss->freed;
			// Wiping the last notice means that whatever is found after the step was written in
			// this very frame.
			enemy->setNum(U"damegeid", 0);
			enemy->setNum(U"damege", 0);
			ASSERT_TRUE(StepFrame());
			engines.scan();
			if (bossThere)
			{
				EXPECT_EQ(enemy->getNum(U"damege"), -1000) << frame;
				EXPECT_EQ(enemy->getNum(U"damegeid"), player->id) << frame;
				++noticed;
			}
			else
			{
				EXPECT_EQ(enemy->getNum(U"damegeid"), 0) << frame;
			}
		}
		EXPECT_TRUE(boss->freed);
		ASSERT_EQ(engines.count(), 1u);
		EXPECT_EQ(engines.objects()[0]->pos, boss->pos);
		EXPECT_EQ(getGlobalNum(U"score"), 20000);
		// Makes sure the notices were really checked over a long death; if the boss vanished at
		// once, the loop would hardly test them.
		EXPECT_GT(noticed, 100);
	});
}

TEST(BS_31H, WithoutAPlayerOrMapTheFightAndItsBeamStillRun)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		StandIn* enemy = AddStandIn(U"Enemy", Vec2(0, 0), true);
		BS_31H* boss = createObject<BS_31H>(Vec2(560, 240));
		setGlobalNum(U"Cam_x", -192);
		for (int32 frame = 0; frame < 60; ++frame)
		{
			ASSERT_TRUE(StepFrame());
		}
		Hit(*boss, -2);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(boss->getNum(U"hp"), 8);

		// A segment without a player or map flies on; it still tells enemies they are hit, by
		// nobody.
		BS_31HBullet* segment = createObject<BS_31HBullet>(Vec2(300, 100));
		segment->setNum(U"dir", 1);
		ASSERT_TRUE(StepFrame());
		ASSERT_TRUE(StepFrame());
		EXPECT_GT(segment->pos.x, 300);
		EXPECT_TRUE(segment->active);
		// The damage is still written, but with id 0, since there is no player whose id could be
		// used.
		EXPECT_EQ(enemy->getNum(U"damege"), -100);
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);

		// Its death notice goes out by nobody as well.
		boss->setNum(U"hp", 0);
		// The boss's -1000 replaces the -100 left by the segment, so the two notices can be told
		// apart.
		boss->update();
		EXPECT_EQ(enemy->getNum(U"damege"), -1000);
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);
	});
}
