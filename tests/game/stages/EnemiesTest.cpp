#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "actors/PG_01L.hpp"
#include "actors/Projectiles.hpp"
#include "actors/SM_02.hpp"
#include "actors/TM_2L.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

TEST(TM_2L, FiresWhileThePlayerIsLessThan300PixelsInFront)
{
	struct Case
	{
		double dir;
		double playerOffset;
		bool fires;
	};
	// The distance is signed by the facing: the turret fires while dir * playerOffset < 300. For
	// dir -1 and offset -299 that is 299, so it fires; for offset 1000 it is -1000, so it fires
	// too.
	const std::vector<Case> cases = {
		{ 1, 299, true },
		{ 1, 300, false },
		{ 1, -1000, true },  // anywhere behind
		{ -1, -299, true },
		{ -1, -300, false },
		{ -1, 1000, true },
	};

	runStage([&](Seams&)
	{
		for (const Case& c : cases)
		{
			// Clears the bullets and the turret of the case before, as all cases share one run.
			ResetGameState();
			add<StandInPlayer>({ 400 + c.playerOffset, 100 });
			TM_2L* turret = add<TM_2L>({ 400, 100 });
			turret->setNum(U"dir", c.dir);
			setGlobalNum(U"Cam_x", -200);

			// The first shot of a volley comes once the volley clock shows 4 whole seconds.
			runFor(3.9);
			// Nothing may come before the four seconds are up; the 0.2 seconds that follow leave
			// time for one shot but not for the second.
			EXPECT_TRUE(objectsOf<EBullet>().empty());
			runFor(0.2);
			const std::vector<EBullet*> bullets = objectsOf<EBullet>();
			ASSERT_EQ(bullets.size(), c.fires ? 1u : 0u) << c.dir << " " << c.playerOffset;
			if (c.fires)
			{
				// Left-facing turrets give their bullets -2: twice as fast.
				EXPECT_EQ(bullets.front()->getNum(U"dir"), (c.dir == 1) ? 1 : -2);
				EXPECT_EQ(turret->shotCount, 1);
			}
		}
	});
}

TEST(TM_2L, AVolleyIsThreeShotsThenFourSecondsOfRest)
{
	runStage([](Seams&)
	{
		add<StandInPlayer>({ 500, 100 });
		TM_2L* turret = add<TM_2L>({ 400, 100 });
		turret->setNum(U"dir", 1);
		runFor(4.1);
		EXPECT_EQ(turret->shotCount, 1);
		runFor(0.3);
		EXPECT_EQ(turret->shotCount, 2);
		runFor(0.3);
		// The third shot ends the volley: the count goes back to 0 instead of showing 3, and the
		// volley clock restarts, which begins the next rest.
		EXPECT_EQ(turret->shotCount, 0);
		EXPECT_LT(turret->volleyClock.sF(), 0.1);
	});
}

