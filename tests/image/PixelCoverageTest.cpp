// The coverage rasteriser: sorted distinct indices of the pixels a shape covers.
#include <gtest/gtest.h>
#include <algorithm>
#include "image/PixelCoverage.hpp"

using namespace qrv;

namespace
{
	using Indices = Array<uint32>;

	// Expected indices of the pixels x0 to x1 of row y, both ends included: Row(2, 0, 9) is 20 to
	// 29. The default width fits the 10x10 images used here. Nothing is clipped, so the columns
	// must lie inside the image.
	[[nodiscard]] Indices Row(const uint32 y, const uint32 x0, const uint32 x1, const uint32 width = 10)
	{
		Indices result;
		for (uint32 x = x0; x <= x1; ++x)
		{
			result.push_back(y * width + x);
		}
		return result;
	}

	// Looks for a neighbouring pair that does not rise. Finding none proves order and uniqueness
	// together: 3, 3 fails as well as 4, 3. Lists of no or one index pass.
	[[nodiscard]] bool SortedAndDistinct(const Indices& indices)
	{
		return std::adjacent_find(indices.begin(), indices.end(), [](uint32 a, uint32 b) { return (a >= b); }) == indices.end();
	}
}

TEST(PixelCoverageLine, ThinLinesAreBresenhamClippedToTheImage)
{
	// An index is y * width + x, so 12 and 13 are columns 2 and 3 of row 1. Swapping the end
	// points must give the same pixels in the same order.
	EXPECT_EQ(PixelCoverage::Line({ 0, 0 }, { 3, 1 }, 10, 10, 1), (Indices{ 0, 1, 12, 13 }));
	EXPECT_EQ(PixelCoverage::Line({ 3, 1 }, { 0, 0 }, 10, 10, 1), (Indices{ 0, 1, 12, 13 }));
	EXPECT_EQ(PixelCoverage::Line({ -5, 2 }, { 20, 2 }, 10, 10, 1), Row(2, 0, 9));
	// Thickness 0 still draws a line one pixel wide, here cut to the ten rows of the image.
	EXPECT_EQ(PixelCoverage::Line({ 4, -5 }, { 4, 20 }, 10, 10, 0).size(), 10u);
	EXPECT_TRUE(PixelCoverage::Line({ -5, -5 }, { -1, 20 }, 10, 10, 1).empty());
	EXPECT_TRUE(PixelCoverage::Line({ 11, 0 }, { 30, 30 }, 10, 10, 1).empty());
	EXPECT_EQ(PixelCoverage::Line({ 7, 7 }, { 7, 7 }, 10, 10, 1), (Indices{ 77 }));
	EXPECT_TRUE(PixelCoverage::Line({ 0, 0 }, { 3, 3 }, 0, 10, 1).empty());

	// A diagonal through the whole image and beyond: one pixel per row, on the diagonal.
	EXPECT_EQ(PixelCoverage::Line({ -3, -3 }, { 12, 12 }, 10, 10, 1), (Indices{ 0, 11, 22, 33, 44, 55, 66, 77, 88, 99 }));
}

TEST(PixelCoverageLine, ThickLinesAreFilledQuadsWithRoundCaps)
{
	// A point of thickness 4 is the filled circle of radius 2: rows 3..7 of widths 1, 3, 5, 3, 1.
	Indices expected;
	for (const auto& row : { Row(3, 5, 5), Row(4, 4, 6), Row(5, 3, 7), Row(6, 4, 6), Row(7, 5, 5) })
	{
		// The rows are appended from top to bottom, which keeps the expected list sorted like the
		// result.
		expected.append(row);
	}
	EXPECT_EQ(PixelCoverage::Line({ 5, 5 }, { 5, 5 }, 10, 10, 4), expected);

	// A horizontal line of thickness 3 covers rows 4..6 between the caps and is symmetric.
	const Indices thick = PixelCoverage::Line({ 2, 5 }, { 12, 5 }, 20, 20, 3);
	EXPECT_TRUE(SortedAndDistinct(thick));
	for (uint32 x = 2; x <= 12; ++x)
	{
		// The image is 20 wide here, so the index uses 20 and not the default of Row.
		for (const uint32 y : { 4u, 5u, 6u })
		{
			EXPECT_TRUE(std::binary_search(thick.begin(), thick.end(), y * 20 + x)) << x << "," << y;
		}
	}
	// Rows 9 and 1 are four rows below and above the line's row 5, well out of reach of a
	// thickness of 3.
	EXPECT_FALSE(std::binary_search(thick.begin(), thick.end(), 9 * 20 + 7));
	EXPECT_FALSE(std::binary_search(thick.begin(), thick.end(), 1 * 20 + 7));
}

