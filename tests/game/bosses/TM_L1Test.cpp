// TM_L1: the 2-second hit window, the hp floor, the shared death sequence, its bullet and its blast.
#include <gtest/gtest.h>
#include "BossFixtures.hpp"
#include "game/support/GameSeams.hpp"
#include <set>
#include "actors/TM_L1.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	TM_L1* AddBoss(const Vec2 pos)
	{
		return createObject<TM_L1>(pos);
	}

	// Leaves a hit for the target's next update(). The damage is negative because it is added to
	// hp (25 and -2 give 23), and the non-zero id marks the hit as waiting.
	void Hit(Object& target, const double damage)
	{
		target.setNum(U"damege", damage);
		target.setNum(U"damegeid", 1);
	}

	// The test clock counts in microseconds.
	constexpr uint64 Second = 1'000'000;
}

TEST(TM_L1, AHitWithinTwoSecondsOfTheLastLandedOneIsDropped)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		TM_L1* boss = AddBoss(Vec2(200, 100));
		// The window also runs from the boss's creation; without this step the first hit would be
		// dropped.
		s.clock.advance(2 * Second);

		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 23);
		EXPECT_TRUE(boss->getFlag(U"bomb"));

		s.clock.advance(1'900'000);
		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 23);
		// A dropped hit is used up all the same: its id is cleared, so it cannot land later when
		// the window opens, while the damage number stays behind.
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
		EXPECT_EQ(boss->getNum(U"damege"), -2);

		// 1.9 s + 0.1 s is exactly 2 s after the hit that landed, and that is enough. It also
		// shows that the dropped hit did not restart the window.
		s.clock.advance(100'000);
		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 21);
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
	});
}

TEST(TM_L1, AKillingHitLeavesMinusOne)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		TM_L1* boss = AddBoss(Vec2(200, 100));
		boss->setNum(U"hp", 3);
		s.clock.advance(2 * Second);
		Hit(*boss, -6);
		boss->update();
		// 3 - 6 would be -3, but hp stops at -1.
		EXPECT_EQ(boss->getNum(U"hp"), -1);
	});
}

TEST(TM_L1, DormantWhileTheViewIsAwayAndHitsAreDropped)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		TM_L1* boss = AddBoss(Vec2(200, 100));
		setGlobalNum(U"Cam_x", -1);
		// Longer than the hit window, so the hit below is dropped because the boss sleeps and not
		// because it came too early.
		s.clock.advance(3 * Second);
		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 25);
		EXPECT_EQ(CountByTag(U"Bullet"), 0u);

		// The hit clock restarted while it slept: the hit is dropped on the first frame of the fight,
		// while the turn clock kept running and a shot leaves at once.
		setGlobalNum(U"Cam_x", 1);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 25);
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
		EXPECT_EQ(CountByTag(U"Bullet"), 1u);
	});
}

TEST(TM_L1, DeathGivesElevenBoomsOneGunAndTheBonusOnce)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		TM_L1* boss = AddBoss(Vec2(200, 100));
		setGlobalNum(U"score", 500);
		boss->setNum(U"hp", -1);
		Watcher booms{ U"Boom" };
		Watcher guns{ U"Railgun" };
		for (int32 frame = 0; frame < 300; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			// Scanned after each frame, so that objects which come and go within the 300 frames
			// are still counted.
			booms.scan();
			guns.scan();
		}
		EXPECT_EQ(booms.count(), 11u);
		ASSERT_EQ(guns.count(), 1u);
		EXPECT_EQ(guns.objects()[0]->pos, boss->pos);
		// 500 + 10000. A bonus paid on more than one frame would show here as a higher score.
		EXPECT_EQ(getGlobalNum(U"score"), 10500);
		EXPECT_TRUE(boss->freed);
		EXPECT_FALSE(boss->active);
		EXPECT_EQ(boss->getNum(U"destroyanim"), 10);

		// Index 10 is the eleventh and last boom, which sits on the boss itself.
		EXPECT_EQ(booms.objects()[10]->pos, boss->pos);
	});
}

