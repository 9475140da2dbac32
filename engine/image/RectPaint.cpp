// Writing rectangles into CPU images: the pixels are written directly, clipped to the image.
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "image/Image.hpp"
#include <algorithm>

namespace qrv
{
	namespace
	{
		// The rectangle clipped to the image, in 64-bit arithmetic so that no edge can overflow.
		struct PixelSpan
		{
			int32 x0;
			int32 y0;
			int32 width;
			int32 height;
		};

		// span is written when the result is true, and then lies inside the image with width and
		// height of at least 1. A rectangle at x = -5 with w = 20 in an image 10 wide gives x0 = 0
		// and width 10; zero or negative sizes return false.
		[[nodiscard]] bool ClipToImage(const Image& image, const int64 x, const int64 y, const int64 w, const int64 h, PixelSpan& span) noexcept
		{
			const int64 x0 = std::max<int64>(x, 0);
			const int64 x1 = std::min<int64>((x + w), image.width());
			const int64 y0 = std::max<int64>(y, 0);
			const int64 y1 = std::min<int64>((y + h), image.height());

			if (((x1 - x0) <= 0) || ((y1 - y0) <= 0))
			{
				return false;
			}

			span = PixelSpan{ static_cast<int32>(x0), static_cast<int32>(y0), static_cast<int32>(x1 - x0), static_cast<int32>(y1 - y0) };
			return true;
		}

		void Overwrite(Image& image, const int64 x, const int64 y, const int64 w, const int64 h, const Color& color)
		{
			PixelSpan span;

			if (not ClipToImage(image, x, y, w, h, span))
			{
				return;
			}

			for (int32 row = 0; row < span.height; ++row)
			{
				Color* const first = (image[static_cast<size_t>(span.y0 + row)] + span.x0);
				// All four channels are replaced, alpha included, unlike in Paint.
				std::fill_n(first, span.width, color);
			}
		}

		// The alpha is tested once, before the loops; the pixels keep their own alpha either way.
		void Paint(Image& image, const int64 x, const int64 y, const int64 w, const int64 h, const Color& color)
		{
			PixelSpan span;

			if (not ClipToImage(image, x, y, w, h, span))
			{
				return;
			}

			// Opaque paint gives the same result as the blend below, where inverse would be 0,
			// without the multiplications and divisions.
			if (color.a == 255)
			{
				for (int32 row = 0; row < span.height; ++row)
				{
					Color* pixel = (image[static_cast<size_t>(span.y0 + row)] + span.x0);

					for (int32 i = 0; i < span.width; ++i, ++pixel)
					{
						pixel->r = color.r;
						pixel->g = color.g;
						pixel->b = color.b;
					}
				}

				return;
			}

			const uint32 a = color.a;
			const uint32 inverse = (255 - a);
			// The colour's share is the same for each pixel, so it is multiplied once. Colour 200
			// at alpha 64 over 100 gives (12800 + 100 * 191) / 255 = 125; the two weights add up
			// to 255, so the result fits uint8.
			const uint32 r = (color.r * a);
			const uint32 g = (color.g * a);
			const uint32 b = (color.b * a);

			for (int32 row = 0; row < span.height; ++row)
			{
				Color* pixel = (image[static_cast<size_t>(span.y0 + row)] + span.x0);

				for (int32 i = 0; i < span.width; ++i, ++pixel)
				{
					pixel->r = static_cast<uint8>((r + pixel->r * inverse) / 255);
					pixel->g = static_cast<uint8>((g + pixel->g * inverse) / 255);
					pixel->b = static_cast<uint8>((b + pixel->b * inverse) / 255);
				}
			}
		}

		// Four bands in the order top, left, right, bottom; the corners belong to the top and bottom.
		template <class Fill>
		void Frame(const Rect& rect, const int64 inner, const int64 outer, Fill fill)
		{
			if ((rect.w <= 0) || (rect.h <= 0))
			{
				return;
			}

			const int64 x = rect.x;
			const int64 y = rect.y;
			const int64 w = rect.w;
			const int64 h = rect.h;

			// A 20 x 20 rectangle at (10, 10) with inner 1 and outer 2 gives the bands (8, 8, 24,
			// 3), (8, 11, 3, 18), (29, 11, 3, 18) and (8, 29, 24, 3). They meet without
			// overlapping, so translucent paint is blended once per pixel.
			fill((x - outer), (y - outer), (w + outer * 2), (inner + outer));
			// When h is inner * 2 the side bands have no rows, and ClipToImage turns them away.
			fill((x - outer), (y + inner), (inner + outer), (h - inner * 2));
			fill((x + w - inner), (y + inner), (inner + outer), (h - inner * 2));
			fill((x - outer), (y + h - inner), (w + outer * 2), (inner + outer));
		}
	}

	const Rect& Rect::paint(Image& image, const Color& color) const
	{
		Paint(image, x, y, w, h, color);
		return *this;
	}

	const Rect& Rect::overwrite(Image& image, const Color& color) const
	{
		Overwrite(image, x, y, w, h, color);
		return *this;
	}

	const Rect& Rect::paintFrame(Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		// The thicknesses widen to int64 on the way into Frame, so the edge sums are done in 64
		// bits up to the clip.
		Frame(*this, innerThickness, outerThickness, [&](int64 fx, int64 fy, int64 fw, int64 fh) { Paint(image, fx, fy, fw, fh, color); });
		return *this;
	}

	const Rect& Rect::overwriteFrame(Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		Frame(*this, innerThickness, outerThickness, [&](int64 fx, int64 fy, int64 fw, int64 fh) { Overwrite(image, fx, fy, fw, fh, color); });
		return *this;
	}

	const RectF& RectF::paint(Image& image, const Color& color) const
	{
		// The RectF members go through asRect, so whole-pixel Rect code does the clipping and
		// blending.
		asRect().paint(image, color);
		return *this;
	}

	const RectF& RectF::overwrite(Image& image, const Color& color) const
	{
		asRect().overwrite(image, color);
		return *this;
	}

	const RectF& RectF::paintFrame(Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		asRect().paintFrame(image, innerThickness, outerThickness, color);
		return *this;
	}

	const RectF& RectF::overwriteFrame(Image& image, const int32 innerThickness, const int32 outerThickness, const Color& color) const
	{
		asRect().overwriteFrame(image, innerThickness, outerThickness, color);
		return *this;
	}
}
