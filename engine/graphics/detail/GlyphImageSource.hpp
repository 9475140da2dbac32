// GlyphImageSource: where a texture asset of an emoji or an icon gets its image. Emoji and icons
// are drawn by the font component, a layer above; it installs its functions here while it exists,
// and without them such an asset draws nothing (its image is empty, so its load fails).
#pragma once
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "image/Image.hpp"

namespace qrv::detail
{
	struct GlyphImageSource
	{
		/// The colour image of one emoji.
		Image (*emoji)(const Emoji& emoji) = nullptr;

		/// A white icon glyph `size` pixels high.
		Image (*icon)(const Icon& icon, int32 size) = nullptr;
	};

	/// Null removes the source. The pointer is kept, so the source must outlive its installation.
	void SetGlyphImageSource(const GlyphImageSource* source) noexcept;

	/// An empty image when no source is installed.
	[[nodiscard]]
	Image CreateEmojiImage(const Emoji& emoji);

	[[nodiscard]]
	Image CreateIconImage(const Icon& icon, int32 size);
}
