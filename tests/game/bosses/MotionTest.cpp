// How the enemies and bosses move: the velocities their rules set, and the positions the world's
// steps make of them frame by frame. Expected positions come from a small model of one step of the
// world: gravity 980 and the frame's force over the body's mass (density 1 x 0.0001 per square
// pixel), velocity first, then position, 0.016 s a step.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include "BossFixtures.hpp"
#include "game/support/GameSeams.hpp"
#include "actors/BS_31H.hpp"
#include "actors/MC_02.hpp"
#include "actors/PG_01L.hpp"
#include "actors/SM_02.hpp"
#include "actors/TM_L1.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	constexpr double Step = 0.016;

	constexpr double Gravity = 980;

	constexpr uint64 FrameMicrosec = 17'000;

	constexpr uint64 Second = 1'000'000;

	// The mass of a circle of radius r in the actors' material.
	double CircleMass(const double r)
	{
		return 0.0001 * std::numbers::pi * r * r;
	}

	// A body in the model: its position and velocity after each world step.
	struct Flight
	{
		Vec2 p;

		Vec2 v{ 0, 0 };

		// One world step with the force the last update applied.
		void step(const Vec2 force = { 0, 0 }, const double mass = 1)
		{
			v += Vec2{ force.x / mass, Gravity + force.y / mass } * Step;
			p += v * Step;
		}
	};

	// The first frame (counted from 1) whose clock reading, after the frame's advance, is at least
	// `seconds` from the start.
	int32 FirstFrameAt(const double seconds)
	{
		const uint64 us = static_cast<uint64>(std::llround(seconds * 1e6));
		return static_cast<int32>((us + FrameMicrosec - 1) / FrameMicrosec);
	}

	// Within a few thousandths of a pixel: the world computes in single precision.
	void ExpectNear(const Vec2 actual, const Vec2 expected, const std::string& what, const double tolerance = 0.01)
	{
		EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
		EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
	}

	// A static floor 600 px wide whose top is at y.
	P2Body FloorAt(const double y)
	{
		return world.createRect(P2BodyType::Static, Vec2{ 200, y + 8 }, Vec2{ 600, 16 }, ActorMaterial, ActorFilter);
	}
}

// ---- TM_L1 -----------------------------------------------------------------------------------------

TEST(TM_L1Motion, TheMoveTableSetsOnlyTheHorizontalVelocity)
{
	struct Case
	{
		bool hitClockReached;
		double dir;
		int32 d;
		std::optional<double> vx;  // none: kept
	};
	const std::vector<Case> cases = {
		{ true, 1, 65, 40 }, { true, 1, 64, {} }, { true, 1, 32, {} }, { true, 1, 31, -40 }, { true, 1, -100, -40 },
		{ true, -1, -65, -40 }, { true, -1, -64, {} }, { true, -1, -32, {} }, { true, -1, -31, 40 }, { true, -1, 100, 40 },
		{ false, 1, 33, -50 }, { false, 1, 32, {} }, { false, 1, 31, 50 }, { false, 1, -100, 50 },
		{ false, -1, -33, 50 }, { false, -1, -32, {} }, { false, -1, -31, -50 }, { false, -1, 100, -50 },
		{ true, 0, 100, {} }, { false, 0, 100, {} },
	};

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams& s)
		{
			AddFiller();
			StandIn* player = AddStandIn(U"Player", Vec2(200 + c.d, 100));
			TM_L1* boss = createObject<TM_L1>(Vec2(200, 100));
			ASSERT_EQ(boss->player, player);
			s.clock.advance(3 * Second);
			if (not c.hitClockReached)
			{
				boss->hitClock.restart();
			}
			// Keeps the turn out of it: the facing stays the case's.
			boss->turnClock.restart();
			boss->setNum(U"dir", c.dir);
			boss->body.setVelocity(Vec2(7, 3));

			boss->update();

			const std::string what = "reached " + std::to_string(c.hitClockReached) + " dir " + std::to_string(c.dir) + " d " + std::to_string(c.d);
			EXPECT_NEAR(boss->body.getVelocity().x, c.vx.value_or(7), 1e-4) << what;
			EXPECT_NEAR(boss->body.getVelocity().y, 3, 1e-4) << what;
			EXPECT_EQ(boss->getNum(U"dir"), c.dir) << what;
		});
	}
}

