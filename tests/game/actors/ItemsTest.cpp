/*
 * Checks what picking up an item does to the player, the global flags, the requested scene and the
 * saved score. The usual course is to create a player away from the item, step once to see that
 * nothing happens, then move the player's box onto the item and step again. LeilGun and Wing look
 * for the player when they are created, so the player must exist first; getjet also notices one
 * that is added later. The score test works on a Data.ini of its own, written before the actors
 * run and read back after they finish.
 */
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include "ActorTestKit.hpp"
#include "actors/Items.hpp"
#include "core/Sprite.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	std::string readFile(const std::string& path)
	{
		// Binary mode keeps \r\n as it is, which the byte-for-byte comparison needs. A file that
		// cannot be opened gives an empty string.
		std::ifstream in{ path, std::ios::binary };
		std::ostringstream text;
		text << in.rdbuf();
		return text.str();
	}

	void writeFile(const std::string& path, const std::string& text)
	{
		// The stream is a temporary, so the text is flushed and the file closed by the end of this
		// statement. Earlier content is replaced.
		std::ofstream{ path, std::ios::binary } << text;
	}

	// A player the item can find at its init; touching it when `touching`.
	Stand* addPlayerAt(const Vec2 p, const bool touching)
	{
		// Both players can be touched; only the distance differs. One placed 100 pixels to the
		// right is brought into contact later by moving its box.
		return addStand(U"Player", touching ? p : (p + Vec2{ 100, 0 }));
	}
}

TEST(Items, TheGunAndTheEngineSetTheirFlagAndChangeTheScene)
{
	// The item types differ, so each case carries a function that creates its item and returns it
	// as an Object*. diesAtOnce tells whether the item is freed in the frame it is taken; the
	// engine is not.
	struct Case { std::function<Object*(Vec2)> create; const char32* flag; const char32* scene; bool diesAtOnce; };
	const Case cases[] = {
		{ [](Vec2 p) -> Object* { return createObject<LeilGun>(p); }, U"havegun", U"Stage4", true },
		{ [](Vec2 p) -> Object* { return createObject<PowerEngine>(p); }, U"haveengine", U"Stage7", false },
	};
	for (const Case& c : cases)
	{
		RunActors([&](Seams&)
		{
			addStand(U"Filler", Vec2{ -1000, -1000 }, false);
			Stand* player = addPlayerAt(Vec2{ 100, 100 }, false);
			Object* item = c.create(Vec2{ 100, 100 });
			StepFrame();
			EXPECT_FALSE(getGlobalFlag(c.flag));
			EXPECT_FALSE(sceneChangeRequested);

			// Moving the box is enough for contact; the player's pos stays at x 200. The box
			// covers x 105..121 and y 95..111, beside the item's centre but still touching it.
			player->box = Rect{ 105, 95, 16, 16 };
			StepFrame();
			EXPECT_TRUE(getGlobalFlag(c.flag));
			EXPECT_TRUE(sceneChangeRequested);
			EXPECT_EQ(nextSceneName, c.scene);
			EXPECT_EQ(item->freed, c.diesAtOnce);
		});
	}
}

TEST(Items, AnItemThatFoundNoPlayerIsNeverTaken)
{
	RunActors([](Seams&)
	{
		LeilGun* gun = createObject<LeilGun>(Vec2{ 100, 100 });
		// The search runs once, at creation, so the player added next is never noticed although it
		// stands on the gun.
		EXPECT_EQ(gun->player, nullptr);
		addPlayerAt(Vec2{ 100, 100 }, true);
		stepFrames(2);
		EXPECT_FALSE(getGlobalFlag(U"havegun"));
		EXPECT_TRUE(gun->active);
	});
}

