/*
 * Fires the two kinds of player shot into a small staged world and checks flight, drawing, sound,
 * damage and what stops them. Both kinds stand in one table, which the tests loop over or index,
 * so the expected numbers live in one place. The usual order inside RunActors is to place the
 * targets, fire, step frames, and then read the shot's position and the damege and damegeid
 * numbers left on the target.
 */
#include <gtest/gtest.h>
#include "ActorTestKit.hpp"
#include "actors/Chagebullet.hpp"
#include "actors/Playerbullet.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	struct Kind
	{
		const char* name;
		std::function<Object*(Vec2)> create;
		double speed;
		double damage;
		int32 firstCell;
	};

	const Kind Kinds[] = {
		{ "Playerbullet", [](Vec2 p) -> Object* { return createObject<Playerbullet>(p); }, 156, -2, 11 },
		{ "Chagebullet", [](Vec2 p) -> Object* { return createObject<Chagebullet>(p); }, 256, -6, 16 },
	};

	Object* fire(const Kind& kind, const Vec2 p, const double dir)
	{
		Object* shot = kind.create(p);
		shot->setNum(U"dir", dir);
		return shot;
	}

	// Stands 1100 away in y from the firing line at y 100, so even a shot flying left past x -1000
	// misses it.
	void addFiller()
	{
		addStand(U"Filler", Vec2{ -1000, -1000 }, false);
	}
}

TEST(PlayerShot, FliesAtItsSpeedAndDrawsItsTwoCellsMirroredWhenFlyingLeft)
{
	for (const Kind& kind : Kinds)
	{
		for (const double dir : { 1.0, -1.0 })
		{
			RunActors([&](Seams& s)
			{
				setGlobalNum(U"Cam_x", 5);
				addFiller();
				Object* shot = fire(kind, Vec2{ 200, 100 }, dir);
				EXPECT_EQ(shot->name, U"PBullet");
				EXPECT_EQ(shot->tag, U"Bullet");
				// Drops whatever was drawn before the three steps, so the last sprite belongs to
				// the newest frame and matches the shot's present position, shifted by Cam_x.
				s.draws.clear();
				stepFrames(3);
				EXPECT_NEAR(shot->pos.x, 200 + dir * 3 * kind.speed * FrameSec, 1e-9) << kind.name;
				EXPECT_EQ(shot->pos.y, 100);
				for (const DrawEntry& sprite : s.draws.sprites())
				{
					EXPECT_TRUE(sprite.cell == kind.firstCell || sprite.cell == kind.firstCell + 1) << kind.name;
					EXPECT_EQ(sprite.mirrored, dir < 0);
				}
				EXPECT_EQ(s.draws.sprites().back().pos, shot->pos + Vec2(5, 0));
			});
		}
	}
}

TEST(PlayerShot, OnlyTheNormalShotIsHeard)
{
	for (const Kind& kind : Kinds)
	{
		RunActors([&](Seams& s)
		{
			fire(kind, Vec2{ 200, 100 }, 1);
			EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"gun"), (kind.speed == 156) ? 1u : 0u) << kind.name;
		});
	}
}

TEST(PlayerShot, DamagesTheFirstEnemyBossOrBoxItTouchesAndDies)
{
	for (const Kind& kind : Kinds)
	{
		for (const char32* tag : { U"Enemy", U"Boss", U"Box" })
		{
			RunActors([&](Seams&)
			{
				addFiller();
				Stand* target = addStand(tag, Vec2{ 230, 100 });
				Object* shot = fire(kind, Vec2{ 200, 100 }, 1);
				stepUntil([&] { return shot->freed; }, 60);
				EXPECT_TRUE(shot->freed) << kind.name;
				EXPECT_EQ(target->getNum(U"damege"), kind.damage);
				EXPECT_EQ(target->getNum(U"damegeid"), shot->id);
				// The 8x8 box ahead of the shot reached the target's box at x 222.
				EXPECT_GT(shot->pos.x + 8, 222);
				// The hit is noticed in the frame the boxes first overlap, so the overshoot is at
				// most one step; the bound adds 1 px of slack.
				EXPECT_LT(shot->pos.x + 8, 223 + kind.speed * FrameSec);
			});
		}
	}
}

TEST(PlayerShot, TheMapStopsItAndItemsAndBulletsDoNot)
{
	RunActors([](Seams&)
	{
		addFiller();
		Stand* item = addStand(U"Item", Vec2{ 220, 100 });
		Stand* bullet = addStand(U"Bullet", Vec2{ 240, 100 });
		addStand(U"Graund", Vec2{ 260, 100 });
		// Only 2 px further than the map block, so a shot can reach both in one frame and the list
		// order decides.
		Stand* behind = addStand(U"Enemy", Vec2{ 262, 100 });
		Object* shot = fire(Kinds[0], Vec2{ 200, 100 }, 1);
		stepUntil([&] { return shot->freed; }, 60);
		EXPECT_TRUE(shot->freed);
		EXPECT_EQ(item->getNum(U"damegeid"), 0);
		EXPECT_EQ(bullet->getNum(U"damegeid"), 0);
		EXPECT_EQ(behind->getNum(U"damegeid"), 0) << "the map comes first in the list";
	});
}

TEST(PlayerShot, FliesOnWithNothingToHit)
{
	RunActors([](Seams&)
	{
		addFiller();
		Object* shot = fire(Kinds[1], Vec2{ 200, 100 }, -1);
		stepFrames(300);
		EXPECT_TRUE(shot->active);
		// From x 200 this takes more than 1200 px, about 4.7 seconds at 256 a second.
		EXPECT_LT(shot->pos.x, -1000);
	});
}

TEST(PlayerShot, TwoShotsInOneFrameLeaveOnlyTheLaterHit)
{
	RunActors([](Seams&)
	{
		addFiller();
		Stand* target = addStand(U"Enemy", Vec2{ 205, 100 });
		fire(Kinds[1], Vec2{ 200, 100 }, 1);
		Object* later = fire(Kinds[0], Vec2{ 200, 100 }, 1);
		StepFrame();
		// The later shot's -2 replaces the earlier -6; a sum would read -8.
		EXPECT_EQ(target->getNum(U"damege"), -2);
		EXPECT_EQ(target->getNum(U"damegeid"), later->id);
	});
}
