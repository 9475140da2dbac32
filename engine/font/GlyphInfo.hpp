// One glyph's metrics and its rendered forms, in pixels of the font's own size.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/String.hpp"
#include "font/FontMethod.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Vector2D.hpp"
#include "image/Image.hpp"

namespace qrv
{
	using GlyphIndex = uint32; ///< Index of a glyph in a font face; 0 is the missing glyph.

	/// One glyph's metrics, in pixels of the font's own size.
	struct GlyphInfo
	{
		GlyphIndex glyphIndex = 0; ///< The glyph's index in its face.

		/// The margin around the glyph in its distance-field image (0 for bitmaps and outlines).
		int32 bufferThickness = 0;

		/// From the pen to the left edge of the glyph image.
		int16 left = 0;

		/// From the baseline up to the top edge of the glyph image.
		int16 top = 0;

		int16 width = 0; ///< Width of the glyph image.

		int16 height = 0; ///< Height of the glyph image.

		int16 ascender = 0; ///< The font's ascender.

		int16 descender = 0; ///< The font's descender.

		double xAdvance = 0.0; ///< How far the pen moves right after the glyph.

		double yAdvance = 0.0; ///< How far the pen moves down after the glyph (vertical text).
	};

	/// A glyph rendered as a bitmap image.
	struct BitmapGlyph : GlyphInfo
	{
		Image image; ///< The glyph's image.
	};

	/// White pixels with the distance in alpha; the image is the glyph plus bufferThickness on every side.
	struct SDFGlyph : GlyphInfo
	{
		Image image; ///< The glyph's distance-field image.
	};

	/// The three distance channels in red, green and blue, alpha 255.
	struct MSDFGlyph : GlyphInfo
	{
		Image image; ///< The glyph's three-channel distance-field image.
	};

	/// The glyph's outline as rings of points, y down with the glyph's top at 0.
	struct OutlineGlyph : GlyphInfo
	{
		Array<Array<Vec2>> rings; ///< The outline's closed rings.
	};

	/// The glyph's filled shape with its holes, built from its outline's rings, y down like them.
	struct PolygonGlyph : GlyphInfo
	{
		Array<Polygon> polygons; ///< The glyph's polygons.
	};

	/// The face-wide values every glyph of a font shares.
	struct FontFaceProperty
	{
		String familyName; ///< The font's family name.

		String styleName; ///< The face's style name.

		uint32 numGlyphs = 0; ///< Number of glyphs in the face.

		bool hasColor = false; ///< True if the face has colour glyphs.

		/// The pixel size the glyphs are rendered at.
		int32 fontPixelSize = 0;

		/// The advance of the glyph that shaping gives for a space.
		double spaceWidth = 0.0;

		/// The tab width in spaces.
		int32 indentSize = 8;

		FontStyle style = FontStyle::Default; ///< The style the font was made with.

		/// Whole pixels above the baseline.
		int16 ascender = 0;

		/// Whole pixels below the baseline, positive.
		int16 descender = 0;
	};

	/// One shaped glyph.
	struct ResolvedGlyph
	{
		/// 0 means missing.
		GlyphIndex glyphIndex = 0;

		/// 0: the font itself; k: the fallback at position k - 1 of its fallback list.
		uint32 fontIndex = 0;

		/// The index of the first character of the text that produced the glyph.
		uint64 cluster = 0;

		/// True if both are the same glyph of the same font and cluster.
		friend bool operator==(const ResolvedGlyph&, const ResolvedGlyph&) = default;
	};
}
