#include "graphics/DynamicTexture.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		IMorvaneTexture* Component()
		{
			return MORVANE_ENGINE(Texture);
		}

		[[nodiscard]]
		TextureID CreateFromData(const Point& size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
		{
			detail::RequireEngine(U"DynamicTexture");
			return Component()->createDynamic(size, data, stride, format, desc);
		}

		[[nodiscard]]
		TextureID CreateFromColor(const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
		{
			detail::RequireEngine(U"DynamicTexture");
			return Component()->createDynamic(size, color, format, desc);
		}

		/// An image's pixels are 4 bytes each: a format of another pixel size would read past them, and
		/// gives the empty texture.
		[[nodiscard]]
		TextureID CreateFromImage(const Image& image, const TextureFormat& format, const TextureDesc desc)
		{
			detail::RequireEngine(U"DynamicTexture");

			if (format.pixelSize() != 4)
			{
				return 0;
			}

			const TextureID id = Component()->createDynamic(image.size(), image.data(), (static_cast<uint32>(image.width()) * 4), format, desc);

			if (id && detail::IsMipped(desc))
			{
				Component()->generateMips(id);
			}

			return id;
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
		if (isEmpty())
		{
			return false;
		}

		return Component()->fill(id(), color, true);
	}

	bool DynamicTexture::fill(const Image& image) { return fill(image, true); }

	bool DynamicTexture::fillIfNotBusy(const Image& image) { return fill(image, false); }

	bool DynamicTexture::fill(const Image& image, const bool wait)
	{
		if (isEmpty())
		{
			*this = DynamicTexture{ image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped };
			return (not isEmpty());
		}

		if (image.size() != size())
		{
			return false;
		}

		return Component()->fill(id(), image.data(), (static_cast<uint32>(image.width()) * 4), wait);
	}

	bool DynamicTexture::fillRegion(const ColorF& color, const Rect& rect)
	{
		if (isEmpty())
		{
			return false;
		}

		return Component()->fillRegion(id(), color, rect);
	}

	bool DynamicTexture::fillRegion(const Image& image, const Rect& rect) { return fillRegion(image, rect, true); }

	bool DynamicTexture::fillRegionIfNotBusy(const Image& image, const Rect& rect) { return fillRegion(image, rect, false); }

	bool DynamicTexture::fillRegion(const Image& image, const Rect& rect, const bool wait)
	{
		if (isEmpty() || (image.size() != size()))
		{
			return false;
		}

		return Component()->fillRegion(id(), image.data(), (static_cast<uint32>(image.width()) * 4), rect, wait);
	}
}
