// EmojiFace: the colour emoji face the font component opens for itself. It is no Font: no handle,
// no glyph cache, no fallbacks; the Emoji functions reach it through the component. Its shaping
// buffer is reused by every query, so it serves one thread at a time.
#pragma once
#include <memory>
#include "base/FileSystem.hpp"
#include "font/detail/FontFace.hpp"

namespace qrv
{
	class EmojiFace
	{
	public:
		/// Opens the face at 128 pixels, or at the colour strike nearest to 128 for a face that has
		/// colour bitmaps only.
		bool open(FT_LibraryRec_* library, FilePathView path, size_t faceIndex);

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		/// fontPixelSize is 0 when the face could be sized to 128 pixels, else the chosen strike's
		/// width; spaceWidth is 0.
		[[nodiscard]] const FontFaceProperty& property() const noexcept { return m_property; }

		/// The glyph the text shapes into when it shapes into exactly one; else 0.
		[[nodiscard]] GlyphIndex getGlyphIndex(StringView emoji) const;

		[[nodiscard]] bool hasEmoji(StringView emoji) const;

		/// The glyph in its own colours (straight alpha) at the face's size; empty when it cannot be
		/// rendered.
		[[nodiscard]] Image renderBitmap(GlyphIndex glyphIndex) const;

	private:
		FontFace m_face;

		FontFaceProperty m_property;

		bool m_initialized = false;
	};

	/// The face of Typeface::ColorEmoji; uninitialised (but there) when it cannot be opened.
	[[nodiscard]] std::unique_ptr<EmojiFace> CreateEmojiFace(FT_LibraryRec_* library);
}
