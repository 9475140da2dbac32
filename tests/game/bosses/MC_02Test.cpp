// MC_02: the landed hit and its bomb, the attack phase's beams and paired bombs, the opening, and
// its death.
#include <gtest/gtest.h>
#include "BossFixtures.hpp"
#include "game/support/GameSeams.hpp"
#include "actors/MC_02.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	// Clock readings are in microseconds; dividing by this turns them into seconds.
	constexpr uint64 Second = 1'000'000;

	// Damage is negative because it is added to hp: -32 takes 100 to 68. Nothing changes until the
	// boss's next update, which reads the hit and sets damegeid back to 0.
	void Hit(Object& target, const double damage)
	{
		target.setNum(U"damege", damage);
		target.setNum(U"damegeid", 1);
	}

	// A boss past its opening, hovering mid-screen.
	MC_02* AddBossAfterOpening()
	{
		MC_02* boss = createObject<MC_02>(Vec2(200, 100));
		boss->setFlag(U"start", false);
		return boss;
	}
}

TEST(MC_02, AHitBelowTheThresholdStartsAnAttackPhaseAndDropsABomb)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		MC_02* boss = AddBossAfterOpening();
		EXPECT_EQ(boss->getNum(U"damegecount"), 70);
		// More than the fifth of a second within which hits are dropped, so this one counts.
		s.clock.advance(300'000);
		Hit(*boss, -32);
		boss->update();
		// 68 is under the threshold of 70, so the hit also starts mode 10 and lowers the threshold
		// to 34.
		EXPECT_EQ(boss->getNum(U"hp"), 68);
		EXPECT_EQ(boss->getNum(U"mode"), 10);
		EXPECT_EQ(boss->getNum(U"damegecount"), 34);
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
		ASSERT_EQ(CountByName(U"EBomb"), 1u);
		for (const Object* object : objectList)
		{
			if (object->name == U"EBomb")
			{
				EXPECT_EQ(object->pos, Vec2(boss->pos.x, boss->pos.y - 6));
			}
		}
	});
}

TEST(MC_02, SmallHitsLandWithoutAPhaseAndHitsWithinAFifthOfASecondAreDropped)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		MC_02* boss = AddBossAfterOpening();
		s.clock.advance(300'000);
		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 98);
		EXPECT_EQ(boss->getNum(U"mode"), 0);

		// Only 0.1 s after the landed hit: this one is consumed, as damegeid shows, but costs no
		// hp and adds no second bomb.
		s.clock.advance(100'000);
		Hit(*boss, -2);
		boss->update();
		EXPECT_EQ(boss->getNum(U"hp"), 98);
		EXPECT_EQ(boss->getNum(U"damegeid"), 0);
		EXPECT_EQ(CountByName(U"EBomb"), 1u);
	});
}

TEST(MC_02, TheAttackPhaseBeamsEveryFrameFromThreeToSevenSeconds)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		// Far enough right that the boss closes in slowly and stays off the walls.
		AddStandIn(U"Player", Vec2(480, 160));
		MC_02* boss = AddBossAfterOpening();
		s.clock.advance(300'000);
		Hit(*boss, -32);
		ASSERT_TRUE(StepFrame());
		ASSERT_EQ(boss->getNum(U"mode"), 10);
		// Zero for all the times below: the frame on which the hit landed.
		const uint64 hitAt = s.clock.now();

		Watcher beams{ U"Beam" };
		Watcher bombs{ U"EBomb" };
		// Takes in the bomb of the hit itself, so that the loop sees only later drops.
		bombs.scan();
		ASSERT_EQ(bombs.count(), 1u);
		std::vector<double> beamTimes;
		std::vector<std::pair<double, size_t>> bombDrops;
		// 480 frames of 17 ms are 8.16 s, enough to see the beams stop at 7 s.
		for (int32 frame = 0; frame < 480; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			const double t = static_cast<double>(s.clock.now() - hitAt) / Second;
			const size_t newBeams = beams.scan();
			ASSERT_LE(newBeams, 1u);
			if (newBeams == 1)
			{
				beamTimes.push_back(t);
			}
			if (const size_t newBombs = bombs.scan())
			{
				bombDrops.emplace_back(t, newBombs);
			}
		}
		ASSERT_FALSE(beamTimes.empty());
		EXPECT_GE(beamTimes.front(), 3.0);
		EXPECT_LT(beamTimes.front(), 3.0 + 0.02);
		EXPECT_GE(beamTimes.back(), 7.0 - 0.02);
		EXPECT_LT(beamTimes.back(), 7.0 + 0.02);
		// One a frame, without a gap.
		EXPECT_NEAR(static_cast<double>(beamTimes.size()), 4.0 / 0.017, 2.0);
		EXPECT_EQ(boss->getNum(U"mode"), 0);
		EXPECT_FALSE(boss->getFlag(U"beam"));

		// During the phase, two bombs every 0.7 s.
		size_t pairs = 0;
		for (const auto& [t, n] : bombDrops)
		{
			if (t < 7.0)
			{
				EXPECT_EQ(n, 2u) << t;
				++pairs;
			}
		}
		// Ten gaps of 0.7 s fit in 7 s, but at 17 ms a frame each gap takes 42 frames, or 0.714 s,
		// so nine pairs are accepted too.
		EXPECT_GE(pairs, 9u);
		EXPECT_LE(pairs, 10u);
	});
}

TEST(MC_02, TheModesWaitForTheOpeningToPassFourHundred)
{
	RunWithSeams([](Seams& s)
	{
		AddFiller();
		MC_02* boss = createObject<MC_02>(Vec2(100, 100));
		for (int32 frame = 0; frame < 120; ++frame)
		{
			// Cancelling the velocity before each step keeps the boss well short of x = 400 for
			// about two seconds.
			boss->body.setVelocity(Vec2(0, 0));
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_TRUE(boss->getFlag(U"start"));
		EXPECT_EQ(boss->getNum(U"mode"), 0);
		EXPECT_FALSE(boss->modeClock.isStarted());

		boss->setPos(Vec2(401, 55));
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(boss->getNum(U"dir"), -1);
		EXPECT_TRUE(boss->modeClock.isStarted());
		s.clock.advance(300'000);
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(boss->getFlag(U"start"));
	});
}

TEST(MC_02, DeathDropsTheWingAndThirtyThousand)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		MC_02* boss = AddBossAfterOpening();
		// A starting score other than 0 shows that the reward is added: 100 + 30000.
		setGlobalNum(U"score", 100);
		boss->setNum(U"hp", -5);
		Watcher wings{ U"Wing" };
		Watcher booms{ U"Boom" };
		for (int32 frame = 0; frame < 300; ++frame)
		{
			// Scanned after each step, so that objects which come and go before the last frame are
			// still counted.
			ASSERT_TRUE(StepFrame());
			wings.scan();
			booms.scan();
		}
		EXPECT_TRUE(boss->freed);
		ASSERT_EQ(wings.count(), 1u);
		EXPECT_EQ(wings.objects()[0]->pos, boss->pos);
		EXPECT_EQ(booms.count(), 11u);
		EXPECT_EQ(getGlobalNum(U"score"), 30100);
	});
}
