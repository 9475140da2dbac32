/*
 * Checks a segment's geometry, from intersection and closest point to cutting, stretching and its
 * text form, and then what its draw overloads send to the renderer. Segments whose two ends
 * coincide recur throughout, because they have no direction and need an answer of their own. Exact
 * comparison is used for some results and a tolerance for others. The drawing test reads back
 * calls recorded while its scope object is alive.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>
#include "base/Format.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::FloatsNear;
	using testing::Vec2Near;

	TEST(Line, IntersectsAtCrossingsTouchesAndOverlaps)
	{
		constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

		// The flag and the point are separate since a result may exist without a single point to
		// name: NaN marks an overlap along a stretch. In the rows without a result the point is
		// left at {} and is not read.
		const struct
		{
			Line a;
			Line b;
			bool hasValue;
			Vec2 point;
		} cases[] = {
			// A plain crossing, and a segment that stops short of the other.
			{ { 0, 0, 10, 0 }, { 5, -5, 5, 5 }, true, { 5, 0 } },
			{ { 0, 0, 10, 0 }, { 5, 1, 5, 5 }, false, {} },
			// End to end: both parameters at their bounds count.
			{ { 0, 0, 10, 0 }, { 10, 0, 10, 10 }, true, { 10, 0 } },
			// Parallel and apart.
			{ { 0, 0, 10, 0 }, { 0, 1, 10, 1 }, false, {} },
			// Collinear: overlapping along a stretch (NaN point), one inside the other, apart.
			{ { 0, 0, 10, 0 }, { 5, 0, 20, 0 }, true, { NaN, NaN } },
			{ { 5, 0, 6, 0 }, { 0, 0, 10, 0 }, true, { NaN, NaN } },
			{ { 0, 0, 10, 0 }, { 11, 0, 20, 0 }, false, {} },
			// A point-like segment on, or off, a segment; two equal points.
			{ { 3, 0, 3, 0 }, { 0, 0, 10, 0 }, true, { 3, 0 } },
			{ { 0, 0, 10, 0 }, { 3, 0, 3, 0 }, true, { 3, 0 } },
			{ { 3, 0, 3, 0 }, { 0, 1, 10, 1 }, false, {} },
			{ { 3, 0, 3, 0 }, { 3, 0, 3, 0 }, true, { 3, 0 } },
			{ { 3, 0, 3, 0 }, { 3, 1, 3, 1 }, false, {} },
		};

		for (const auto& c : cases)
		{
			const Optional<Vec2> result = c.a.intersectsAt(c.b);
			// An ASSERT rather than an EXPECT, so that a mismatch stops here and the result is not
			// dereferenced when it should exist but does not.
			ASSERT_EQ(result.has_value(), c.hasValue) << Format(c.a) << " with " << Format(c.b);

			if (not result)
			{
				continue;
			}

			if (std::isnan(c.point.x))
			{
				EXPECT_TRUE(std::isnan(result->x) && std::isnan(result->y)) << Format(c.a) << " with " << Format(c.b);
			}
			else
			{
				EXPECT_TRUE(Vec2Near(*result, c.point)) << Format(c.a) << " with " << Format(c.b);
			}
		}
	}

	TEST(Line, PointAccessorsAndTheirRange)
	{
		Line line{ 1, 2, 3, 4 };
		EXPECT_TRUE(Vec2Near(line.point(0), Vec2{ 1, 2 }));
		EXPECT_TRUE(Vec2Near(line.point(1), Vec2{ 3, 4 }));
		// p() returns a reference, so the assignment changes the line's own end point.
		line.p(1) = Vec2{ 5, 6 };
		EXPECT_TRUE(Vec2Near(line.end, Vec2{ 5, 6 }));

		try
		{
			(void)line.point(2);
			FAIL() << "no exception";
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_STREQ(e.what(), "Line::point() index out of range");
		}
	}

	TEST(Line, ClosestPoint)
	{
		const Line line{ 0, 0, 10, 0 };
		// The foot of the perpendicular is limited to the segment: x = -5 lies before the start
		// and gives the start, x = 14 gives the end.
		EXPECT_TRUE(Vec2Near(line.closest(Vec2{ -5, 3 }), Vec2{ 0, 0 }));
		EXPECT_TRUE(Vec2Near(line.closest(Vec2{ 4, 3 }), Vec2{ 4, 0 }));
		EXPECT_TRUE(Vec2Near(line.closest(Vec2{ 14, -3 }), Vec2{ 10, 0 }));
		EXPECT_TRUE(Vec2Near(Line(2, 2, 2, 2).closest(Vec2{ 9, 9 }), Vec2{ 2, 2 }));
	}

	TEST(Line, ExtractLineTakesFractionsClamped)
	{
		const Line line{ 0, 0, 10, 0 };
		// The arguments are a start and a length, both as fractions. 0.5 with -0.2 covers 0.3 to
		// 0.5, and the result keeps the line's direction.
		EXPECT_EQ(line.extractLine(0.5, -0.2), (Line{ 3, 0, 5, 0 }));
		EXPECT_EQ(line.extractLine(0.8, 0.5), (Line{ 8, 0, 10, 0 }));
		// The range -1.0 to -0.5 lies wholly before the start, so both ends clamp to 0 and a
		// segment of no length remains.
		EXPECT_EQ(line.extractLine(-1.0, 0.5), (Line{ 0, 0, 0, 0 }));
	}

	TEST(Line, MeasuresNormalAndStretch)
	{
		const Line line{ 0, 0, 3, 4 };
		EXPECT_EQ(line.length(), 5.0);
		EXPECT_EQ(line.lengthSq(), 25.0);
		// The direction is (0.6, 0.8), and (y, -x) of it is (0.8, -0.6).
		EXPECT_TRUE(Vec2Near(line.normal(), Vec2{ 0.8, -0.6 }));
		EXPECT_TRUE(Vec2Near(Line(1, 1, 1, 1).normal(), Vec2{ 0, 0 }));
		// The fraction is not clamped here, unlike in extractLine: 2.0 lies one full length beyond
		// the end.
		EXPECT_TRUE(Vec2Near(line.position(2.0), Vec2{ 6, 8 }));
		EXPECT_TRUE(Vec2Near(line.center(), Vec2{ 1.5, 2 }));
		EXPECT_EQ(line.reversed(), (Line{ 3, 4, 0, 0 }));
		EXPECT_FALSE(Line(1, 1, 1, 1).hasLength());

		// The first amount extends the beginning, the second the end. Going 5 back from (0, 0)
		// gives (-3, -4); going 10 on from (3, 4) adds (6, 8).
		const Line stretched = line.stretched(5.0, 10.0);
		EXPECT_TRUE(Vec2Near(stretched.begin, Vec2{ -3, -4 }));
		EXPECT_TRUE(Vec2Near(stretched.end, Vec2{ 9, 12 }));
		// Without a direction there is nowhere to extend to, so the segment stays as it is.
		EXPECT_EQ(Line(1, 1, 1, 1).stretched(3.0), (Line{ 1, 1, 1, 1 }));
	}

	TEST(Line, BoundingRectAndText)
	{
		EXPECT_EQ(Line(5, 1, -1, 3).boundingRect(), (RectF{ -1, 1, 6, 2 }));
		EXPECT_EQ(Format(Line(1.5, 2, -3, 0.25)), U"((1.5, 2), (-3, 0.25))");
		const Line line{ 1, 2, 3, 4 };
		// The hash runs over the 32 raw bytes of the four doubles, so it depends on their layout
		// in memory.
		EXPECT_EQ(line.hash(), FNV1a64(&line, 32));
	}

	TEST(LineDraw, OverloadsPassStyleThicknessAndColours)
	{
		ScopedRenderer2D scope;
		const ColorF red{ 1.0, 0.0, 0.0 };
		const ColorF blue{ 0.0, 0.0, 1.0 };
		const Line line{ 1, 2, 3, 4 };

		line.draw();
		line.draw(red, blue);
		line.draw(3.0, red);
		line.draw(LineStyleParameters::RoundDot, 2.0, red, blue);

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 4u);

		for (const auto& call : calls)
		{
			EXPECT_EQ(call.op, "addLine");
		}

		// The two end points come first and the thickness last, with 1 as its default.
		EXPECT_TRUE(FloatsNear(calls[0].args, { 1, 2, 3, 4, 1 }));
		EXPECT_TRUE(calls[0].style.hasSquareCap());
		EXPECT_EQ(calls[0].colors[0].x, 1.0f);
		EXPECT_EQ(calls[0].colors[1].z, 1.0f);

		EXPECT_EQ(calls[1].colors[0].x, 1.0f);
		EXPECT_EQ(calls[1].colors[1].x, 0.0f);
		EXPECT_EQ(calls[1].colors[1].z, 1.0f);

		EXPECT_EQ(calls[2].args[4], 3.0f);
		// A single colour is passed for both ends.
		EXPECT_EQ(calls[2].colors[1].x, 1.0f);

		EXPECT_TRUE(calls[3].style.hasRoundDot());
		EXPECT_TRUE(calls[3].style.dotsFitEnds);
		EXPECT_EQ(calls[3].args[4], 2.0f);
	}
}
