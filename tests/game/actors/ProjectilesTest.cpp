/*
 * Tests the short-lived objects Bomb, Boom, EBullet and Beam, stepping frames until they hit
 * something, leave the view or run out of time. Bullets and beams look up the player and the map
 * when they are created, so a test adds those stands first and fires afterwards. Hits are read
 * from damege and damegeid on the target, which nothing takes off a plain Stand. Many checks read
 * an object after it has been freed, within the same RunActors call. The order of creation matters
 * as well, because it sets the ids and the order of updates.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include "ActorTestKit.hpp"
#include "actors/Projectiles.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	void addFiller()
	{
		// Slot 0 needs an object nothing can touch, because an EBullet that found no player or map
		// tests whatever is there and would die on it.
		addStand(U"Filler", Vec2{ -1000, -1000 }, false);
	}

	template <class T>
	T* fire(const Vec2 p, const double dir)
	{
		// The direction is set after creation but before the first update, so nothing a shot does
		// while being created can depend on it.
		T* shot = createObject<T>(p);
		shot->setNum(U"dir", dir);
		return shot;
	}
}

// ---- Bomb --------------------------------------------------------------------------------------

TEST(Bomb, ExplodesAfterThreeSecondsLessPointFourForEachFrameItWasHit)
{
	struct Case { std::vector<int> hitFrames; double fuse; };
	// Each frame with a hit takes 0.4 s off the fuse: 3.0 - 2 * 0.4 = 2.2 for two frames, and 3.0
	// - 0.4 = 2.6 when both hits share one.
	const Case cases[] = {
		{ {}, 3.0 },
		{ { 5, 20 }, 2.2 },
		// Two hits in one frame count once.
		{ { 5, 5 }, 2.6 },
	};
	for (const Case& c : cases)
	{
		RunActors([&](Seams& s)
		{
			addFiller();
			Bomb* bomb = createObject<Bomb>(Vec2{ 200, 100 });
			EXPECT_EQ(bomb->name, U"EBomb");
			EXPECT_EQ(bomb->tag, U"Enemy");
			int frame = 0;
			double ageAtDeath = 0.0;
			Vec2 lastPos = bomb->pos;
			while (not bomb->freed && frame < 400)
			{
				// Saved before each step, because the position is lost once the bomb is freed.
				lastPos = bomb->pos;
				++frame;
				for (const int hitFrame : c.hitFrames)
				{
					if (hitFrame == frame)
					{
						// No object has this id. For the bomb a nonzero id is enough to count as a
						// hit, and no amount is set.
						bomb->setNum(U"damegeid", 7);
					}
				}
				ageAtDeath = bomb->fuseClock.sF();
				StepFrame();
			}
			ASSERT_TRUE(bomb->freed);
			// ageAtDeath is its age before the last frame began.
			EXPECT_GE(ageAtDeath + FrameSec + 1e-3, c.fuse);
			// Together with the check above this pins the burst to the first frame that reaches
			// the fuse time: the bomb was younger when the frame began and old enough once it had
			// run.
			EXPECT_LT(ageAtDeath, c.fuse);
			EXPECT_NEAR(bomb->getNum(U"timer"), c.fuse, 1e-9);
			ASSERT_EQ(countOf<Boom>(), 1u);
			EXPECT_EQ(lastOf<Boom>()->pos, lastPos) << "where it burst";
			EXPECT_EQ(bomb->pos, (Vec2{ 0, 0 })) << "the released body's position";
			EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"boom"), 1u);
		});
	}
}

TEST(Bomb, TheBlastHurtsOnlyAPlayerWhoseBoxOverlapsIt)
{
	// The player's box is 16 wide, so its left edge lies 20 - 8 = 12 or 24 - 8 = 16 pixels from
	// the bomb. The blast reaches past the first and not past the second.
	struct Case { double playerDx; bool hurt; };
	for (const Case c : { Case{ 20, true }, Case{ 24, false } })
	{
		RunActors([&](Seams&)
		{
			addFiller();
			Bomb* bomb = createObject<Bomb>(Vec2{ 200, 100 });
			Stand* player = addStand(U"Player", Vec2{ 0, 0 });
			Stand* other = addStand(U"Enemy", Vec2{ 0, 0 });
			// A fuse of 0 has run out already, so the bomb bursts in the next frame.
			bomb->setNum(U"timer", 0);
			// The blast is centred on the bomb's position when the fuse runs out.
			const Vec2 at = bomb->pos;
			player->box = Rect{ truncToInt(at.x) + static_cast<int32>(c.playerDx) - 8, truncToInt(at.y) - 8, 16, 16 };
			// An enemy centred on the bomb gets no hit, so the blast picks its target by tag and
			// not by overlap alone.
			other->box = Rect{ truncToInt(at.x) - 8, truncToInt(at.y) - 8, 16, 16 };
			StepFrame();
			ASSERT_TRUE(bomb->freed);
			EXPECT_EQ(player->getNum(U"damegeid") == bomb->id, c.hurt);
			EXPECT_EQ(player->getNum(U"damege"), c.hurt ? -6 : 0);
			EXPECT_EQ(other->getNum(U"damegeid"), 0);
		});
	}
}

TEST(Bomb, IsHitAsACircleOfRadiusSixteen)
{
	RunActors([](Seams&)
	{
		Bomb* bomb = createObject<Bomb>(Vec2{ 100, 100 });
		bomb->pos = Vec2{ 100, 100 };
		EXPECT_TRUE(bomb->intersects(Rect{ 115, 98, 4, 4 }));
		EXPECT_FALSE(bomb->intersects(Rect{ 117, 98, 4, 4 }));
		// Past the corner of the square around the circle.
		EXPECT_FALSE(bomb->intersects(Rect{ 112, 112, 4, 4 }));
		// The nearest corner is 10 away on both axes, a distance of about 14.1 and inside 16. At
		// 12 and 12 above it is about 17 and outside.
		EXPECT_TRUE(bomb->intersects(Rect{ 110, 110, 4, 4 }));
	});
}

TEST(Bomb, OnceExplodedItIsHitAtTheOriginNotWhereItBurst)
{
	struct Case { bool atOrigin; double damage; };
	for (const Case c : { Case{ false, 0 }, Case{ true, -100 } })
	{
		RunActors([&](Seams&)
		{
			// The spare's freed slot, below the bomb's, takes the Boom, so the dead bomb stays in
			// the list for the rest of the pass, where a beam updated after it looks for enemies.
			Stand* spare = addStand(U"Filler", Vec2{ -1000, -1000 }, false);
			Bomb* bomb = createObject<Bomb>(Vec2{ 200, 100 });
			// Created last, so it updates after the bomb, and far below it, so the frame before
			// the burst hits nothing.
			Beam* beam = fire<Beam>(Vec2{ 200, 1000 }, 1);
			killObject(*spare);
			// Lets the killed spare leave its slot before the bomb bursts and the Boom needs one.
			StepFrame();

			const Vec2 burst = bomb->pos;
			bomb->setNum(U"timer", 0);
			// The beam is put either where the bomb burst or at (0, 0), the position the bomb has
			// once its body is released. Only the second finds it.
			beam->pos = c.atOrigin ? Vec2{ 0, 0 } : burst;
			StepFrame();
			ASSERT_TRUE(bomb->freed);
			// Without this the -100 below could not be explained: the freed bomb must still be in
			// the list when the beam searches it.
			ASSERT_EQ(objectList[bomb->id], bomb);
			ASSERT_EQ(lastOf<Boom>()->id, spare->id);
			EXPECT_EQ(lastOf<Boom>()->pos, burst);
			EXPECT_EQ(bomb->getNum(U"damege"), c.damage) << (c.atOrigin ? "at the origin" : "where it burst");
		});
	}
}

// ---- Boom --------------------------------------------------------------------------------------

TEST(Boom, ShowsThreeCellsAndDiesAtItsFirstUpdateFromPointThreeSeconds)
{
	RunActors([](Seams& s)
	{
		setGlobalNum(U"Cam_x", -1000);
		Boom* boom = createObject<Boom>(Vec2{ 5000, 50 });
		EXPECT_EQ(boom->layer, 4);
		EXPECT_EQ(boom->tag, U"Effect");
		// Far outside the view, and heard all the same.
		EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"boom"), 1u);

		std::vector<int32> cells;
		double lastAge = 0.0;
		while (not boom->freed && cells.size() < 60)
		{
			// Read before the step, so after the loop it holds the age at the start of the final
			// frame.
			lastAge = boom->lifeClock.sF();
			s.draws.clear();
			StepFrame();
			for (const DrawEntry& entry : s.draws.sprites())
			{
				EXPECT_EQ(entry.pos, Vec2(4000, 50));
				EXPECT_FALSE(entry.mirrored);
				cells.push_back(entry.cell);
			}
		}
		ASSERT_TRUE(boom->freed);
		// The frame that killed it began at 0.3 s or later; the one before did not.
		EXPECT_LT(lastAge, 0.3);
		EXPECT_GE(boom->lifeClock.sF(), 0.3);

		ASSERT_FALSE(cells.empty());
		EXPECT_EQ(cells.front(), 112);
		// Cell 114 starts at 2/7 s, about 0.286 s, which leaves it only the short remainder up to
		// 0.3 s.
		EXPECT_EQ(cells.back(), 114);
		EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
		EXPECT_NE(std::find(cells.begin(), cells.end(), 113), cells.end());
		// A seventh of a second each for 112 and 113.
		EXPECT_EQ(std::count(cells.begin(), cells.end(), 112), 8);
		EXPECT_EQ(std::count(cells.begin(), cells.end(), 113), 8);
	});
}

// ---- EBullet -----------------------------------------------------------------------------------

TEST(EBullet, MovesFourPixelsAFrameTimesDirAndIsMirroredOnlyForMinusOne)
{
	struct Case { double dir; double step; bool mirrored; };
	// The step is 4 * dir, except that a dir of 0 moves like 1. Mirroring tests for exactly -1, so
	// -2 flies left at double speed without it.
	const Case cases[] = { { 1, 4, false }, { -1, -4, true }, { -2, -8, false }, { 0, 4, false } };
	for (const Case& c : cases)
	{
		RunActors([&](Seams& s)
		{
			addFiller();
			EBullet* bullet = fire<EBullet>(Vec2{ 200, 100 }, c.dir);
			s.draws.clear();
			StepFrame();
			EXPECT_EQ(bullet->pos.x, 200 + c.step) << "dir " << c.dir;
			StepFrame();
			EXPECT_EQ(bullet->pos.x, 200 + 2 * c.step);
			const auto sprites = s.draws.sprites();
			ASSERT_EQ(sprites.size(), 2u);
			EXPECT_TRUE(sprites[0].cell == 11 || sprites[0].cell == 12);
			EXPECT_EQ(sprites[0].mirrored, c.mirrored) << "dir " << c.dir;
		});
	}
}

TEST(EBullet, PlaysGunOnlyWhenFiredInsideTheView)
{
	struct Case { Vec2 at; size_t shots; };
	const Case cases[] = {
		{ { 200, 100 }, 1 },
		// Just left of the view, flying into it: never heard.
		{ { -10, 100 }, 0 },
		{ { 200, 250 }, 0 },
	};
	for (const Case& c : cases)
	{
		RunActors([&](Seams& s)
		{
			addFiller();
			EBullet* bullet = fire<EBullet>(c.at, 1);
			// Ten frames carry the bullet that starts at -10 to x 30, inside the view, and it
			// still makes no sound.
			stepFrames(10);
			// True for the silent shots as well: the choice is made once and then closed, whether
			// or not anything was heard.
			EXPECT_TRUE(bullet->soundPlayed);
			EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"gun"), c.shots) << Format(c.at);
		});
	}
}

TEST(EBullet, HitsThePlayerForOneAndDiesAndStillPlaysItsSound)
{
	RunActors([](Seams& s)
	{
		addFiller();
		Stand* player = addStand(U"Player", Vec2{ 210, 100 });
		EBullet* bullet = fire<EBullet>(Vec2{ 200, 100 }, 1);
		// The id is stored at creation, so the player has to be added before the bullet.
		EXPECT_EQ(bullet->getNum(U"playerid"), player->id);
		StepFrame();
		EXPECT_TRUE(bullet->freed);
		EXPECT_EQ(player->getNum(U"damege"), -1);
		EXPECT_EQ(player->getNum(U"damegeid"), bullet->id);
		EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"gun"), 1u);
	});
}

TEST(EBullet, DiesOnTheMapAndSixteenPixelsOutsideTheView)
{
	RunActors([](Seams&)
	{
		addFiller();
		Stand* ground = addStand(U"Graund", Vec2{ 100, 100 });
		EBullet* wall = fire<EBullet>(Vec2{ 85, 100 }, 1);
		EXPECT_EQ(wall->getNum(U"graundid"), ground->id);
		// At y 50 this bullet passes above the ground stand, so only the edge of the view can end
		// it.
		EBullet* away = fire<EBullet>(Vec2{ 300, 50 }, 1);
		const int frames = stepUntil([&] { return away->freed; }, 200);
		EXPECT_TRUE(wall->freed);
		EXPECT_TRUE(away->freed);
		EXPECT_GT(away->pos.x, Scene::Width() + 16);
		// It dies in the first frame beyond the 16 pixel margin, so it overshoots by no more than
		// one step of 4.
		EXPECT_LE(away->pos.x, Scene::Width() + 16 + 4);
		EXPECT_GT(frames, 30);
	});
}

TEST(EBullet, WithoutAPlayerOrAMapTestsSlotZero)
{
	RunActors([](Seams&)
	{
		// Deliberately touchable: the missing player and map are looked up as id 0, so this filler
		// is hit as if it were the player.
		Stand* first = addStand(U"Filler", Vec2{ 210, 100 });
		EBullet* bullet = fire<EBullet>(Vec2{ 200, 100 }, 1);
		StepFrame();
		EXPECT_TRUE(bullet->freed);
		EXPECT_EQ(first->getNum(U"damege"), -1);
	});
}

// ---- Beam --------------------------------------------------------------------------------------

TEST(Beam, HitsEveryEnemyItCrossesForAHundredCreditedToThePlayer)
{
	RunActors([](Seams&)
	{
		addFiller();
		// Well off the beam's path. It is there only to be credited, since the enemy's damegeid is
		// set to the player's id and not the beam's.
		Stand* player = addStand(U"Player", Vec2{ 50, 50 });
		Stand* enemy = addStand(U"Enemy", Vec2{ 210, 100 });
		Beam* beam = fire<Beam>(Vec2{ 200, 100 }, 1);
		EXPECT_EQ(beam->player, player);
		StepFrame();
		EXPECT_DOUBLE_EQ(beam->pos.x, 200 + 160 * FrameSec);
		EXPECT_EQ(enemy->getNum(U"damege"), -100);
		EXPECT_EQ(enemy->getNum(U"damegeid"), player->id);
		EXPECT_TRUE(beam->active) << "enemies do not stop a beam";
	});
}

TEST(Beam, WithoutAMapOrAPlayerFliesOnUntilItLeavesTheSceneWidth)
{
	RunActors([](Seams&)
	{
		addFiller();
		Stand* enemy = addStand(U"Enemy", Vec2{ 300, 100 });
		Beam* beam = fire<Beam>(Vec2{ 200, 100 }, 1);
		EXPECT_EQ(beam->graund, nullptr);
		EXPECT_EQ(beam->player, nullptr);
		stepUntil([&] { return beam->freed; }, 1000);
		EXPECT_TRUE(beam->freed);
		EXPECT_GT(beam->pos.x, Scene::Width());
		EXPECT_EQ(enemy->getNum(U"damege"), -100);
		// The amount is written, but an id of 0 reads as no hit pending, so a real enemy would not
		// take this damage.
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0) << "no player to credit";
	});
}

TEST(Beam, DiesOnThePlayerHurtingItByOneAndOnTheMap)
{
	RunActors([](Seams&)
	{
		addFiller();
		Stand* player = addStand(U"Player", Vec2{ 205, 100 });
		Stand* ground = addStand(U"Graund", Vec2{ 100, 100 });
		Beam* onPlayer = fire<Beam>(Vec2{ 200, 100 }, 1);
		// Starts right of the ground stand and flies left into it, away from the player, so each
		// beam has a single cause of death.
		Beam* onMap = fire<Beam>(Vec2{ 115, 100 }, -1);
		EXPECT_EQ(onMap->graund, ground);
		StepFrame();
		EXPECT_TRUE(onPlayer->freed);
		EXPECT_EQ(player->getNum(U"damege"), -1);
		// A hit on the player carries the beam's own id, unlike one on an enemy.
		EXPECT_EQ(player->getNum(U"damegeid"), onPlayer->id);
		EXPECT_TRUE(onMap->freed);
	});
}

TEST(Beam, ShowsCellFourteenForItsFirstFortiethOfASecond)
{
	RunActors([](Seams& s)
	{
		addFiller();
		fire<Beam>(Vec2{ 100, 100 }, -1);
		s.draws.clear();
		// With 10 ms frames the change falls between two draws: the second comes at 20 ms, under
		// the 25 ms of a fortieth, and the third at 30 ms, past it.
		s.clock.setFrameMicrosec(10000);
		stepFrames(4);
		const auto sprites = s.draws.sprites();
		ASSERT_EQ(sprites.size(), 4u);
		EXPECT_EQ(sprites[1].cell, 14);
		EXPECT_EQ(sprites[2].cell, 15);
		EXPECT_TRUE(sprites[2].mirrored);
	});
}
