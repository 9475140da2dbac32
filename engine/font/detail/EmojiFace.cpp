#include "font/detail/EmojiFace.hpp"
#include "font/detail/GlyphRendering.hpp"
#include "font/Typeface.hpp"

namespace qrv
{
	namespace
	{
		constexpr int32 EmojiPixelSize = 128;
	}

	bool EmojiFace::open(FT_LibraryRec_* library, const FilePathView path, const size_t faceIndex)
	{
		m_initialized = m_face.load(library, path, faceIndex, EmojiPixelSize, FontStyle::Default, FontMethod::Bitmap);
		m_property = FontFaceProperty{};
		if (m_initialized)
		{
			// The face is no font of its own: it states the size only of a strike it had to pick,
			// and no space width, since no text is laid out in it.
			m_property = m_face.property();
			m_property.fontPixelSize = m_face.sizedByStrike() ? m_property.fontPixelSize : 0;
			m_property.spaceWidth = 0.0;
			m_property.indentSize = 8;
			m_property.style = FontStyle::Default;
		}
		return m_initialized;
	}

	GlyphIndex EmojiFace::getGlyphIndex(const StringView emoji) const
	{
		if (not m_initialized)
		{
			return 0;
		}
		// A sequence the font draws as one glyph (a family, a flag, a skin tone) counts as one emoji.
		const Array<ShapedGlyph> glyphs = m_face.shape(emoji, true);
		return (glyphs.size() == 1) ? glyphs.front().glyphIndex : 0;
	}

	bool EmojiFace::hasEmoji(const StringView emoji) const
	{
		return (getGlyphIndex(emoji) != 0);
	}

	Image EmojiFace::renderBitmap(const GlyphIndex glyphIndex) const
	{
		if (not m_initialized)
		{
			return Image{};
		}
		return RenderBitmapGlyphFT(m_face.face(), glyphIndex, m_property).image;
	}

	std::unique_ptr<EmojiFace> CreateEmojiFace(FT_LibraryRec_* library)
	{
		auto face = std::make_unique<EmojiFace>();
		const TypefacePath path = GetTypefacePath(Typeface::ColorEmoji);
		(void)face->open(library, path.path, path.faceIndex);
		return face;
	}
}
