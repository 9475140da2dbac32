// Glyph: one glyph's metrics with its region in the font's glyph atlas.
#pragma once
#include "font/GlyphInfo.hpp"
#include "graphics/TextureRegion.hpp"

namespace qrv
{
	/// One glyph with its atlas region and the code point it was asked for.
	struct Glyph : GlyphInfo
	{
		TextureRegion texture; ///< The glyph's region in the atlas.

		char32 codePoint = 0; ///< The code point the glyph was asked for.
	};
}
