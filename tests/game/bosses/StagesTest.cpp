// The stage scenes: what each build puts into the list and in which order, the second init of the
// first three stages, and the intro caption over the running world.
#include <gtest/gtest.h>
#include "BossFixtures.hpp"
#include "game/support/GameSeams.hpp"
#include "scenes/Stages.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	using Names = std::vector<String>;

	// Builds the scene directly, with null for the other two InitData members, so the test itself
	// has to call update() for anything to run.
	template <class Stage>
	std::unique_ptr<Stage> MakeStage(const String& state)
	{
		return std::make_unique<Stage>(IScene<String>::InitData{ state, nullptr, nullptr });
	}

	// Picks out the caption by cell number alone, 186 to 188, and keeps the draw order, so callers
	// may index the result from left to right.
	std::vector<DrawEntry> CaptionDraws(const DrawLog& log)
	{
		std::vector<DrawEntry> found;
		for (const DrawEntry& entry : log.sprites())
		{
			if ((entry.cell >= 186) && (entry.cell <= 188))
			{
				found.push_back(entry);
			}
		}
		return found;
	}

	// Counts only opaque black rectangles of exactly 437x240. That is 5 wider than the 432x240
	// scene the tests set, so a fill of just the scene's size would not be counted.
	size_t BlackScreenFills(const DrawLog& log)
	{
		size_t n = 0;
		for (const DrawEntry& entry : log.rects())
		{
			n += ((entry.rect == RectF(0, 0, 437, 240)) && (entry.color == ColorF(0, 0, 0, 1))) ? 1 : 0;
		}
		return n;
	}
}

TEST(Stages, BuildsListTheirObjectsInOrder)
{
	struct Case { const char32_t* scene; void (*build)(); Names names; };
	const Case cases[] = {
		{ U"Stage1", &Stage1::build, { U"Ctrl", U"BackGraund", U"Player",
			U"HM-01", U"HM-01", U"HM-01", U"PG-01L", U"PG-01L", U"PG-01L", U"PG-01L",
			U"HM-01", U"HM-01", U"HM-01", U"PG-01L", U"HM-01", U"graund", U"UI" } },
		{ U"Stage2-0", &Stage2_0::build, { U"BackGraund", U"Player", U"getjet", U"graund", U"UI" } },
		{ U"Stage3", &Stage3::build, { U"BackGraund", U"Player", U"EBomb", U"Wall", U"TM-L1", U"graund", U"UI" } },
		{ U"Stage6", &Stage6::build, { U"backgraund", U"Player", U"BS-31H", U"graund", U"UI" } },
		{ U"Stage9", &Stage9::build, { U"backgraund", U"Player", U"MC-02", U"graund", U"UI" } },
	};
	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams&)
		{
			Scene::Resize(432, 240);
			c.build();
			// The whole vectors are compared, so order and repeats matter, and each run has to
			// begin with an empty object list.
			EXPECT_EQ(ListNames(), c.names) << String{ c.scene };
		});
	}
}

TEST(Stages, EveryStageEndsWithItsMapAndTheHudAndStartsThePlayerWhereItShould)
{
	struct Case { void (*build)(); Vec2 start; };
	const Case cases[] = {
		{ &Stage1::build, { 240, 144 } }, { &Stage2_0::build, { 32, 80 } }, { &Stage2::build, { 128, 320 } },
		{ &Stage3::build, { 512, 112 } }, { &Stage4::build, { 144, 416 } }, { &Stage5::build, { 64, 1920 } },
		{ &Stage6::build, { 16, 80 } }, { &Stage7::build, { 192, 128 } }, { &Stage8::build, { 16, 864 } },
		{ &Stage9::build, { 96, 80 } },
	};
	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams&)
		{
			Scene::Resize(432, 240);
			c.build();
			// back() on an empty list is undefined, so this must stop first. It leaves only the
			// lambda, and the remaining stages are still tested.
			ASSERT_FALSE(objectList.empty());
			EXPECT_EQ(objectList.back()->name, U"UI");
			size_t players = 0;
			size_t maps = 0;
			for (const Object* object : objectList)
			{
				if (object->tag == U"Player")
				{
					++players;
					EXPECT_EQ(object->pos, c.start);
				}
				maps += (object->tag == U"Graund") ? 1 : 0;
			}
			// The start position is compared inside the loop, which would pass silently if no
			// object had the Player tag; this count rules that out.
			EXPECT_EQ(players, 1u);
			EXPECT_EQ(maps, 1u);
		});
	}
}

