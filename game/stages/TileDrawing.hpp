// Drawing a tile grid with the camera, column by column, the way the stage maps and the tower
// background do.
#pragma once
#include <Morvane.hpp>
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

// What a tile id is drawn as.
struct TileCell
{
	// -1: nothing is drawn.
	qrv::int32 cell = -1;

	bool mirrored = false;
};

// Cell (c, r) is drawn with its top-left corner at (16c + Cam_x, 16r + camY), as `rule` maps its id.
// With `cull`, columns entirely off the screen's left or right are skipped; rows never are.
template <class Rule>
void drawTiles(const qrv::Grid<qrv::int32>& grid, const double camY, const bool cull, Rule rule)
{
	const double camX = getGlobalNum(U"Cam_x");
	const qrv::int32 screenWidth = qrv::Scene::Width();
	const qrv::int32 width = static_cast<qrv::int32>(grid.width());
	const qrv::int32 height = static_cast<qrv::int32>(grid.height());

	for (qrv::int32 c = 0; c < width; ++c)
	{
		const double sx = 16 * c + camX;
		if (cull && ((sx > screenWidth) || (sx < -16)))
		{
			continue;
		}

		for (qrv::int32 r = 0; r < height; ++r)
		{
			const TileCell tile = rule(grid[r][c]);
			if (tile.cell >= 0)
			{
				drawSprite(qrv::Vec2{ sx, 16 * r + camY }, tile.cell, tile.mirrored);
			}
		}
	}
}
