/*
 * Runs a Player under scripted keys and checks movement, energy, shots, damage, stomping, its hit
 * box and its sprites. Keys are held, tapped or released on the recorder in Seams, StepFrame lets
 * the player act on them, and the results are read from its body and its named numbers and flags.
 * Energy, en, links most of these tests: running, flying, shooting and overweight jumps spend it,
 * going below zero sets overheet, and that flag blocks those actions until a refill reaches maxen.
 * Equipment comes from the global flags havejet, havegun and haveengine, which have to be set
 * before the player is created. Where exact energy matters the player is usually left in the air,
 * since standing on the ground refills it.
 */
#include <gtest/gtest.h>
#include "ActorTestKit.hpp"
#include "actors/Chagebullet.hpp"
#include "actors/Player.hpp"
#include "actors/Playerbullet.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	// A floor whose top is y 200; a player standing on it has its centre at y 192.
	constexpr Rect FloorArea{ 0, 200, 400, 16 };

	// Slot 0 stays taken, so that every actor under test has an id that can name an attacker.
	void addFiller()
	{
		addStand(U"Filler", Vec2{ -1000, -1000 }, false);
	}

	Player* addPlayer(const Vec2 p)
	{
		return createObject<Player>(p);
	}

	// A player standing still on the floor.
	Player* addGroundedPlayer()
	{
		// The floor comes first so that the player has something to land on. Its top is at 200 and
		// the player's centre at 192, which leaves 8 pixels for the lower half of its body.
		addFloor(FloorArea);
		Player* player = addPlayer(Vec2{ 100, 192 });
		// Waiting for a low vertical speed as well as the flag lets the landing settle, so that
		// speeds measured later come from the action under test. The wait gives up after 120
		// frames without failing, which is why some callers assert the flag themselves.
		stepUntil([&] { return player->getFlag(U"ongraund") && (std::abs(player->body.getVelocity().y) < 1.0); }, 120);
		return player;
	}
}

TEST(PlayerMovement, ArrowsSetTheWalkSpeedAndFacingRightWinningOverLeft)
{
	// For the player dir is 0 facing right and 1 facing left, while the bullets it fires use 1 and
	// -1.
	struct Case { std::vector<uint8> keys; double vx; double dir; };
	const Case cases[] = {
		{ { Key::Right }, 70, 0 },
		{ { Key::Left }, -70, 1 },
		{ { Key::Right, Key::Left }, 70, 0 },
		{ {}, 0, 0 },
	};
	for (const Case& c : cases)
	{
		RunActors([&](Seams& s)
		{
			addFiller();
			Player* player = addPlayer(Vec2{ 100, 100 });
			for (const uint8 key : c.keys)
			{
				s.keys.hold(key);
			}
			StepFrame();
			EXPECT_EQ(player->body.getVelocity().x, c.vx);
			EXPECT_EQ(player->getNum(U"dir"), c.dir);
		});
	}
}

TEST(PlayerMovement, RunningCostsOneEnergyAFrameAndStopsOnceOverheated)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havejet", true);
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		// Less than the 1 a running frame costs. The frame is still run at full speed and ends at
		// 0.5 - 1 = -0.5; the overheat it causes slows only the next one.
		player->setNum(U"en", 0.5);
		s.keys.hold(Key::Shift);
		s.keys.hold(Key::Right);

		StepFrame();
		EXPECT_EQ(player->body.getVelocity().x, 120);
		EXPECT_DOUBLE_EQ(player->getNum(U"en"), -0.5);
		EXPECT_TRUE(player->getFlag(U"overheet"));

		StepFrame();
		EXPECT_EQ(player->body.getVelocity().x, 70);
	});
}

TEST(PlayerMovement, WithoutTheJetPackShiftOnlyWalks)
{
	RunActors([](Seams& s)
	{
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		s.keys.hold(Key::Shift);
		s.keys.hold(Key::Left);
		StepFrame();
		EXPECT_EQ(player->body.getVelocity().x, -70);
		// Without the jet pack Shift is ignored altogether: walking speed and no energy spent.
		EXPECT_EQ(player->getNum(U"en"), 100);
	});
}