TEST(TM_L1Motion, ItClosesInFromAfarAndBacksAwayAfterAHit)
{
	struct Case
	{
		int32 d;
		bool afterAHit;
		double vx;
	};
	// Facing right (the turn keeps it so: the player is on the right).
	const std::vector<Case> cases = {
		{ 150, false, 40 },
		{ 10, false, -40 },
		{ 150, true, -50 },
		{ 10, true, 50 },
	};
	constexpr int32 Frames = 40;

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams& s)
		{
			AddFiller();
			AddStandIn(U"Player", Vec2(200.5 + c.d, 100));
			TM_L1* boss = createObject<TM_L1>(Vec2(200, 100));
			s.clock.advance(2 * Second);
			if (c.afterAHit)
			{
				boss->hitClock.restart();
			}

			// In the air: the step before the first update moves it by gravity alone.
			Flight model{ boss->body.getPos() };
			for (int32 frame = 1; frame <= Frames; ++frame)
			{
				ASSERT_TRUE(StepFrame());
				model.step();
				model.v.x = c.vx;
				if (frame == 1)
				{
					// The first update sees the turn clock at 2 s: it fires and keeps facing right.
					EXPECT_EQ(CountByTag(U"Bullet"), 1u);
				}
			}
			EXPECT_EQ(boss->getNum(U"dir"), 1);
			ExpectNear(boss->pos, model.p, "d " + std::to_string(c.d) + " after a hit " + std::to_string(c.afterAHit));
			EXPECT_NEAR(boss->pos.x, 200 + (Frames - 1) * c.vx * Step, 0.01);
		});
	}
}

// ---- BS_31H ----------------------------------------------------------------------------------------

TEST(BS_31HMotion, HoverSteersTowardAPoint32PxAsideAnd42PxAboveTheTarget)
{
	struct Case
	{
		Vec2 player;
		double vx;  // 5: kept
		double vy;
		double dir;
	};
	// The boss at (300, 150).
	const std::vector<Case> cases = {
		{ { 200, 250 }, -10, -10, -1 },  // far left, well below: it sinks toward the target
		{ { 400, 150 }, 10, -28, 1 },    // far right, level: it climbs
		{ { 310, 250 }, 5, -10, 1 },     // within 32 px: vx is left alone
		{ { 268, 192 }, 5, -10, -1 },    // x = target.x + 32 exactly, y = target.y - 42 exactly
		{ { 332, 191 }, 5, -28, 1 },     // x = target.x - 32 exactly, one pixel lower than the hover height
		{ { 267, 200 }, -10, -10, -1 },
	};

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams& s)
		{
			AddFiller();
			AddStandIn(U"Player", c.player);
			BS_31H* boss = createObject<BS_31H>(Vec2(300, 150));
			setGlobalNum(U"Cam_x", -192);
			s.clock.advance(600'000);
			boss->body.setVelocity(Vec2(5, 99));

			boss->update();

			const std::string what = "player " + std::to_string(c.player.x) + ", " + std::to_string(c.player.y);
			EXPECT_EQ(boss->target, c.player) << what;
			EXPECT_EQ(boss->getNum(U"dir"), c.dir) << what;
			EXPECT_NEAR(boss->body.getVelocity().x, c.vx, 1e-4) << what;
			EXPECT_NEAR(boss->body.getVelocity().y, c.vy, 1e-4) << what;
		});
	}
}

