/*
 * Drives an HM_01 enemy through single frames and checks what it leaves behind: numbers and flags,
 * its physics body, spawned Boom objects, recorded draws and sounds. A hit is only queued by
 * hit(), as an amount in damege and the hitter's id in damegeid; the enemy takes it in a later
 * StepFrame, and only while a player is in range. Tests that deal damage therefore create a player
 * as well. Id 0 stands for "no hit pending", so a filler goes into slot 0 before anything that
 * must count as a hitter.
 */
#include <gtest/gtest.h>
#include "ActorTestKit.hpp"
#include "actors/HM_01.hpp"
#include "actors/Projectiles.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	struct Arena
	{
		Stand* attacker = nullptr;
		Stand* player = nullptr;
		HM_01* enemy = nullptr;
	};

	// Slot 0 a filler, then an attacker, a player within range that nothing can touch, the enemy.
	Arena addScene(const double playerX = 250)
	{
		// The order of creation fixes the ids. With the filler in slot 0 the attacker's id is not
		// 0, so its hits count as pending. The default playerX of 250 puts the player 50 pixels
		// from the enemy.
		Arena scene;
		addStand(U"Filler", Vec2{ -1000, -1000 }, false);
		scene.attacker = addStand(U"Shooter", Vec2{ 150, 100 }, false);
		scene.player = addStand(U"Player", Vec2{ playerX, 100 }, false);
		scene.enemy = createObject<HM_01>(Vec2{ 200, 100 });
		return scene;
	}
}

TEST(HM_01, InitGivesFiveHitPointsAndPlacesTheBody)
{
	RunActors([](Seams&)
	{
		HM_01* enemy = createObject<HM_01>(Vec2{ 200, 100 });
		EXPECT_EQ(enemy->name, U"HM-01");
		EXPECT_EQ(enemy->tag, U"Enemy");
		EXPECT_EQ(enemy->getNum(U"hp"), 5);
		EXPECT_EQ(enemy->getNum(U"dir"), 1);
		EXPECT_EQ(enemy->body.getPos(), Vec2(200, 100)) << "setPosWithBody moves the body made at (0, 0)";
	});
}

TEST(HM_01, LivesAtZeroHitPointsAndExplodesBelowIt)
{
	RunActors([](Seams& s)
	{
		Arena scene = addScene();
		HM_01* enemy = scene.enemy;

		// Hit points go 5 - 2 = 3, then 3 - 3 = 0, then 0 - 1 = -1, and only the last step kills.
		hit(*enemy, -2, scene.attacker->id);
		StepFrame();
		EXPECT_EQ(enemy->getNum(U"hp"), 3);
		// Clearing damegeid marks the hit as taken. The amount in damege stays behind, so it
		// cannot tell whether a hit is waiting.
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);
		EXPECT_EQ(enemy->getNum(U"damege"), -2);

		hit(*enemy, -3, scene.attacker->id);
		StepFrame();
		EXPECT_EQ(enemy->getNum(U"hp"), 0);
		EXPECT_TRUE(enemy->active);
		EXPECT_EQ(countOf<Boom>(), 0u);

		hit(*enemy, -1, scene.attacker->id);
		StepFrame();
		EXPECT_TRUE(enemy->freed);
		EXPECT_FALSE(enemy->active);
		EXPECT_TRUE(enemy->body.isEmpty());
		EXPECT_EQ(getGlobalNum(U"score"), 200);
		ASSERT_EQ(countOf<Boom>(), 1u);
		// The enemy's pos can still be read after its body is released, unlike a Bomb's, which
		// becomes (0, 0).
		EXPECT_EQ(lastOf<Boom>()->pos, enemy->pos);
		EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"boom"), 1u);
	});
}

TEST(HM_01, AHitFromAnIdThatNamesNoObjectOnlyStartsTheReaction)
{
	RunActors([](Seams& s)
	{
		Arena scene = addScene();
		HM_01* enemy = scene.enemy;
		hit(*enemy, -2, 999);
		StepFrame();
		// Without an object behind the id no hit points are lost, yet the reaction starts and the
		// id is cleared, so the hit is not tried again.
		EXPECT_EQ(enemy->getNum(U"hp"), 5);
		EXPECT_TRUE(enemy->getFlag(U"damegeanim"));
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);
		EXPECT_EQ(s.draws.sprites().back().cell, 34);

		// The reaction lasts until a draw finds the blink clock past 0.2 s.
		const int frames = stepUntil([&] { return not enemy->getFlag(U"damegeanim"); }, 60);
		// The truncated quotient counts the whole frames that fit into 0.2 s; one more takes the
		// clock past the limit.
		EXPECT_EQ(frames, static_cast<int>(0.2 / FrameSec) + 1);
	});
}

