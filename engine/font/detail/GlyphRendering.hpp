// Single glyphs of a FreeType face: metrics, rendered images, outlines and distance fields.
//
// Each function leaves its result in the face's one glyph slot, overwriting the previous call's.
// None of them fails loudly: a glyph that cannot be loaded or rendered gives an all-zero GlyphInfo
// with an empty image or no rings.
#pragma once
#include "font/GlyphInfo.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Point.hpp"
#include "image/Image.hpp"

struct FT_FaceRec_;

namespace qrv
{
	/// The glyph's metrics. With outlineBounds, left, top, width and height come from the flattened
	/// outline (the distance-field fonts), otherwise from the rendered bitmap.
	[[nodiscard]] GlyphInfo GetGlyphInfoFT(FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceProperty& property, bool outlineBounds);

	/// Anti-aliased, monochrome (style flag Bitmap) or colour; colour glyphs keep straight alpha. An
	/// outline glyph whose bitmap would be wider or taller than maxSize is not rendered: it keeps the
	/// box and the advance its bitmap would have, with an empty image. By default that is the largest
	/// image.
	[[nodiscard]] BitmapGlyph RenderBitmapGlyphFT(FT_FaceRec_* face, GlyphIndex glyphIndex, const FontFaceProperty& property,
		Point maxSize = Point{ Image::MaxSide, Image::MaxSide });

	[[nodiscard]] OutlineGlyph RenderOutlineGlyphFT(FT_FaceRec_* face, GlyphIndex glyphIndex, CloseRing closeRing, const FontFaceProperty& property);

	/// Loads the glyph unhinted as an outline and applies the style's bold and italic.
	bool LoadGlyphOutline(FT_FaceRec_* face, GlyphIndex glyphIndex, FontStyle style);

	/// A single-channel signed distance field (range 8 texels) with bufferThickness texels of margin.
	/// A glyph whose field would be wider or taller than maxSize (by default the largest image) is
	/// not made: it keeps its box, its thickness and its advance, with an empty image.
	[[nodiscard]] SDFGlyph RenderSDFGlyph(FT_FaceRec_* face, GlyphIndex glyphIndex, int32 bufferThickness, const FontFaceProperty& property,
		Point maxSize = Point{ Image::MaxSide, Image::MaxSide });

	/// A multi-channel signed distance field (range 4 texels) with bufferThickness texels of margin,
	/// limited as RenderSDFGlyph.
	[[nodiscard]] MSDFGlyph RenderMSDFGlyph(FT_FaceRec_* face, GlyphIndex glyphIndex, int32 bufferThickness, const FontFaceProperty& property,
		Point maxSize = Point{ Image::MaxSide, Image::MaxSide });

	namespace detail
	{
		/// The pixels of a FreeType bitmap: mode 1 (1 bit), 2 (gray) or 7 (premultiplied BGRA), rows
		/// `pitch` bytes apart (negative for a bitmap stored bottom row first). Other modes are white.
		[[nodiscard]] Image ConvertGlyphBitmap(const uint8* buffer, int32 width, int32 rows, int32 pitch, int32 pixelMode);

		/// Whether a glyph's box (in whole pixels) fits the 16-bit fields of GlyphInfo. No real glyph
		/// comes near the limit; a box beyond it comes from a broken or hostile outline, and such a
		/// glyph keeps only its advance.
		[[nodiscard]] bool GlyphBoxFits(double left, double top, double width, double height) noexcept;
	}
}
