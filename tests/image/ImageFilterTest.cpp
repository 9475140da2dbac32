// The filters, resampling, warps and outlines handed to OpenCV.
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include "geometry/Mat3x2.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "image/Image.hpp"
#include "image/detail/ImageScaling.hpp"

using namespace qrv;

namespace
{
	// A w x h image with a vertical gradient in r and a checkerboard in g; alpha varies too.
	[[nodiscard]] Image Pattern(const int32 w, const int32 h)
	{
		Image image(static_cast<size_t>(w), static_cast<size_t>(h));
		for (int32 y = 0; y < h; ++y)
		{
			for (int32 x = 0; x < w; ++x)
			{
				// The max keeps a one-row image from dividing by zero. With h = 9, row 0 gives 0
				// and row 8 gives 255. Alpha cycles through 100, 150 and 200 by column, so a
				// filter that mixes or resets it is noticed.
				image(x, y) = Color{ static_cast<uint8>(y * 255 / std::max(1, h - 1)), static_cast<uint8>(((x + y) % 2) * 255), 40,
					static_cast<uint8>(100 + (x % 3) * 50) };
			}
		}
		return image;
	}

	// Sorts the outer ring by y, then x, so that a comparison does not depend on the vertex a
	// contour starts at or on its winding.
	[[nodiscard]] Array<Vec2> Corners(const Polygon& polygon)
	{
		Array<Vec2> corners = polygon.outer();
		std::sort(corners.begin(), corners.end(), [](const Vec2& a, const Vec2& b) { return (a.y != b.y) ? (a.y < b.y) : (a.x < b.x); });
		return corners;
	}
}

TEST(ImageFilters, BlursRespectTheirChecksAndPairsAgree)
{
	const Image source = Pattern(12, 9);
	// A size of zero is a no-op for each of these filters; for the Gaussian one zero axis is
	// enough, even with 3 for the other.
	EXPECT_EQ(source.blurred(0).asArray(), source.asArray());
	EXPECT_EQ(source.gaussianBlurred(0, 3).asArray(), source.asArray());
	EXPECT_EQ(source.medianBlurred(0).asArray(), source.asArray());
	EXPECT_EQ(source.dilated(0).asArray(), source.asArray());

	// An even aperture is raised to the next odd one, so 2 behaves as 3. The next check shows that
	// 3 really changes the pixels.
	EXPECT_EQ(source.medianBlurred(2).asArray(), source.medianBlurred(3).asArray());
	EXPECT_NE(source.medianBlurred(3).asArray(), source.asArray());

	// In-place and copying forms give the same pixels; the copy leaves its source alone.
	const Image copy = source;
	Image blurred = source;
	EXPECT_EQ(blurred.blur(2, 1).asArray(), source.blurred(2, 1).asArray());
	Image gaussian = source;
	EXPECT_EQ(gaussian.gaussianBlur(1).asArray(), source.gaussianBlurred(1).asArray());
	Image dilated = source;
	EXPECT_EQ(dilated.dilate(2).asArray(), source.dilated(2).asArray());
	Image eroded = source;
	EXPECT_EQ(eroded.erode().asArray(), source.eroded().asArray());
	EXPECT_EQ(source.asArray(), copy.asArray());

	// A box blur of the checkerboard evens out g.
	const Image even = source.blurred(1);
	// Size 1 averages a 3 x 3 window. At (5, 4) the centre and the four diagonals are 255, so g is
	// 255 * 5 / 9, about 141.7. At (4, 4) only the four edge neighbours are set, giving about
	// 113.3.
	EXPECT_NEAR(even(5, 4).g, 255 * 5 / 9.0, 1);
	EXPECT_NEAR(even(4, 4).g, 255 * 4 / 9.0, 1);
	// The maximum over a uniform area is the same colour, so a flat image must come through
	// unchanged, borders included.
	EXPECT_EQ(Image(4, 4, Color{ 1, 2, 3, 4 }).dilated(3).asArray(), Image(4, 4, Color{ 1, 2, 3, 4 }).asArray());
}

