// The simple GUI's parts that need no frame: the colour wheel's pixels, the text box's state and
// its paste filter.
#include <gtest/gtest.h>
#include "font/detail/CGUI.hpp"
#include "font/SimpleGUI.hpp"

namespace
{
	using namespace qrv;

	TEST(ColorWheel, HueRunsClockwiseFromStraightUpAndSaturationOutwards)
	{
		const Image wheel = CGUI::CreateColorWheelImage();
		ASSERT_EQ(wheel.size(), (Point{ 49, 49 }));
		struct Case
		{
			Point pixel;
			double hue;
		};
		// The centre of the 49 x 49 image is pixel (24, 24), so these are the middles of its four
		// edges: up, right, down and left, each 24 pixels out.
		for (const Case& c : { Case{ { 24, 0 }, 0 }, Case{ { 48, 24 }, 90 }, Case{ { 24, 48 }, 180 }, Case{ { 0, 24 }, -90 } })
		{
			EXPECT_EQ(wheel[c.pixel], HSV(c.hue, 1, 1).toColor()) << c.pixel.x << "," << c.pixel.y;
		}
		EXPECT_EQ(wheel[Point(24, 24)], HSV(0, 0, 1).toColor()) << "white at the centre";
		// The corner is about 33.9 pixels from the centre, past the 24 at which the edge middles
		// already reach saturation 1, so the value has to be capped.
		EXPECT_EQ(wheel[Point(0, 0)], HSV(-45, 1, 1).toColor()) << "corners are saturated";
	}

	TEST(TextBoxValues, PastedTextLosesItsControlCharactersOnly)
	{
		// U+007F and U+001F are removed along with tabs and line feeds, but U+0080 and the
		// no-break space U+00A0 are kept.
		const std::pair<String, String> cases[]{
			{ U"a\nb", U"ab" },
			{ U"a\tb\u0080", U"ab\u0080" },
			{ U"\r\n x\u007F\u001Fy\u00A0あ", U" xy\u00A0あ" },
			{ U"", U"" },
		};
		for (const auto& [text, kept] : cases)
		{
			String cleaned = text;
			SimpleGUI::RemoveControlCharacters(cleaned);
			EXPECT_EQ(cleaned, kept);
		}
	}

	TEST(TextBoxValues, AStateStartsWithItsCaretAtTheEndAndClearKeepsTheFlags)
	{
		TextEditState state{ U"Taldrin" };
		EXPECT_EQ(state.cursorPos, 7u);
		EXPECT_FALSE(state.active);
		EXPECT_FALSE(state.cursorStopwatch.isStarted());

		// Everything is moved off its initial value first, so that what clear resets can be told
		// from what it leaves alone.
		state.active = true;
		state.tabKey = true;
		state.cursorStopwatch.restart();
		state.clear();
		EXPECT_EQ(state.text, U"");
		EXPECT_EQ(state.cursorPos, 0u);
		EXPECT_FALSE(state.cursorStopwatch.isStarted());
		EXPECT_TRUE(state.active);
		EXPECT_TRUE(state.tabKey);

		EXPECT_EQ(TextEditState{}.cursorPos, 0u);
	}
}