TEST(BS_31HMotion, HoverPositionsFrameByFrame)
{
	struct Case
	{
		Vec2 player;
		Vec2 velocity;  // what the hover assigns each frame
	};
	// One second of hover from (300, 150); each step adds 15.68 px/s of gravity to the assigned vy,
	// so -28 climbs 0.19712 px a frame and -10 sinks 0.09088 px a frame.
	const std::vector<Case> cases = {
		{ { 100, 300 }, { -10, -10 } },
		{ { 500, 100 }, { 10, -28 } },
		{ { 300, 100 }, { 0, -28 } },
	};
	constexpr int32 Frames = 60;

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams&)
		{
			AddFiller();
			AddStandIn(U"Player", c.player);
			BS_31H* boss = createObject<BS_31H>(Vec2(300, 150));
			setGlobalNum(U"Cam_x", -192);
			// The first target is the origin until the clock shows 0.5 s: start from the player's.
			boss->target = c.player;

			Flight model{ boss->body.getPos() };
			std::vector<Vec2> expected;
			for (int32 frame = 1; frame <= Frames; ++frame)
			{
				model.step();
				model.v = c.velocity;
				expected.push_back(model.p);
			}
			for (int32 frame = 1; frame <= Frames; ++frame)
			{
				ASSERT_TRUE(StepFrame());
				if (frame % 15 == 0)
				{
					ExpectNear(boss->pos, expected[frame - 1], "frame " + std::to_string(frame) + " player " + std::to_string(c.player.x));
				}
			}
			EXPECT_NEAR(boss->pos.y, 150 + 15.68 * Step + (Frames - 1) * (c.velocity.y + 15.68) * Step, 0.01);
			EXPECT_EQ(boss->getNum(U"mode"), 0);
		});
	}
}

TEST(BS_31HMotion, TheBeamBacksAwayForEightSecondsThenTheReturnEndsAtColumn406LowInTheArena)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		// Placed so that the return is over before its first minion portal (2 s) opens: a minion's
		// body beside the boss would push it.
		AddStandIn(U"Player", Vec2(150, 240));
		BS_31H* boss = createObject<BS_31H>(Vec2(255, 240));
		setGlobalNum(U"Cam_x", -192);
		boss->setNum(U"mode", 1);
		boss->setNum(U"dir", -1);
		boss->target = Vec2(150, 240);

		// Mode 1: (-24 dir, -7) every frame, so it backs away to the right, until the mode clock
		// reaches 8 s.
		const int32 modeEnds = FirstFrameAt(8);
		Flight model{ boss->body.getPos() };
		for (int32 frame = 1; frame < modeEnds; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			model.step();
			model.v = Vec2(24, -7);
			ASSERT_EQ(boss->getNum(U"mode"), 1) << frame;
			if (frame % 100 == 0)
			{
				ExpectNear(boss->pos, model.p, "beam frame " + std::to_string(frame), 0.05);
			}
		}
		ASSERT_TRUE(StepFrame());
		model.step();
		model.v = Vec2(24, -7);
		EXPECT_EQ(boss->getNum(U"mode"), 2);

		// Mode 2: x toward 406 at 20 px/s, climbing at -28 while lower than 184; it ends on the
		// first frame with trunc(x) = 406 and trunc(y) > 192.
		int32 frame = 0;
		while (true)
		{
			++frame;
			ASSERT_LT(frame, 2000);
			model.step();
			if (model.p.x > 406) model.v.x = -20;
			if (model.p.x < 406) model.v.x = 20;
			if (model.p.y > 184) model.v.y = -28;
			if ((static_cast<int32>(model.p.x) == 406) && (static_cast<int32>(model.p.y) > 192))
			{
				break;
			}
		}
		const int32 returnEnds = frame;
		for (frame = 1; frame < returnEnds; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			ASSERT_EQ(boss->getNum(U"mode"), 2) << "return frame " << frame;
		}
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(boss->getNum(U"mode"), 0) << "return frame " << returnEnds;
		ExpectNear(boss->pos, model.p, "end of the return", 0.05);
		EXPECT_EQ(static_cast<int32>(boss->pos.x), 406);
		EXPECT_GT(boss->pos.y, 192);
		EXPECT_EQ(CountByName(U"spown"), 0u);
	});
}

TEST(BS_31HMotion, AReturnThatReachesItsColumnHighStaysInReturnAndCallsAMinionEveryTwoSeconds)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		AddStandIn(U"Player", Vec2(200, 240));
		BS_31H* boss = createObject<BS_31H>(Vec2(430, 120));
		setGlobalNum(U"Cam_x", -192);
		boss->setNum(U"mode", 2);

		// Higher than 184 nothing holds it up: it falls to about 184, where -28 keeps it, and it
		// reaches x = 406 there, never lower than 192. Watched until just before the first minion
		// comes out of its portal (2 s + 2/3 s).
		for (int32 frame = 1; frame < FirstFrameAt(2.0 + 2.0 / 3.0); ++frame)
		{
			ASSERT_TRUE(StepFrame());
			ASSERT_EQ(boss->getNum(U"mode"), 2) << frame;
			ASSERT_LE(boss->pos.y, 192) << frame;
			if (frame > 90)
			{
				EXPECT_NEAR(boss->pos.x, 406, 1) << frame;
				EXPECT_NEAR(boss->pos.y, 184, 1) << frame;
			}
		}
		EXPECT_EQ(CountByName(U"spown"), 1u);
	});
}