TEST(ImageFilters, ThreeAndOneChannelFiltersKeepAlpha)
{
	const Image source = Pattern(10, 10);
	const auto alphaKept = [&source](const Image& result)
	{
		// ASSERT leaves the lambda on a size mismatch, before the loop indexes 100 pixels that
		// might not be there.
		ASSERT_EQ(result.size(), source.size());
		for (int32 i = 0; i < 100; ++i)
		{
			EXPECT_EQ(result.asArray()[i].a, source.asArray()[i].a);
		}
	};
	alphaKept(source.bilateralFiltered(5, 50.0, 50.0));
	alphaKept(source.thresholded_Otsu());
	alphaKept(source.adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, 4, 2.0));
	alphaKept(source.floodFilled(Point{ 0, 0 }, Color{ 1, 2, 3, 4 }, FloodFillConnectivity::Value8, 255, 255));

	// Otsu splits the gradient into black and white, gray in all three channels.
	const Image otsu = source.thresholded_Otsu();
	// The red gradient puts row 0 on the dark side of the threshold and row 9 on the bright side;
	// inverting swaps them.
	EXPECT_EQ(otsu(0, 0).r, 0);
	EXPECT_EQ(otsu(0, 9), (Color{ 255, 255, 255, source(0, 9).a }));
	EXPECT_EQ(source.thresholded_Otsu(InvertColor::Yes)(0, 9).r, 0);

	// The fill reaches every pixel with the widest range and never touches alpha.
	const Image filled = source.floodFilled(Point{ 3, 3 }, Color{ 1, 2, 3, 4 }, FloodFillConnectivity::Value4, 255, 255);
	// Alpha here is 100, from column 9, and not the 4 in the fill colour.
	EXPECT_EQ(filled(9, 9), (Color{ 1, 2, 3, source(9, 9).a }));
	// A start point outside the image fills nothing, whether it is one pixel out or at the ends of
	// the integer range.
	for (const Point pos : { Point{ -1, 0 }, Point{ 10, 0 }, Point{ 0, 10 }, Point{ INT32_MIN, INT32_MAX } })
	{
		EXPECT_EQ(source.floodFilled(pos, Color{ 1, 2, 3, 4 }).asArray(), source.asArray());
	}
}

TEST(ImageResampling, TargetSizesAndTheAutoInterpolation)
{
	const Image ten = Pattern(10, 10);
	EXPECT_EQ(ten.scaled(0, 0).size(), (Point{ 1, 1 }));
	// Each axis is clamped to 1..16384 on its own, so the 5 is kept and the aspect ratio is not.
	EXPECT_EQ(ten.scaled(20000, 5).size(), (Point{ 16384, 5 }));
	EXPECT_EQ(ten.scaled(10, 10).asArray(), ten.asArray());
	EXPECT_EQ(ten.scaled(2.5).size(), (Point{ 25, 25 }));
	// NaN ends at the lower limit like a negative factor, while a huge factor ends at the upper
	// one.
	EXPECT_EQ(ten.scaled(std::nan("")).size(), (Point{ 1, 1 }));
	EXPECT_EQ(detail::ScaledSizeOf(Point{ 10, 10 }, 1e300), (Point{ 16384, 16384 }));
	EXPECT_EQ(detail::ScaledSizeOf(Point{ 10, 10 }, -3.0), (Point{ 1, 1 }));

	using enum InterpolationAlgorithm;
	// Auto picks Area once either axis shrinks to half or less, and Lanczos otherwise. 51 of 100
	// is just above half and 50 is exactly half; in the 200 x 40 case the height alone decides,
	// although the width grows.
	EXPECT_EQ(detail::ResolveInterpolation(Auto, { 100, 100 }, { 51, 51 }), Lanczos);
	EXPECT_EQ(detail::ResolveInterpolation(Auto, { 100, 100 }, { 50, 50 }), Area);
	EXPECT_EQ(detail::ResolveInterpolation(Auto, { 100, 100 }, { 200, 40 }), Area);
	EXPECT_EQ(detail::ResolveInterpolation(Auto, { 100, 100 }, { 200, 200 }), Lanczos);
	// An explicit algorithm is kept, even for a reduction to a twentieth.
	EXPECT_EQ(detail::ResolveInterpolation(Cubic, { 100, 100 }, { 5, 5 }), Cubic);

	// The choice shows in the pixels.
	const Image hundred = Pattern(100, 100);
	EXPECT_EQ(hundred.scaled(51, 51).asArray(), hundred.scaled(51, 51, Lanczos).asArray());
	EXPECT_EQ(hundred.scaled(50, 50).asArray(), hundred.scaled(50, 50, Area).asArray());
	// Shows that the two algorithms differ on this pattern, without which the equalities around it
	// would say little.
	EXPECT_NE(hundred.scaled(50, 50).asArray(), hundred.scaled(50, 50, Lanczos).asArray());
	EXPECT_EQ(hundred.scaled(200, 40).asArray(), hundred.scaled(200, 40, Area).asArray());

	Image inPlace = hundred;
	EXPECT_EQ(inPlace.scale(0.37).asArray(), hundred.scaled(0.37).asArray());
}