TEST(Items, TheJetPackEquipsThePlayerAndHidesButStays)
{
	RunActors([](Seams& s)
	{
		// The camera offset is added when drawing: 100 + (-50) = 50 is the x expected below.
		setGlobalNum(U"Cam_x", -50);
		addStand(U"Filler", Vec2{ -1000, -1000 }, false);
		getjet* jet = createObject<getjet>(Vec2{ 100, 100 });
		EXPECT_EQ(jet->tag, U"item");
		StepFrame();
		ASSERT_EQ(s.draws.countCell(229), 1u);
		const Vec2 drawn = s.draws.sprites().back().pos;
		// The jet pack bobs between two heights, and the test does not depend on which one the
		// first frame shows.
		EXPECT_TRUE(drawn == Vec2(50, 100) || drawn == Vec2(50, 102));

		// Added after the item on purpose: unlike LeilGun, the jet pack takes a player that did
		// not exist when it was created.
		Stand* player = addPlayerAt(Vec2{ 100, 100 }, true);
		s.draws.clear();
		StepFrame();
		EXPECT_TRUE(player->getFlag(U"havejet"));
		EXPECT_FALSE(getGlobalFlag(U"havejet")) << "only the stage exit wins it for good";
		EXPECT_EQ(s.draws.countCell(229), 0u);
		EXPECT_TRUE(jet->active);
	});
}

TEST(Items, TheWingSavesOnlyABetterScoreTakesTheItemsAndGoesBackToTheTitle)
{
	// The comparison is strict. A score equal to the high score of 500 leaves the file untouched,
	// and 501 is the smallest that is written.
	struct Case { double score; bool saved; };
	for (const Case c : { Case{ 500, false }, Case{ 501, true } })
	{
		GameFolder folder;
		const std::string dataFile = folder.file("Data.ini");
		const std::string before = "[score]\r\nscore = 500\r\n\r\n";
		writeFile(dataFile, before);

		RunActors([&](Seams& s)
		{
			// Matches the score in the file, so that memory and disk agree on the record to beat.
			setGlobalNum(U"hiscore", 500);
			setGlobalNum(U"score", c.score);
			for (const char32* flag : { U"havejet", U"havegun", U"haveengine" })
			{
				setGlobalFlag(flag, true);
			}
			// Loading a stage sheet first makes the later switch visible: the wing is drawn from
			// this sheet until it is touched, then from the title's.
			const String stageSheet = Resource(U"Asset/Sprite/Stage1.png");
			loadSpriteSheet(stageSheet);
			addStand(U"Filler", Vec2{ -1000, -1000 }, false);
			Stand* player = addPlayerAt(Vec2{ 100, 100 }, false);
			Wing* wing = createObject<Wing>(Vec2{ 100, 100 });
			EXPECT_EQ(wing->player, player);
			StepFrame();
			EXPECT_FALSE(sceneChangeRequested);
			EXPECT_EQ(s.draws.sprites().back().sheet, stageSheet);

			player->box = Rect{ 92, 92, 16, 16 };
			s.draws.clear();
			StepFrame();
			EXPECT_TRUE(sceneChangeRequested);
			EXPECT_EQ(nextSceneName, U"Title");
			for (const char32* flag : { U"havejet", U"havegun", U"haveengine" })
			{
				EXPECT_FALSE(getGlobalFlag(flag)) << String{ flag };
			}
			// The wing's own draw in that frame already uses the title sheet.
			ASSERT_EQ(s.draws.countCell(62), 1u);
			EXPECT_EQ(s.draws.sprites().back().sheet, Resource(U"Asset/Sprite/Title.png"));
		});

		const std::string after = readFile(dataFile);
		if (c.saved)
		{
			EXPECT_NE(after.find("score = 501"), std::string::npos) << after;
		}
		else
		{
			// Comparing the whole text also catches a rewrite that would keep the score but change
			// the layout or line ends.
			EXPECT_EQ(after, before);
		}
	}
}

TEST(Items, TheEngineAndTheWingBobEverySecond)
{
	RunActors([](Seams& s)
	{
		createObject<PowerEngine>(Vec2{ 100, 100 });
		StepFrame();
		EXPECT_EQ(s.draws.sprites().back().cell, 189);
		EXPECT_EQ(s.draws.sprites().back().pos, Vec2(100, 98));
		// One frame more than fit into a second, so the bob has changed over: the cell is drawn 2
		// pixels up at first, then at the item's own height.
		stepFrames(static_cast<int>(1.0 / FrameSec) + 1);
		EXPECT_EQ(s.draws.sprites().back().pos, Vec2(100, 100));
	});
}
