// DynamicTexture: a Texture whose pixels the program replaces after creation, whole or by
// rectangle, from an Image or a colour.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv
{
	/// A texture whose pixels the program can replace after it is made.
	class DynamicTexture : public Texture
	{
	public:
		/// The null dynamic texture.
		DynamicTexture() = default;

		/// The null dynamic texture without the engine check, for the engine's own members.
		explicit DynamicTexture(detail::UncheckedNullTexture tag)
			: Texture{ tag } {}

		/// Makes a texture of the given size and format with undefined contents.
		///@{
		DynamicTexture(uint32 width, uint32 height, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		explicit DynamicTexture(const Point& size, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);
		///@}

		/// Makes a texture of the given size and format filled with one colour.
		///@{
		DynamicTexture(uint32 width, uint32 height, const ColorF& color, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);

		DynamicTexture(const Point& size, const ColorF& color, const TextureFormat& format = TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped);
		///@}

		/// Makes a texture of an image in a format of 4 bytes a pixel; another format gives the null texture.
		DynamicTexture(const Image& image, const TextureFormat& format, TextureDesc desc = TextureDesc::Unmipped);

		/// Makes an RGBA8 texture of an image.
		explicit DynamicTexture(const Image& image, TextureDesc desc = TextureDesc::Unmipped);

		/// Fills the whole texture with one colour; false on the null texture.
		bool fill(const ColorF& color);

		/// On an empty handle: becomes a new texture of the image and returns true. Otherwise the
		/// image must have the texture's size.
		bool fill(const Image& image);

		/// As fill(image), but returns false at once instead of waiting while the GPU still uses the texture.
		bool fillIfNotBusy(const Image& image);

		/// Fills a rectangle of the texture with one colour; false on the null texture.
		bool fillRegion(const ColorF& color, const Rect& rect);

		/// The image has the whole texture's size; the rectangle chooses the part uploaded.
		bool fillRegion(const Image& image, const Rect& rect);

		/// As fillRegion(image, rect), but returns false at once instead of waiting while the GPU still uses the texture.
		bool fillRegionIfNotBusy(const Image& image, const Rect& rect);

	private:
		bool fill(const Image& image, bool wait);

		bool fillRegion(const Image& image, const Rect& rect, bool wait);
	};
}
