// Glyph: one glyph's metrics with its region in the font's glyph atlas.
#pragma once
#include "font/GlyphInfo.hpp"
#include "graphics/TextureRegion.hpp"

namespace qrv
{
	/// One glyph with its atlas region and the code point it was asked for.
	struct Glyph : GlyphInfo
	{
		TextureRegion texture;

		char32 codePoint = 0;
	};
}
