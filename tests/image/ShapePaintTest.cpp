// Shapes painted into images: the engine's own circle and ellipse tests, OpenCV's overwrites and the
// rasteriser's paints, and a table of hostile arguments that must never reach outside the image.
#include <gtest/gtest.h>
#include <limits>
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "image/Image.hpp"

using namespace qrv;

namespace
{
	// Every channel is 255, so a half-transparent paint shows up as a clear drop in the channels
	// it lacks.
	const Color Background{ 255, 255, 255, 255 };
	const Color Red{ 255, 0, 0, 255 };

	// Tests assign a new White() before each case, so marks left by one paint never count towards
	// the next. At the default size the valid coordinates run from 0 to 19.
	[[nodiscard]] Image White(const int32 w = 20, const int32 h = 20)
	{
		return Image{ static_cast<size_t>(w), static_cast<size_t>(h), Background };
	}

	// Called with Background this gives the number of pixels a paint changed, which holds only
	// while the paint's result differs from the background.
	[[nodiscard]] size_t CountNot(const Image& image, const Color& color)
	{
		return static_cast<size_t>(std::count_if(image.begin(), image.end(), [&](const Color& c) { return (c != color); }));
	}
}

TEST(CirclePaint, CoverageOfSmallCircles)
{
	Image image = White();
	Circle{ 10, 10, 0 }.overwrite(image, Red, Antialiased::No);
	// A radius of 0 still marks the centre pixel.
	EXPECT_EQ(CountNot(image, Background), 1u);
	EXPECT_EQ(image(10, 10), Red);

	image = White();
	Circle{ 10, 10, 1 }.overwrite(image, Red, Antialiased::No);
	// Radius 1 fills the whole 3 x 3 block. The corners (9, 9) and (11, 11) are about 1.41 from
	// the centre, so coverage is wider than a plain distance <= radius test.
	EXPECT_EQ(CountNot(image, Background), 9u);
	EXPECT_EQ(image(9, 9), Red);
	EXPECT_EQ(image(11, 11), Red);

	// (16, 10) passes the distance test but lies beyond the examined columns.
	image = White();
	// The right edge is at 10.6 + 5 = 15.6, which makes column 15 the last one painted.
	Circle{ 10.6, 10, 5 }.overwrite(image, Red, Antialiased::No);
	EXPECT_EQ(image(16, 10), Background);
	EXPECT_EQ(image(15, 10), Red);
}

TEST(CirclePaint, PaintBlendsByAlphaAndKeepsDestinationAlpha)
{
	Image image = White();
	// With alpha 128 over white, green and blue become 255 * 127 / 255 = 127, while red is 255 on
	// both sides and stays.
	Circle{ 10, 10, 4 }.paint(image, Color{ 255, 0, 0, 128 }, Antialiased::No);
	EXPECT_EQ(image(10, 10), (Color{ 255, 127, 127, 255 }));

	Image transparent{ 20, 20, Color{ 0, 0, 0, 0 } };
	// An opaque paint replaces the colour channels but leaves the destination's alpha of 0, so the
	// result is red and still fully transparent.
	Circle{ 10, 10, 4 }.paint(transparent, Red);
	EXPECT_EQ(transparent(10, 10), (Color{ 255, 0, 0, 0 }));

	// Anti-aliased overwrite: rim pixels carry alpha between the old alpha and 255.
	Image rim{ 20, 20, Color{ 0, 0, 0, 0 } };
	Circle{ 10, 10, 5 }.overwrite(rim, Red);
	EXPECT_EQ(rim(9, 9), Red);
	// The image starts at alpha 0 and the paint has alpha 255, so a value in between can only come
	// from edge coverage. The loop asks for at least one such pixel and does not fix where it
	// lies.
	bool partial = false;
	for (const Color& c : rim)
	{
		partial |= ((0 < c.a) && (c.a < 255));
	}
	EXPECT_TRUE(partial);
}

