// A font face from memory: load, size, shape, then every way the engine turns a glyph into pixels.
#include <fstream>
#include <iterator>
#include <string>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "FuzzSupport.hpp"
#include "base/ByteArray.hpp"
#include "font/detail/FontFace.hpp"
#include "font/detail/GlyphAtlas.hpp"
#include "font/detail/GlyphRendering.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		const ByteArray font = ReadBlob(U"/engine/font/min/morvane-min.woff");
		seeds.add("min.woff", Bytes(font.begin(), font.end()));

		// Small real fonts (seeds/font/make_font_seeds.py): TrueType and CFF outlines, uncompressed,
		// so that mutations reach the glyphs and the outlines rather than a compressed stream.
		for (const char* name : { "NotoMono-subset.ttf", "Mplus1-subset.otf" })
		{
			std::ifstream file{ std::string{ MORVANE_FUZZ_FONT_SEEDS } + "/" + name, std::ios::binary };
			seeds.add(name, Bytes(std::istreambuf_iterator<char>{ file }, {}));
		}
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		static FT_Library library = [] {
			FT_Library made = nullptr;
			FT_Init_FreeType(&made);
			return made;
		}();

		// The method and the style come from the size, so that one input reaches each in turn.
		const FontMethod method = static_cast<FontMethod>(size % 3);
		const FontStyle style = (((size / 3) % 2) ? FontStyle::Bold : FontStyle::Default);
		FontFace face;
		if (not face.loadFromMemory(library, data, size, 0, 24, style, method))
		{
			return;
		}

		(void)face.shape(U"Ag fi\u00E9\u3042", true);
		const Array<ShapedGlyph> glyphs = face.shape(U"Hx", false);
		for (GlyphIndex index : { GlyphIndex{ 0 }, GlyphIndex{ 1 }, GlyphIndex{ 2 } })
		{
			(void)GetGlyphInfoFT(face.face(), index, face.property(), (method != FontMethod::Bitmap));
			// As the bitmap glyph cache renders; asked for alone, a glyph is rendered the same way
			// up to the largest image, which a font may make a gigabyte.
			(void)RenderBitmapGlyphFT(face.face(), index, face.property(), LargestPlaceableGlyph(face.property().fontPixelSize, GlyphAtlas{}));
			(void)RenderOutlineGlyphFT(face.face(), index, CloseRing{ true }, face.property());
			(void)RenderSDFGlyph(face.face(), index, 2, face.property());
			(void)RenderMSDFGlyph(face.face(), index, 2, face.property());
		}
		for (const ShapedGlyph& glyph : glyphs)
		{
			(void)RenderSDFGlyph(face.face(), glyph.glyphIndex, 0, face.property());
		}
	}
}
