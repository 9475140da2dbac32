// DynamicTexture: a Texture whose pixels the program replaces after creation, whole or by
// rectangle, from an Image or a colour.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv
{
	class DynamicTexture : public Texture
	{
	public:
		DynamicTexture() = default;

		explicit DynamicTexture(detail::UncheckedNullTexture tag)
			: Texture{ tag } {}

		DynamicTexture(uint32 width, uint32 height, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		explicit DynamicTexture(const Point& size, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		DynamicTexture(uint32 width, uint32 height, const ColorF& color, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		DynamicTexture(const Point& size, const ColorF& color, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		DynamicTexture(const Image& image, const TextureFormat& format, TextureDesc desc = TextureDesc::Unmipped);

		explicit DynamicTexture(const Image& image, TextureDesc desc = TextureDesc::Unmipped);

		bool fill(const ColorF& color);

		/// On an empty handle: becomes a new texture of the image and returns true. Otherwise the
		/// image must have the texture's size.
		bool fill(const Image& image);

		bool fillIfNotBusy(const Image& image);

		bool fillRegion(const ColorF& color, const Rect& rect);

		/// The image has the whole texture's size; the rectangle chooses the part uploaded.
		bool fillRegion(const Image& image, const Rect& rect);

		bool fillRegionIfNotBusy(const Image& image, const Rect& rect);

	private:
		bool fill(const Image& image, bool wait);

		bool fillRegion(const Image& image, const Rect& rect, bool wait);
	};
}
