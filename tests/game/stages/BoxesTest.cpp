#include <gtest/gtest.h>
#include "StageFixtures.hpp"
#include "actors/Boxes.hpp"
#include "actors/Devices.hpp"
#include "actors/Projectiles.hpp"

using namespace qrv;
using namespace taldrin::test;
using namespace stage_test;

TEST(WoodBox, HitsWithinAQuarterSecondOfTheLastAreDropped)
{
	runStage([](Seams&)
	{
		// Added first so that the shot does not get slot 0, whose id would read as no hit.
		add<StandInPlayer>({ 100, 100 });
		const StandInShot* shot = add<StandInShot>();
		WoodBox* box = add<WoodBox>({ 200, 100 });
		const P2Body floor = floorAt(108);
		runFor(0.3);

		// The first hit counts, 6 - 2 = 4. The other two come within a quarter second of it and
		// are dropped, yet their damegeid is cleared too, so they cannot take effect later.
		for (int32 i = 0; i < 3; ++i)
		{
			hit(*box, -2, *shot);
			ASSERT_TRUE(StepFrame());
			EXPECT_EQ(box->getNum(U"damegeid"), 0);
			runFor(0.1);
		}
		EXPECT_EQ(box->getNum(U"hp"), 4);

		// 0.3 seconds clears the quarter second, so both hits count: 4, 2, 0.
		for (int32 i = 0; i < 2; ++i)
		{
			runFor(0.3);
			hit(*box, -2, *shot);
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_FALSE(box->active);
		EXPECT_EQ(getGlobalNum(U"score"), 50);
		EXPECT_EQ(objectsOf<Boom>().size(), 1u);
	});
}

TEST(WoodBox, ItSleepsFarFromThePlayerAndIsLostBelow800)
{
	runStage([](Seams&)
	{
		StandInPlayer* player = add<StandInPlayer>({ 200, 100 });
		WoodBox* right = add<WoodBox>({ 500, 100 });
		// Both boxes are 300 pixels from the player: less than the 432 allowed on the right, more
		// than the 216 allowed on the left.
		WoodBox* left = add<WoodBox>({ -100, 100 });
		ASSERT_TRUE(StepFrame());
		ASSERT_TRUE(StepFrame());
		// Simulated up to a screen to the player's right, half a screen to its left.
		EXPECT_TRUE(right->body.isAwake());
		EXPECT_FALSE(left->body.isAwake());
		const double asleepAt = left->pos.y;
		runFor(0.2);
		EXPECT_EQ(left->pos.y, asleepAt);

		player->pos = { 500, 100 };
		// There is no floor here, so the awake box falls past 800. It goes without score or
		// explosion, unlike a box that was shot.
		runFor(1.5);
		EXPECT_GT(right->pos.y, 800);
		EXPECT_FALSE(right->active);
		EXPECT_EQ(getGlobalNum(U"score"), 0);
		EXPECT_TRUE(objectsOf<Boom>().empty());
	});
}

TEST(WoodBox, ItsSetPosMovesOnlyTheBody)
{
	runStage([](Seams&)
	{
		WoodBox* box = add<WoodBox>({ 200, 100 });
		// No frame has run, so pos is still the origin. The hits below are near (0, 0), which
		// shows that intersects measures from pos and not from the body.
		EXPECT_EQ(box->pos, Vec2(0, 0));
		EXPECT_EQ(box->body.getPos(), Vec2(200, 100));
		EXPECT_TRUE(box->intersects(Rect{ 8, 8, 1, 1 }));
		EXPECT_FALSE(box->intersects(Rect{ 9, 9, 1, 1 }));
		EXPECT_TRUE(box->intersects(Rect{ -10, -10, 2, 2 }));
	});
}

TEST(IronBox, OnlyStrongHitsCountAtMostOnceAQuarterSecond)
{
	runStage([](Seams&)
	{
		add<StandInPlayer>({ 100, 100 });
		const StandInShot* shot = add<StandInShot>();
		IronBox* box = add<IronBox>({ 200, 100 });
		const P2Body floor = floorAt(108);
		runFor(0.3);

		// A plain shot stays pending until a stronger hit replaces it.
		hit(*box, -2, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(box->getNum(U"hp"), 18);
		EXPECT_EQ(box->getNum(U"damegeid"), shot->id);

		hit(*box, -6, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(box->getNum(U"hp"), 12);
		hit(*box, -6, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(box->getNum(U"hp"), 12);
		EXPECT_EQ(box->getNum(U"damegeid"), 0);

		// 0.26 seconds is just past the limit, so both hits count: 12, 6, 0.
		for (int32 i = 0; i < 2; ++i)
		{
			runFor(0.26);
			hit(*box, -6, *shot);
			ASSERT_TRUE(StepFrame());
		}
		EXPECT_FALSE(box->active);
		EXPECT_EQ(getGlobalNum(U"score"), 10);
	});
}

TEST(BoxIntersects, TheOffsetIsTakenBeforeTruncating)
{
	runStage([](Seams&)
	{
		StandInBox* probe = add<StandInBox>();
		struct Case
		{
			Vec2 pos;
			Rect r;
			bool hit;
		};
		// A probe at 100 covers 92 up to but not including 108 on both axes, so a rectangle
		// starting at 108 misses.
		const std::vector<Case> cases = {
			{ { 100, 100 }, { 92, 92, 1, 1 }, true },
			{ { 100, 100 }, { 91, 91, 1, 1 }, false },
			{ { 100, 100 }, { 108, 100, 4, 4 }, false },
			// trunc(7.5 - 8) = 0, not trunc(7.5) - 8 = -1.
			{ { 7.5, 50 }, { -1, 50, 1, 1 }, false },
			{ { 7.5, 50 }, { 0, 50, 1, 1 }, true },
		};
		for (const Case& c : cases)
		{
			probe->pos = c.pos;
			EXPECT_EQ(boxIntersects(*probe, c.r), c.hit) << str(c.pos) << " " << str(c.r);
		}
	});
}

TEST(BoxBeacon, DropsABoxASecondUntil164Exist)
{
	struct Case
	{
		int32 boxes;
		double playerX;
		size_t dropped;
	};
	const std::vector<Case> cases = {
		{ 163, 300, 1 },
		{ 164, 300, 0 },
		{ 0, 300 + 215.5, 2 },
		// Half a screen away or farther it waits.
		{ 0, 300 + 216, 0 },
		{ 0, 300 - 216, 0 },
	};

	runStage([&](Seams&)
	{
		for (const Case& c : cases)
		{
			// The cases share one engine run, so boxes left from the case before would spoil the
			// count.
			ResetGameState();
			add<StandInPlayer>({ c.playerX, 100 });
			for (int32 i = 0; i < c.boxes; ++i)
			{
				add<StandInBox>();
			}
			BoxBeacon* beacon = add<BoxBeacon>({ 300, 100 });
			const P2Body floor = floorAt(140);

			runFor(0.9);
			EXPECT_TRUE(objectsOf<WoodBox>().empty());
			// Each box comes with a flash.
			runFor(0.2);
			EXPECT_EQ(objectsOf<EnemySpown>().size(), (c.dropped > 0) ? 1u : 0u) << c.boxes << " " << c.playerX;
			// Now 2.1 seconds have passed, enough for a second drop where the limit allows it.
			runFor(1.0);
			const std::vector<WoodBox*> boxes = objectsOf<WoodBox>();
			EXPECT_EQ(boxes.size(), c.dropped) << c.boxes << " " << c.playerX;
			for (const WoodBox* box : boxes)
			{
				EXPECT_LE(std::abs(box->pos.x - beacon->pos.x), 40);
			}
		}
	});
}

TEST(BoxBeacon, AnyHitDestroysIt)
{
	runStage([](Seams&)
	{
		add<Object>();  // slot 0 hurts nobody
		const StandInShot* shot = add<StandInShot>();
		BoxBeacon* beacon = add<BoxBeacon>({ 300, 100 });
		EXPECT_EQ(beacon->player, nullptr);
		runFor(1.5);
		EXPECT_TRUE(objectsOf<WoodBox>().empty());

		// Even a strength of 0 destroys it; the pending attacker id is what counts.
		hit(*beacon, 0, *shot);
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(beacon->active);
		EXPECT_EQ(getGlobalNum(U"score"), 100);
		EXPECT_EQ(objectsOf<Boom>().size(), 1u);
	});
}
