// The HUD: gauges, score digits, the boss row, and the game-over screen with its music and keys.
#include <gtest/gtest.h>
#include "BossFixtures.hpp"
#include "game/support/GameSeams.hpp"
#include "actors/Actor.hpp"
#include "actors/UI.hpp"
#include "audio/AudioAsset.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	// Returns copies in drawing order, so the result stays valid after the log is cleared. A cell
	// that was not drawn gives an empty list.
	std::vector<DrawEntry> SpritesOfCell(const DrawLog& log, const int32 cell)
	{
		std::vector<DrawEntry> found;
		for (const DrawEntry& entry : log.sprites())
		{
			if (entry.cell == cell)
			{
				found.push_back(entry);
			}
		}
		return found;
	}

	// A stand-in player with the HUD's values, then the HUD after it, as the stages add them.
	UI* AddPlayerAndHud(const double hp, const double maxhp)
	{
		// The order of adding matters: the filler takes slot 0 and the player slot 1, which the
		// tests below reach as objectList[1].
		AddFiller();
		StandIn* player = AddStandIn(U"Player", Vec2(100, 100));
		player->setNum(U"hp", hp);
		player->setNum(U"maxhp", maxhp);
		// Energy starts exactly full, so a test that needs another ratio changes only `en`.
		player->setNum(U"en", 100);
		player->setNum(U"maxen", 100);
		UI* ui = NewObject<UI>();
		addObject(ui);
		return ui;
	}

	void RegisterHudSounds()
	{
		for (const char32_t* name : { U"main", U"boss", U"gameover" })
		{
			AudioAsset::Register(name, Resource(U"Asset/Audio/" + String{ name } + U".mp3"));
		}
	}
}

// The full gauge is 138 columns wide, so 10 of 20 fills 69. A negative value such as -3 draws
// nothing, just like 0.
TEST(Hud, HitPointFillHasOneColumnPerPixelOfTheRatio)
{
	struct Case { double hp; double maxhp; size_t columns; };
	const Case cases[] = {
		{ 10, 20, 69 },
		{ 20, 20, 138 },
		{ 0, 20, 0 },
		{ -3, 20, 0 },
		// A maximum of 0 or less fills nothing instead of dividing by it.
		{ 10, 0, 0 },
		{ 10, -5, 0 },
	};
	for (const Case& c : cases)
	{
		RunWithSeams([&](Seams& s)
		{
			UI* ui = AddPlayerAndHud(c.hp, c.maxhp);
			ui->update();
			// Clearing between update and draw leaves only the sprites of this one draw call to be
			// counted.
			s.draws.clear();
			ui->draw();
			const std::vector<DrawEntry> fill = SpritesOfCell(s.draws, 198);
			ASSERT_EQ(fill.size(), c.columns) << c.hp << " of " << c.maxhp;
			for (size_t i = 0; i < fill.size(); ++i)
			{
				EXPECT_EQ(fill[i].kind, DrawEntry::Kind::Sprite);
				// The fill is made of separate one-pixel steps from x = 65, so both the number and
				// the place of every column are checked.
				EXPECT_EQ(fill[i].pos, Vec2(65.0 + i, 184));
			}
		});
	}
}

// The fill is not capped at the maximum: 101 of 100 gives 139.38, so 139 whole columns. A full
// gauge ends at x = 202, and this one reaches 203.
TEST(Hud, EnergyAboveItsMaximumOverrunsTheFrame)
{
	RunWithSeams([](Seams& s)
	{
		UI* ui = AddPlayerAndHud(20, 20);
		objectList[1]->setNum(U"en", 101);
		ui->update();
		s.draws.clear();
		ui->draw();
		const std::vector<DrawEntry> fill = SpritesOfCell(s.draws, 193);
		ASSERT_EQ(fill.size(), 139u);
		EXPECT_EQ(fill.back().pos, Vec2(65 + 138, 200));
	});
}

