/*
 * Builds splines through a few points and checks their segments, lengths, bounds, conversion to
 * line strings and drawing. The second constructor argument selects a ring when it is a bool and
 * sets the tension when it is a double. Most tests use the shared Wave points, and the expected
 * point counts follow from its number of segments. Drawing tests open a ScopedRenderer2D first and
 * then read back the calls it recorded.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/LineString.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Spline2D.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::Vec2Near;

	namespace
	{
		// Four points make three segments when open, with indices 0 to 2, and four when closed
		// into a ring. Segment 1 has a neighbour on both sides, which is why many tests use it.
		// Changing the number of points breaks the counts and the out-of-range index 3 below.
		const Array<Vec2> Wave{ Vec2{ 0, 0 }, Vec2{ 30, 40 }, Vec2{ 60, -20 }, Vec2{ 100, 10 } };
	}

	TEST(Spline2D, TooFewPointsGiveTheEmptySpline)
	{
		ScopedRenderer2D scope;

		for (const Array<Vec2>& points : { Array<Vec2>{}, Array<Vec2>{ Vec2{ 1, 1 } } })
		{
			// A ring is asked for, yet with fewer than two points there is no segment to close, so
			// isRing() must still be false.
			const Spline2D spline{ points, true };
			EXPECT_EQ(spline.size(), 0u);
			EXPECT_TRUE(spline.isEmpty());
			EXPECT_FALSE(spline.isRing());
			EXPECT_TRUE(spline.asLineString().isEmpty());
			spline.draw();
		}

		EXPECT_TRUE(scope.renderer.calls.empty());
	}

	TEST(Spline2D, TwoPointsMakeAStraightSegment)
	{
		const Spline2D spline{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 30, 0 } } };
		ASSERT_EQ(spline.size(), 1u);
		// The segment lists its four x values before its four y values. The inner control points
		// lie a sixth of the 30 units from each end, at 5 and 25.
		EXPECT_EQ(spline.segment(0), (SplineSegment{ 0, 5, 25, 30, 0, 0, 0, 0 }));
		EXPECT_EQ(spline.length(0), 30.0);
		EXPECT_EQ(spline.position(0, 0.5), (Vec2{ 15, 0 }));

		// As a ring, two points give a way out and a way back: segment 0 runs from 0 to 30 and
		// segment 1 from 30 to 0. The control points must stay on the line, hence the y values of
		// 0.
		const Spline2D ring{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 30, 0 } }, true };
		ASSERT_EQ(ring.size(), 2u);
		EXPECT_TRUE(ring.isRing());
		EXPECT_EQ(ring.position(0, 0), (Vec2{ 0, 0 }));
		EXPECT_EQ(ring.position(1, 0), (Vec2{ 30, 0 }));
		EXPECT_EQ(ring.position(1, 1), (Vec2{ 0, 0 }));
		EXPECT_EQ(ring.segment(1).y1, 0.0);
		EXPECT_EQ(ring.segment(1).y2, 0.0);
	}

	TEST(Spline2D, TensionIsClamped)
	{
		// The tension is held within -1 to 1, so 2.0 builds the same segment as 1.0, and -5.0 the
		// same as -1.0.
		EXPECT_EQ(Spline2D(Wave, 2.0).segment(1), Spline2D(Wave, 1.0).segment(1));
		EXPECT_EQ(Spline2D(Wave, -5.0).segment(1), Spline2D(Wave, -1.0).segment(1));

		// At tension 1 the segment is a straight line, so its curvature is 0 up to rounding.
		const Spline2D straight{ Wave, 1.0 };

		for (const double t : { 0.1, 0.5, 0.9 })
		{
			EXPECT_NEAR(straight.curvature(1, t), 0.0, 1e-12);
		}

		// Two equal points make a segment that does not move, where curvature would divide by a
		// speed of 0. The expected result is the finite value 1e10.
		const Spline2D point{ Array<Vec2>{ Vec2{ 2, 2 }, Vec2{ 2, 2 } } };
		EXPECT_EQ(point.curvature(0, 0.3), 1e10);
	}

	TEST(Spline2D, Lengths)
	{
		const Spline2D spline{ Wave };
		const double whole = spline.length(1);
		// With two further arguments length() measures between two parameters; with one, as below,
		// that argument is maxError.
		EXPECT_EQ(spline.length(1, 0, 1), whole);
		// Each part is a separate numeric estimate, so the sums match the whole within 0.05 and
		// not exactly.
		EXPECT_NEAR(spline.length(1, 0, 0.5) + spline.length(1, 0.5, 1), whole, 0.05);
		EXPECT_NEAR(spline.length(1, 0.25, 0.75), (whole - spline.length(1, 0, 0.25) - spline.length(1, 0.75, 1)), 0.05);
		EXPECT_GT(whole, (spline.position(1, 0) - spline.position(1, 1)).length());

		// A maxError that would never be met still ends, with the most accurate estimate.
		for (const double error : { 0.0, -1.0, std::nan("") })
		{
			// The error is streamed into the message to tell the three cases apart.
			EXPECT_NEAR(spline.length(1, error), whole, 0.02) << error;
			EXPECT_EQ(spline.length(1, error), spline.length(1, 1e-6)) << error;
		}

		// A small positive maxError is worked to as it is asked for: closer to the length of a
		// million chords than the 1e-6 that stands in for an error that cannot be met.
		double chords = 0.0;
		// Chords cut corners, so their sum approaches the true length from below; with a million
		// of them the gap is tiny. The last parameter is 1'000'000 / 1e6, exactly 1.
		for (int i = 0; i < 1'000'000; ++i)
		{
			chords += (spline.position(1, ((i + 1) / 1e6)) - spline.position(1, (i / 1e6))).length();
		}
		EXPECT_LT(std::abs(spline.length(1, 1e-10) - chords), std::abs(spline.length(1, 1e-6) - chords));
	}

	TEST(Spline2D, BoundingRects)
	{
		const Spline2D spline{ Wave };

		for (size_t i = 0; i < spline.size(); ++i)
		{
			// The fast rectangle may be larger than the exact one but has to enclose it. The right
			// and bottom edges get a slack of 1e-9 because they are rounded sums.
			const RectF exact = spline.boundingRect(i);
			const RectF fast = spline.fastBoundingRect(i);
			EXPECT_LE(fast.x, exact.x);
			EXPECT_LE(fast.y, exact.y);
			EXPECT_GE(fast.x + fast.w, exact.x + exact.w - 1e-9);
			EXPECT_GE(fast.y + fast.h, exact.y + exact.h - 1e-9);

			// Samples 101 points, both ends included, and each must lie inside the exact
			// rectangle.
			for (int32 j = 0; j <= 100; ++j)
			{
				const Vec2 p = spline.position(i, j / 100.0);
				EXPECT_GE(p.x, exact.x - 1e-9);
				EXPECT_GE(p.y, exact.y - 1e-9);
				EXPECT_LE(p.x, exact.x + exact.w + 1e-9);
				EXPECT_LE(p.y, exact.y + exact.h + 1e-9);
			}
		}
	}

	TEST(Spline2D, AsLineString)
	{
		const Spline2D one{ Array<Vec2>{ Vec2{ 0, 0 }, Vec2{ 30, 0 } } };
		// Qualities 0 and 1 both give 3 points, that is two pieces, the least a segment is cut
		// into.
		EXPECT_EQ(one.asLineString(0).size(), 3u);
		EXPECT_EQ(one.asLineString(1).size(), 3u);

		const LineString open = Spline2D{ Wave }.asLineString();
		// By default a segment is cut into 24 pieces and joints are stored once: 3 segments give
		// 73 points. Input point i therefore sits at index 24 * i, the last one at 72.
		ASSERT_EQ(open.size(), 24u * 3 + 1);

		for (size_t i = 0; i < Wave.size(); ++i)
		{
			EXPECT_EQ(open[24 * i], Wave[i]);
		}

		const LineString ring = Spline2D{ Wave, true }.asLineString();
		// The closing segment adds 24 more pieces, and the final point repeats the first.
		ASSERT_EQ(ring.size(), 24u * 4 + 1);
		EXPECT_EQ(ring.back(), ring.front());
	}

	TEST(Spline2D, IndexOutOfRangeThrows)
	{
		// With three segments, 3 is the first index out of range.
		const Spline2D spline{ Wave };

		try
		{
			(void)spline.position(3, 0.5);
			// Reached when nothing was thrown. The try block is used instead of EXPECT_THROW
			// because the message text is checked too.
			FAIL() << "position(3) did not throw";
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_STREQ(e.what(), "Spline2D::position() index out of range");
		}

		EXPECT_THROW((void)spline.velocity(3, 0), std::out_of_range);
		EXPECT_THROW((void)spline.acceleration(3, 0), std::out_of_range);
		EXPECT_THROW((void)spline.curvature(3, 0), std::out_of_range);
		EXPECT_THROW((void)spline.length(3), std::out_of_range);
		EXPECT_THROW((void)spline.length(3, 0, 0.5), std::out_of_range);
		EXPECT_THROW((void)spline.boundingRect(3), std::out_of_range);
		EXPECT_THROW((void)spline.fastBoundingRect(3), std::out_of_range);
		// A default-constructed spline has no segments, so even index 0 is out of range.
		EXPECT_THROW((void)Spline2D{}.position(0, 0), std::out_of_range);
	}

	TEST(Spline2D, Drawing)
	{
		ScopedRenderer2D scope;
		// The third argument is the number of pieces per segment: 8 for each of three segments
		// gives 25 points.
		Spline2D{ Wave }.draw(2.0, ColorF{ 1 }, 8);
		Spline2D{ Wave, true }.draw(LineStyleParameters::RoundCap, 1.5);

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_EQ(calls[0].points.size(), 8u * 3 + 1);
		EXPECT_FALSE(calls[0].closeRing);
		EXPECT_EQ(calls[0].args, (std::vector<float>{ 2.0f }));
		// A ring drops the repeat of its first point and is drawn closed.
		EXPECT_EQ(calls[1].points.size(), 24u * 4);
		EXPECT_TRUE(calls[1].closeRing);
		EXPECT_TRUE(calls[1].style.hasRoundCap());
	}
}