// ---- MC_02 -----------------------------------------------------------------------------------------

TEST(MC_02Motion, EachModeOfTheCycleInTheAir)
{
	struct Case
	{
		double mode;
		double dir;
		Vec2 velocity;  // assigned after the update (the hop adds its kick to the stepped velocity)
		bool kick;
		double modeAfter;
		bool jet;
		size_t bombs;
	};
	const std::vector<Case> cases = {
		{ 1, 1, { 40, -22 }, false, 1, true, 0 },
		{ 2, -1, { -40, -22 }, false, 2, true, 0 },
		{ 3, 1, { 40, -22 }, false, 3, true, 0 },
		{ 4, 1, { 0, 0 }, true, 5, false, 0 },
		{ 5, 1, { 0, 0 }, false, 0, false, 1 },
		{ 0, 1, { 0, 0 }, false, 0, false, 0 },
		{ 7, 1, { 0, 0 }, false, 7, false, 0 },
	};

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams&)
		{
			AddFiller();
			AddStandIn(U"Player", Vec2(100, 200));
			MC_02* boss = createObject<MC_02>(Vec2(200, 100));
			boss->setFlag(U"start", false);
			boss->setNum(U"mode", c.mode);
			boss->setNum(U"dir", c.dir);

			Flight model{ boss->body.getPos() };
			ASSERT_TRUE(StepFrame());
			model.step();
			const std::string what = "mode " + std::to_string(c.mode);
			if (c.kick)
			{
				// The kick (0, -5) over the mass of the radius-8 body.
				model.v.y += -5 / CircleMass(8);
			}
			else if (c.jet)
			{
				model.v = c.velocity;
			}
			EXPECT_NEAR(boss->body.getVelocity().x, model.v.x, 1e-3) << what;
			EXPECT_NEAR(boss->body.getVelocity().y, model.v.y, 1e-2) << what;
			EXPECT_EQ(boss->getNum(U"mode"), c.modeAfter) << what;
			EXPECT_EQ(boss->getFlag(U"jetanim"), c.jet) << what;
			EXPECT_EQ(CountByName(U"EBomb"), c.bombs) << what;
			if (c.bombs != 0)
			{
				// The player is left of x - 48: it turns left and drops the bomb 8 px above itself.
				EXPECT_EQ(boss->getNum(U"dir"), -1);
				for (const Object* object : objectList)
				{
					if (object->name == U"EBomb")
					{
						EXPECT_EQ(object->pos, Vec2(boss->pos.x, boss->pos.y - 8));
					}
				}
			}

			for (int32 frame = 2; frame <= 30; ++frame)
			{
				ASSERT_TRUE(StepFrame());
				model.step();
				if (c.jet)
				{
					model.v = c.velocity;
				}
			}
			// The hop ends in a bomb the next frame, whose body pushes the boss's.
			if (c.mode != 4 && c.mode != 5)
			{
				ExpectNear(boss->pos, model.p, what + " after 30 frames", 0.02);
			}
		});
	}
}

