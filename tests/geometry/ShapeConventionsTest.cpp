// The conventions every shape shares: line styles, the point counts of curves, the fast sine and
// cosine, the outline walk and the order of the mouse tests.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include "fakes/ScriptedInput.hpp"
#include "geometry/Circle.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/OutlinePiece.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/ShapeQuality.hpp"
#include "geometry/Triangle.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScriptedInput;
	using testing::PointsNear;

	// ---- Line styles ----------------------------------------------------------------------------------

	TEST(LineStyle, PresetsMatchExactlyOnePredicate)
	{
		// Each row gives the expected answer of all five predicates, so a style that satisfies two
		// of them fails just as one that satisfies the wrong one does.
		const struct
		{
			LineStyle style;
			bool noCap, squareCap, roundCap, squareDot, roundDot;
		} cases[] = {
			{ LineStyleParameters::SquareCap, false, true, false, false, false },
			{ LineStyleParameters::RoundCap, false, false, true, false, false },
			{ LineStyleParameters::Uncapped, true, false, false, false, false },
			{ LineStyleParameters::SquareDot, false, false, false, true, false },
			{ LineStyleParameters::RoundDot, false, false, false, false, true },
			{ LineStyleParameters::Default, false, true, false, false, false },
			// Combinations the renderer does not draw match nothing.
			{ LineStyle{ 0.0, false, true, false, false }, false, false, false, false, false },
			{ LineStyle{ 0.0, false, false, true, false }, false, false, false, false, false },
		};

		for (const auto& c : cases)
		{
			EXPECT_EQ(c.style.hasNoCap(), c.noCap);
			EXPECT_EQ(c.style.hasSquareCap(), c.squareCap);
			EXPECT_EQ(c.style.hasRoundCap(), c.roundCap);
			EXPECT_EQ(c.style.hasSquareDot(), c.squareDot);
			EXPECT_EQ(c.style.hasRoundDot(), c.roundDot);
		}
	}

	TEST(LineStyle, DefaultAndShiftedStyles)
	{
		// A default-made style is a square cap with the fit-to-ends flag set.
		EXPECT_EQ((LineStyle{}), (LineStyle{ 0.0, true, false, false, true }));
		EXPECT_TRUE((LineStyle{ LineStyleParameters::RoundDot }.dotsFitEnds));

		// Shifting a pattern stops it being fitted to the ends.
		const LineStyle shifted = LineStyleParameters::RoundDot.offset(3.0);
		// Only the shift and the last flag change; the flags that make it a round dot are kept.
		EXPECT_EQ(shifted, (LineStyle{ 3.0, true, true, true, false }));
		// Calling the preset with a shift has the same effect as offset(): the shift is stored and
		// the fit flag cleared.
		EXPECT_EQ((LineStyle{ LineStyleParameters::SquareDot(1.5) }), (LineStyle{ 1.5, true, false, true, false }));

		// Compared as stored: -0 and 0 differ, a NaN shift equals itself.
		EXPECT_NE((LineStyle{ -0.0, true, false, false, false }), (LineStyle{ 0.0, true, false, false, false }));
		// Ordinary comparison of doubles would give the opposite result in both cases, since -0.0
		// == 0.0 holds and NaN is unequal to itself.
		const LineStyle nan{ std::numeric_limits<double>::quiet_NaN(), true, false, false, false };
		EXPECT_EQ(nan, nan);
	}

	// ---- Point counts ---------------------------------------------------------------------------------

	TEST(ShapeQuality, CornerQuality)
	{
		// The count never drops below 3 or rises above 64 in these rows, and infinity and NaN end
		// at the upper bound. Converting such values to an integer is undefined in C++, so the
		// bound has to be applied before the conversion.
		const struct
		{
			double radius;
			uint16 points;
		} cases[] = {
			{ -5, 3 }, { 1, 3 }, { 1.01, 5 }, { 6, 5 }, { 12, 8 }, { 12.5, 8 }, { 50, 16 }, { 290, 64 }, { 1e9, 64 },
			{ std::numeric_limits<double>::infinity(), 64 }, { std::numeric_limits<double>::quiet_NaN(), 64 },
		};

		for (const auto& c : cases)
		{
			EXPECT_EQ(CornerQuality(c.radius), c.points) << c.radius;
		}
	}

	TEST(ShapeQuality, ArcQuality)
	{
		constexpr float Pi = std::numbers::pi_v<float>;

		// The sign of the angle is ignored and half a turn already gets the full count. Below that
		// the count shrinks with the angle: radius 100 gives 40 points for Pi and 20 for Pi / 2.
		// Narrow arcs still get 3 points, and large or NaN radii stop at 255.
		const struct
		{
			float radius;
			float angle;
			uint16 points;
		} cases[] = {
			{ 100, 2 * Pi, 40 }, { 100, Pi, 40 }, { 100, -Pi, 40 }, { 100, Pi / 2, 20 }, { 100, 0, 3 },
			{ 0.5f, 2 * Pi, 4 }, { 6, 2 * Pi, 7 }, { 8, 2 * Pi, 11 }, { 2000, 2 * Pi, 255 },
			{ 8, 0.1f, 3 }, { std::numeric_limits<float>::quiet_NaN(), Pi, 255 },
		};

		for (const auto& c : cases)
		{
			EXPECT_EQ(ArcQuality(c.radius, c.angle), c.points) << c.radius << ", " << c.angle;
		}
	}

	TEST(FastSinCos, CloseToTheLibraryOverSeveralTurns)
	{
		for (double angle = -20.0; angle <= 20.0; angle += 0.01)
		{
			// The sine is returned in x and the cosine in y, the reverse of a direction vector
			// (cos, sin).
			const Float2 d = FastSinCos(angle);
			EXPECT_NEAR(d.x, std::sin(angle), 2e-6) << angle;
			EXPECT_NEAR(d.y, std::cos(angle), 2e-6) << angle;

			const Float2 f = FastSinCos(static_cast<float>(angle));
			// The reference uses the same narrowed angle, so the error of converting to float is
			// not charged to the function. The tolerance is twice that of the double overload.
			EXPECT_NEAR(f.x, std::sin(static_cast<float>(angle)), 4e-6) << angle;
			EXPECT_NEAR(f.y, std::cos(static_cast<float>(angle)), 4e-6) << angle;
		}

		// Zero must come out exactly, with no approximation error left over.
		EXPECT_EQ(FastSinCos(0.0).x, 0.0f);
		EXPECT_EQ(FastSinCos(0.0).y, 1.0f);
	}

	// ---- Outline walk ---------------------------------------------------------------------------------

	TEST(OutlinePiece, PiecesOfASquare)
	{
		// Four sides of 10 give a perimeter of 40, with distances measured from the first corner
		// along the top edge.
		const Vec2 square[4] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

		// A distance is wrapped into one lap, so 45 becomes 5 and -1 becomes 39, which is the
		// point (0, 1). A negative length moves the start back, yet the points still run forward:
		// 5 with -2 lists x = 3 and then x = 5. A length beyond the perimeter is cut to one lap,
		// which returns to its starting point.
		const struct
		{
			double distance;
			double length;
			std::vector<Vec2> points;
		} cases[] = {
			// The last five units before the first corner.
			{ 0, -5, { { 0, 5 }, { 0, 0 } } },
			// Once round from 3 units along.
			{ 3, 100, { { 3, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 }, { 3, 0 } } },
			// Starting exactly on a corner lists it twice.
			{ 10, 5, { { 10, 0 }, { 10, 0 }, { 10, 5 } } },
			// Across the first corner, and a distance beyond one lap.
			{ -1, 2, { { 0, 1 }, { 0, 0 }, { 1, 0 } } },
			{ 45, 2, { { 5, 0 }, { 7, 0 } } },
			{ 0, 40, { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } } },
			{ 5, -2, { { 3, 0 }, { 5, 0 } } },
		};

		for (const auto& c : cases)
		{
			EXPECT_TRUE(PointsNear(OutlinePiece(square, 4, c.distance, c.length), c.points, 1e-12)) << c.distance << ", " << c.length;
		}
	}

	TEST(OutlinePiece, RingWithoutPerimeterGivesNothing)
	{
		// With all corners in one place the perimeter is zero and a distance cannot be wrapped by
		// it, so this has to be caught first. A null pointer is accepted along with a count of
		// zero.
		const Vec2 point[4] = { { 3, 3 }, { 3, 3 }, { 3, 3 }, { 3, 3 } };
		EXPECT_TRUE(OutlinePiece(point, 4, 0, 10).empty());
		EXPECT_TRUE(OutlinePiece(point, 4, -2, 1).empty());
		EXPECT_TRUE(OutlinePiece(nullptr, 0, 0, 10).empty());
	}

	// ---- Mouse tests ----------------------------------------------------------------------------------

	TEST(ShapeMouse, TheButtonIsAskedFirstAndTheCursorReadOnce)
	{
		const Rect rect{ 0, 0, 10, 10 };
		const std::function<bool()> tests[] = {
			[&] { return rect.leftClicked(); }, [&] { return rect.leftPressed(); }, [&] { return rect.leftReleased(); },
			[&] { return rect.rightClicked(); }, [&] { return rect.rightPressed(); }, [&] { return rect.rightReleased(); },
		};

		for (const auto& test : tests)
		{
			// The shape methods take no input argument, so the scripted input has to be alive
			// before they are called. A fresh one per test also restarts the read counter.
			ScriptedInput input;
			input.setCursor(Vec2{ 5, 5 });
			// The cursor is inside the rectangle, so the false answer comes from the button alone,
			// and the zero reads show that the position was not asked for.
			EXPECT_FALSE(test());
			EXPECT_EQ(input.cursorReads(), 0u);
		}

		{
			ScriptedInput input;
			input.setCursor(Vec2{ 5, 5 });
			input.press(MouseL);
			EXPECT_TRUE(rect.leftClicked());
			EXPECT_EQ(input.cursorReads(), 1u);
			EXPECT_TRUE(rect.leftPressed());
			EXPECT_FALSE(rect.leftReleased());
			EXPECT_FALSE(rect.rightClicked());
			// leftClicked() and leftPressed() read the cursor once each. The two calls that fail
			// on the button add nothing.
			EXPECT_EQ(input.cursorReads(), 2u);

			// x = 10 is the excluded right edge, so the click is refused although the button is
			// still down.
			input.setCursor(Vec2{ 10, 5 });
			EXPECT_FALSE(rect.leftClicked());
		}

		{
			ScriptedInput input;
			input.setCursor(Vec2{ 5, 5 });
			// A held button counts as pressed but not as clicked; press() above gave both.
			input.hold(MouseR);
			EXPECT_FALSE(rect.rightClicked());
			EXPECT_TRUE(rect.rightPressed());
			input.release(MouseR);
			EXPECT_TRUE(rect.rightReleased());
		}
	}

	TEST(ShapeMouse, EachShapeUsesItsOwnContainment)
	{
		// The points sit on or close to the boundaries, where the containment rules differ. For
		// the triangle, (5, 0) lies on an edge and counts as inside, while (6, 6) is past the
		// slanted edge x + y = 10.
		const struct
		{
			const char* name;
			std::function<bool()> over;
			Vec2 inside;
			Vec2 outside;
		} cases[] = {
			// Half-open rectangles: the right edge is outside.
			{ "Rect", [] { return Rect{ 0, 0, 10, 10 }.mouseOver(); }, { 0, 0 }, { 10, 5 } },
			{ "RectF", [] { return RectF{ 0, 0, 10, 10 }.mouseOver(); }, { 9.99, 9.99 }, { 5, 10 } },
			// Closed circles: the rim is inside.
			{ "Circle", [] { return Circle{ 0, 0, 10 }.mouseOver(); }, { 10, 0 }, { 10, 0.01 } },
			{ "Triangle", [] { return Triangle{ 0, 0, 10, 0, 0, 10 }.mouseOver(); }, { 5, 0 }, { 6, 6 } },
			{ "Quad", [] { return Quad{ 0, 0, 10, 0, 10, 10, 0, 10 }.mouseOver(); }, { 9, 9 }, { 11, 5 } },
		};

		for (const auto& c : cases)
		{
			ScriptedInput input;
			input.setCursor(c.inside);
			EXPECT_TRUE(c.over()) << c.name;
			input.setCursor(c.outside);
			EXPECT_FALSE(c.over()) << c.name;
			// One read for each of the two mouseOver() calls.
			EXPECT_EQ(input.cursorReads(), 2u) << c.name;
		}
	}
}
