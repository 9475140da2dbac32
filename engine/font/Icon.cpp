/*
 * Renders icons to images through the font component, and builds Image and Texture objects from
 * them. Every image call and the glyph query first fetch the component; with none they give an
 * empty image or false.
 */
#include "graphics/Icon.hpp"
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
	}

	Image Icon::CreateImage(const uint32 code, const int32 size)
	{
		return CreateImage(Icon{ code }, size);
	}

	// Uses the type stored in the icon, whereas the distance-field calls and HasGlyph derive it
	// from the code with TypeOf.
	Image Icon::CreateImage(const Icon& icon, const int32 size)
	{
		IMorvaneFont* font = Component();
		return font ? font->renderIconBitmap(icon.type, icon.code, size) : Image{};
	}

	Image Icon::CreateSDFImage(const uint32 code, const int32 size, const int32 bufferThickness)
	{
		IMorvaneFont* font = Component();
		return font ? font->renderIconSDF(TypeOf(code), code, size, bufferThickness) : Image{};
	}

	Image Icon::CreateMSDFImage(const uint32 code, const int32 size, const int32 bufferThickness)
	{
		IMorvaneFont* font = Component();
		return font ? font->renderIconMSDF(TypeOf(code), code, size, bufferThickness) : Image{};
	}

	bool Icon::HasGlyph(const uint32 code)
	{
		IMorvaneFont* font = Component();
		return (font && font->hasIcon(TypeOf(code), code));
	}

	Image::Image(const Icon& icon, const int32 size)
		: Image{ Icon::CreateImage(icon, size) } {}

	// The comma operator runs the engine check before the image is made; otherwise a missing
	// engine would just yield an empty image.
	Texture::Texture(const Icon& icon, const int32 size, const TextureDesc desc)
		: Texture{ (detail::RequireEngine(U"Texture"), Image{ icon, size }), desc } {}
}