TEST(PlayerMovement, SpaceOnTheGroundJumps)
{
	RunActors([](Seams& s)
	{
		addFiller();
		Player* player = addGroundedPlayer();
		ASSERT_TRUE(player->getFlag(U"ongraund"));

		s.keys.tap(Key::Space);
		StepFrame();
		EXPECT_NEAR(player->body.getVelocity().y, -223.8, 1.0);
		EXPECT_TRUE(player->getFlag(U"jumpanim"));
		EXPECT_EQ(player->getNum(U"en"), 100) << "a jump without the gun costs nothing";
	});
}

TEST(PlayerMovement, OverweightJumpsCostTenEnergyAndNeedTheJet)
{
	for (const bool overheated : { false, true })
	{
		RunActors([&](Seams& s)
		{
			// Carrying the gun alone is what makes the player overweight here, as the assertion on
			// the flag confirms.
			setGlobalFlag(U"havegun", true);
			addFiller();
			Player* player = addGroundedPlayer();
			ASSERT_TRUE(player->getFlag(U"overweight"));
			// Well above the cost of 10, so in the overheated case it is the flag and not a lack
			// of energy that stops the jump.
			player->setNum(U"en", 50);
			player->setFlag(U"overheet", overheated);

			s.keys.tap(Key::Space);
			StepFrame();
			if (overheated)
			{
				// A refused jump can leave a little vertical speed from standing on the floor. A
				// real one exceeds 200 upwards, so -20 separates the two clearly.
				EXPECT_GT(player->body.getVelocity().y, -20);
				EXPECT_FALSE(player->getFlag(U"jumpanim"));
			}
			else
			{
				EXPECT_LT(player->body.getVelocity().y, -200);
				// 50 - 10 = 40, with room for the small amount a frame on the ground may refill.
				EXPECT_NEAR(player->getNum(U"en"), 40, 0.1);
			}
		});
	}
}

TEST(PlayerMovement, HeldSpaceFliesTwoPixelsAFrameOnlyAfterTheJumpDelay)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havejet", true);
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		s.keys.hold(Key::Space);

		// The jump clock started with the player: the first 0.2 s give no flight.
		int frame = 0;
		// Runs only the frames that end by 0.2 s. Energy staying at 100 shows that none of them
		// flew, although Space is already held.
		for (; (frame + 1) * FrameSec <= 0.2; ++frame)
		{
			StepFrame();
			EXPECT_EQ(player->getNum(U"en"), 100) << "frame " << frame;
		}

		for (int i = 0; i < 10; ++i)
		{
			// Read again before each frame, so the check is for a cost of exactly 1 per frame
			// rather than a total.
			const double en = player->getNum(U"en");
			StepFrame();
			// pos is where the body was when the update began; flight moved it 2 pixels up from there.
			EXPECT_NEAR(player->body.getPos().y, player->pos.y - 2, 1e-4);
			// Flight moves the body directly and clears its vertical speed, so no fall builds up
			// underneath it.
			EXPECT_EQ(player->body.getVelocity().y, 0);
			EXPECT_DOUBLE_EQ(player->getNum(U"en"), en - 1);
		}
	});
}

TEST(PlayerMovement, OverweightPlayersCannotFly)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havejet", true);
		setGlobalFlag(U"havegun", true);
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		// Outlasts the 0.2 s jump delay, so that only the weight can be what prevents the flight.
		stepFrames(20);
		s.keys.hold(Key::Space);
		stepFrames(5);
		EXPECT_GT(player->body.getVelocity().y, 0) << "still falling";
		EXPECT_EQ(player->getNum(U"en"), 100);
	});
}