TEST(TM_L1, BulletSpeedGrowsAsTheBossWeakens)
{
	struct Case { double hp; double speed; };
	for (const Case c : { Case{ 25, 246 }, Case{ 1, 294 }, Case{ -1, 298 } })
	{
		RunWithSeams([&](Seams&)
		{
			AddFiller();
			TM_L1* boss = AddBoss(Vec2(200, 100));
			boss->setNum(U"hp", c.hp);
			// The boss itself stays out of the passes; the bullet only reads its hp.
			boss->active = false;
			TM_L1Bullet* bullet = createObject<TM_L1Bullet>(Vec2(100, 50));
			bullet->setNum(U"dir", 1);
			// One frame passes before x0 is read, so the bullet's first frame stays out of the
			// measurement.
			ASSERT_TRUE(StepFrame());
			const double x0 = bullet->pos.x;
			for (int32 frame = 0; frame < 10; ++frame)
			{
				ASSERT_TRUE(StepFrame());
			}
			// Distance over ten frames divided by their time gives pixels per second; this relies
			// on all ten having the same delta time.
			EXPECT_NEAR((bullet->pos.x - x0) / (10 * Scene::DeltaTime()), c.speed, 1e-6) << c.hp;
			EXPECT_TRUE(bullet->active);
		});
	}
}

TEST(TM_L1, BulletHurtsThePlayerByFourAndDies)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(0, 0), true);
		TM_L1Bullet* bullet = createObject<TM_L1Bullet>(Vec2(100.7, 50.2));
		bullet->setNum(U"dir", -1);
		bullet->update();
		// The area is asked for in whole pixels: from 100.7, 50.2 it starts at 104, 49, which is 4
		// right of and 1 above the truncated position.
		EXPECT_EQ(player->lastAsked, Rect(104, 49, 6, 2));
		EXPECT_EQ(player->getNum(U"damege"), -4);
		EXPECT_EQ(player->getNum(U"damegeid"), bullet->id);
		EXPECT_TRUE(bullet->freed);
	});
}

TEST(TM_L1, BulletWithoutMapOrBossStillFliesAndLeavesTheScreen)
{
	RunWithSeams([](Seams&)
	{
		Scene::Resize(432, 240);
		// Two frames, so that the delta time is one frame's.
		ASSERT_TRUE(StepFrame());
		ASSERT_TRUE(StepFrame());
		AddFiller();
		// Already right of the 432-wide screen, yet the bullet lives on: the limit lies further
		// out, and only the update from 449 frees it.
		TM_L1Bullet* bullet = createObject<TM_L1Bullet>(Vec2(440, 50));
		bullet->setNum(U"dir", 1);
		bullet->update();
		EXPECT_TRUE(bullet->active);
		EXPECT_GT(bullet->pos.x, 440);
		bullet->pos.x = 449;
		bullet->update();
		EXPECT_TRUE(bullet->freed);
	});
}

TEST(TM_L1, BlastHurtsOnlyThePlayerOnceAfterAFifthOfASecond)
{
	RunWithSeams([](Seams& s)
	{
		ASSERT_TRUE(StepFrame());
		ASSERT_TRUE(StepFrame());
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(0, 0), true);
		// Made exactly like the player except for its tag, so only the tag can explain why it
		// stays unhurt.
		StandIn* enemy = AddStandIn(U"Enemy", Vec2(0, 0), true);
		TM_L1Boom* blast = createObject<TM_L1Boom>(Vec2(544, 112));
		s.clock.advance(150'000);
		blast->update();
		EXPECT_EQ(player->getNum(U"damegeid"), 0);
		EXPECT_LT(blast->pos.y, 112);

		// 0.15 s + 0.05 s reaches the fifth of a second exactly, and the blast hurts on that very
		// update.
		s.clock.advance(50'000);
		blast->update();
		EXPECT_EQ(player->getNum(U"damege"), -6);
		EXPECT_EQ(player->getNum(U"damegeid"), blast->id);
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);
		EXPECT_TRUE(blast->freed);
		EXPECT_EQ(CountByName(U"Boom"), 1u);
	});
}

TEST(TM_L1, WithoutAPlayerItStillShootsEveryTwoSecondsAndTakesHits)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		TM_L1* boss = AddBoss(Vec2(200, 100));
		// Its shots are named by a random number: they are told apart by their lives.
		std::set<const Object*> live;
		size_t fired = 0;
		for (int32 frame = 0; frame < 300; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			for (Object* object : objectList)
			{
				// insert() reports true only for a pointer not yet in the set, so a shot counts
				// once however many frames it flies.
				if ((object->tag == U"Bullet") && object->active && live.insert(object).second)
				{
					++fired;
				}
			}
			// Shots that have ended are forgotten, so a later one at the same address counts as
			// new.
			std::erase_if(live, [](const Object* shot) { return !shot->active; });
		}
		// About five seconds: a shot at 2 s and one at 4 s, in the facing it started with.
		EXPECT_GE(fired, 2u);
		EXPECT_LE(fired, 3u);
		EXPECT_EQ(boss->getNum(U"dir"), 1);

		// Opens the hit window whatever the frames before took, so the hit must land: 25 - 2 = 23.
		s.clock.advance(2 * Second);
		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 23);
	});
}