TEST(PixelCoverageLineString, OneCapPerVertexAndEveryPixelOnce)
{
	const Point p{ 4, 4 };
	// A single point has no segment, so the open form draws nothing, while the closed form draws
	// the point itself: 4 * 10 + 4 = 44.
	EXPECT_TRUE(PixelCoverage::LineString({ p }, 10, 10, 1, false).empty());
	EXPECT_EQ(PixelCoverage::LineString({ p }, 10, 10, 1, true), (Indices{ 44 }));
	EXPECT_EQ(PixelCoverage::LineString({ p }, 10, 10, 4, true), PixelCoverage::Line(p, p, 10, 10, 4));
	EXPECT_TRUE(PixelCoverage::LineString({}, 10, 10, 4, true).empty());

	const Indices closed = PixelCoverage::LineString({ { 1, 1 }, { 8, 1 }, { 8, 8 }, { 1, 8 } }, 10, 10, 1, true);
	EXPECT_TRUE(SortedAndDistinct(closed));
	// Four sides of 8 pixels share 4 corners: 4 * 8 - 4 = 28. The open form lacks the side from
	// (1, 8) back to (1, 1), but its two ends belong to other sides, so just 6 pixels go.
	EXPECT_EQ(closed.size(), 28u);
	EXPECT_EQ(PixelCoverage::LineString({ { 1, 1 }, { 8, 1 }, { 8, 8 }, { 1, 8 } }, 10, 10, 1, false).size(), 28u - 6u);
}

TEST(PixelCoverageConvex, TrianglesAndQuads)
{
	// An axis-aligned square quad covers its whole area, outline included.
	const Indices square = PixelCoverage::ConvexPolygon({ { 2, 2 }, { 6, 2 }, { 6, 6 }, { 2, 6 } }, 10, 10);
	Indices expected;
	for (uint32 y = 2; y <= 6; ++y)
	{
		expected.append(Row(y, 2, 6));
	}
	EXPECT_EQ(square, expected);

	// Vertices on one row: only the outline.
	EXPECT_EQ(PixelCoverage::ConvexPolygon({ { 1, 3 }, { 5, 3 }, { 8, 3 } }, 10, 10), Row(3, 1, 8));

	// Partly outside: clipped, nothing out of range.
	const Indices clipped = PixelCoverage::ConvexPolygon({ { -20, -20 }, { 30, -20 }, { 30, 30 }, { -20, 30 } }, 10, 10);
	EXPECT_EQ(clipped.size(), 100u);
	EXPECT_TRUE(PixelCoverage::ConvexPolygon({ { 20, 20 }, { 30, 20 }, { 30, 30 } }, 10, 10).empty());
}

