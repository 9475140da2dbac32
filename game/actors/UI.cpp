/*
 * Turns the state of other objects into the HUD. On each pass update scans the object list and
 * copies the properties of objects tagged "Player" and "Boss" into members, and draw paints bars,
 * item icons and warnings from those copies, so neither needs a pointer to its source. The score
 * is the exception: draw reads it straight from the global table. The playerAlive flag, rebuilt by
 * update, decides whether the retry and quit keys are read and whether draw ends with the
 * game-over panel and its music.
 */
#include "actors/UI.hpp"
#include <cmath>
#include <string>
#include <Morvane.hpp>
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	// In 16-pixel cells: 27 x 16 = 432 covers the scene's width, and 4 x 16 = 64 reaches from y
	// 176 to its bottom edge at 240.
	constexpr int32 PanelWidth = 27;

	constexpr int32 PanelHeight = 4;

	constexpr int32 GameOverPanel[6][7] = {
		{ 220, 221, 221, 221, 221, 221, 222 },
		{ 223, 176, 177, 178, 179, 180, 225 },
		{ 223, 181, 182, 183, 184, 185, 225 },
		{ 223, 224, 224, 224, 253, 244, 225 },
		{ 223, 224, 224, 224, 254, 245, 225 },
		{ 226, 227, 227, 227, 227, 227, 228 },
	};

	// The game-over text cells, drawn over the plain panel cell.
	[[nodiscard]] bool isGameOverText(const int32 cell) noexcept
	{
		return ((176 <= cell) && (cell <= 185)) || (cell == 244) || (cell == 245) || (cell == 253) || (cell == 254);
	}

	// How many pixel columns of a `width`-pixel fill `value` of `maximum` covers. A maximum <= 0, or a
	// value that is not a positive number, fills nothing; the fill is bounded so the conversion to an
	// integer is always defined.
	[[nodiscard]] int32 fillColumns(const double width, const double value, const double maximum) noexcept
	{
		// Written as a negated comparison so that a NaN maximum, for which every comparison is
		// false, also ends here; the same form below catches NaN columns.
		if (!(maximum > 0.0))
		{
			return 0;
		}
		// For a width of 138 and a value of 50 out of 100 this gives 69 columns; a fraction of a
		// column is dropped.
		const double columns = std::trunc(width * value / maximum);
		if (!(columns > 0.0))
		{
			return 0;
		}
		return static_cast<int32>(std::fmin(columns, 4096.0));
	}

	// A frame of `frameCells` cells (`middle` between `left` and `right`) from x 64 of the row, and
	// the fill, one pixel column per copy of `fillCell`.
	void drawGauge(const Vec2 at, const int32 left, const int32 middle, const int32 right, const int32 frameCells,
		const int32 fillCell, const int32 fill)
	{
		for (int32 k = 0; k < frameCells; ++k)
		{
			// With frameCells 9, k = 0 takes the left cap, k = 8 the right cap and the seven
			// between them the middle cell.
			const int32 cell = (k == 0) ? left : ((k == frameCells - 1) ? right : middle);
			drawSprite(at + Vec2(64 + 16 * k, 0), cell, false);
		}
		for (int32 i = 0; i < fill; ++i)
		{
			drawSprite(at + Vec2(65 + i, 0), fillCell, false);
		}
	}

	// The decimal text of trunc(score), bounded to what an int64 holds.
	[[nodiscard]] std::string scoreText(const double score)
	{
		// The limit lies just under 2^63, so the cast below cannot overflow. NaN fails the
		// comparison too and, not being below zero, gives the INT64_MAX text.
		if (!(std::fabs(score) < 9.0e18))
		{
			return std::to_string((score < 0.0) ? INT64_MIN : INT64_MAX);
		}
		return std::to_string(static_cast<int64>(std::trunc(score)));
	}
}

void UI::init()
{
	name = U"UI";
	tag = U"UI";
	panel = Grid<int32>(PanelWidth, PanelHeight);
	for (int32 r = 0; r < PanelHeight; ++r)
	{
		// Row base plus column offset picks one of nine frame cells: the top right corner is 220 +
		// 2 = 222, the interior 223 + 1 = 224.
		const int32 base = (r == 0) ? 220 : ((r == PanelHeight - 1) ? 226 : 223);
		for (int32 c = 0; c < PanelWidth; ++c)
		{
			const int32 offset = (c == 0) ? 0 : ((c == PanelWidth - 1) ? 2 : 1);
			panel[r][c] = base + offset;
		}
	}
	pos = Vec2(0, 176);
	clock.start();
	layer = 5;
}

