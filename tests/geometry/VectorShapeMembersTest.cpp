// The members of Point and the vectors that come with the shapes.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "fakes/ScriptedInput.hpp"
#include "geometry/Circle.hpp"
#include "geometry/RectF.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScriptedInput;
	using testing::Vec2Near;

	TEST(VectorClamp, FarEdgeFirstAndNaNUntouched)
	{
		const RectF box{ 0, 0, 10, 10 };
		// The far edges are x + w and y + h, here 10, and a point may land exactly on them.
		EXPECT_TRUE(Vec2Near(Vec2{ 15, -3 }.clamped(box), Vec2{ 10, 0 }));
		EXPECT_TRUE(Vec2Near(Vec2{ 4, 5 }.clamped(box), Vec2{ 4, 5 }));
		EXPECT_TRUE(Vec2Near(Vec2{ -1, 11 }.clamped(box), Vec2{ 0, 10 }));

		// A rectangle of negative size yields its far edge.
		EXPECT_TRUE(Vec2Near(Vec2{ 5, 5 }.clamped(RectF{ 10, 10, -20, -20 }), Vec2{ -10, -10 }));

		// Comparisons with NaN are false, so neither limit replaces x, while y is still cut from
		// 20 to 10.
		Vec2 nan{ std::numeric_limits<double>::quiet_NaN(), 20 };
		nan.clamp(box);
		EXPECT_TRUE(std::isnan(nan.x));
		EXPECT_EQ(nan.y, 10);

		// The width of 1e-9 is smaller than the spacing of floats near 0.1, so both edges round to
		// the same float.
		const Float2 f = Float2{ 0.05f, 3.0f }.clamped(RectF{ 0.1, 0, 1e-9, 1 });
		EXPECT_EQ(f.x, static_cast<float>(0.1 + 1e-9));
		EXPECT_EQ(f.y, 1.0f);
	}

	TEST(VectorAsCircle, CentredOnThePoint)
	{
		EXPECT_EQ(Vec2(1.5, 2).asCircle(3), (Circle{ 1.5, 2, 3 }));
		EXPECT_EQ(Float2(1.5f, 2.0f).asCircle(3), (Circle{ 1.5, 2, 3 }));
		EXPECT_EQ(Point(1, 2).asCircle(0.5), (Circle{ 1, 2, 0.5 }));
	}

	TEST(PointMouse, WithinOneOfThePointAfterTheButton)
	{
		ScriptedInput input;
		input.setCursor(Vec2{ 10.5, 10.5 });
		EXPECT_FALSE(Point(10, 10).leftClicked());
		// The button is tested first: without a click the cursor is not read.
		EXPECT_EQ(input.cursorReads(), 0u);

		input.press(MouseL);
		EXPECT_TRUE(Point(10, 10).leftClicked());
		EXPECT_TRUE(Point(10, 10).leftPressed());
		EXPECT_FALSE(Point(10, 10).leftReleased());
		// leftClicked() and leftPressed() read the cursor once each; leftReleased() stopped at the
		// button.
		EXPECT_EQ(input.cursorReads(), 2u);

		input.setCursor(Vec2{ 11, 10 });
		// A difference of exactly 1 is already outside, while 0.99 below is inside.
		EXPECT_FALSE(Point(10, 10).mouseOver());
		input.release(MouseR);
		input.setCursor(Vec2{ 10, 10.99 });
		EXPECT_TRUE(Point(10, 10).rightReleased());
	}
}
