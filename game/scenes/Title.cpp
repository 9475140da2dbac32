/*
 * Shows the title picture and the high score, and lets a key start or quit the game. The scene
 * creates one Title_UI on its first frame, then updates it, zeroes the score and draws it. Z swaps
 * the shared sprite sheet while the title is still to be drawn that frame, so the object's "start"
 * flag stops its drawing from then on.
 */
#include "scenes/Title.hpp"
#include <Morvane.hpp>
#include "core/Globals.hpp"
#include "core/Hiscore.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	// A little wider than the scene, as the game has always drawn it.
	constexpr Rect Cover{ 0, 0, 437, 240 };

	constexpr double CoverSeconds = 0.5;

	// The walker of the loading caption, four steps a second.
	constexpr int32 WalkCells[4] = { 0, 1, 0, 2 };

	constexpr int32 PictureCells = 16;

	constexpr int32 FirstDigitCell = 240;
}

Title::Title(const InitData& init)
	: IScene{ init } {}

void Title::update()
{
	Cover.draw(Palette::Black);

	if (firstFrame)
	{
		clearObjects();
		Title_UI* ui = NewObject<Title_UI>();
		addObject(ui);
		firstFrame = false;
	}

	updateObjects();
	setGlobalNum(U"score", 0);
	drawObjects();

	if (coverClock.sF() <= CoverSeconds)
	{
		Cover.draw(Palette::Black);
		const int32 cx = Scene::Width() / 2;
		const int32 cy = Scene::Height() / 2;
		// At 0.3 s, 0.3 * 4 = 1.2 truncates to step 1, which is cell 1.
		const int32 walker = WalkCells[static_cast<int64>(coverClock.sF() * 4.0) % 4];

		for (int32 i = 0; i < 3; ++i)
		{
			drawSprite(Vec2(cx + 16 * i, cy), (186 + i), false);
			drawSpriteAt(Vec2(cx, cy), walker, false);
		}
	}
}

void Title_UI::init()
{
	Window::SetTitle(U"Taldrin");
	AudioAsset{ U"main" }.stop();
	AudioAsset{ U"boss" }.stop();
	// Centres the picture: 16 cells of 16 px are 256 px wide, and (432 - 256) / 2 = 88.
	setGlobalNum(U"Cam_x", 88);
	setGlobalNum(U"Cam_y", 0);
	loadHiscore(U"Data.ini");

	picture = Grid<int32>(PictureCells, PictureCells);
	for (int32 r = 0; r < PictureCells; ++r)
	{
		for (int32 c = 0; c < PictureCells; ++c)
		{
			picture[r][c] = (PictureCells * r) + c;
		}
	}
}

void Title_UI::update()
{
	if (KeyZ.down())
	{
		loadSpriteSheet(Resource(U"Asset/Sprite/Stage1.png"));
		requestScene(U"Stage1");
		setFlag(U"start", true);
	}

	if (KeyX.down())
	{
		System::Exit();
	}
}

void Title_UI::draw()
{
	// After Z the sheet is already the stage sheet.
	if (getFlag(U"start"))
	{
		return;
	}

	const double camX = getGlobalNum(U"Cam_x");
	const double camY = getGlobalNum(U"Cam_y");

	for (int32 c = 0; c < PictureCells; ++c)
	{
		for (int32 r = 0; r < PictureCells; ++r)
		{
			const double x = (16 * c) + camX;
			const double y = (16 * r) + camY;
			if ((-16 <= x) && (x <= Scene::Width()))
			{
				drawSprite(Vec2{ x, y }, picture[r][c], false);
			}
		}
	}

	// The digits stay where they are whatever the camera does.
	const String digits = Format(static_cast<int64>(getGlobalNum(U"hiscore")));
	for (size_t k = 0; k < digits.size(); ++k)
	{
		// The character gives the cell: '7' is 240 + 7 = 247. Digits are 8 px apart, half a cell,
		// so neighbouring cells overlap.
		drawSpriteAt(Vec2(186 + 8 * static_cast<int32>(k), 24), (FirstDigitCell + static_cast<int32>(digits[k] - U'0')), false);
	}
}
