// Emoji: an emoji as its text (one code point, or a sequence the colour emoji font draws as one
// glyph), and the functions that turn it into an image through the font component's colour face.
// The value is graphics' (a texture asset may hold one); the functions are defined with the font
// component in engine/font.
#pragma once
#include "base/String.hpp"
#include "base/StringView.hpp"
#include "geometry/Point.hpp"
#include "image/Image.hpp"

namespace qrv
{
	/// An emoji as its text: one code point or a sequence the colour emoji font draws as one glyph.
	struct Emoji
	{
		/// The size of a rendered emoji image (the colour face's 136 x 128 strike).
		static constexpr Point ImageSize{ 136, 128 };

		String codePoints; ///< The emoji's text.

		/// No emoji.
		Emoji() = default;

		/// The emoji of the text given.
		///@{
		explicit Emoji(const String& emoji)
			: codePoints{ emoji } {}

		explicit Emoji(String&& emoji) noexcept
			: codePoints{ std::move(emoji) } {}
		///@}

		/// The colour glyph at the size of the font's strike; empty when the text is not one emoji
		/// of the font (two emoji, an unknown one, or no engine).
		[[nodiscard]] static Image CreateImage(StringView emoji);

		/// Empty for glyph index 0 (a glyph index of the colour face, `GlyphIndex`).
		[[nodiscard]] static Image CreateImageByGlyphIndex(uint32 glyphIndex);

		/// As CreateImage, every pixel white with its alpha kept.
		[[nodiscard]] static Image CreateSilhouetteImage(StringView emoji);

		/// As CreateSilhouetteImage, of a glyph index; empty for glyph index 0.
		[[nodiscard]] static Image CreateSilhouetteImageByGlyphIndex(uint32 glyphIndex);

		/// The one glyph the text shapes into; 0 when it shapes into none or several.
		[[nodiscard]] static uint32 GetGlyphIndex(StringView emoji);

		/// True if the colour emoji font draws the text as one glyph.
		[[nodiscard]] static bool HasGlyph(StringView emoji);
	};
}