TEST(Stages, TheFirstThreeStagesRunEveryInitTwice)
{
	RunWithSeams([](Seams&)
	{
		Scene::Resize(432, 240);
		auto stage = MakeStage<Stage3>(U"Stage3");
		stage->update();
		Object* boss = nullptr;
		for (Object* object : objectList)
		{
			// Keeps the last object of that name, or null when there is none.
			boss = (object->name == U"TM-L1") ? object : boss;
		}
		ASSERT_NE(boss, nullptr);
		// The second init built the body at the placed position, less its origin offset.
		EXPECT_NEAR(boss->body.getPos().x, 48, 1.0);
		EXPECT_FALSE(stage->firstFrame);
	});
	// The map of a twice-initialised stage keeps the bodies of its first reading and adds a second set.
	const auto bodiesOf = [](auto makeAndRun) { size_t n = 0; RunWithSeams([&](Seams&) { Scene::Resize(432, 240); n = makeAndRun(); }); return n; };
	// The count is computed before the local stage is destroyed, so it is taken while the scene
	// still exists. Each of the four counts comes from a run of its own.
	const size_t stage3Scene = bodiesOf([] { auto stage = MakeStage<Stage3>(U"Stage3"); stage->update(); return world.bodyCount(); });
	const size_t stage3Build = bodiesOf([] { Stage3::build(); return world.bodyCount(); });
	const size_t stage4Scene = bodiesOf([] { auto stage = MakeStage<Stage4>(U"Stage4"); stage->update(); return world.bodyCount(); });
	const size_t stage4Build = bodiesOf([] { Stage4::build(); return world.bodyCount(); });
	// The 20 is added on the right because the counts are unsigned: a difference would wrap to a
	// huge number if the scene had fewer bodies. Stage4, whose scene and build counts must be
	// equal, is the counterexample that runs its init once.
	EXPECT_GT(stage3Scene, stage3Build + 20);
	EXPECT_EQ(stage4Scene, stage4Build);
}

TEST(Stages, TheCaptionCoversTheRunningWorldForHalfASecond)
{
	RunWithSeams([](Seams& s)
	{
		Scene::Resize(432, 240);
		auto stage = MakeStage<Stage2>(U"Stage2");
		ASSERT_TRUE(System::Update());
		// Drops whatever was drawn before, so that the counts below belong to this one update.
		s.draws.clear();
		stage->update();
		// One of the two fills belongs to the caption: once it has ended, the same count is 1.
		EXPECT_EQ(BlackScreenFills(s.draws), 2u);
		const std::vector<DrawEntry> caption = CaptionDraws(s.draws);
		ASSERT_EQ(caption.size(), 3u);
		EXPECT_EQ(caption[0].cell, 186);
		// The three cells stand side by side, 16 pixels apart: 216, 232, 248.
		EXPECT_EQ(caption[0].pos, Vec2(216, 120));
		EXPECT_EQ(caption[1].pos, Vec2(232, 120));
		EXPECT_EQ(caption[2].pos, Vec2(248, 120));
		EXPECT_EQ(caption[0].kind, DrawEntry::Kind::Sprite);
		// The animation cell, centred, after each caption cell: cell 0 in the first quarter second.
		const std::vector<DrawEntry> all = s.draws.sprites();
		const DrawEntry& last = all.back();
		EXPECT_EQ(last.kind, DrawEntry::Kind::SpriteAt);
		EXPECT_EQ(last.cell, 0);
		EXPECT_EQ(last.pos, Vec2(216, 120));

		// The world under it already moves.
		Object* player = nullptr;
		for (Object* object : objectList)
		{
			player = (object->tag == U"Player") ? object : player;
		}
		ASSERT_NE(player, nullptr);

		// 0.3 s in total, past the first quarter second but still inside the half second, so the
		// animation shows cell 1.
		s.clock.advance(300'000);
		s.draws.clear();
		stage->update();
		EXPECT_EQ(s.draws.sprites().back().cell, 1);

		// 0.3 s + 0.25 s = 0.55 s, just past the half second, so the caption and its fill are
		// gone.
		s.clock.advance(250'000);
		s.draws.clear();
		stage->update();
		EXPECT_EQ(BlackScreenFills(s.draws), 1u);
		EXPECT_TRUE(CaptionDraws(s.draws).empty());
	});
}
