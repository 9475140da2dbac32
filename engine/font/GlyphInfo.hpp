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
	using GlyphIndex = uint32;

	struct GlyphInfo
	{
		GlyphIndex glyphIndex = 0;

		/// The margin around the glyph in its distance-field image (0 for bitmaps and outlines).
		int32 bufferThickness = 0;

		/// From the pen to the left edge of the glyph image.
		int16 left = 0;

		/// From the baseline up to the top edge of the glyph image.
		int16 top = 0;

		int16 width = 0;

		int16 height = 0;

		int16 ascender = 0;

		int16 descender = 0;

		double xAdvance = 0.0;

		double yAdvance = 0.0;
	};

	struct BitmapGlyph : GlyphInfo
	{
		Image image;
	};

	/// White pixels with the distance in alpha; the image is the glyph plus bufferThickness on every side.
	struct SDFGlyph : GlyphInfo
	{
		Image image;
	};

	/// The three distance channels in red, green and blue, alpha 255.
	struct MSDFGlyph : GlyphInfo
	{
		Image image;
	};

	/// The glyph's outline as rings of points, y down with the glyph's top at 0.
	struct OutlineGlyph : GlyphInfo
	{
		Array<Array<Vec2>> rings;
	};

	/// The glyph's filled shape with its holes, built from its outline's rings, y down like them.
	struct PolygonGlyph : GlyphInfo
	{
		Array<Polygon> polygons;
	};

	/// The face-wide values every glyph of a font shares.
	struct FontFaceProperty
	{
		String familyName;

		String styleName;

		uint32 numGlyphs = 0;

		bool hasColor = false;

		/// The pixel size the glyphs are rendered at.
		int32 fontPixelSize = 0;

		/// The advance of the glyph that shaping gives for a space.
		double spaceWidth = 0.0;

		/// The tab width in spaces.
		int32 indentSize = 8;

		FontStyle style = FontStyle::Default;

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

		friend bool operator==(const ResolvedGlyph&, const ResolvedGlyph&) = default;
	};
}