TEST(PlayerEnergy, OverheatedRefillsAtTwelveASecondAndEighteenWithTheEngine)
{
	struct Case { bool engine; double rate; double full; };
	for (const Case c : { Case{ false, 12, 100 }, Case{ true, 18, 150 } })
	{
		RunActors([&](Seams&)
		{
			setGlobalFlag(U"haveengine", c.engine);
			addFiller();
			// In the air: only the overheated refill runs.
			Player* player = addPlayer(Vec2{ 100, 100 });
			EXPECT_EQ(player->getNum(U"maxen"), c.full);
			player->setNum(U"en", 0);
			// Set by hand together with en = 0, so the whole refill from empty to full is timed.
			player->setFlag(U"overheet", true);

			int frames = 0;
			while (player->getFlag(U"overheet") && (frames < 1000))
			{
				const double en = player->getNum(U"en");
				StepFrame();
				++frames;
				// The last frame gains the full rate too, so the refill is not cut off at maxen
				// and may end slightly above it.
				EXPECT_NEAR(player->getNum(U"en") - en, c.rate * FrameSec, 1e-9);
			}
			// 100 / 12 and 150 / 18 both come to 8.33 s: the engine gives more energy but not a
			// shorter wait. The limit of 1000 frames above only stops a refill that never ends.
			EXPECT_NEAR(frames * FrameSec, 8.34, 0.02);
			EXPECT_GE(player->getNum(U"en"), c.full);
		});
	}
}

TEST(PlayerEnergy, OnTheGroundRefillsAtFourASecondEightWithTheEngineAndNotInTheAir)
{
	struct Case { bool engine; bool grounded; double rate; };
	// The engine doubles the ground rate from 4 to 8, unlike the overheated refill, which it
	// raises from 12 to 18. The last case is in the air and gains nothing.
	for (const Case c : { Case{ false, true, 4 }, Case{ true, true, 8 }, Case{ false, false, 0 } })
	{
		RunActors([&](Seams&)
		{
			setGlobalFlag(U"haveengine", c.engine);
			addFiller();
			Player* player = c.grounded ? addGroundedPlayer() : addPlayer(Vec2{ 100, 100 });
			player->setNum(U"en", 50);
			StepFrame();
			EXPECT_NEAR(player->getNum(U"en"), 50 + c.rate * FrameSec, 1e-9);
		});
	}
}

TEST(PlayerEnergy, AFullPlayerOnTheGroundGainsNoMoreThanOneFrame)
{
	RunActors([](Seams&)
	{
		addFiller();
		Player* player = addGroundedPlayer();
		// Just under full, so one frame crosses 100. Refilling goes on only while en is below the
		// maximum and does not clamp, hence one whole step over and then no more.
		player->setNum(U"en", 99.99);
		stepFrames(10);
		EXPECT_NEAR(player->getNum(U"en"), 99.99 + 4 * FrameSec, 1e-9);
	});
}

TEST(PlayerShots, ZFiresOnePlayerbulletAboveThePlayerEvenWithoutEnergyLeft)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havegun", true);
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		// Less than the 5 a shot costs. The shot is fired all the same and leaves 3 - 5 = -2,
		// which overheats the player.
		player->setNum(U"en", 3);

		s.keys.tap(Key::Z);
		StepFrame();
		ASSERT_EQ(countOf<Playerbullet>(), 1u);
		Playerbullet* shot = lastOf<Playerbullet>();
		EXPECT_EQ(shot->name, U"PBullet");
		EXPECT_EQ(shot->tag, U"Bullet");
		EXPECT_EQ(shot->getNum(U"dir"), 1);
		// Placed at (x, y - 8) and already moved once in the same pass.
		EXPECT_DOUBLE_EQ(shot->pos.x, player->pos.x + 156 * FrameSec);
		EXPECT_DOUBLE_EQ(shot->pos.y, player->pos.y - 8);
		EXPECT_DOUBLE_EQ(player->getNum(U"en"), -2);
		EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"gun"), 1u);

		// Overheated now: presses do nothing until the energy is back.
		EXPECT_TRUE(player->getFlag(U"overheet"));
		StepFrame();
		s.keys.tap(Key::Z);
		stepFrames(2);
		// Still the first bullet. The few frames in between refill far too little to end the
		// overheat.
		EXPECT_EQ(countOf<Playerbullet>(), 1u);
	});
}

