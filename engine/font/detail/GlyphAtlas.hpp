// The CPU-side atlas of a glyph cache and the shelf packing that places glyph images in it: rows
// filled left to right, the image growing downwards in steps of 256 rows up to 4096. Nothing is
// ever removed.
#pragma once
#include "base/HashMap.hpp"
#include "base/Optional.hpp"
#include "font/GlyphInfo.hpp"
#include "geometry/Point.hpp"
#include "image/Image.hpp"

namespace qrv
{
	/// A placed glyph: its metrics and its rectangle in the atlas.
	struct GlyphCacheEntry
	{
		GlyphInfo info;

		int16 x = 0;

		int16 y = 0;

		int16 width = 0;

		int16 height = 0;
	};

	using GlyphTable = HashMap<GlyphIndex, GlyphCacheEntry>;

	struct GlyphAtlas
	{
		Image image;

		/// The colour of every texel no glyph covers.
		Color background{ 255, 255, 255, 0 };

		/// The distance-field margin of glyphs rendered from now on.
		int32 bufferThickness = 2;

		/// The margin kept on each side of a glyph image.
		int32 padding = 1;

		/// x: right end of the last glyph's trailing margin in the current row; y: top of the row.
		Point pen{ 0, 1 };

		/// The tallest glyph image of the current row.
		int32 rowHeight = 0;
	};

	inline constexpr int32 MaxAtlasHeight = 4096;

	/// The size an empty atlas starts with for a font rendered at that pixel size.
	[[nodiscard]] Point InitialAtlasSize(int32 fontPixelSize) noexcept;

	/// The largest glyph image the atlas of a font of that size can still take whole: its width
	/// less a padding on either side (a wider image would be cut off at its right edge), by the rows
	/// left below the current row's top (a taller image can no longer be placed, since the pen only
	/// moves down). The glyph caches render nothing larger: a distance field costs by its texels.
	[[nodiscard]] Point LargestPlaceableGlyph(int32 fontPixelSize, const GlyphAtlas& atlas) noexcept;

	/// Finds the place of a glyph image of that size, moving the pen and growing the atlas to hold
	/// it. None when the atlas would need more than 4096 rows; the image, the pen and the row are
	/// then as they were, so that what fitted before still fits.
	[[nodiscard]] Optional<Point> PlaceGlyph(int32 fontPixelSize, Point glyphSize, GlyphAtlas& atlas);

	/// Places one rendered glyph and records its entry (an existing entry stays). False when the
	/// atlas would need more than 4096 rows; the atlas and the table are then unchanged.
	bool PackGlyphIntoAtlas(int32 fontPixelSize, const Image& glyphImage, const GlyphInfo& glyphInfo, GlyphAtlas& atlas, GlyphTable& glyphTable);
}
