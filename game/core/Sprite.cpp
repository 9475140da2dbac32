#include "core/Sprite.hpp"
#include "core/GameHooks.hpp"
#include "core/Globals.hpp"
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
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

	// A box of a cell, in the cell's own pixels; by default the whole cell. As a cell's visible box:
	// the part that is not fully transparent (w = 0: nothing).
	struct VisibleBox
	{
		int32 x = 0;

		int32 y = 0;

		int32 w = CellSize;

		int32 h = CellSize;
	};

	// One box per cell of the table, read from the sheet's pixels when it was loaded; none when they
	// could not be read, and then every cell is drawn whole.
	std::vector<VisibleBox>& VisibleBoxes()
	{
		static std::vector<VisibleBox> boxes;
		return boxes;
	}

	void FindVisibleBoxes(const String& path)
	{
		std::vector<VisibleBox>& boxes = VisibleBoxes();
		boxes.clear();

		const Image image{ path };
		if (image.isEmpty() || (image.size() != TextureAsset{ SheetName }.size()))
		{
			return;
		}

		boxes.reserve(spriteCells.size());
		for (const Vec2& at : spriteCells)
		{
			const int32 left = static_cast<int32>(at.x);
			const int32 top = static_cast<int32>(at.y);
			int32 minX = CellSize, minY = CellSize, maxX = -1, maxY = -1;
			for (int32 y = 0; y < CellSize; ++y)
			{
				const Color* row = image[static_cast<size_t>(top + y)];
				for (int32 x = 0; x < CellSize; ++x)
				{
					if (row[left + x].a != 0)
					{
						minX = std::min(minX, x);
						maxX = std::max(maxX, x);
						minY = std::min(minY, y);
						maxY = std::max(maxY, y);
					}
				}
			}
			boxes.push_back((maxX < 0) ? VisibleBox{ 0, 0, 0, 0 } : VisibleBox{ minX, minY, (maxX - minX + 1), (maxY - minY + 1) });
		}
	}

	[[nodiscard]] bool IsWholePixel(const double v) noexcept
	{
		return ((std::floor(v) == v) && (std::fabs(v) < 16777216.0));
	}

	// The region of the cell's `box` (mirrored within it when asked), or none for a cell outside the
	// table (after a failed load it may be empty).
	[[nodiscard]] Optional<TextureRegion> Cell(const int32 cell, const bool mirrored, const VisibleBox& box)
	{
		if ((cell < 0) || (static_cast<size_t>(cell) >= spriteCells.size()))
		{
			return none;
		}
		const Vec2 at = spriteCells[static_cast<size_t>(cell)] + Vec2{ static_cast<double>(box.x), static_cast<double>(box.y) };
		const double w = box.w;
		const double h = box.h;

		PassSheet& pass = Pass();
		if (pass.depth == 0)
		{
			const TextureAsset sheet{ SheetName };
			return sheet(at, w, h).mirrored(mirrored);
		}

		if (not pass.texture)
		{
			const TextureAsset sheet{ SheetName };
			pass.texture.emplace(sheet);
			pass.size = sheet.size();
		}

		// As Texture::operator() and TextureRegion::mirrored cut it, without a lookup or a copy.
		const Point s = pass.size;
		Optional<TextureRegion> region{ std::in_place, *pass.texture, static_cast<float>(at.x / s.x), static_cast<float>(at.y / s.y),
			static_cast<float>((at.x + w) / s.x), static_cast<float>((at.y + h) / s.y), w, h };
		if (mirrored)
		{
			std::swap(region->uvRect.left, region->uvRect.right);
		}
		return region;
	}

	// Draws the cell with its top-left corner at `topLeft`, handing the renderer only what can show;
	// the picture is the one the whole cell gives.
	// - A cell entirely off the scene is not handed over at all (the tile maps draw every row of a
	//   column, most of them off the screen).
	// - At a whole-pixel position only the cell's visible box is: a pixel outside it would blend a
	//   fully transparent texel, which plain alpha blending (all that sprites are drawn with) leaves
	//   the scene alone for, and inside it the box maps pixels to texels as the whole cell does.
	// - At a fractional position the whole cell is: a pixel on an edge is covered in part, and under
	//   multisampling the texel taken at its centre (outside the box, or for the cell's own edge in
	//   the neighbouring cell) would reach samples the box leaves out.
	void DrawCell(const int32 cell, const bool mirrored, const Vec2 topLeft)
	{
		const Size scene = Scene::Size();
		if ((topLeft.x >= scene.x) || (topLeft.x <= -CellSize) || (topLeft.y >= scene.y) || (topLeft.y <= -CellSize))
		{
			return;
		}

		// The whole cell, unless it lies on the pixel grid and its box is known.
		VisibleBox box;
		const std::vector<VisibleBox>& boxes = VisibleBoxes();
		if ((static_cast<size_t>(cell) < boxes.size()) && IsWholePixel(topLeft.x) && IsWholePixel(topLeft.y))
		{
			box = boxes[static_cast<size_t>(cell)];
			if ((box.w == 0) || (box.h == 0))
			{
				return;
			}
		}

		const Optional<TextureRegion> region = Cell(cell, mirrored, box);
		if (not region)
		{
			return;
		}
		const ScopedRenderStates2D sampler{ SpriteSampler };
		// Mirrored, the box's left column lands at the cell's right.
		const int32 offsetX = (mirrored ? (CellSize - box.x - box.w) : box.x);
		region->draw(topLeft + Vec2{ static_cast<double>(offsetX), static_cast<double>(box.y) });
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

	const bool registered = TextureAsset::Register(SheetName, path, TextureDesc::Unmipped);
	if (not registered)
	{
		ShowMessageBoxOK(U"Error!", (U"Failed to load file!'" + path + U"'"), MessageBoxStyle::Error);
	}

	SheetPath() = path;
	spriteCells.clear();
	VisibleBoxes().clear();

	// The size is read for every test, as the sheet's first use loads it.
	for (int32 r = 0; r < (TextureAsset{ SheetName }.size().y / CellSize); ++r)
	{
		for (int32 c = 0; c < (TextureAsset{ SheetName }.size().x / CellSize); ++c)
		{
			spriteCells.push_back(Vec2(CellSize * c, CellSize * r));
		}
	}

	if (registered)
	{
		FindVisibleBoxes(path);
	}
}

void drawSprite(const Vec2 pos, const int32 cell, const bool mirrored)
{
	GameHooks::NotifySprite(GameHooks::SpriteDraw{ cell, pos, mirrored, false });

	DrawCell(cell, mirrored, pos);
}

void drawSpriteAt(const Vec2 pos, const int32 cell, const bool mirrored)
{
	GameHooks::NotifySprite(GameHooks::SpriteDraw{ cell, pos, mirrored, true });

	DrawCell(cell, mirrored, (pos - Vec2{ (CellSize / 2.0), (CellSize / 2.0) }));
}

const String& currentSpriteSheet()
{
	return SheetPath();
}