TEST(HM_01, AHitWaitsWhileNoPlayerIsInRange)
{
	RunActors([](Seams&)
	{
		// 464 pixels from the enemy is out of range, and the 400 used below is within it.
		Arena scene = addScene(200 + 464);
		HM_01* enemy = scene.enemy;
		hit(*enemy, -2, scene.attacker->id);
		stepFrames(3);
		EXPECT_EQ(enemy->getNum(U"hp"), 5);
		// The hit is kept rather than dropped, so it lands in the first frame after the player
		// comes near.
		EXPECT_EQ(enemy->getNum(U"damegeid"), scene.attacker->id);

		scene.player->pos.x = 200 + 400;
		StepFrame();
		EXPECT_EQ(enemy->getNum(U"hp"), 3);
	});
}

TEST(HM_01, TouchingThePlayerHurtsItByTwo)
{
	RunActors([](Seams&)
	{
		// Keeps the enemy out of slot 0. With an id of 0 the damegeid check at the end would also
		// pass if nothing had touched the player.
		addStand(U"Filler", Vec2{ -1000, -1000 }, false);
		HM_01* enemy = createObject<HM_01>(Vec2{ 200, 100 });
		Stand* player = addStand(U"Player", Vec2{ 210, 100 });
		StepFrame();
		EXPECT_EQ(player->getNum(U"damege"), -2);
		EXPECT_EQ(player->getNum(U"damegeid"), enemy->id);
	});
}

TEST(HM_01, PatrolsRightThenLeftOnAnEightSecondCycle)
{
	RunActors([](Seams&)
	{
		Arena scene = addScene();
		HM_01* enemy = scene.enemy;
		struct Sample { double t; double vx; double dir; };
		// Times must rise, because stepUntil only runs forward. The speed goes right, rest, left,
		// rest, and dir keeps its last value through each rest.
		const Sample samples[] = { { 1.0, 25, 1 }, { 3.5, 0, 1 }, { 5.0, -25, -1 }, { 7.5, 0, -1 } };
		for (const Sample& sample : samples)
		{
			stepUntil([&] { return enemy->patrolClock.sF() >= sample.t; }, 1000);
			EXPECT_NEAR(enemy->body.getVelocity().x, sample.vx, 1e-6) << "t " << sample.t;
			EXPECT_EQ(enemy->getNum(U"dir"), sample.dir) << "t " << sample.t;
			EXPECT_EQ(enemy->getFlag(U"jetanim"), sample.vx != 0) << "t " << sample.t;
		}

		// At 8 s the clock starts over and the next frame moves right again.
		const int frames = stepUntil([&] { return enemy->patrolClock.sF() < 1.0; }, 1000);
		// The last sample stopped just past 7.5 s, so the restart is about half a second away; 40
		// frames is a loose upper bound.
		EXPECT_LT(frames, 40);
		StepFrame();
		EXPECT_NEAR(enemy->body.getVelocity().x, 25, 1e-6);
		EXPECT_EQ(enemy->getNum(U"dir"), 1);
	});
}

TEST(HM_01, IntersectsIsASixteenSquareOnTheTruncatedPosition)
{
	RunActors([](Seams&)
	{
		// A negative fraction separates truncation from rounding down. Floor would give -1 and a
		// box of x -9..7, which would miss the first rectangle below.
		HM_01* enemy = createObject<HM_01>(Vec2{ -0.5, 10.9 });
		enemy->pos = Vec2{ -0.5, 10.9 };
		// trunc(-0.5) = 0: the box is x -8..8, y 2..18.
		EXPECT_TRUE(enemy->intersects(Rect{ 7, 10, 4, 4 }));
		EXPECT_FALSE(enemy->intersects(Rect{ 8, 10, 4, 4 }));
		EXPECT_TRUE(enemy->intersects(Rect{ -12, 10, 5, 4 }));
		// This one ends at -12 + 4 = -8, the box's left edge. Sharing an edge is no overlap,
		// whereas the width of 5 above reaches -7.
		EXPECT_FALSE(enemy->intersects(Rect{ -12, 10, 4, 4 }));
		EXPECT_FALSE(enemy->intersects(Rect{ 0, 18, 4, 4 }));
		EXPECT_TRUE(enemy->intersects(Rect{ 0, 17, 4, 4 }));
	});
}

TEST(HM_01, HasNoInvulnerabilityAndHitsFromSlotZeroNeverArrive)
{
	RunActors([](Seams&)
	{
		Arena scene = addScene();
		HM_01* enemy = scene.enemy;
		hit(*enemy, -1, scene.attacker->id);
		StepFrame();
		// Half of the 0.2 s reaction, so the second hit arrives while the first is still showing.
		stepFrames(static_cast<int>(0.1 / FrameSec));
		ASSERT_TRUE(enemy->getFlag(U"damegeanim"));
		hit(*enemy, -1, scene.attacker->id);
		StepFrame();
		EXPECT_EQ(enemy->getNum(U"hp"), 3);
		EXPECT_LT(enemy->blinkClock.sF(), FrameSec) << "the second hit restarts the reaction";

		// An id of 0 means no hit is pending, so the object in slot 0 cannot hurt anybody.
		hit(*enemy, -1, objectList[0]->id);
		stepFrames(3);
		EXPECT_EQ(enemy->getNum(U"hp"), 3);
	});
}
