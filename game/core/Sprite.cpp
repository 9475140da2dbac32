#include "core/Sprite.hpp"
#include "core/GameHooks.hpp"
#include "core/Globals.hpp"
#include <utility>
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

	// What an open SpriteDrawPass keeps: the sheet as the first sprite of the pass found it.
	struct PassSheet
	{
		int32 depth = 0;

		Optional<Texture> texture;

		Point size{ 0, 0 };
	};

	PassSheet& Pass()
	{
		static PassSheet pass;
		return pass;
	}

	// The cell's region, or none for a cell outside the table (after a failed load it may be empty).
	[[nodiscard]] Optional<TextureRegion> Cell(const int32 cell, const bool mirrored)
	{
		if ((cell < 0) || (static_cast<size_t>(cell) >= spriteCells.size()))
		{
			return none;
		}
		const Vec2& at = spriteCells[static_cast<size_t>(cell)];

		PassSheet& pass = Pass();
		if (pass.depth == 0)
		{
			const TextureAsset sheet{ SheetName };
			return sheet(at, CellSize, CellSize).mirrored(mirrored);
		}

		if (not pass.texture)
		{
			const TextureAsset sheet{ SheetName };
			pass.texture.emplace(sheet);
			pass.size = sheet.size();
		}

		// As Texture::operator() and TextureRegion::mirrored cut it, without a lookup or a copy.
		const double w = CellSize;
		const double h = CellSize;
		const Point s = pass.size;
		Optional<TextureRegion> region{ std::in_place, *pass.texture, static_cast<float>(at.x / s.x), static_cast<float>(at.y / s.y),
			static_cast<float>((at.x + w) / s.x), static_cast<float>((at.y + h) / s.y), w, h };
		if (mirrored)
		{
			std::swap(region->uvRect.left, region->uvRect.right);
		}
		return region;
	}
}

SpriteDrawPass::SpriteDrawPass() noexcept
{
	++Pass().depth;
}

SpriteDrawPass::~SpriteDrawPass()
{
	PassSheet& pass = Pass();
	if (--pass.depth == 0)
	{
		pass.texture.reset();
	}
}

void loadSpriteSheet(const String& path)
{
	// A pass that is open keeps the old sheet no longer.
	Pass().texture.reset();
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
