/*
 * Paints rectangles and frames into small in-memory images and checks which pixels changed and to
 * what values. Most tests fill an image with one background colour, paint, and then scan for
 * pixels that differ from it; bounds and count together show both the place of the painted area
 * and whether it has holes or was clipped. Blending is checked on single pixels with the integer
 * formula.
 */
#include <gtest/gtest.h>
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		// The pixels of the image that differ from `background`, as a bounding rectangle and count.
		struct Changed
		{
			// Stays all zero when no pixel differs.
			Rect bounds{ 0, 0, 0, 0 };
			size_t count = 0;
		};

		// A pixel painted in exactly the background colour is not counted, so the tests need a
		// paint colour whose result differs from it.
		Changed ChangedPixels(const Image& image, const Color& background)
		{
			// The limits start inverted, past the opposite edges, so the first differing pixel
			// sets all four of them.
			int32 left = image.width(), top = image.height(), right = -1, bottom = -1;
			size_t count = 0;

			for (int32 y = 0; y < image.height(); ++y)
			{
				for (int32 x = 0; x < image.width(); ++x)
				{
					if (image[Point(x, y)] != background)
					{
						left = std::min(left, x);
						top = std::min(top, y);
						right = std::max(right, x);
						bottom = std::max(bottom, y);
						++count;
					}
				}
			}

			// Without this return the starting limits would give a negative size: a 4 by 4 image
			// would yield (4, 4, -4, -4).
			if (count == 0)
			{
				return{};
			}

			// right and bottom are the last changed pixels themselves, hence the + 1: columns 0 to
			// 2 make a width of 3.
			return{ Rect{ left, top, (right - left + 1), (bottom - top + 1) }, count };
		}
	}

	TEST(RectPaint, OverwriteReplacesAllFourChannelsClipped)
	{
		const Color background{ 10, 20, 30, 40 };
		Image image{ 8, 6, background };
		// Columns -2..2 are cut to 0..2 and rows 4..13 to 4..5, which leaves 3 * 2 = 6 pixels.
		Rect{ -2, 4, 5, 10 }.overwrite(image, Color{ 1, 2, 3, 4 });

		const Changed changed = ChangedPixels(image, background);
		EXPECT_EQ(changed.bounds, (Rect{ 0, 4, 3, 2 }));
		EXPECT_EQ(changed.count, 6u);
		EXPECT_EQ(image[Point(2, 5)], (Color{ 1, 2, 3, 4 }));
	}

	TEST(RectPaint, PaintBlendsAndKeepsThePixelsAlpha)
	{
		Image image{ 4, 4, Color{ 100, 200, 0, 0 } };
		Rect{ 0, 0, 2, 4 }.paint(image, Color{ 255, 0, 50, 255 });
		Rect{ 2, 0, 2, 4 }.paint(image, Color{ 255, 0, 50, 128 });

		// An opaque colour copies r, g, b; the pixel's alpha 0 stays.
		EXPECT_EQ(image[Point(0, 0)], (Color{ 255, 0, 50, 0 }));
		// (c * a + d * (255 - a)) / 255, truncated.
		EXPECT_EQ(image[Point(3, 3)], (Color{ (255 * 128 + 100 * 127) / 255, (200 * 127) / 255, (50 * 128) / 255, 0 }));

		// With alpha 0 the formula gives (0 + 9 * 255) / 255 = 9, so the pixel keeps its value.
		Image untouched{ 2, 2, Color{ 9, 9, 9, 9 } };
		Rect{ 0, 0, 2, 2 }.paint(untouched, Color{ 255, 255, 255, 0 });
		EXPECT_EQ(untouched[Point(1, 1)], (Color{ 9, 9, 9, 9 }));
	}

	TEST(RectPaint, RectFTruncatesToWholePixels)
	{
		const Color background{ 0, 0, 0, 255 };
		Image image{ 16, 16, background };
		// Each field is cut toward zero: 0.9 and -0.9 become 0, 10.9 becomes 10. Rounding down
		// would put y at -1 and lose a row to clipping.
		RectF{ 0.9, -0.9, 10.9, 10.9 }.paint(image, Color{ 255, 255, 255, 255 });
		const Changed changed = ChangedPixels(image, background);
		EXPECT_EQ(changed.bounds, (Rect{ 0, 0, 10, 10 }));
		EXPECT_EQ(changed.count, 100u);
	}

	TEST(RectPaint, FramesAreFourBands)
	{
		const Color background{ 0, 0, 0, 255 };

		{
			Image image{ 20, 20, background };
			// Two units outward give (3, 3, 14, 12) and one inward leaves the hole (6, 6, 8, 6),
			// so 168 - 48 = 120 pixels change.
			Rect{ 5, 5, 10, 8 }.overwriteFrame(image, 1, 2, Color{ 255, 0, 0, 255 });
			const Changed changed = ChangedPixels(image, background);
			EXPECT_EQ(changed.bounds, (Rect{ 3, 3, 14, 12 }));
			EXPECT_EQ(changed.count, (14u * 12u) - (8u * 6u));
			EXPECT_EQ(image[Point(6, 6)], background) << "the hole inside the inner band";
		}

		// A frame taller than its hole: the top and bottom bands overlap and paintFrame blends twice.
		{
			Image image{ 10, 10, background };
			// The top band covers rows 2 and 3, the bottom band rows 3 and 4, so row 3 is blended
			// twice: 128 first, then (255 * 128 + 128 * 127) / 255 = 191.
			Rect{ 2, 2, 4, 3 }.paintFrame(image, 2, 0, Color{ 255, 255, 255, 128 });
			const uint8 once = static_cast<uint8>((255 * 128) / 255);
			const uint8 twice = static_cast<uint8>((255 * 128 + once * 127) / 255);
			EXPECT_EQ(image[Point(2, 2)].r, once);
			EXPECT_EQ(image[Point(3, 3)].r, twice);
		}

		{
			Image image{ 10, 10, background };
			// A zero or negative size draws no frame at all, even though the outer band alone
			// would have an area.
			Rect{ 2, 2, 0, 5 }.overwriteFrame(image, 1, 1, Color{ 255, 0, 0, 255 });
			Rect{ 2, 2, 5, -1 }.paintFrame(image, 1, 1, Color{ 255, 0, 0, 255 });
			EXPECT_EQ(ChangedPixels(image, background).count, 0u);
		}
	}

	TEST(RectPaint, EmptyImagesAndFarRectanglesAreLeftAlone)
	{
		Image empty;
		Rect{ 0, 0, 10, 10 }.overwrite(empty, Color{ 1, 2, 3, 4 });
		EXPECT_EQ(empty.width(), 0);

		const Color background{ 0, 0, 0, 255 };
		Image image{ 4, 4, background };
		// x + w exceeds the int32 range here; the rectangle must still count as lying right of the
		// image.
		Rect{ std::numeric_limits<int32>::max() - 1, 0, 10, 10 }.overwrite(image, Color{ 1, 2, 3, 4 });
		Rect{ -100, -100, 50, 50 }.paint(image, Color{ 1, 2, 3, 4 });
		EXPECT_EQ(ChangedPixels(image, background).count, 0u);
	}
}
