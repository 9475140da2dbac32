/*
 * Turns emoji text into images, in colour or as white silhouettes, through the engine's font
 * component. Text is first looked up as a glyph index and the index is then rendered, with 0
 * standing for no glyph. Without an active engine, lookups give 0 or false and images come out
 * empty, whereas making a Texture requires the engine.
 */
#include "graphics/Emoji.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "font/detail/IMorvaneFont.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	namespace
	{
		// Images are made without the engine too (they are no engine objects): they are empty then.
		IMorvaneFont* Component() noexcept
		{
			return EngineInstance::IsActive() ? MORVANE_ENGINE(Font) : nullptr;
		}

		// Every pixel becomes (255, 255, 255, its alpha).
		void MakeSilhouette(Image& image) noexcept
		{
			for (Color& pixel : image)
			{
				pixel = Color{ 255, 255, 255, pixel.a };
			}
		}
	}

	Image Emoji::CreateImage(const StringView emoji)
	{
		return CreateImageByGlyphIndex(GetGlyphIndex(emoji));
	}

	Image Emoji::CreateImageByGlyphIndex(const GlyphIndex glyphIndex)
	{
		IMorvaneFont* font = Component();
		// Index 0 is also what a lookup returns without an engine, so CreateImage() needs no check
		// of its own.
		if ((glyphIndex == 0) || (font == nullptr))
		{
			return Image{};
		}
		return font->renderEmojiBitmap(glyphIndex);
	}

	Image Emoji::CreateSilhouetteImage(const StringView emoji)
	{
		Image image = CreateImage(emoji);
		MakeSilhouette(image);
		return image;
	}

	Image Emoji::CreateSilhouetteImageByGlyphIndex(const GlyphIndex glyphIndex)
	{
		Image image = CreateImageByGlyphIndex(glyphIndex);
		// An empty image has no pixels to visit and is returned still empty.
		MakeSilhouette(image);
		return image;
	}

	GlyphIndex Emoji::GetGlyphIndex(const StringView emoji)
	{
		IMorvaneFont* font = Component();
		return font ? font->getEmojiGlyphIndex(emoji) : 0;
	}

	bool Emoji::HasGlyph(const StringView emoji)
	{
		IMorvaneFont* font = Component();
		return (font && font->hasEmoji(emoji));
	}

	Image::Image(const Emoji& emoji)
		: Image{ Emoji::CreateImage(emoji.codePoints) } {}

	// The comma operator runs the engine check before the image is made; otherwise an inactive
	// engine would just yield an empty image here.
	Texture::Texture(const Emoji& emoji, const TextureDesc desc)
		: Texture{ (detail::RequireEngine(U"Texture"), Image{ emoji }), desc } {}
}