TEST(ImageResampling, FitKeepsTheAspectRatio)
{
	// The smaller of the two ratios wins: 100 / 200 = 0.5 against 100 / 50 = 2, so 200 x 50
	// becomes 100 x 25.
	EXPECT_EQ(Pattern(200, 50).fitted(100, 100).size(), (Point{ 100, 25 }));
	EXPECT_EQ(Pattern(50, 200).fitted(100, 100).size(), (Point{ 25, 100 }));
	// The ratio would be 2 here, and without permission to enlarge the size stays as it is.
	EXPECT_EQ(Pattern(200, 50).fitted(400, 400, AllowScaleUp::No).size(), (Point{ 200, 50 }));
	EXPECT_EQ(Pattern(200, 50).fitted(400, 400).size(), (Point{ 400, 100 }));
	EXPECT_EQ(Pattern(200, 50).fitted(Point{ 0, 0 }).size(), (Point{ 1, 1 }));
	// Huge targets are clamped after the ratio is applied (sizes checked without allocating).
	EXPECT_EQ(detail::FittedSizeOf(Point{ 2, 1 }, INT32_MAX, INT32_MAX, true), (Point{ 16384, 16384 }));
	// The width would allow a factor of 15000 and the height 100, so the height decides and the
	// result is 200 x 100.
	EXPECT_EQ(detail::FittedSizeOf(Point{ 2, 1 }, 30000, 100, true), (Point{ 200, 100 }));
	EXPECT_EQ(Pattern(1, 200).fitted(INT32_MIN, 5).size(), (Point{ 1, 1 }));
}