TEST(CirclePaint, FramesAndEllipses)
{
	Image image = White();
	// Both painted points are exactly 6 from the centre, on the nominal radius, while the centre
	// itself must stay clear.
	Circle{ 10, 10, 6 }.overwriteFrame(image, 1, 1, Red, Antialiased::No);
	EXPECT_EQ(image(10, 10), Background);
	EXPECT_EQ(image(16, 10), Red);
	EXPECT_EQ(image(10, 4), Red);

	image = White();
	Circle{ 10, 10, 6 }.paintFrame(image, 1, 1, Color{ 0, 0, 255, 128 });
	EXPECT_EQ(image(10, 10), Background);
	// Only a drop in red is required, because the exact value depends on how much of the pixel the
	// anti-aliased ring covers.
	EXPECT_LT(image(16, 10).r, 255);
	EXPECT_EQ(image(16, 10).a, 255);

	image = White();
	// The semi-axes reach 10 + 6 = 16 across and 10 + 2 = 12 down. Both extreme pixels are
	// included, and the next pixel on each axis must stay background.
	Ellipse{ 10, 10, 6, 2 }.overwrite(image, Red);
	EXPECT_EQ(image(16, 10), Red);
	EXPECT_EQ(image(10, 12), Red);
	EXPECT_EQ(image(10, 13), Background);
	EXPECT_EQ(image(17, 10), Background);
	image = White();
	Ellipse{ 10, 10, 6, 2 }.paint(image, Color{ 255, 0, 0, 128 });
	EXPECT_EQ(image(10, 10), (Color{ 255, 127, 127, 255 }));
}

TEST(LinePaint, OverwriteWithOpenCVAndPaintThroughTheRasteriser)
{
	Image image = White();
	Line{ 2, 5, 17, 5 }.overwrite(image, Red, Antialiased::No);
	EXPECT_EQ(image(2, 5), Red);
	EXPECT_EQ(image(17, 5), Red);
	// Both end points belong to the line: 17 - 2 + 1 = 16 pixels.
	EXPECT_EQ(CountNot(image, Background), 16u);

	image = White();
	// For a Line, thickness 0 draws nothing with either call. The line string below behaves
	// differently.
	Line{ 2, 5, 17, 5 }.overwrite(image, 0, Red);
	Line{ 2, 5, 17, 5 }.paint(image, 0, Red);
	EXPECT_EQ(CountNot(image, Background), 0u);

	// Overlapping strokes of a line string blend once.
	image = White();
	// The path runs out and back over the same pixels. One blend gives 127; a second would darken
	// them to about 63.
	LineString{ Array<Vec2>{ { 2, 5 }, { 17, 5 }, { 2, 5 } } }.paint(image, 3, Color{ 0, 0, 0, 128 });
	EXPECT_EQ(image(8, 5), (Color{ 127, 127, 127, 255 }));
	image = White();
	// Thickness 0 on a line string still paints a line one pixel wide, the same 16 pixels as
	// above.
	LineString{ Array<Vec2>{ { 2, 5 }, { 17, 5 } } }.paint(image, 0, Color{ 0, 0, 0, 255 });
	EXPECT_EQ(CountNot(image, Background), 16u);

	image = White();
	// The closing segment from (17, 17) back to (2, 2) is the only one that crosses (10, 10), so
	// this pixel tells the closed form from the open one below.
	LineString{ Array<Vec2>{ { 2, 2 }, { 17, 2 }, { 17, 17 } } }.overwriteClosed(image, 1, Red, Antialiased::No);
	EXPECT_EQ(image(10, 10), Red);
	image = White();
	LineString{ Array<Vec2>{ { 2, 2 }, { 17, 2 }, { 17, 17 } } }.overwrite(image, 1, Red, Antialiased::No);
	EXPECT_EQ(image(10, 10), Background);
}