TEST(MC_02Motion, TheFourSecondCycleFromTheFloor)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		// Far right: mode 5 keeps it facing right.
		AddStandIn(U"Player", Vec2(1000, 100));
		const P2Body floor = FloorAt(108);
		MC_02* boss = createObject<MC_02>(Vec2(120, 100));
		boss->setFlag(U"start", false);
		// Settles on the floor first, with the ticker still stopped.
		for (int32 frame = 0; frame < 30; ++frame)
		{
			ASSERT_TRUE(StepFrame());
		}
		ASSERT_NEAR(boss->pos.y, 100, 0.1);
		boss->shotClock.restart();
		boss->modeClock.start();

		const int32 tick = FirstFrameAt(1);
		Watcher bullets{ U"EBullet" };
		std::vector<double> modes;
		std::vector<size_t> shots;
		double flightStartX = 0;
		int32 bombFrame = 0;
		for (int32 frame = 1; frame <= 4 * tick + 2; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			bullets.scan();
			modes.push_back(boss->getNum(U"mode"));
			shots.push_back(bullets.count());
			if (frame == tick)
			{
				flightStartX = boss->pos.x;
			}
			if (frame == 3 * tick)
			{
				EXPECT_TRUE(boss->getFlag(U"jetanim"));
				EXPECT_NEAR(boss->body.getVelocity().y, -22, 1e-3);
			}
			if (frame == 4 * tick)
			{
				// The hop: the kick (0, -5) on top of the jet's stepped climb.
				EXPECT_FALSE(boss->getFlag(U"jetanim"));
				EXPECT_NEAR(boss->body.getVelocity().y, -22 + Gravity * Step - 5 / CircleMass(8), 0.05);
			}
			if ((bombFrame == 0) && (CountByName(U"EBomb") == 1))
			{
				bombFrame = frame;
			}
			if (frame == 4 * tick - 1)
			{
				// Three seconds of jet flight at 40 px/s from the frame the ticker made it mode 1.
				EXPECT_NEAR(boss->pos.x, flightStartX + (3 * tick - 1) * 40 * Step, 0.05);
				EXPECT_EQ(boss->getNum(U"dir"), 1);
			}
		}

		// Mode 0 until the ticker's first second, then 1, 2, 3, one frame of 4 turned into 5 by the
		// hop, one frame of 5 turned into 0 by the bomb.
		for (int32 frame = 1; frame < tick; ++frame)
		{
			ASSERT_EQ(modes[frame - 1], 0) << frame;
		}
		EXPECT_EQ(modes[tick - 1], 1);
		EXPECT_EQ(modes[2 * tick - 2], 1);
		EXPECT_EQ(modes[2 * tick - 1], 2);
		EXPECT_EQ(modes[3 * tick - 1], 3);
		EXPECT_EQ(modes[4 * tick - 1], 5) << "the hop frame leaves mode 5";
		EXPECT_EQ(modes[4 * tick], 0) << "the bomb frame leaves mode 0";
		EXPECT_EQ(bombFrame, 4 * tick + 1);
		EXPECT_EQ(boss->getNum(U"dir"), 1);
		// A shot on the first flight frame (the shot clock has run a second), then every 0.5 s
		// (30 frames) of the flight: 6 in its 177 frames, none on the hop 27 frames after the last.
		EXPECT_EQ(shots[tick - 2], 0u);
		EXPECT_EQ(shots[tick - 1], 1u);
		EXPECT_EQ(shots[tick + 29], 2u);
		EXPECT_EQ(shots[4 * tick - 1], 6u);
		EXPECT_EQ(shots[4 * tick + 1], 6u);
	});
}

// ---- PG_01L ----------------------------------------------------------------------------------------

