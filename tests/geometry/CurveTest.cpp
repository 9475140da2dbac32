/*
 * Checks ellipses and Bezier curves: their measures, bounds, sampling, text and hashes, as well as
 * mouse queries and drawing. Nothing needs a real window: ScriptedInput supplies the cursor and
 * buttons, and ScopedRenderer2D records draw calls in order for the test to inspect. Those objects
 * have to exist before the shape calls that use them. Exact comparisons are used where the numbers
 * are exact in binary, and tolerances for normalised tangents.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "fakes/ScriptedInput.hpp"
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/RectF.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using fakes::ScriptedInput;
	using testing::Vec2Near;

	TEST(Ellipse, ConstructionAndMeasures)
	{
		// A rectangle gives its centre and half its size: 20 by 10 becomes semi-axes 10 and 5.
		EXPECT_EQ(Ellipse{ RectF(0, 0, 20, 10) }, (Ellipse{ 10, 5, 10, 5 }));
		EXPECT_EQ(Ellipse{ Circle(1, 2, 3) }, (Ellipse{ 1, 2, 3, 3 }));
		EXPECT_EQ(Ellipse{ Vec2(1, 2) }, (Ellipse{ 1, 2, 0, 0 }));
		EXPECT_EQ(Ellipse{ 4.0 }, (Ellipse{ 0, 0, 4, 4 }));

		const Ellipse e{ 0, 0, 2, 3 };
		// The bounding circle needs the larger semi-axis, or the ellipse would stick out.
		EXPECT_EQ(e.boundingCircle(), (Circle{ 0, 0, 3 }));
		EXPECT_DOUBLE_EQ(e.area(), 6 * std::numbers::pi);
		EXPECT_EQ(e.boundingRect(), (RectF{ -2, -3, 4, 6 }));
		// The y axis points down, so the top has the smaller y.
		EXPECT_EQ(e.top(), (Vec2{ 0, -3 }));
		EXPECT_EQ(e.left(), (Vec2{ -2, 0 }));
		EXPECT_EQ(e.horizontalDiameter(), (Line{ -2, 0, 2, 0 }));
		// Stretching adds to each semi-axis, 2 + 1 and 3 + 2, while scaling multiplies them.
		EXPECT_EQ(e.stretched(1, 2), (Ellipse{ 0, 0, 3, 5 }));
		EXPECT_EQ(e.scaled(2), (Ellipse{ 0, 0, 4, 6 }));
		EXPECT_EQ(e.lerp(Ellipse{ 10, 10, 4, 5 }, 0.5), (Ellipse{ 5, 5, 3, 4 }));
		EXPECT_EQ(Circle(1, 2, 3).stretched(1, 2), (Ellipse{ 1, 2, 4, 5 }));
		EXPECT_EQ(Circle(1, 2, 3).scaled(2, 3), (Ellipse{ 1, 2, 6, 9 }));
		EXPECT_EQ(Format(Ellipse{ 1, 2, 3.5, 4 }), U"(1, 2, 3.5, 4)");
		// The hash covers the raw bytes of four doubles, 4 * 8 = 32. A new member or a change in
		// layout would change it.
		EXPECT_EQ(e.hash(), FNV1a64(&e, 32));
	}

	TEST(Ellipse, MouseOverIncludesTheRimAndNeverHitsAFlatEllipse)
	{
		ScriptedInput input;
		input.setCursor(Vec2{ 12, 5 });
		EXPECT_TRUE((Ellipse{ 10, 5, 2, 1 }).mouseOver());
		input.setCursor(Vec2{ 12.01, 5 });
		EXPECT_FALSE((Ellipse{ 10, 5, 2, 1 }).mouseOver());
		input.setCursor(Vec2{ 10, 5 });
		EXPECT_FALSE((Ellipse{ 10, 5, 2, 0 }).mouseOver());

		// The button is tested before the cursor: without a click, leftClicked returns false and
		// the read count stays the same.
		const size_t reads = input.cursorReads();
		EXPECT_FALSE((Ellipse{ 10, 5, 2, 1 }).leftClicked());
		EXPECT_EQ(input.cursorReads(), reads);
		input.press(MouseL);
		EXPECT_TRUE((Ellipse{ 10, 5, 2, 1 }).leftClicked());
	}

	TEST(Ellipse, DrawingCallsTheRenderer)
	{
		ScopedRenderer2D scope;
		const Ellipse e{ 10, 20, 6, 4 };
		e.draw(ColorF{ 1, 0, 0, 1 });
		e.drawFrame(2.0);
		e.drawFrame(1.0, 3.0);

		const auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 3u);
		EXPECT_EQ(calls[0].op, "addEllipse");
		EXPECT_EQ(calls[0].args, (std::vector<float>{ 10, 20, 6, 4 }));
		EXPECT_EQ(calls[1].op, "addEllipseFrame");
		// The renderer gets the inner semi-axes and the total thickness. A frame of 2 is split
		// evenly around the rim: 6 - 1 = 5, 4 - 1 = 3, thickness 2.
		EXPECT_EQ(calls[1].args, (std::vector<float>{ 10, 20, 5, 3, 2 }));
		// With inner 1 and outer 3, the inner edge stays at 5 and 3, and the thickness is 1 + 3 =
		// 4.
		EXPECT_EQ(calls[2].args, (std::vector<float>{ 10, 20, 5, 3, 4 }));
	}

	TEST(Bezier2, PositionTangentAndPoints)
	{
		const Bezier2 curve{ Vec2{ 0, 0 }, Vec2{ 5, 10 }, Vec2{ 10, 0 } };
		// The weights at t = 0.5 are 1/4, 1/2 and 1/4, so y = 10 / 2 = 5.
		EXPECT_EQ(curve.getPos(0.5), (Vec2{ 5, 5 }));
		EXPECT_TRUE(Vec2Near(curve.getTangent(0.5), Vec2{ 1, 0 }));
		// When all points coincide there is no direction; the result is a zero vector, not NaN
		// from dividing by a zero length.
		EXPECT_EQ((Bezier2{ Vec2{ 3, 3 }, Vec2{ 3, 3 }, Vec2{ 3, 3 } }).getTangent(0.3), (Vec2{ 0, 0 }));
		EXPECT_EQ(curve.point(2), (Vec2{ 10, 0 }));

		try
		{
			(void)curve.point(3);
			// Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
			// so that the message can be compared too.
			FAIL() << "point(3) did not throw";
		}
		catch (const std::out_of_range& e)
		{
			EXPECT_STREQ(e.what(), "Bezier2::point() index out of range");
		}

		EXPECT_EQ(Format(curve), U"((0, 0), (5, 10), (10, 0))");
		EXPECT_EQ(curve.hash(), FNV1a64(&curve, 48));
	}

	TEST(Bezier2, BoundingRectReachesTheExtremePoint)
	{
		// The box follows the curve, not its control point: y peaks at 5 although p1 lies at 10.
		EXPECT_EQ((Bezier2{ Vec2{ 0, 0 }, Vec2{ 5, 10 }, Vec2{ 10, 0 } }).boundingRect(), (RectF{ 0, 0, 10, 5 }));
		EXPECT_EQ((Bezier2{ Vec2{ 0, 0 }, Vec2{ 5, 5 }, Vec2{ 10, 10 } }).boundingRect(), (RectF{ 0, 0, 10, 10 }));
	}

	TEST(Bezier3, BoundingRect)
	{
		struct Case
		{
			Bezier3 curve;
			RectF expected;
		};

		const Case cases[] = {
			// y reaches 75 at t = 0.5.
			{ { Vec2{ 0, 0 }, Vec2{ 0, 100 }, Vec2{ 100, 100 }, Vec2{ 100, 0 } }, RectF{ 0, 0, 100, 75 } },
			// Control points on the segment: the end points' rectangle.
			{ { Vec2{ 0, 0 }, Vec2{ 3, 3 }, Vec2{ 6, 6 }, Vec2{ 10, 10 } }, RectF{ 0, 0, 10, 10 } },
			// Every x the same: zero width.
			{ { Vec2{ 5, 0 }, Vec2{ 5, 10 }, Vec2{ 5, 20 }, Vec2{ 5, 30 } }, RectF{ 5, 0, 0, 30 } },
		};

		for (const Case& c : cases)
		{
			EXPECT_EQ(c.curve.boundingRect(), c.expected);
		}

		// p1 left of p0 overshoots to the left of both end points.
		const RectF overshoot = (Bezier3{ Vec2{ 0, 0 }, Vec2{ -30, 10 }, Vec2{ 40, 10 }, Vec2{ 10, 0 } }).boundingRect();
		// The turning points in x are near t = 0.184 and t = 0.816, where x is about -7.6 and
		// 17.6. They are irrational, so only the overshoot is checked.
		EXPECT_LT(overshoot.x, 0.0);
		EXPECT_GT(overshoot.x + overshoot.w, 10.0);
	}

	TEST(Bezier3, PositionTangentAndPoints)
	{
		const Bezier3 curve{ Vec2{ 0, 0 }, Vec2{ 0, 100 }, Vec2{ 100, 100 }, Vec2{ 100, 0 } };
		// The weights are 1/8, 3/8, 3/8 and 1/8: y = 2 * 37.5 = 75.
		EXPECT_EQ(curve.getPos(0.5), (Vec2{ 50, 75 }));
		EXPECT_TRUE(Vec2Near(curve.getTangent(0.5), Vec2{ 1, 0 }));
		EXPECT_TRUE(Vec2Near(curve.getTangent(0.0), Vec2{ 0, 1 }));
		EXPECT_EQ((Bezier3{ Vec2{ 1, 1 }, Vec2{ 1, 1 }, Vec2{ 1, 1 }, Vec2{ 1, 1 } }).getTangent(0.5), (Vec2{ 0, 0 }));
		EXPECT_THROW((void)curve.point(4), std::out_of_range);
		EXPECT_EQ(curve.hash(), FNV1a64(&curve, 64));
	}

	TEST(BezierCurves, LineStringSamplesFromStartToEnd)
	{
		const Bezier3 cubic{ Vec2{ 0, 0 }, Vec2{ 0, 100 }, Vec2{ 100, 100 }, Vec2{ 100, 0 } };
		// The argument counts segments, so there is one more point than segments. Values below 2
		// are raised to 2, which gives 3 points.
		EXPECT_EQ(cubic.getLineString(0).size(), 3u);
		EXPECT_EQ(cubic.getLineString(2).size(), 3u);
		EXPECT_EQ(cubic.getLineString(3).size(), 4u);

		const LineString points = cubic.getLineString();
		ASSERT_EQ(points.size(), 25u);
		EXPECT_EQ(points.front(), cubic.p0);
		EXPECT_EQ(points.back(), cubic.p3);
		// The default is 24 segments, so index 12 is exactly t = 0.5.
		EXPECT_EQ(points[12], (Vec2{ 50, 75 }));

		// Four steps from t = 0.5 to 1 include both ends, hence five points.
		const LineString part = (Bezier2{ Vec2{ 0, 0 }, Vec2{ 5, 10 }, Vec2{ 10, 0 } }).getLineString(0.5, 1.0, 4);
		ASSERT_EQ(part.size(), 5u);
		EXPECT_EQ(part.front(), (Vec2{ 5, 5 }));
		EXPECT_EQ(part.back(), (Vec2{ 10, 0 }));

		// One point more than this count does not fit in an int32, so the request ends in an
		// exception instead of a wrapped size.
		EXPECT_THROW((void)cubic.getLineString(std::numeric_limits<int32>::max()), std::length_error);
	}

	TEST(BezierCurves, DrawAsLineStrings)
	{
		ScopedRenderer2D scope;
		(Bezier2{ Vec2{ 0, 0 }, Vec2{ 5, 10 }, Vec2{ 10, 0 } }).draw(ColorF{ 1 }, 4);
		(Bezier3{ Vec2{ 0, 0 }, Vec2{ 0, 100 }, Vec2{ 100, 100 }, Vec2{ 100, 0 } }).draw(LineStyleParameters::RoundCap, 3.0);

		const auto& calls = scope.renderer.calls;
		// The size must be asserted first, since the checks below index into the recorded calls.
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_EQ(calls[0].op, "addStyledLineString");
		EXPECT_EQ(calls[0].points.size(), 5u);
		EXPECT_EQ(calls[0].args, (std::vector<float>{ 1.0f }));
		// Without a given style the line has square caps, and the thickness defaults to 1. Curves
		// are drawn as open line strings, so the ends are not joined.
		EXPECT_TRUE(calls[0].style.hasSquareCap());
		EXPECT_FALSE(calls[0].closeRing);
		EXPECT_EQ(calls[1].points.size(), 25u);
		EXPECT_EQ(calls[1].args, (std::vector<float>{ 3.0f }));
		EXPECT_TRUE(calls[1].style.hasRoundCap());
	}
}