TEST(PolygonPaint, HolesStayUntouchedAndEachPixelBlendsOnce)
{
	// The hole's points run in the opposite direction to the outer ring's.
	const Polygon square{ Array<Vec2>{ { 2, 2 }, { 17, 2 }, { 17, 17 }, { 2, 17 } }, Array<Array<Vec2>>{ { { 7, 7 }, { 7, 12 }, { 12, 12 }, { 12, 7 } } } };
	// An empty polygon would paint nothing and let the background checks pass for the wrong
	// reason, so the test stops here.
	ASSERT_FALSE(square.isEmpty());

	Image image = White();
	square.paint(image, Color{ 0, 0, 0, 128 });
	EXPECT_EQ(image(10, 10), Background);
	EXPECT_EQ(image(4, 4), (Color{ 127, 127, 127, 255 }));
	// (7, 7) is a corner of the hole. The hole's outline belongs to the shape, and it too is
	// blended just once.
	EXPECT_EQ(image(7, 7), (Color{ 127, 127, 127, 255 }));
	EXPECT_EQ(image(0, 0), Background);

	image = White();
	square.overwrite(image, Red, Antialiased::No);
	EXPECT_EQ(image(10, 10), Background);
	EXPECT_EQ(image(4, 4), Red);

	// The offset forms move the shape before truncation.
	image = White();
	// The corner at 2 - 2.5 = -0.5 truncates to 0, so the image's first pixel is covered.
	square.paint(image, Vec2{ -2.5, -2.5 }, Red);
	EXPECT_EQ(image(0, 0), Red);
	image = White();
	// The square moves to 102..117, wholly outside the 20-pixel image, and must be clipped away
	// completely.
	square.overwrite(image, 100.0, 100.0, Red);
	EXPECT_EQ(CountNot(image, Background), 0u);
}

TEST(ConvexPaint, TrianglesQuadsRoundRectsAndTheirFrames)
{
	Image image = White();
	// The slanted side is x + y = 19: (4, 4) sums to 8 and is inside, (16, 16) sums to 32 and is
	// outside.
	Triangle{ 2, 2, 17, 2, 2, 17 }.paint(image, Red);
	EXPECT_EQ(image(4, 4), Red);
	EXPECT_EQ(image(16, 16), Background);
	image = White();
	Triangle{ 2, 2, 17, 2, 2, 17 }.overwrite(image, Red, Antialiased::No);
	EXPECT_EQ(image(4, 4), Red);

	image = White();
	Quad{ Vec2{ 2, 2 }, Vec2{ 17, 2 }, Vec2{ 17, 17 }, Vec2{ 2, 17 } }.paintFrame(image, 1, Red);
	EXPECT_EQ(image(2, 10), Red);
	EXPECT_EQ(image(10, 10), Background);
	image = White();
	Quad{ Vec2{ 2, 2 }, Vec2{ 17, 2 }, Vec2{ 17, 17 }, Vec2{ 2, 17 } }.overwriteFrame(image, 1, Red, Antialiased::No);
	EXPECT_EQ(image(17, 10), Red);
	image = White();
	Triangle{ 2, 2, 17, 2, 2, 17 }.paintFrame(image, 1, Red);
	EXPECT_EQ(image(2, 10), Red);
	EXPECT_EQ(image(5, 5), Background);

	image = White();
	RoundRect{ 2, 2, 16, 16, 4 }.paint(image, Red);
	EXPECT_EQ(image(10, 10), Red);
	// The corner's arc is centred on (6, 6) with radius 4, and (2, 2) is about 5.7 away, so the
	// rounding cuts it off.
	EXPECT_EQ(image(2, 2), Background);
	image = White();
	// With 0 and 2 the whole band lies outside the rectangle: row 1, above the top edge at 2, is
	// painted.
	RoundRect{ 2, 2, 16, 16, 4 }.overwriteFrame(image, 0, 2, Red, Antialiased::No);
	EXPECT_EQ(image(10, 10), Background);
	EXPECT_EQ(image(10, 1), Red);

	image = White();
	Line{ 2, 10, 17, 10 }.paintArrow(image, 2, Vec2{ 5, 5 }, Red);
	EXPECT_EQ(image(5, 10), Red);
	image = White();
	Line{ 2, 10, 17, 10 }.overwriteDoubleHeadedArrow(image, 2, Vec2{ 5, 5 }, Red);
	EXPECT_EQ(image(10, 10), Red);

	image = White();
	Point{ 3, 4 }.overwrite(image, Red);
	Point{ 5, 4 }.paint(image, Color{ 0, 0, 0, 128 });
	// Column -1 and column 20 are each one step outside. A bare y * 20 + x index would put them at
	// (19, 3) and (0, 5), so the final count of 2 also shows that neither wraps into a
	// neighbouring row.
	Point{ -1, 4 }.overwrite(image, Red);
	Point{ 20, 4 }.paint(image, Red);
	EXPECT_EQ(image(3, 4), Red);
	EXPECT_EQ(image(5, 4), (Color{ 127, 127, 127, 255 }));
	EXPECT_EQ(CountNot(image, Background), 2u);
}