TEST(PG_01LMotion, TheLastSampleDecidesThePushTheFacingAndTheShotAtTheNextTick)
{
	struct Case
	{
		std::optional<double> dis;  // none: never sampled
		double playerOffset;
		double force;               // 0: out of range, no push
		double dir;
		bool fires;
	};
	const std::vector<Case> cases = {
		{ -56, -56, -5, -1, true },
		{ -40, -40, 5, 1, false },
		{ -48, -48, -5, -1, true },
		{ -64, -64, -5, -1, false },
		{ -47.5, -48, 5, 1, false },
		{ -100, -100, -5, -1, false },
		{ 30, 30, 5, 1, false },
		{ {}, -56, 5, 1, false },
		{ -56, -302.5, 0, -1, false },
		{ -56, 302.5, 0, -1, false },
		{ -56, -302.3, -5, -1, true },
	};
	const int32 tick = FirstFrameAt(0.5 + 1e-6);

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams&)
		{
			AddFiller();
			AddStandIn(U"Player", Vec2(200 + c.playerOffset, 100));
			PG_01L* gunner = createObject<PG_01L>(Vec2(200, 100));
			if (c.dis)
			{
				gunner->setNum(U"dis", *c.dis);
			}
			const std::string what = "dis " + std::to_string(c.dis.value_or(0)) + " player " + std::to_string(c.playerOffset);

			// In the air; the push is 5 over the mass of the radius-8 body each frame, from the
			// second frame's step on.
			Flight model{ gunner->body.getPos() };
			for (int32 frame = 1; frame < tick; ++frame)
			{
				ASSERT_TRUE(StepFrame());
				model.step(Vec2{ (frame == 1) ? 0 : c.force, 0 }, CircleMass(8));
			}
			ExpectNear(gunner->pos, model.p, what);
			EXPECT_NEAR(gunner->pos.x, 200 + c.force / CircleMass(8) * Step * Step * (tick - 2) * (tick - 1) / 2, 0.01) << what;
			EXPECT_EQ(gunner->getNum(U"dir"), c.dir) << what;
			EXPECT_EQ(CountByName(U"EBullet"), 0u) << what;

			ASSERT_TRUE(StepFrame());
			ASSERT_EQ(CountByName(U"EBullet"), c.fires ? 1u : 0u) << what;
			if (c.fires)
			{
				for (const Object* object : objectList)
				{
					if (object->name == U"EBullet")
					{
						EXPECT_EQ(object->getNum(U"dir"), -1) << what;
						EXPECT_NEAR(object->pos.x, gunner->pos.x - 4, 1e-9) << "it has flown one frame at 4 px";
						EXPECT_EQ(object->pos.y, gunner->pos.y - 4) << what;
					}
				}
			}
			if (c.force != 0)
			{
				// The tick samples the player's offset from where the push has taken it.
				EXPECT_NEAR(gunner->getNum(U"dis"), 200 + c.playerOffset - gunner->pos.x, 1e-9) << what;
			}
		});
	}
}

TEST(PG_01LMotion, AGunnerThatFirstMeetsAPlayerLateFiresLeftOnceWhereverThePlayerIs)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(900, 100));
		// On a floor, so that its bullet leaves inside the view.
		const P2Body floor = FloorAt(108);
		PG_01L* gunner = createObject<PG_01L>(Vec2(200, 100));
		for (int32 frame = 0; frame < 60; ++frame)
		{
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_NEAR(gunner->pos.x, 200, 1e-3) << "out of range: no push";
		EXPECT_EQ(CountByName(U"EBullet"), 0u);

		// 100 px to the right, where it would never fire at a tick.
		player->pos.x = gunner->pos.x + 100;
		Watcher bullets{ U"EBullet" };
		ASSERT_TRUE(StepFrame());
		bullets.scan();
		EXPECT_EQ(bullets.count(), 1u);
		EXPECT_EQ(bullets.objects().front()->getNum(U"dir"), -1);
		EXPECT_EQ(gunner->getNum(U"dir"), 1);
		for (int32 frame = 0; frame < 90; ++frame)
		{
			player->pos.x = gunner->pos.x + 100;
			ASSERT_TRUE(StepFrame());
			bullets.scan();
		}
		EXPECT_EQ(bullets.count(), 1u);
	});
}

TEST(PG_01LMotion, InTheBandItKeepsFiringOnceATick)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(144, 100));
		const P2Body floor = FloorAt(108);
		PG_01L* gunner = createObject<PG_01L>(Vec2(200, 100));
		gunner->setNum(U"dis", -56);
		Watcher bullets{ U"EBullet" };
		const int32 tick = FirstFrameAt(0.5 + 1e-6);
		std::vector<int32> shotFrames;
		for (int32 frame = 1; frame <= 4 * tick; ++frame)
		{
			// The player follows 56 px to its left.
			player->pos.x = gunner->pos.x - 56;
			ASSERT_TRUE(StepFrame());
			if (bullets.scan() != 0)
			{
				shotFrames.push_back(frame);
			}
			EXPECT_EQ(gunner->getNum(U"dir"), -1) << frame;
		}
		EXPECT_EQ(shotFrames, (std::vector<int32>{ tick, 2 * tick, 3 * tick, 4 * tick }));
	});
}

// ---- SM_02 -----------------------------------------------------------------------------------------

