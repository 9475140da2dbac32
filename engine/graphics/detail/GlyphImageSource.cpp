#include "graphics/detail/GlyphImageSource.hpp"
#include <atomic>

namespace qrv::detail
{
	namespace
	{
		// Loads run on worker tasks too, while the font component comes and goes on the engine thread.
		std::atomic<const GlyphImageSource*> g_source{ nullptr };
	}

	void SetGlyphImageSource(const GlyphImageSource* source) noexcept
	{
		g_source.store(source, std::memory_order_release);
	}

	Image CreateEmojiImage(const Emoji& emoji)
	{
		const GlyphImageSource* source = g_source.load(std::memory_order_acquire);
		return (source && source->emoji) ? source->emoji(emoji) : Image{};
	}

	Image CreateIconImage(const Icon& icon, const int32 size)
	{
		const GlyphImageSource* source = g_source.load(std::memory_order_acquire);
		return (source && source->icon) ? source->icon(icon, size) : Image{};
	}
}