// The fraction is cut off, not rounded: 1234.9 shows 1234, where rounding would show 1235. Digits
// 1 to 4 are cells 65 to 68, drawn at x = 358, 366, 374 and 382.
TEST(Hud, ScoreDigitsAreCentredEightPixelsApart)
{
	RunWithSeams([](Seams& s)
	{
		UI* ui = AddPlayerAndHud(20, 20);
		setGlobalNum(U"score", 1234.9);
		ui->update();
		s.draws.clear();
		ui->draw();
		std::vector<DrawEntry> digits;
		for (const DrawEntry& entry : s.draws.sprites())
		{
			// Digits are picked by their row and drawing kind, not by cell, so a wrong digit still
			// lands in the list and fails the comparison.
			if ((entry.pos.y == 210) && (entry.kind == DrawEntry::Kind::SpriteAt))
			{
				digits.push_back(entry);
			}
		}
		ASSERT_EQ(digits.size(), 4u);
		for (int32 k = 0; k < 4; ++k)
		{
			EXPECT_EQ(digits[k].cell, 65 + k);
			EXPECT_EQ(digits[k].pos, Vec2(358 + 8 * k, 210));
		}
		EXPECT_EQ(SpritesOfCell(s.draws, 167).size(), 1u);
		EXPECT_EQ(SpritesOfCell(s.draws, 168).size(), 1u);
	});
}

TEST(Hud, BossRowOnlyWhileTheBossHasHitPointsOtherThanZero)
{
	RunWithSeams([](Seams& s)
	{
		UI* ui = AddPlayerAndHud(20, 20);
		StandIn* boss = AddStandIn(U"Boss", Vec2(0, 0));
		boss->setNum(U"maxhp", 25);
		// The maximum is already set, so hit points of 0 alone keep the row hidden.
		boss->setNum(U"hp", 0);
		ui->update();
		s.draws.clear();
		ui->draw();
		for (int32 cell = 202; cell <= 207; ++cell)
		{
			EXPECT_TRUE(SpritesOfCell(s.draws, cell).empty()) << cell;
		}

		boss->setNum(U"hp", 5);
		ui->update();
		s.draws.clear();
		ui->draw();
		EXPECT_EQ(SpritesOfCell(s.draws, 202).size(), 1u);
		EXPECT_EQ(SpritesOfCell(s.draws, 206).size(), 19u);
		const std::vector<DrawEntry> fill = SpritesOfCell(s.draws, 204);
		// 5 of 25 is a fifth, and 66 is a fifth of 330. This row is therefore scaled wider than
		// the 138 columns of the player's gauge.
		ASSERT_EQ(fill.size(), 66u);
		EXPECT_EQ(fill.front().pos, Vec2(65, 216));

		// Once nothing tagged "Boss" is left the gauge keeps the last values.
		boss->tag = U"null";
		ui->update();
		s.draws.clear();
		ui->draw();
		EXPECT_EQ(SpritesOfCell(s.draws, 204).size(), 66u);
	});
}

// Follows the change in order: player alive, player killed but still listed, slot replaced. The
// music must begin at the last of these and not before.
TEST(Hud, GameOverStartsOnceTheDeadPlayersSlotIsReplaced)
{
	RunWithSeams([](Seams& s)
	{
		Scene::Resize(432, 240);
		RegisterHudSounds();
		AddPlayerAndHud(20, 20);
		Object* player = objectList[1];

		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(s.audio.count(AudioCall::Op::Play, U"gameover"), 0u);

		// Dead but still in the list: the HUD still counts it.
		killObject(*player);
		s.audio.clear();
		s.draws.clear();
		// Drawing without a step leaves the killed player in its slot, which isolates the moment
		// between death and replacement.
		drawObjects();
		EXPECT_EQ(s.audio.count(AudioCall::Op::Play, U"gameover"), 0u);

		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(s.audio.count(AudioCall::Op::Play, U"gameover"), 1u);
		EXPECT_GE(s.audio.count(AudioCall::Op::Stop, U"main"), 1u);
		EXPECT_GE(s.audio.count(AudioCall::Op::Stop, U"boss"), 1u);

		// The panel: 7 x 6 cells from (168, 72); the text cells over the plain cell 224.
		const int32 panel[6][7] = {
			{ 220, 221, 221, 221, 221, 221, 222 },
			{ 223, 176, 177, 178, 179, 180, 225 },
			{ 223, 181, 182, 183, 184, 185, 225 },
			{ 223, 224, 224, 224, 253, 244, 225 },
			{ 223, 224, 224, 224, 254, 245, 225 },
			{ 226, 227, 227, 227, 227, 227, 228 },
		};
		std::vector<DrawEntry> drawn = s.draws.sprites();
		// The panel is drawn last, so its entries are the end of the log: 42 cells plus 14 plain
		// cells beneath the text. The 14 are five in each of the two title rows and two in each of
		// the two rows below.
		std::vector<DrawEntry> tail(drawn.end() - 42 - 14, drawn.end());
		size_t k = 0;
		for (int32 r = 0; r < 6; ++r)
		{
			for (int32 c = 0; c < 7; ++c)
			{
				const Vec2 at(168 + 16 * c, 72 + 16 * r);
				const int32 cell = panel[r][c];
				const bool text = ((176 <= cell) && (cell <= 185)) || (cell == 244) || (cell == 245) || (cell == 253) || (cell == 254);
				// A text cell takes two entries at one position, the plain cell first and the text
				// over it; in the other order the text would be covered. Cell 224 on its own is
				// not text and is drawn once.
				if (text)
				{
					ASSERT_LT(k, tail.size());
					EXPECT_EQ(tail[k].cell, 224);
					EXPECT_EQ(tail[k].pos, at);
					++k;
				}
				ASSERT_LT(k, tail.size());
				EXPECT_EQ(tail[k].cell, cell);
				EXPECT_EQ(tail[k].pos, at);
				EXPECT_EQ(tail[k].kind, DrawEntry::Kind::Sprite);
				++k;
			}
		}
		// All 56 entries must be used up, so a surplus sprite within the panel's part of the log
		// is noticed.
		EXPECT_EQ(k, tail.size());

		// Played again only once it has ended.
		s.audio.clear();
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(s.audio.count(AudioCall::Op::Play, U"gameover"), 0u);
		// Stopping the sound by hand stands for its end. The log is cleared afterwards, so only
		// calls from the next step are counted.
		AudioAsset{ U"gameover" }.stop();
		s.audio.clear();
		ASSERT_TRUE(StepFrame());
		EXPECT_EQ(s.audio.count(AudioCall::Op::Play, U"gameover"), 1u);
	});
}

