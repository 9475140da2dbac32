/*
 * Draws what lies behind the stage maps and, for Stage1, steers the camera. Three of the
 * backgrounds repeat one sheet cell over the screen and ignore the camera; the tower reads a tile
 * map in init and hands "Cam_y" to the shared tile drawing.
 */
#include "stages/Backgrounds.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "stages/MapLoader.hpp"
#include "stages/TileDrawing.hpp"

using namespace qrv;

namespace
{
	// One column and one row beyond the screen are covered as well.
	void fillScreen(const int32 cell)
	{
		const Point size = Scene::Size();

		// The <= adds the extra column: 432 / 16 = 27 gives columns 0 to 27.
		for (int32 i = 0; i <= (size.x / 16); ++i)
		{
			for (int32 j = 0; j <= (size.y / 16); ++j)
			{
				drawSprite(Vec2(16 * i, 16 * j), cell, false);
			}
		}
	}

	void nameBackground(Object& background)
	{
		background.name = U"backgraund";
		background.tag = U"backgraund";
	}
}

void backGraund::init()
{
	name = U"BackGraund";
}

void backGraund::draw()
{
	fillScreen(141);
}

void BackGraund_Factory::init()
{
	nameBackground(*this);
}

void BackGraund_Factory::draw()
{
	fillScreen(145);
}

void BackGraund_OutSide::init()
{
	nameBackground(*this);
}

void BackGraund_OutSide::draw()
{
	fillScreen(160);
}

void BackGraund_Tower::init()
{
	nameBackground(*this);
	grid = loadMap(Resource(U"Asset/Mapdata/Stage8b.csv"));
}

void BackGraund_Tower::draw()
{
	// Every id is drawn, 255 included: that cell of the stage sheet is transparent.
	drawTiles(grid, getGlobalNum(U"Cam_y"), true, [](const int32 id) { return TileCell{ id }; });
}

void Ctrl::init()
{
	name = U"Ctrl";
}

void Ctrl::update()
{
	double px = 0;

	for (size_t i = 0; i < objectList.size(); ++i)
	{
		if (objectList[i]->tag == U"Player")
		{
			px = objectList[i]->pos.x;
		}
	}

	// Zero stands for no player found and leaves the camera alone; with several players, the last
	// in the list counts.
	if (px != 0)
	{
		setGlobalNum(U"Cam_x", 120 - px);
	}
}