TEST(ImageWarps, IdentityTurnsAndOversizedResults)
{
	const Image source = Pattern(6, 4);
	EXPECT_EQ(source.warpAffine(Mat3x2::Identity()).asArray(), source.asArray());

	// A quarter turn swaps 6 x 4 into 4 x 6. One extra pixel a side is allowed because pi / 2 is
	// not exact in a double and the bounds may round outwards.
	const Image turned = source.rotated(std::numbers::pi / 2);
	EXPECT_GE(turned.width(), 4);
	EXPECT_LE(turned.width(), 5);
	EXPECT_GE(turned.height(), 6);
	EXPECT_LE(turned.height(), 7);

	// 6 x 5000 is 30000 pixels wide, over the 16384 limit. Unlike scaling, a warp does not clamp
	// but returns the empty image, as it does for NaN and for a matrix that collapses everything
	// to a point.
	EXPECT_TRUE(source.warpAffine(Mat3x2::Scale(5000.0)).isEmpty());
	EXPECT_TRUE(source.warpAffine(Mat3x2{ NAN, 0, 0, 1, 0, 0 }).isEmpty());
	EXPECT_TRUE(source.warpAffine(Mat3x2{ 0, 0, 0, 0, 0, 0 }).isEmpty());
	EXPECT_TRUE(Image{}.rotated(1.0).isEmpty());

	// The identity quad maps the image onto itself.
	const Image same = source.warpPerspective(Quad{ Vec2{ 0, 0 }, Vec2{ 6, 0 }, Vec2{ 6, 4 }, Vec2{ 0, 4 } });
	ASSERT_EQ(same.size(), source.size());
	EXPECT_EQ(same(2, 2), source(2, 2));
	EXPECT_TRUE(source.warpPerspective(Quad{ Vec2{ 0, 0 }, Vec2{ 1e9, 0 }, Vec2{ 6, 4 }, Vec2{ 0, 4 } }).isEmpty());
	EXPECT_TRUE(source.warpPerspective(Quad{ Vec2{ NAN, 0 }, Vec2{ 6, 0 }, Vec2{ 6, 4 }, Vec2{ 0, 4 } }).isEmpty());
}

TEST(ImageOutlines, PolygonsFromAlphaAndRed)
{
	Image image{ 4, 4, Color{ 0, 0 } };
	for (const Point p : { Point{ 1, 1 }, Point{ 2, 1 }, Point{ 1, 2 }, Point{ 2, 2 } })
	{
		image[p] = Color{ 255, 255, 255, 255 };
	}

	// The pixels cover 1 and 2 on both axes, and the outline ends half a pixel past the last one,
	// at 2.5 and not at 3.
	const Array<Vec2> expected{ { 1, 1 }, { 2.5, 1 }, { 1, 2.5 }, { 2.5, 2.5 } };
	EXPECT_EQ(Corners(image.alphaToPolygon()), expected);
	EXPECT_EQ(Corners(image.alphaToPolygon(160, AllowHoles::No)), expected);
	EXPECT_EQ(Corners(image.grayscaleToPolygon()), expected);
	// The threshold is exclusive: alpha 255 does not pass 255. Larger values must not wrap round
	// to a small threshold either.
	EXPECT_TRUE(image.alphaToPolygon(255).isEmpty());
	EXPECT_TRUE(image.alphaToPolygon(UINT32_MAX).isEmpty());
	EXPECT_TRUE(Image(4, 4, Color{ 0, 0 }).alphaToPolygon().isEmpty());
	EXPECT_TRUE(Image{}.alphaToPolygon().isEmpty());

	const Polygon centred = image.alphaToPolygonCentered();
	// Centring subtracts half the image size, so (1, 1) in a 4 x 4 image becomes (-1, -1).
	EXPECT_EQ(Corners(centred).front(), (Vec2{ -1, -1 }));

	Image single{ 5, 5, Color{ 0, 0 } };
	// Black but opaque, so only alpha can produce the outline. A lone pixel still gets an area, a
	// square half a pixel wide.
	single(3, 1) = Color{ 0, 0, 0, 255 };
	const Array<Vec2> quarter{ { 3, 1 }, { 3.5, 1 }, { 3, 1.5 }, { 3.5, 1.5 } };
	EXPECT_EQ(Corners(single.alphaToPolygon()), quarter);

	// Of two areas the larger one comes back.
	Image two{ 12, 6, Color{ 0, 0 } };
	// One pixel against a block of 5 x 4. By the half-pixel rule the block spans 4.5 x 3.5, an
	// area of 15.75, and a bounding box starting at 5 shows that the lone pixel was left out.
	two(0, 0) = Color{ 0, 0, 0, 255 };
	for (int32 y = 1; y < 5; ++y)
	{
		for (int32 x = 5; x < 10; ++x)
		{
			two(x, y) = Color{ 0, 0, 0, 255 };
		}
	}
	const Polygon larger = two.alphaToPolygon();
	EXPECT_GT(larger.area(), 10.0);
	EXPECT_GE(larger.boundingRect().x, 5.0);

	// A ring keeps its hole.
	Image ring{ 9, 9, Color{ 0, 0 } };
	for (int32 y = 1; y < 8; ++y)
	{
		for (int32 x = 1; x < 8; ++x)
		{
			// Leaves the middle 3 x 3 of the 7 x 7 square empty, which becomes the single inner
			// ring.
			if ((x < 3) || (x > 5) || (y < 3) || (y > 5))
			{
				ring(x, y) = Color{ 0, 0, 0, 255 };
			}
		}
	}
	EXPECT_EQ(ring.alphaToPolygon().inners().size(), 1u);
	EXPECT_TRUE(ring.alphaToPolygon(160, AllowHoles::No).inners().empty());
}

