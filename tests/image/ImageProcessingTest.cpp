// The colour transforms, turns, mosaic and spread that Image computes pixel by pixel.
#include <gtest/gtest.h>
#include "image/Image.hpp"

using namespace qrv;

namespace
{
	// The alpha of 77 is neither 0 nor 255, so a transform that resets or recomputes alpha shows
	// up in the comparisons.
	[[nodiscard]] Image Gray(const uint8 v)
	{
		return Image{ 1, 1, Color{ v, v, v, 77 } };
	}

	// A w x h image whose pixel (x, y) has r = x, g = y and b = y * w + x.
	[[nodiscard]] Image Numbered(const int32 w, const int32 h)
	{
		Image image(static_cast<size_t>(w), static_cast<size_t>(h));
		for (int32 y = 0; y < h; ++y)
		{
			for (int32 x = 0; x < w; ++x)
			{
				// Red and green alone identify a pixel's origin while both sides stay within 256,
				// which the geometry tests below use to tell where a result pixel came from.
				image(x, y) = Color{ static_cast<uint8>(x), static_cast<uint8>(y), static_cast<uint8>(y * w + x), 255 };
			}
		}
		return image;
	}
}

// Equal channels do not always map to themselves: 2 becomes 1 while 3 stays 3, because the
// fraction of the weighted sum is cut off instead of rounded.
TEST(ImageColourTransforms, GrayscaleTruncatesTheWeightedSumAndKeepsAlpha)
{
	const std::pair<uint8, uint8> cases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 3 }, { 4, 3 }, { 128, 127 }, { 255, 255 } };
	for (const auto& [in, out] : cases)
	{
		// The cast to int makes a failure print the number; a uint8 would be streamed as a
		// character.
		EXPECT_EQ(Gray(in).grayscaled()(0, 0), (Color{ out, out, out, 77 })) << int{ in };
	}

	int32 dropped = 0;
	for (int32 v = 0; v < 256; ++v)
	{
		// Each comparison adds 0 or 1, so the total counts the greys that change. The exact count
		// guards the arithmetic over the whole byte range, beyond the seven listed values.
		dropped += (Gray(static_cast<uint8>(v)).grayscale()(0, 0).r != v);
	}
	EXPECT_EQ(dropped, 65);
}

TEST(ImageColourTransforms, SepiaNegateAndBrightenFollowTheirFormulas)
{
	EXPECT_EQ(Image(1, 1, Color{ 255, 255, 255, 9 }).sepiaed()(0, 0), (Color{ 255, 255, 238, 9 }));
	EXPECT_EQ(Image(1, 1, Color{ 10, 20, 30, 40 }).negated()(0, 0), (Color{ 245, 235, 225, 40 }));
	// Brightness is clamped per channel and leaves alpha alone: 250 - 300 ends at 0, and in the
	// next check 250 + 10 = 260 ends at 255.
	EXPECT_EQ(Image(1, 1, Color{ 10, 200, 250, 40 }).brightened(-300)(0, 0), (Color{ 0, 0, 0, 40 }));
	EXPECT_EQ(Image(1, 1, Color{ 10, 200, 250, 40 }).brightened(10)(0, 0), (Color{ 20, 210, 255, 40 }));
	// Adding INT32_MAX to a channel does not fit in int32, so the result must saturate at 255 and
	// not wrap to a negative sum.
	EXPECT_EQ(Image(1, 1, Color{ 10, 200, 250, 40 }).brightened(INT32_MAX)(0, 0), (Color{ 255, 255, 255, 40 }));
}

// The results match rounding v * (level - 1) / 255 to a step. For level 3, 63 gives 0.49 and step
// 0, 64 gives 0.50196 and step 1, and step 1 is 127.5, stored as 127.
TEST(ImageColourTransforms, PosterizeTables)
{
	const auto poster = [](const int32 level, const uint8 v) { return Gray(v).posterized(level)(0, 0).r; };
	EXPECT_EQ(poster(3, 63), 0);
	EXPECT_EQ(poster(3, 64), 127);
	EXPECT_EQ(poster(3, 191), 127);
	EXPECT_EQ(poster(3, 192), 255);
	EXPECT_EQ(poster(4, 100), 85);
	for (int32 v = 0; v < 256; ++v)
	{
		// Level 1 behaves as level 2, the smallest count with two distinct outputs, and a level
		// beyond the byte range leaves the values unchanged.
		EXPECT_EQ(poster(1, static_cast<uint8>(v)), poster(2, static_cast<uint8>(v)));
		EXPECT_EQ(poster(1000, static_cast<uint8>(v)), v);
	}
	EXPECT_EQ(poster(2, 127), 0);
	EXPECT_EQ(poster(2, 128), 255);
}

