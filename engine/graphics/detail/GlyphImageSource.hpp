// GlyphImageSource: where a texture asset of an emoji or an icon gets its image. Emoji and icons
// are drawn by the font component, a layer above; it installs its functions here while it exists,
// and without them such an asset draws nothing (its image is empty, so its load fails).
#pragma once
#include "base/StringView.hpp"
#include "image/Image.hpp"

namespace qrv::detail
{
	struct GlyphImageSource
	{
		/// The colour image of one emoji, given as its text.
		Image (*emoji)(StringView codePoints) = nullptr;

		/// A white icon glyph `size` pixels high; `type` is the icon face (`Icon::Type`).
		Image (*icon)(uint8 type, uint32 code, int32 size) = nullptr;
	};

	/// Null removes the source. The pointer is kept, so the source must outlive its installation.
	void SetGlyphImageSource(const GlyphImageSource* source) noexcept;

	/// An empty image when no source is installed.
	[[nodiscard]]
	Image CreateEmojiImage(StringView codePoints);

	[[nodiscard]]
	Image CreateIconImage(uint8 type, uint32 code, int32 size);
}
