/*
 * Packs glyph images into one growing image, row by row. PlaceGlyph picks a position and enlarges
 * the image if needed; PackGlyphIntoAtlas copies the pixels there, records the entry and then
 * moves the pen past the glyph, so a placement is complete only after both. LargestPlaceableGlyph
 * lets a caller bound a glyph before rendering it.
 */
#include "font/detail/GlyphAtlas.hpp"
#include <algorithm>
#include <cstring>

namespace qrv
{
	namespace
	{
		// Copies without blending, clipped to the destination.
		void Overwrite(const Image& source, Image& destination, const Point& pos)
		{
			const int32 x0 = std::max(pos.x, 0), y0 = std::max(pos.y, 0);
			const int32 x1 = std::min(pos.x + source.width(), destination.width());
			const int32 y1 = std::min(pos.y + source.height(), destination.height());
			if ((x0 >= x1) || (y0 >= y1))
			{
				return;
			}
			for (int32 y = y0; y < y1; ++y)
			{
				// For a negative pos the source starts at the first column that lands inside: with
				// pos.x -3, source column 3 goes to column 0.
				std::memcpy(destination[static_cast<size_t>(y)] + x0, source[static_cast<size_t>(y - pos.y)] + (x0 - pos.x),
					sizeof(Color) * static_cast<size_t>(x1 - x0));
			}
		}
	}

	Point InitialAtlasSize(const int32 fontPixelSize) noexcept
	{
		if (fontPixelSize <= 16)
		{
			return Point{ 512, 256 };
		}
		if (fontPixelSize <= 32)
		{
			return Point{ 768, 256 };
		}
		if (fontPixelSize <= 48)
		{
			return Point{ 1024, 256 };
		}
		if (fontPixelSize <= 64)
		{
			return Point{ 1536, 256 };
		}
		if (fontPixelSize <= 256)
		{
			return Point{ 2048, 256 };
		}
		return Point{ 4096, 512 };
	}

	Point LargestPlaceableGlyph(const int32 fontPixelSize, const GlyphAtlas& atlas) noexcept
	{
		const int32 width = (atlas.image.isEmpty() ? InitialAtlasSize(fontPixelSize).x : atlas.image.width());
		return Point{ (width - 2 * atlas.padding), (MaxAtlasHeight - atlas.pen.y - atlas.padding) };
	}

	Optional<Point> PlaceGlyph(const int32 fontPixelSize, const Point glyphSize, GlyphAtlas& atlas)
	{
		if (atlas.image.isEmpty())
		{
			const Point size = InitialAtlasSize(fontPixelSize);
			atlas.image = Image(static_cast<size_t>(size.x), static_cast<size_t>(size.y), atlas.background);
		}

		// The pen moves only for a glyph that is placed: one refused leaves the room it did not
		// take to the glyphs after it, however often it is asked for.
		Point pen = atlas.pen;
		int32 rowHeight = atlas.rowHeight;
		pen.x += atlas.padding;
		// With padding 1, a width of 512 and the pen at 500, a glyph 11 wide needs 501 + 1 + 11 =
		// 513 columns, so it starts a new row at x 1, below the old row's height and two paddings.
		if (atlas.image.width() < (pen.x + atlas.padding + glyphSize.x))
		{
			pen.x = atlas.padding;
			pen.y += (rowHeight + 2 * atlas.padding);
			rowHeight = 0;
		}

		const int32 needed = (pen.y + atlas.padding + glyphSize.y);
		if (atlas.image.height() < needed)
		{
			// Rounds up to a multiple of 256: 256 needed rows stay 256, 257 become 512.
			const int32 newHeight = ((needed + 255) / 256) * 256;
			if (newHeight > MaxAtlasHeight)
			{
				return none;
			}
			atlas.image.resizeRows(static_cast<size_t>(newHeight), atlas.background);
		}
		atlas.pen = pen;
		atlas.rowHeight = rowHeight;
		return atlas.pen;
	}

	bool PackGlyphIntoAtlas(const int32 fontPixelSize, const Image& glyphImage, const GlyphInfo& glyphInfo, GlyphAtlas& atlas, GlyphTable& glyphTable)
	{
		const int32 gw = glyphImage.width(), gh = glyphImage.height();
		const Optional<Point> place = PlaceGlyph(fontPixelSize, Point{ gw, gh }, atlas);
		if (not place)
		{
			return false;
		}

		Overwrite(glyphImage, atlas.image, *place);
		glyphTable.try_emplace(glyphInfo.glyphIndex, GlyphCacheEntry{ glyphInfo, static_cast<int16>(place->x), static_cast<int16>(place->y),
			static_cast<int16>(gw), static_cast<int16>(gh) });

		atlas.rowHeight = std::max(atlas.rowHeight, gh);
		// Steps over the glyph and its trailing margin. A first glyph 10 wide sits at x 1 and
		// leaves the pen at 12; the next adds its own leading margin and sits at 13.
		atlas.pen.x += (atlas.padding + gw);
		return true;
	}
}