namespace
{
	// The model of the floater: lifted by (0, -20) while it is not rising faster than 8 px/s, and
	// turned toward the player (10 px/s) once the turn clock has reached 2 s.
	struct Floater
	{
		Flight flight;

		double lift = 0;

		int32 lastTurn = 0;

		void frame(const int32 n, const bool inRange, const double playerX)
		{
			flight.step(Vec2{ 0, lift }, CircleMass(8));
			lift = 0;
			if (not inRange)
			{
				return;
			}
			if (flight.v.y > -8)
			{
				lift = -20;
			}
			if ((static_cast<uint64>(n - lastTurn) * FrameMicrosec) >= 2 * Second)
			{
				flight.v.x = (playerX > flight.p.x) ? 10 : -10;
				lastTurn = n;
			}
		}
	};
}

TEST(SM_02Motion, ItRisesOnItsJetsAndTurnsTowardThePlayerEveryTwoSeconds)
{
	struct Case
	{
		double playerOffset;
		double firstDir;
	};
	const std::vector<Case> cases = {
		{ 100, 1 },
		{ -100, -1 },
		{ 400, 1 },
		{ 0, -1 },  // not to the right counts as left
	};
	const int32 turn = FirstFrameAt(2);

	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams&)
		{
			AddFiller();
			StandIn* player = AddStandIn(U"Player", Vec2(300 + c.playerOffset, 300));
			SM_02* enemy = createObject<SM_02>(Vec2(300, 300));
			Floater model{ Flight{ enemy->body.getPos() } };
			const std::string what = "player " + std::to_string(c.playerOffset);

			for (int32 frame = 1; frame <= 2 * turn + 10; ++frame)
			{
				if (frame == turn + 1)
				{
					// The player crosses to the other side: the next turn follows it.
					player->pos.x = 300 - c.playerOffset - ((c.playerOffset == 0) ? -50 : 0);
				}
				ASSERT_TRUE(StepFrame());
				model.frame(frame, true, player->pos.x);
				if ((frame % 20 == 0) || (frame == turn - 1) || (frame == turn) || (frame == 2 * turn))
				{
					ExpectNear(enemy->pos, model.flight.p, what + " frame " + std::to_string(frame), 0.02);
					EXPECT_NEAR(enemy->body.getVelocity().x, model.flight.v.x, 1e-3) << what << " frame " << frame;
				}
				if (frame == turn - 1)
				{
					EXPECT_EQ(enemy->getNum(U"dir"), -1) << what;
					EXPECT_EQ(enemy->body.getVelocity().x, 0) << what;
				}
				if (frame == turn)
				{
					EXPECT_EQ(enemy->getNum(U"dir"), c.firstDir) << what;
				}
				if (frame == 2 * turn)
				{
					EXPECT_EQ(enemy->getNum(U"dir"), (c.playerOffset == 0) ? 1 : -c.firstDir) << what;
				}
			}
			// The lift beats gravity by 14.72 px/s2 only while it rises slower than 8 px/s, and a
			// step without it gives back 15.68 px/s: it bobs a few pixels below where it started.
			EXPECT_GT(enemy->pos.y, 300);
			EXPECT_LT(enemy->pos.y, 312);
			EXPECT_GT(enemy->body.getVelocity().y, -8 - 0.25);
			EXPECT_LT(enemy->body.getVelocity().y, 15.68 - 8 + 0.01);
		});
	}
}

TEST(SM_02Motion, OutOfRangeItFallsAndNeverTurns)
{
	RunWithSeams([](Seams&)
	{
		AddFiller();
		AddStandIn(U"Player", Vec2(300 + 464, 300));
		SM_02* enemy = createObject<SM_02>(Vec2(300, 300));
		Floater model{ Flight{ enemy->body.getPos() } };
		for (int32 frame = 1; frame <= FirstFrameAt(2) + 5; ++frame)
		{
			ASSERT_TRUE(StepFrame());
			model.frame(frame, false, 764);
		}
		ExpectNear(enemy->pos, model.flight.p, "out of range", 0.05);
		EXPECT_EQ(enemy->pos.x, 300);
		EXPECT_EQ(enemy->getNum(U"dir"), -1);
	});
}