TEST(PlayerShots, FacingLeftShootsLeft)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havegun", true);
		addFiller();
		addPlayer(Vec2{ 100, 100 });
		s.keys.hold(Key::Left);
		// One frame with Left held turns the player before the shot is fired. Its dir of 1 then
		// becomes -1 on the bullet.
		StepFrame();
		s.keys.tap(Key::Z);
		StepFrame();
		ASSERT_EQ(countOf<Playerbullet>(), 1u);
		EXPECT_EQ(lastOf<Playerbullet>()->getNum(U"dir"), -1);
	});
}

TEST(PlayerShots, WithoutTheGunZDoesNothing)
{
	RunActors([](Seams& s)
	{
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		s.keys.tap(Key::Z);
		stepFrames(2);
		EXPECT_EQ(countOf<Playerbullet>(), 0u);
		EXPECT_EQ(player->getNum(U"en"), 100);
	});
}

TEST(PlayerShots, ReleasingAfterMoreThanASecondWithTheEngineAddsAChargedShot)
{
	// The press itself fires a normal shot for 5. Releasing after more than a second with the
	// engine adds a charged one for 20, so 25 in all; without the engine or with a shorter hold
	// only the 5 is spent.
	struct Case { bool engine; double holdSec; size_t charged; double cost; };
	const Case cases[] = {
		{ true, 1.2, 1, 25 },
		{ true, 0.9, 0, 5 },
		{ false, 1.2, 0, 5 },
	};
	for (const Case& c : cases)
	{
		RunActors([&](Seams& s)
		{
			setGlobalFlag(U"havegun", true);
			setGlobalFlag(U"haveengine", c.engine);
			addFiller();
			Player* player = addPlayer(Vec2{ 100, 100 });
			// With the engine the maximum is 150, so the energy is set to 100 to give the cases
			// the same start. The player stays in the air, where nothing refills.
			player->setNum(U"en", 100);

			s.keys.hold(Key::Z);
			const int heldFrames = static_cast<int>(c.holdSec / FrameSec);
			stepFrames(heldFrames);
			EXPECT_NEAR(player->chargeTime, heldFrames * FrameSec, 1e-4);
			// Holding past a second is not enough: the charged shot comes out on release.
			EXPECT_EQ(countOf<Chagebullet>(), 0u);
			s.keys.release(Key::Z);
			StepFrame();

			// The bullet from the press is still in flight here: at 156 pixels a second it covers
			// about 187 in 1.2 s.
			EXPECT_EQ(countOf<Playerbullet>(), 1u);
			EXPECT_EQ(countOf<Chagebullet>(), c.charged) << "held " << c.holdSec << " s, engine " << c.engine;
			EXPECT_NEAR(player->getNum(U"en"), 100 - c.cost, 1e-9);
			if (c.charged)
			{
				Chagebullet* shot = lastOf<Chagebullet>();
				EXPECT_EQ(shot->getNum(U"dir"), 1);
				EXPECT_DOUBLE_EQ(shot->pos.y, player->pos.y - 8);
			}
		});
	}
}

TEST(PlayerShots, ASecondPressStartsTheChargeAgain)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havegun", true);
		setGlobalFlag(U"haveengine", true);
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		s.keys.hold(Key::Z);
		stepFrames(40);
		s.keys.release(Key::Z);
		StepFrame();
		s.keys.hold(Key::Z);
		// Two holds of 40 frames would pass a second if added together, but neither does alone. No
		// charged shot therefore means that the second press reset chargeTime.
		stepFrames(40);
		s.keys.release(Key::Z);
		StepFrame();
		EXPECT_NEAR(player->chargeTime, 40 * FrameSec, 1e-4);
		EXPECT_EQ(countOf<Chagebullet>(), 0u);
		EXPECT_EQ(countOf<Playerbullet>(), 2u);
	});
}