TEST(TM_2L, HitsDuringTheReactionAreLostAndThreeKill)
{
	runStage([](Seams&)
	{
		// 1600 pixels in front is out of range, so the turret stays quiet while it is hit.
		add<StandInPlayer>({ 2000, 100 });
		const StandInShot* shot = add<StandInShot>();
		TM_2L* turret = add<TM_2L>({ 400, 100 });
		turret->setNum(U"dir", 1);

		hit(*turret, -2, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(turret->getNum(U"hp"), 4);
		// This hit falls into the reaction to the first one (6 - 2 = 4). It costs no hp, but it is
		// consumed and does not wait for the reaction to end.
		hit(*turret, -2, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(turret->getNum(U"hp"), 4);
		EXPECT_EQ(turret->getNum(U"damegeid"), 0);

		// 0.6 seconds outlasts the reaction, so both hits count: 4, 2, 0.
		for (int32 i = 0; i < 2; ++i)
		{
			runFor(0.6);
			hit(*turret, -2, *shot);
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_FALSE(turret->active);
		EXPECT_TRUE(turret->freed);
		EXPECT_EQ(getGlobalNum(U"score"), 300);
		EXPECT_EQ(objectsOf<Boom>().size(), 1u);
	});
}

TEST(TM_2L, WithoutAPlayerItNeverFires)
{
	runStage([](Seams&)
	{
		TM_2L* turret = add<TM_2L>({ 400, 100 });
		turret->setNum(U"dir", 1);
		// The turret is added with no player in the list, so the pointer stays null and the frames
		// below must cope with that.
		EXPECT_EQ(turret->player, nullptr);
		runFor(5);
		EXPECT_TRUE(objectsOf<EBullet>().empty());
		EXPECT_TRUE(turret->active);
	});
}

TEST(SM_02, TheSealShrugsOffWeakHitsAndABreakingHitNeverKills)
{
	runStage([](Seams&)
	{
		add<StandInPlayer>({ 2000, 100 });
		const StandInShot* shot = add<StandInShot>();
		SM_02* enemy = add<SM_02>({ 200, 100 });
		SM_02* other = add<SM_02>({ 300, 100 });
		const P2Body floor = floorAt(108);

		// A strength of 3 is too weak for the seal: hp stays at 10 and the hit is consumed. A
		// strength of 5 breaks it and also costs hp, 10 - 5 = 5.
		hit(*enemy, -3, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(enemy->getNum(U"hp"), 10);
		EXPECT_TRUE(enemy->getFlag(U"seald"));
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);

		hit(*enemy, -5, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(enemy->getNum(U"hp"), 5);
		EXPECT_FALSE(enemy->getFlag(U"seald"));

		// A beam breaks the seal and leaves it at -90, alive; the next hit of any size kills.
		hit(*other, -100, *shot);
		ASSERT_TRUE(StepFrame());
		// 10 - 100 = -90, but the hit that breaks the seal skips the death check. The next hit
		// finds hp below zero and kills.
		EXPECT_EQ(other->getNum(U"hp"), -90);
		EXPECT_TRUE(other->active);
		hit(*other, -1, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(other->active);
		EXPECT_EQ(getGlobalNum(U"score"), 400);
	});
}

TEST(SM_02, SealedItHurtsAPlayerThatTouchesIt)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = add<StandInPlayer>({ 200, 100 });
		SM_02* enemy = add<SM_02>({ 200, 100 });
		const P2Body floor = floorAt(108);
		ASSERT_TRUE(StepFrame());
		// The body test wins over the strip.
		EXPECT_EQ(player->getNum(U"damege"), -2);
		EXPECT_EQ(player->getNum(U"damegeid"), enemy->id);

		// Cleared so that a new contact shows. 17 pixels to the side the body no longer reaches
		// the player and the strip does, with -4 instead of -2.
		player->setNum(U"damegeid", 0);
		player->pos = { enemy->pos.x + 17, enemy->pos.y };
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(player->getNum(U"damege"), -4);

		// Without the seal, full overlap does no harm, so the id stays 0.
		enemy->setFlag(U"seald", false);
		player->setNum(U"damegeid", 0);
		player->pos = enemy->pos;
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(player->getNum(U"damegeid"), 0);
	});
}

TEST(EnemyHits, AnAttackerIdBeyondTheListGivesTheHitButNoPush)
{
	runStage([](Seams&)
	{
		add<StandInPlayer>({ 250, 100 });
		const StandInShot* shot = add<StandInShot>();
		PG_01L* pushed = add<PG_01L>({ 200, 100 });
		PG_01L* unknown = add<PG_01L>({ 300, 100 });
		SM_02* floater = add<SM_02>({ 350, 100 });
		const P2Body floor = floorAt(108);
		runFor(0.3);

		// Unsealed first, or the weak hit below would be shrugged off and hp would not drop from
		// 10 to 9.
		floater->setFlag(U"seald", false);
		hit(*pushed, -1, *shot);
		for (Object* target : { static_cast<Object*>(unknown), static_cast<Object*>(floater) })
		{
			// Written by hand because hit() takes its id from a real object, and this id must lie
			// beyond the object list.
			target->setNum(U"damege", -1);
			target->setNum(U"damegeid", 1e6);
		}
		// Taken just before the frame that handles the hits, so that a push would show as a
		// change. Up is negative y.
		const double before = unknown->body.getVelocity().y;
		ASSERT_TRUE(StepFrame());

		EXPECT_FALSE(pushed->getFlag(U"havegun"));
		EXPECT_FALSE(unknown->getFlag(U"havegun"));
		EXPECT_EQ(floater->getNum(U"hp"), 9);
		// The known attacker knocks its target up; the unknown one does not.
		EXPECT_LT(pushed->body.getVelocity().y, unknown->body.getVelocity().y - 1.0);
		EXPECT_NEAR(unknown->body.getVelocity().y, before, 1.0);
	});
}

TEST(PG_01L, TheFirstHitDisarmsTheSecondKills)
{
	runStage([](Seams&)
	{
		add<StandInPlayer>({ 250, 100 });
		const StandInShot* shot = add<StandInShot>();
		PG_01L* gunner = add<PG_01L>({ 300, 100 });
		const P2Body floor = floorAt(108);
		runFor(0.2);

		// Even a strength of 100 costs just the gun: hp is still 1 afterwards and the gunner
		// lives, though a Boom appears.
		hit(*gunner, -100, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(gunner->getFlag(U"havegun"));
		EXPECT_TRUE(gunner->getFlag(U"damegeanim"));
		EXPECT_EQ(gunner->getNum(U"hp"), 1);
		EXPECT_TRUE(gunner->active);
		EXPECT_EQ(objectsOf<Boom>().size(), 1u);

		// Dropped during the half-second reaction.
		hit(*gunner, -1, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_TRUE(gunner->active);

		// Once the reaction is over and the gun is gone, a strength of 1 is enough to kill.
		runFor(0.6);
		EXPECT_FALSE(gunner->getFlag(U"damegeanim"));
		hit(*gunner, -1, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(gunner->active);
		EXPECT_EQ(getGlobalNum(U"score"), 250);
	});
}

TEST(PG_01L, OutOfRangeItNeitherMovesNorTakesHits)
{
	runStage([](Seams&)
	{
		// 400 pixels away, against 50 in the test above, which puts the gunner out of range.
		add<StandInPlayer>({ 700, 100 });
		const StandInShot* shot = add<StandInShot>();
		PG_01L* gunner = add<PG_01L>({ 300, 100 });
		const P2Body floor = floorAt(108);
		hit(*gunner, -1, *shot);
		runFor(0.5);
		EXPECT_TRUE(gunner->getFlag(U"havegun"));
		// The hit is neither applied nor consumed: its id is still pending after half a second.
		EXPECT_NE(gunner->getNum(U"damegeid"), 0);
		EXPECT_NEAR(gunner->pos.x, 300, 0.5);
	});
}