TEST(ImageColourTransforms, ThresholdAndGamma)
{
	EXPECT_EQ(Image(1, 1, Color{ 0, 0, 0, 5 }).thresholded(0)(0, 0), (Color{ 0, 0, 0, 5 }));
	// The comparison is strict, so black stays black at threshold 0, yet a red of 1 passes: its
	// small grey fraction must not be truncated to 0 first.
	EXPECT_EQ(Image(1, 1, Color{ 1, 0, 0, 5 }).thresholded(0)(0, 0), (Color{ 255, 255, 255, 5 }));
	EXPECT_EQ(Image(1, 1, Color{ 255, 255, 255, 5 }).thresholded(255)(0, 0), (Color{ 0, 0, 0, 5 }));
	EXPECT_EQ(Image(1, 1, Color{ 255, 255, 255, 5 }).thresholded(255, InvertColor::Yes)(0, 0), (Color{ 255, 255, 255, 5 }));

	EXPECT_EQ(Gray(255).gammaCorrected(2.2)(0, 0).r, 255);
	EXPECT_EQ(Gray(128).gammaCorrected(1.0)(0, 0).r, 128);
	// The exponent is 1 / gamma: 64 / 255 is 0.251, its square root 0.501, and times 255 that is
	// 127.7, stored as 127.
	EXPECT_EQ(Gray(64).gammaCorrected(2.0)(0, 0).r, static_cast<uint8>(std::pow(64 / 255.0, 0.5) * 255));
	// Degenerate exponents stay within the byte.
	for (const double gamma : { 0.0, -1.0, std::nan(""), 1e308, -1e-308 })
	{
		(void)Gray(100).gammaCorrected(gamma);
	}
}

TEST(ImageGeometry, TurnsAndMirrors)
{
	// Unequal sides expose a turn that forgets to swap width and height.
	const Image image = Numbered(3, 2);

	const Image r90 = image.rotated90();
	ASSERT_EQ(r90.size(), (Point{ 2, 3 }));
	// The top row is the old left column read bottom to top.
	EXPECT_EQ(r90(0, 0), image(0, 1));
	EXPECT_EQ(r90(1, 0), image(0, 0));
	for (int32 y = 0; y < 3; ++y)
	{
		for (int32 x = 0; x < 2; ++x)
		{
			EXPECT_EQ(r90(x, y), image(y, 2 - 1 - x));
			EXPECT_EQ(image.rotated270()(x, y), image(3 - 1 - y, x));
		}
	}

	EXPECT_EQ(image.rotated180()(0, 0), image(2, 1));
	EXPECT_EQ(image.mirrored()(0, 1), image(2, 1));
	EXPECT_EQ(image.flipped()(1, 0), image(1, 1));
	EXPECT_EQ(Numbered(4, 1).flipped().asArray(), Numbered(4, 1).asArray());

	// Four quarter turns give the image back, square (in place) or not.
	for (const Point size : { Point{ 5, 5 }, Point{ 6, 6 }, Point{ 7, 3 } })
	{
		// The sizes cover a square with a centre pixel, a square without one, and a shape whose
		// sides swap at each turn.
		const Image source = Numbered(size.x, size.y);
		Image turned = source;
		turned.rotate90().rotate90().rotate90().rotate90();
		EXPECT_EQ(turned.asArray(), source.asArray());
		EXPECT_EQ(source.rotated90().rotated270().asArray(), source.asArray());
		EXPECT_EQ(source.rotated90().rotated90().asArray(), source.rotated180().asArray());
	}

	Image empty;
	EXPECT_TRUE(empty.rotate90().rotate270().isEmpty());
}

TEST(ImageGeometry, MosaicAveragesBlocksIncludingTheEdgeRemainders)
{
	Image image = Numbered(10, 10);
	const Image source = image;
	// Blocks start at 0, 4 and 8, so the last ones are 2 wide or high. Means must divide by the
	// pixels really present: red in the top right block sums to 68 over 8 pixels, 8.5 stored as 8.
	image.mosaic(4);

	// The block of columns 8..9 and rows 0..3: r is the mean of 8, 9.
	EXPECT_EQ(image(9, 0).r, 8);
	EXPECT_EQ(image(8, 3).g, 1);
	EXPECT_EQ(image(0, 0).r, 1);
	EXPECT_EQ(image(3, 3), image(0, 0));
	EXPECT_NE(image(4, 0), image(3, 0));
	EXPECT_EQ(image(9, 9).r, 8);

	EXPECT_EQ(source.mosaiced(1).asArray(), source.asArray());
	// One side of 1 switches the whole effect off; averaging strips of four would have changed the
	// pixels.
	EXPECT_EQ(source.mosaiced(4, 1).asArray(), source.asArray());
	EXPECT_EQ(source.mosaiced(INT32_MAX).size(), source.size());
}

TEST(ImageGeometry, SpreadIsRepeatableAndStaysInsideTheImage)
{
	EXPECT_EQ(Image(1, 1, Color{ 1, 2, 3, 4 }).spreaded(1)(0, 0), (Color{ 1, 2, 3, 4 }));

	const Image source = Numbered(16, 9);
	const Image a = source.spreaded(3);
	const Image b = source.spreaded(3);
	EXPECT_EQ(a.asArray(), b.asArray());
	EXPECT_NE(a.asArray(), source.asArray());

	// Every result pixel is a source pixel within the range.
	for (int32 y = 0; y < 9; ++y)
	{
		for (int32 x = 0; x < 16; ++x)
		{
			// Red holds the source column and green the source row, so these differences are the
			// distance the pixel moved.
			EXPECT_LE(std::abs(a(x, y).r - x), 3);
			EXPECT_LE(std::abs(a(x, y).g - y), 3);
		}
	}

	EXPECT_EQ(source.spreaded(0, 3).asArray(), source.asArray());
	EXPECT_EQ(source.spreaded(INT32_MAX).size(), source.size());
}