TEST(PlayerDamage, AHitCostsHitPointsBlinksAndKnocksThePlayerAwayFromTheAttacker)
{
	// An attacker at 150 is to the right of the player at 100 and pushes it left, so the sign is
	// -1; one at 50 pushes it right.
	struct Case { double attackerX; double vxSign; };
	for (const Case c : { Case{ 150, -1 }, Case{ 50, 1 } })
	{
		RunActors([&](Seams& s)
		{
			addFiller();
			Player* player = addPlayer(Vec2{ 100, 100 });
			// Cannot be touched, so the queued hit is the only thing that can hurt the player.
			Stand* attacker = addStand(U"Enemy", Vec2{ c.attackerX, 100 }, false);
			hit(*player, -2, attacker->id);
			StepFrame();
			EXPECT_EQ(player->getNum(U"hp"), 18);
			EXPECT_TRUE(player->getFlag(U"damegeanim"));
			EXPECT_EQ(player->getNum(U"damegeid"), 0);
			EXPECT_EQ(player->getNum(U"damege"), -2);
			// Multiplying by the expected sign makes the product positive in both cases, whatever
			// the strength of the push.
			EXPECT_GT(player->body.getVelocity().x * c.vxSign, 0);
			EXPECT_LT(player->body.getVelocity().y, 0);
			EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"boom"), 1u);
		});
	}
}

TEST(PlayerDamage, AnAttackerIdOutsideTheListGivesNoKnockBack)
{
	// With two objects in the list, 2 is the first index past its end, 999 is far beyond it and -3
	// lies before its start. The id has to be checked at both ends before the attacker's position
	// is read.
	for (const double attackerId : { 2.0, 999.0, -3.0 })
	{
		RunActors([&](Seams&)
		{
			addFiller();
			Player* player = addPlayer(Vec2{ 100, 100 });
			ASSERT_EQ(objectList.size(), 2u);
			hit(*player, -2, attackerId);
			StepFrame();
			// The hit points go even though nobody answers to the id, whereas HM_01 loses none in
			// that case.
			EXPECT_EQ(player->getNum(U"hp"), 18);
			EXPECT_EQ(player->body.getVelocity(), Vec2(0, 0)) << "id " << attackerId;
		});
	}
}

TEST(PlayerDamage, HitsDuringTheBlinkAreDroppedAndTheBlinkEndsAfterPointThreeSeconds)
{
	RunActors([](Seams& s)
	{
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		Stand* attacker = addStand(U"Enemy", Vec2{ 150, 100 }, false);
		hit(*player, -2, attacker->id);
		StepFrame();
		EXPECT_EQ(s.draws.sprites().back().cell, 3);

		// Arrives during the blink: its id is cleared but its 5 points are never taken, so it does
		// not land later either. HM_01, by contrast, takes a second hit during its reaction.
		hit(*player, -5, attacker->id);
		const int frames = stepUntil([&] { return not player->getFlag(U"damegeanim"); }, 60);
		EXPECT_EQ(frames, static_cast<int>(0.3 / FrameSec) + 1);
		EXPECT_EQ(player->getNum(U"hp"), 18);
		EXPECT_EQ(player->getNum(U"damegeid"), 0);
	});
}

TEST(PlayerDamage, AFatalHitStartsTheDeathSequenceWithoutKnockBack)
{
	RunActors([](Seams& s)
	{
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		Stand* attacker = addStand(U"Enemy", Vec2{ 150, 100 }, false);
		// 20 - 20 = 0 is already fatal for the player, while HM_01 survives at 0 and dies below
		// it.
		hit(*player, -20, attacker->id);
		StepFrame();
		EXPECT_EQ(player->getNum(U"hp"), 0);
		EXPECT_EQ(player->body.getVelocity(), Vec2(0, 0));
		EXPECT_TRUE(player->deathClock.isRunning());

		const int frames = stepUntil([&] { return player->freed; }, 400);
		EXPECT_TRUE(player->freed);
		EXPECT_FALSE(player->active);
		EXPECT_EQ(player->getNum(U"destroyanim"), 10);
		EXPECT_NEAR(frames * FrameSec, 2.5, 0.2);
		// The hit's own sound, ten explosions around the player and the last one.
		EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"boom"), 12u);
	});
}