TEST(PixelCoveragePolygon, EvenOddFillLeavesHolesAndKeepsOutlines)
{
	const Array<Point> outer{ { 0, 0 }, { 9, 0 }, { 9, 9 }, { 0, 9 } };
	const Array<Point> hole{ { 3, 3 }, { 6, 3 }, { 6, 6 }, { 3, 6 } };
	// Polygon takes a list of rings. The outer ring runs along the image border, so filling it
	// gives all 100 pixels.
	const Indices filled = PixelCoverage::Polygon({ outer }, 10, 10);
	EXPECT_EQ(filled.size(), 100u);

	const Indices withHole = PixelCoverage::Polygon({ outer, hole }, 10, 10);
	EXPECT_TRUE(SortedAndDistinct(withHole));
	// The hole's inside (4..5 x 4..5) is left out, its outline stays covered.
	for (const uint32 i : { 44u, 45u, 54u, 55u })
	{
		EXPECT_FALSE(std::binary_search(withHole.begin(), withHole.end(), i)) << i;
	}
	// The four corners of the hole and one pixel of its upper edge.
	for (const uint32 i : { 33u, 36u, 63u, 66u, 34u })
	{
		EXPECT_TRUE(std::binary_search(withHole.begin(), withHole.end(), i)) << i;
	}
	// The hole's outline spans 3 to 6, which leaves 2 x 2 pixels inside: 100 - 4 = 96.
	EXPECT_EQ(withHole.size(), 96u);

	// A triangle whose upper vertices lie left of the image still fills where it reaches in.
	const Indices slanted = PixelCoverage::Polygon({ { { -40, 0 }, { -10, 0 }, { 30, 30 } } }, 10, 10);
	// In row 9 the left edge is at -40 + 70 * 9 / 30 = -19 and the right edge at -10 + 40 * 9 / 30
	// = 2, so the first columns are inside although both edges start left of the image.
	EXPECT_TRUE(std::binary_search(slanted.begin(), slanted.end(), 9 * 10 + 0));
	EXPECT_TRUE(std::binary_search(slanted.begin(), slanted.end(), 9 * 10 + 1));
}

TEST(PixelCoverageHostile, ExtremeCoordinatesAndThicknessesStayInTheImage)
{
	// The distance between INT32_MIN and INT32_MAX does not fit into 32 bits, so plain int32
	// differences would overflow on these points.
	const Point far[] = { { INT32_MIN, INT32_MIN }, { INT32_MAX, INT32_MAX }, { INT32_MIN, INT32_MAX }, { 0, INT32_MAX }, { 32767, -32768 } };
	for (const Point& a : far)
	{
		// Both loops use the same list, so a and b also coincide and the degenerate shapes are
		// covered.
		for (const Point& b : far)
		{
			for (const int32 t : { INT32_MIN, 0, 1, 2, 7, INT32_MAX })
			{
				for (const Indices& indices : { PixelCoverage::Line(a, b, 8, 6, t), PixelCoverage::Line(a, Point{ 3, 3 }, 8, 6, t) })
				{
					EXPECT_TRUE(SortedAndDistinct(indices));
					// The image has 8 * 6 = 48 pixels. The list is sorted, so a last index below
					// 48 bounds the ones before it too.
					EXPECT_TRUE(indices.empty() || (indices.back() < 48u));
				}
			}
			const Indices convex = PixelCoverage::ConvexPolygon({ a, b, Point{ 3, 3 } }, 8, 6);
			EXPECT_TRUE(convex.empty() || (convex.back() < 48u));
			const Indices polygon = PixelCoverage::Polygon({ { a, b, Point{ 3, 3 } } }, 8, 6);
			EXPECT_TRUE(polygon.empty() || (polygon.back() < 48u));
		}
	}

	// Width and height are signed. A negative one must give an empty result; taken as unsigned it
	// would pass for a huge image.
	for (const auto& [w, h] : { std::pair{ 0, 0 }, std::pair{ -5, 10 }, std::pair{ 10, INT32_MIN } })
	{
		EXPECT_TRUE(PixelCoverage::Line({ 0, 0 }, { 5, 5 }, w, h, 3).empty());
		EXPECT_TRUE(PixelCoverage::Polygon({ { { 0, 0 }, { 5, 0 }, { 5, 5 } } }, w, h).empty());
	}
}