void UI::update()
{
	playerAlive = false;
	// Only the tag is tested, so a freed object still counts until updateObjects puts a
	// placeholder, tagged "null", into its slot. With several matches the last in the list wins.
	for (Object* object : objectList)
	{
		if (object->tag == U"Player")
		{
			hp = object->getNum(U"hp");
			maxhp = object->getNum(U"maxhp");
			en = object->getNum(U"en");
			maxen = object->getNum(U"maxen");
			havejet = object->getFlag(U"havejet");
			havegun = object->getFlag(U"havegun");
			haveengine = object->getFlag(U"haveengine");
			overheet = object->getFlag(U"overheet");
			overweight = object->getFlag(U"overweight");
			playerAlive = true;
		}
		else if (object->tag == U"Boss")
		{
			bossHp = object->getNum(U"hp");
			bossMaxHp = object->getNum(U"maxhp");
		}
	}

	if (!playerAlive)
	{
		if (KeyZ.down())
		{
			// The last requested scene is the stage being played.
			sceneChangeRequested = true;
			// A retry costs 800 points but never leaves a negative score: 1000 becomes 200, 500
			// becomes 0.
			const double score = getGlobalNum(U"score") - 800;
			setGlobalNum(U"score", (score < 0) ? 0 : score);
		}
		if (KeyX.down())
		{
			System::Exit();
		}
	}
}

void UI::drawWarnings()
{
	// True during even whole seconds, so an active warning alternates between its two cell pairs,
	// one second each.
	const bool lit = ((static_cast<int64>(std::trunc(Scene::Time())) % 2) == 0);
	const int32 cells[8] = {
		234, 235, 236,
		(lit && overheet) ? 214 : 208, (lit && overheet) ? 215 : 209,
		255,
		(lit && overweight) ? 218 : 212, (lit && overweight) ? 219 : 213,
	};
	for (int32 k = 0; k < 8; ++k)
	{
		drawSprite(pos + Vec2(216 + 16 * k, 24), cells[k], false);
	}
}

void UI::draw()
{
	for (int32 r = 0; r < PanelHeight; ++r)
	{
		for (int32 c = 0; c < PanelWidth; ++c)
		{
			drawSprite(pos + Vec2(16 * c, 16 * r), panel[r][c], false);
		}
	}

	// 138 and 330: the frame's width less 6.
	drawSprite(pos + Vec2(32, 8), 197, false);
	drawGauge(pos + Vec2(0, 8), 199, 200, 201, 9, 198, fillColumns(138, hp, maxhp));
	drawSprite(pos + Vec2(32, 24), 192, false);
	drawGauge(pos + Vec2(0, 24), 194, 195, 196, 9, 193, fillColumns(138, en, maxen));
	// Zero until an update has found a boss with hp, which keeps the bar hidden in stages without
	// one.
	if (bossHp != 0)
	{
		drawSprite(pos + Vec2(32, 40), 202, false);
		drawSprite(pos + Vec2(48, 40), 203, false);
		drawGauge(pos + Vec2(0, 40), 205, 206, 207, 21, 204, fillColumns(330, bossHp, bossMaxHp));
	}

	// The three 233 cells are empty item slots; the icons of owned items are drawn afterwards,
	// over them.
	drawSprite(pos + Vec2(216, 8), 230, false);
	drawSprite(pos + Vec2(232, 8), 231, false);
	drawSprite(pos + Vec2(248, 8), 232, false);
	drawSprite(pos + Vec2(264, 8), 233, false);
	drawSprite(pos + Vec2(280, 8), 233, false);
	drawSprite(pos + Vec2(296, 8), 233, false);
	if (havejet)
	{
		drawSprite(pos + Vec2(264, 8), 229, false);
	}
	if (havegun)
	{
		drawSprite(pos + Vec2(278, 4), 6, false);
	}
	if (haveengine)
	{
		drawSprite(pos + Vec2(296, 8), 189, false);
	}

	drawWarnings();

	// From here to the digits the positions are cell centres in scene coordinates, not offsets
	// from pos.
	drawSpriteAt(Vec2(372, 196), 167, false);
	drawSpriteAt(Vec2(388, 196), 168, false);
	const std::string digits = scoreText(getGlobalNum(U"score"));
	for (size_t k = 0; k < digits.size(); ++k)
	{
		// Digits map to cells 64 to 73, 8 pixels apart. A minus sign draws nothing but still uses
		// up its step.
		if (('0' <= digits[k]) && (digits[k] <= '9'))
		{
			drawSpriteAt(Vec2(358.0 + 8.0 * static_cast<double>(k), 210), 64 + (digits[k] - '0'), false);
		}
	}

	if (playerAlive)
	{
		// Ends music left playing by a game over once a player exists again, as after a retry.
		AudioAsset{ U"gameover" }.stop();
		return;
	}

	AudioAsset{ U"main" }.stop();
	AudioAsset{ U"boss" }.stop();
	const AudioAsset gameover{ U"gameover" };
	// draw runs every frame, so playback is requested only when the track is not already playing.
	if (!gameover.isPlaying())
	{
		gameover.play(MixBus::MixBus0);
	}
	// In the 432 x 240 scene this is (168, 72), and the 7 x 6 cells cover 112 x 96 pixels from
	// there.
	const Vec2 origin = Scene::CenterF() - Vec2(48, 48);
	for (int32 r = 0; r < 6; ++r)
	{
		for (int32 c = 0; c < 7; ++c)
		{
			const Vec2 at = origin + Vec2(16 * c, 16 * r);
			const int32 cell = GameOverPanel[r][c];
			if (isGameOverText(cell))
			{
				drawSprite(at, 224, false);
			}
			drawSprite(at, cell, false);
		}
	}
}