TEST(PlayerStomp, FallingOntoAnEnemyHitsItForThreeAndBounces)
{
	RunActors([](Seams&)
	{
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		Stand* enemy = addStand(U"Enemy", Vec2{ 100, 140 });
		// The enemy is a plain Stand that does not take its hits, so the pending values stay
		// readable after the stomp.
		const int frames = stepUntil([&] { return enemy->getNum(U"damegeid") != 0; }, 120);
		// Fails here if the player never reached the enemy, before the values below are compared.
		ASSERT_LT(frames, 120);
		EXPECT_EQ(enemy->getNum(U"damege"), -3);
		EXPECT_EQ(enemy->getNum(U"damegeid"), player->id);
		EXPECT_LT(player->body.getVelocity().y, -200);
	});
}

TEST(PlayerStomp, StandingNextToAnEnemyDoesNotStompIt)
{
	RunActors([](Seams&)
	{
		addFiller();
		Player* player = addGroundedPlayer();
		// Placed from the landed position, at the same height and 10 pixels to the side, so the
		// only thing lacking for a stomp is the fall.
		Stand* enemy = addStand(U"Enemy", player->pos + Vec2{ 10, 0 });
		stepFrames(5);
		EXPECT_EQ(enemy->getNum(U"damegeid"), 0);
	});
}

TEST(PlayerHitBox, ShrinksInTheAir)
{
	RunActors([](Seams&)
	{
		addFiller();
		Player* player = addPlayer(Vec2{ 100, 100 });
		player->pos = Vec2{ 100, 100 };
		// Just right of x + 6 and just below y + 6 touch the ground box only.
		const Rect right{ 106, 96, 4, 4 };
		const Rect below{ 96, 106, 4, 4 };
		for (const bool onGround : { true, false })
		{
			// Setting the flag by hand switches between the boxes without a frame, so neither
			// gravity nor a floor can move the player.
			player->setFlag(U"ongraund", onGround);
			EXPECT_EQ(player->intersects(right), onGround);
			EXPECT_EQ(player->intersects(below), onGround);
			EXPECT_TRUE(player->intersects(Rect{ 98, 98, 4, 4 }));
			// The ground box ends at 100 + 8 = 108, so this rectangle touches neither it nor the
			// smaller one used in the air.
			EXPECT_FALSE(player->intersects(Rect{ 108, 96, 4, 4 })) << "sharing an edge is no overlap";
		}
	});
}

TEST(PlayerDrawing, TheWalkCycleAndTheGunFollowTheFacing)
{
	RunActors([](Seams& s)
	{
		setGlobalFlag(U"havegun", true);
		// The camera offset is added to x only, which gives the 10 in both expected positions.
		setGlobalNum(U"Cam_x", 10);
		addFiller();
		Player* player = addGroundedPlayer();
		s.keys.hold(Key::Left);
		// Past the gun's recoil after the player was made.
		stepFrames(30);
		s.draws.clear();
		StepFrame();
		const auto sprites = s.draws.sprites();
		ASSERT_EQ(sprites.size(), 2u);
		// The gun is drawn first, 15 pixels above the player's centre, and the body after it.
		EXPECT_EQ(sprites[0].cell, 6);
		EXPECT_EQ(sprites[0].pos, player->pos + Vec2(10, -15));
		EXPECT_TRUE(sprites[0].mirrored);
		// Any cell of the walk cycle will do, since the test does not fix which one this frame
		// falls on.
		EXPECT_TRUE(sprites[1].cell == 0 || sprites[1].cell == 1 || sprites[1].cell == 2);
		EXPECT_EQ(sprites[1].pos, player->pos + Vec2(10, 0));
		EXPECT_TRUE(sprites[1].mirrored);
	});
}