// Every member with positions, radii and thicknesses that are NaN, infinite, huge or negative: the
// image keeps its size and nothing outside it is written (the sanitizer build watches the rest).
TEST(ShapePaintHostile, ExtremeArgumentsNeverReachOutsideTheImage)
{
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	// 3e9 is beyond int32, whose maximum is 2147483647. 40000 fits, but the sum of two of its
	// squares, 3.2e9, does not.
	const double values[] = { nan, inf, -inf, 1e300, -1e300, 3e9, -3e9, 40000.0, -40000.0, -1.0, 0.0, 5.5 };
	const int32 thicknesses[] = { INT32_MIN, -1, 0, 1, 2, 40000, INT32_MAX };

	// Coordinates up to (6, 4) used below are the last pixel of the 7 x 5 image, and mostly
	// outside the 1 x 1 one.
	for (const Point size : { Point{ 7, 5 }, Point{ 1, 1 } })
	{
		Image image{ size, Background };
		Image empty;
		for (const double a : values)
		{
			for (const double b : values)
			{
				// Each pair of values also goes to an image without pixels, where no index at all
				// is valid.
				for (Image* target : { &image, &empty })
				{
					Image& i = *target;
					Circle{ a, 2, b }.paint(i, Red).overwrite(i, Red).paintFrame(i, a, b, Red).overwriteFrame(i, b, a, Red, Antialiased::No);
					Circle{ 3, 2, a }.paint(i, Red, Antialiased::No).overwrite(i, Red, Antialiased::No).paintFrame(i, b, 1, Red, Antialiased::No);
					Ellipse{ a, b, b, a }.paint(i, Red).overwrite(i, Red);
					Line{ a, b, 3, 3 }.paint(i, Red).overwrite(i, Red).overwrite(i, 3, Red, Antialiased::No);
					Line{ 1, 1, a, b }.paintArrow(i, b, Vec2{ a, 3 }, Red).overwriteArrow(i, 2, Vec2{ b, b }, Red);
					LineString{ Array<Vec2>{ { a, b }, { 3, 3 }, { b, a } } }.paintClosed(i, 3, Red).overwriteClosed(i, 2, Red);
					Triangle{ a, b, 3, 3, b, 1 }.paint(i, Red).overwrite(i, Red).paintFrame(i, 2, Red).overwriteFrame(i, 2, Red);
					Quad{ Vec2{ a, b }, Vec2{ 6, 0 }, Vec2{ 6, 4 }, Vec2{ b, a } }.paint(i, Red).overwrite(i, Red).paintFrame(i, 3, Red);
					// Validation is skipped so that these points are not screened before painting.
					// The polygon on the next line is ordinary, and only its offset is extreme.
					Polygon{ Array<Vec2>{ { a, 0 }, { 6, b }, { 0, 4 } }, {}, SkipValidation::Yes }.paint(i, Red).overwrite(i, Red).paint(i, a, b, Red);
					Polygon{ Array<Vec2>{ { 0, 0 }, { 6, 0 }, { 0, 4 } } }.overwrite(i, a, b, Red);
					RoundRect{ a, 1, 4, b, 2 }.paint(i, Red).overwrite(i, Red);
				}
			}
		}

		for (const int32 t : thicknesses)
		{
			Line{ 0, 0, 6, 4 }.paint(image, t, Red).overwrite(image, t, Red);
			LineString{ Array<Vec2>{ { 0, 0 }, { 6, 4 } } }.paint(image, t, Red).overwrite(image, t, Red).paintClosed(image, t, Red);
			Triangle{ 0, 0, 6, 0, 0, 4 }.paintFrame(image, t, Red).overwriteFrame(image, t, Red);
			// The two thicknesses get opposite signs. INT32_MIN has no positive counterpart in
			// int32 and negating it would be undefined behaviour, so INT32_MAX takes its place.
			RoundRect{ 1, 1, 4, 3, 1 }.paintFrame(image, t, t, Red).overwriteFrame(image, t, ((t == INT32_MIN) ? INT32_MAX : -t), Red);
		}

		EXPECT_EQ(image.size(), size);
		EXPECT_TRUE(empty.isEmpty());
	}
}