// The price is taken off but the score stops at 0: 1200 leaves 400, 800 leaves exactly 0, and 500
// also gives 0 rather than -300.
TEST(Hud, RetryRestartsTheLastRequestedSceneForEightHundredPoints)
{
	struct Case { double before; double after; };
	for (const Case c : { Case{ 1200, 400 }, Case{ 500, 0 }, Case{ 800, 0 } })
	{
		RunWithSeams([&](Seams& s)
		{
			AddPlayerAndHud(20, 20);
			killObject(*objectList[1]);
			// This step replaces the dead player's slot, so game over is already active when the
			// key is pressed.
			ASSERT_TRUE(StepFrame());
			requestScene(U"Stage5");
			// requestScene stores the name and also raises this flag. Lowering it again means that
			// only the key press can make the check below pass.
			sceneChangeRequested = false;
			setGlobalNum(U"score", c.before);

			s.keys.tap(Key::Z);
			ASSERT_TRUE(StepFrame());
			EXPECT_TRUE(sceneChangeRequested);
			EXPECT_EQ(nextSceneName, U"Stage5");
			EXPECT_EQ(getGlobalNum(U"score"), c.after);
		});
	}
}

TEST(Hud, KeysDoNothingWhileThePlayerLives)
{
	RunWithSeams([](Seams& s)
	{
		AddPlayerAndHud(20, 20);
		setGlobalNum(U"score", 1200);
		// A working retry would request a scene and cut the score from 1200 to 400, so both are
		// checked at the end. The keys go down in separate frames so that each is tried alone.
		s.keys.tap(Key::Z);
		ASSERT_TRUE(StepFrame());
		s.keys.tap(Key::X);
		ASSERT_TRUE(StepFrame());
		ASSERT_TRUE(StepFrame());
		EXPECT_FALSE(sceneChangeRequested);
		EXPECT_EQ(getGlobalNum(U"score"), 1200);
	});
}

TEST(Hud, XEndsTheProgramAtGameOver)
{
	// Starts as true and is declared outside the run: a failed ASSERT leaves only the lambda, and
	// the final check then fails too instead of passing on an unset value.
	bool updateAfterX = true;
	RunWithSeams([&](Seams& s)
	{
		AddPlayerAndHud(20, 20);
		killObject(*objectList[1]);
		ASSERT_TRUE(StepFrame());
		s.keys.tap(Key::X);
		ASSERT_TRUE(StepFrame());
		// After an exit request System::Update returns false, which is how the end of the program
		// can be seen from within a test.
		updateAfterX = System::Update();
	});
	EXPECT_FALSE(updateAfterX);
}
