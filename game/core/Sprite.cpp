#include "core/Sprite.hpp"
#include "core/GameHooks.hpp"
#include "core/Globals.hpp"
#include <Morvane.hpp>

using namespace qrv;

namespace
{
	constexpr StringView SheetName = U"VelSprite";

	constexpr int32 CellSize = 16;

	// Clamp addressing, nearest-point filtering: cells never blur into their neighbours.
	constexpr SamplerState SpriteSampler{ SamplerState::ClampNearest };

	String& SheetPath()
	{
		static String path;
		return path;
	}

	// The cell's region, or none for a cell outside the table (after a failed load it may be empty).
	[[nodiscard]] Optional<TextureRegion> Cell(const int32 cell, const bool mirrored)
	{
		if ((cell < 0) || (static_cast<size_t>(cell) >= spriteCells.size()))
		{
			return none;
		}
		const TextureAsset sheet{ SheetName };
		return sheet(spriteCells[static_cast<size_t>(cell)], CellSize, CellSize).mirrored(mirrored);
	}
}

void loadSpriteSheet(const String& path)
{
	TextureAsset::Unregister(SheetName);

	if (not TextureAsset::Register(SheetName, path, TextureDesc::Unmipped))
	{
		ShowMessageBoxOK(U"Error!", (U"Failed to load file!'" + path + U"'"), MessageBoxStyle::Error);
	}

	SheetPath() = path;
	spriteCells.clear();

	// The size is read for every test, as the sheet's first use loads it.
	for (int32 r = 0; r < (TextureAsset{ SheetName }.size().y / CellSize); ++r)
	{
		for (int32 c = 0; c < (TextureAsset{ SheetName }.size().x / CellSize); ++c)
		{
			spriteCells.push_back(Vec2(CellSize * c, CellSize * r));
		}
	}
}

void drawSprite(const Vec2 pos, const int32 cell, const bool mirrored)
{
	GameHooks::NotifySprite(GameHooks::SpriteDraw{ cell, pos, mirrored, false });

	if (const auto region = Cell(cell, mirrored))
	{
		const ScopedRenderStates2D sampler{ SpriteSampler };
		region->draw(pos);
	}
}

void drawSpriteAt(const Vec2 pos, const int32 cell, const bool mirrored)
{
	GameHooks::NotifySprite(GameHooks::SpriteDraw{ cell, pos, mirrored, true });

	if (const auto region = Cell(cell, mirrored))
	{
		const ScopedRenderStates2D sampler{ SpriteSampler };
		region->drawAt(pos);
	}
}

const String& currentSpriteSheet()
{
	return SheetPath();
}
