/*
 * Creates and refills textures through the engine's texture component. The constructors ask that
 * component for an id and hand it to the Texture base, where an id of 0 means the null texture.
 * The fill methods first test the handle, and the size of an image, then pass the id and the
 * pixels on, with `wait` separating the waiting variants from the not-busy ones. Both paths go
 * through an engine call that can be refused: creation then gives 0 and a fill gives false.
 */
#include "graphics/DynamicTexture.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		/// An id `make` makes with the texture component, after the engine check; 0 when the call
		/// is refused (another thread, during the engine's teardown).
		template <class Make>
		[[nodiscard]]
		TextureID Create(Make&& make)
		{
			// A named local, so that it lives until `make` has returned; a temporary would end
			// before the component is used.
			const detail::EngineCall call = detail::RequireEngine(U"DynamicTexture");

			if (not call)
			{
				return 0;
			}

			// A missing component gives 0 as well, so callers have one failure value to handle.
			IMorvaneTexture* const texture = MORVANE_ENGINE(Texture);
			return (texture ? make(*texture) : TextureID{ 0 });
		}

		// With null data and stride 0 this makes a texture of undefined contents, as the
		// constructors without a colour or an image do.
		[[nodiscard]]
		TextureID CreateFromData(const Point& size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
		{
			return Create([&](IMorvaneTexture& texture) { return texture.createDynamic(size, data, stride, format, desc); });
		}

		[[nodiscard]]
		TextureID CreateFromColor(const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
		{
			return Create([&](IMorvaneTexture& texture) { return texture.createDynamic(size, color, format, desc); });
		}

		/// An image's pixels are 4 bytes each: a format of another pixel size would read past them, and
		/// gives the empty texture.
		[[nodiscard]]
		TextureID CreateFromImage(const Image& image, const TextureFormat& format, const TextureDesc desc)
		{
			return Create([&](IMorvaneTexture& texture) -> TextureID
				{
					if (format.pixelSize() != 4)
					{
						return 0;
					}

					// Rows are tightly packed at 4 bytes a pixel, so an image 100 pixels wide has
					// a stride of 400.
					const TextureID id = texture.createDynamic(image.size(), image.data(), (static_cast<uint32>(image.width()) * 4), format, desc);

					// The image supplies one level only; the smaller ones are generated
					// afterwards, and only when creation gave an id to work on.
					if (id && detail::IsMipped(desc))
					{
						texture.generateMips(id);
					}

					return id;
				});
		}

		/// A fill of the texture component; false when the call is refused.
		template <class Function>
		[[nodiscard]]
		bool Fill(Function&& fill)
		{
			return detail::AskEngine(&EngineInstance::getTexture, false, std::forward<Function>(fill));
		}
	}

	DynamicTexture::DynamicTexture(const uint32 width, const uint32 height, const TextureFormat& format, const TextureDesc desc)
		: DynamicTexture{ Point{ static_cast<int32>(width), static_cast<int32>(height) }, format, desc } {}

	DynamicTexture::DynamicTexture(const Point& size, const TextureFormat& format, const TextureDesc desc)
		: Texture{ Dynamic{}, CreateFromData(size, nullptr, 0, format, desc) } {}

	DynamicTexture::DynamicTexture(const uint32 width, const uint32 height, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
		: DynamicTexture{ Point{ static_cast<int32>(width), static_cast<int32>(height) }, color, format, desc } {}

	DynamicTexture::DynamicTexture(const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
		: Texture{ Dynamic{}, CreateFromColor(size, color, format, desc) } {}

	DynamicTexture::DynamicTexture(const Image& image, const TextureFormat& format, const TextureDesc desc)
		: Texture{ Dynamic{}, CreateFromImage(image, format, desc) } {}

	DynamicTexture::DynamicTexture(const Image& image, const TextureDesc desc)
		: DynamicTexture{ image, TextureFormat::R8G8B8A8_Unorm, desc } {}

	bool DynamicTexture::fill(const ColorF& color)
	{
		// A colour carries no size, so an empty handle cannot become a texture here as it does in
		// fill(image).
		if (isEmpty())
		{
			return false;
		}

		return Fill([&](IMorvaneTexture& texture) { return texture.fill(id(), color, true); });
	}

	bool DynamicTexture::fill(const Image& image) { return fill(image, true); }

	bool DynamicTexture::fillIfNotBusy(const Image& image) { return fill(image, false); }

	// Shared by fill and fillIfNotBusy. On an empty handle `wait` plays no part, so both variants
	// create a texture of the image's size.
	bool DynamicTexture::fill(const Image& image, const bool wait)
	{
		if (isEmpty())
		{
			*this = DynamicTexture{ image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped };
			// Creation can still fail, for example when the engine refuses the call, so the new
			// handle decides the result.
			return (not isEmpty());
		}

		// The component gets only a pointer and a stride, not the image's size, so a mismatch has
		// to be stopped here: a 64 x 64 image is refused for a 128 x 128 texture, not scaled.
		if (image.size() != size())
		{
			return false;
		}

		return Fill([&](IMorvaneTexture& texture) { return texture.fill(id(), image.data(), (static_cast<uint32>(image.width()) * 4), wait); });
	}

	bool DynamicTexture::fillRegion(const ColorF& color, const Rect& rect)
	{
		if (isEmpty())
		{
			return false;
		}

		return Fill([&](IMorvaneTexture& texture) { return texture.fillRegion(id(), color, rect); });
	}

	bool DynamicTexture::fillRegion(const Image& image, const Rect& rect) { return fillRegion(image, rect, true); }

	bool DynamicTexture::fillRegionIfNotBusy(const Image& image, const Rect& rect) { return fillRegion(image, rect, false); }

	// Unlike fill, this leaves an empty handle empty. The pointer and stride passed on describe
	// the whole image, and `rect` selects the part to upload.
	bool DynamicTexture::fillRegion(const Image& image, const Rect& rect, const bool wait)
	{
		if (isEmpty() || (image.size() != size()))
		{
			return false;
		}

		return Fill([&](IMorvaneTexture& texture) { return texture.fillRegion(id(), image.data(), (static_cast<uint32>(image.width()) * 4), rect, wait); });
	}
}