// Sizes, counts and factors far outside any sensible range: each operation either changes nothing,
// keeps the image's size, or gives the documented result, and stays quick.
TEST(ImageFiltersHostile, ExtremeArgumentsStayBoundedAndInsideTheImage)
{
	const Image source = Pattern(9, 7);
	const int32 counts[] = { INT32_MIN, -1, 0, 1, 2, 1000, INT32_MAX };
	for (const int32 k : counts)
	{
		// The braces build all ten results before the loop body runs. Only the size is compared,
		// since many of these arguments do change pixels.
		for (const Image& result : { source.blurred(k), source.blurred(k, 1), source.gaussianBlurred(1, k), source.medianBlurred(k),
			source.dilated(k), source.eroded(k), source.spreaded(k), source.mosaiced(k, 3), source.posterized(k), source.brightened(k) })
		{
			EXPECT_EQ(result.size(), source.size()) << k;
		}
		if (k > 1)
		{
			EXPECT_EQ(source.adaptiveThresholded(AdaptiveThresholdMethod::Mean, k, 0.0).size(), source.size()) << k;
		}
		EXPECT_EQ(source.bilateralFiltered(k, 20.0, 20.0).size(), source.size()) << k;
		// OpenCV's own argument checks reject negative differences with its exception.
		if (k < 0)
		{
			EXPECT_THROW((void)source.floodFilled(Point{ 1, 1 }, Color{ 1, 2, 3 }, FloodFillConnectivity::Value8, k, k), std::exception);
		}
		else
		{
			EXPECT_EQ(source.floodFilled(Point{ 1, 1 }, Color{ 1, 2, 3 }, FloodFillConnectivity::Value8, k, k).size(), source.size()) << k;
		}
		// INT32_MAX would be clamped to 16384 x 16384, over 268 million pixels, so larger counts
		// are not scaled here.
		if (k <= 1000)
		{
			EXPECT_EQ(source.scaled(k, k).size(), detail::ClampScaleSize(k, k));
		}
	}

	const double factors[] = { std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e300, -1e300, 0.0 };
	for (const double f : factors)
	{
		EXPECT_EQ(source.bilateralFiltered(5, f, 10.0).size(), source.size());
		EXPECT_EQ(source.bilateralFiltered(0, 10.0, f).size(), source.size());
		EXPECT_EQ(source.gammaCorrected(f).size(), source.size());
		EXPECT_EQ(source.adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, 3, f).size(), source.size());
		const Image rotated = source.rotated(f);
		// The diagonal of 9 x 7 is about 11.4, so no real angle needs more than 16 pixels a side.
		// An infinite or NaN angle may give the empty image instead.
		EXPECT_TRUE(rotated.isEmpty() || ((rotated.width() <= 16) && (rotated.height() <= 16)));
		EXPECT_LE(detail::ScaledSizeOf(source.size(), f).x, 16384);
	}
}
