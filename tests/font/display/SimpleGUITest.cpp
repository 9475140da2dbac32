// The simple GUI's widgets in a running engine, driven by real SDL mouse, key and text events:
// what they return and change, and where their shapes go (recorded), frame by frame.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "fakes/RecordingRenderer2D.hpp"
#include "fakes/SDLEvents.hpp"

using namespace qrv;
using Call = fakes::RecordingRenderer2D::Call;

namespace
{
	using fakes::RunWindowed;

	void NextFrame()
	{
		fakes::NextFocusedFrame();
	}

	void MoveTo(const Vec2& pos)
	{
		fakes::PushMouseMotion(static_cast<int32>(pos.x), static_cast<int32>(pos.y));
		NextFrame();
	}

	// The frame in which the left button goes down at pos (it is let go in the next one).
	void PressAt(const Vec2& pos)
	{
		fakes::PushMouseMotion(static_cast<int32>(pos.x), static_cast<int32>(pos.y));
		fakes::PushMouseButton(1, true);
		NextFrame();
	}

	void Release()
	{
		fakes::PushMouseButton(1, false);
		NextFrame();
	}

	void PressKey(const uint8 virtualKey)
	{
		fakes::PushKey(virtualKey, true);
		NextFrame();
	}

	void ReleaseKey(const uint8 virtualKey)
	{
		fakes::PushKey(virtualKey, false);
		NextFrame();
	}

	std::vector<Call> Record(const std::function<void()>& draw)
	{
		const fakes::ScopedRenderer2D recording;
		draw();
		return recording.renderer.calls;
	}

	std::vector<Call> Calls(const std::vector<Call>& calls, const std::string& op)
	{
		std::vector<Call> found;
		for (const Call& call : calls)
		{
			if (call.op == op)
			{
				found.push_back(call);
			}
		}
		return found;
	}

	// The leftmost edge of the label's glyphs.
	double GlyphsLeft(const std::vector<Call>& calls)
	{
		double left = 1e9;
		for (const Call& call : Calls(calls, "addTexturedRect"))
		{
			left = std::min(left, static_cast<double>(call.args[0]));
		}
		return left;
	}

	double LabelWidth(const StringView label)
	{
		return std::ceil(SimpleGUI::GetFont()(String{ label }).region().w);
	}
}

TEST(SimpleGUI, ButtonsAndCheckBoxesAnswerClicksOnTheirOwnShapes)
{
	EXPECT_EQ(RunWindowed([]
		{
			const Vec2 pos{ 100, 100 };
			const double natural = (LabelWidth(U"Start") + 40);

			// ---- Widths: the label's plus 40, or exactly the given one with the label centred ----
			const std::vector<Call> free = Record([&] { (void)SimpleGUI::Button(U"Start", pos); });
			const std::vector<Call> fixed = Record([&] { (void)SimpleGUI::Button(U"Start", pos, 200); });
			ASSERT_EQ(Calls(free, "addRoundRect").size(), 1u);
			EXPECT_FLOAT_EQ(Calls(free, "addRoundRect")[0].args[4], static_cast<float>(natural));
			EXPECT_FLOAT_EQ(Calls(fixed, "addRoundRect")[0].args[4], 200.0f);
			EXPECT_FLOAT_EQ(Calls(fixed, "addRoundRect")[0].args[0], 100.0f) << "from the top-left corner";
			EXPECT_NEAR(GlyphsLeft(fixed) - GlyphsLeft(free), (200 - natural) / 2, 1e-3);
			EXPECT_EQ(Calls(free, "addRoundRectFrame").size(), 1u);

			// ---- A click returns true in its frame, which draws no frame ----
			const Vec2 inside{ 130, 118 };
			PressAt(inside);
			bool clicked = false;
			const std::vector<Call> pressed = Record([&] { clicked = SimpleGUI::Button(U"Start", pos); });
			EXPECT_TRUE(clicked);
			EXPECT_TRUE(Calls(pressed, "addRoundRectFrame").empty());
			EXPECT_FALSE(SimpleGUI::Button(U"Start", pos, none, false)) << "disabled";
			EXPECT_FALSE(SimpleGUI::Button(U"Start", Vec2{ 300, 100 })) << "elsewhere";
			Release();
			EXPECT_FALSE(SimpleGUI::Button(U"Start", pos)) << "held is no new click";

			// ---- A check box toggles on its 24 x 24 box, not on its label ----
			bool checked = false;
			const Vec2 boxPos{ 100, 200 };
			PressAt(Vec2{ 160, 218 });
			EXPECT_FALSE(SimpleGUI::CheckBox(checked, U"Sound", boxPos));
			Release();
			PressAt(Vec2{ 120, 218 });
			EXPECT_FALSE(SimpleGUI::CheckBox(checked, U"Sound", boxPos, none, false)) << "disabled";
			EXPECT_TRUE(SimpleGUI::CheckBox(checked, U"Sound", boxPos));
			EXPECT_TRUE(checked);
			Release();
			EXPECT_FALSE(SimpleGUI::CheckBox(checked, U"Sound", boxPos));
			PressAt(Vec2{ 131, 229 });
			EXPECT_TRUE(SimpleGUI::CheckBox(checked, U"Sound", boxPos));
			EXPECT_FALSE(checked);
			Release();
		}), 0);
}

TEST(SimpleGUI, SlidersAndRadioButtonsKeepTheirValuesInRange)
{
	EXPECT_EQ(RunWindowed([]
		{
			// ---- Clamping: min above max, a value outside, an empty range ----
			double value = 20;
			std::vector<Call> calls = Record([&] { EXPECT_TRUE(SimpleGUI::Slider(value, 10, 0, Vec2{ 100, 100 }, 120)); });
			EXPECT_EQ(value, 10.0);
			value = 5;
			calls = Record([&] { EXPECT_FALSE(SimpleGUI::Slider(value, 10, 0, Vec2{ 100, 100 }, 120)); });
			// Track from x 108, 104 long; t = (5 - 10) / (0 - 10) = 0.5 puts the handle 44 further.
			ASSERT_EQ(Calls(calls, "addRoundRect").size(), 3u) << "track, fill, handle";
			EXPECT_FLOAT_EQ(Calls(calls, "addRoundRect")[1].args[4], 52.0f);
			EXPECT_FLOAT_EQ(Calls(calls, "addRoundRect")[2].args[0], 152.0f);
			value = 2;
			EXPECT_TRUE(SimpleGUI::Slider(value, Vec2{ 100, 100 })) << "written back without any input";
			EXPECT_EQ(value, 1.0);
			value = 7;
			EXPECT_TRUE(SimpleGUI::Slider(value, 3, 3, Vec2{ 100, 100 }));
			EXPECT_EQ(value, 3.0) << "an empty range gives its one value, not NaN";

			// A slider narrower than 40 is 40 wide, a vertical one shorter than 40 is 40 tall.
			calls = Record([&] { (void)SimpleGUI::Slider(value, Vec2{ 0, 0 }, 10); (void)SimpleGUI::VerticalSlider(value, Vec2{ 0, 0 }, 10); });
			ASSERT_EQ(Calls(calls, "addRect").size(), 2u);
			EXPECT_FLOAT_EQ(Calls(calls, "addRect")[0].args[2], 40.0f);
			EXPECT_FLOAT_EQ(Calls(calls, "addRect")[1].args[3], 40.0f);

			// ---- Dragging: the value follows the cursor along the track, within the range ----
			value = 0;
			PressAt(Vec2{ 116, 118 });
			EXPECT_FALSE(SimpleGUI::Slider(value, Vec2{ 100, 100 }, 120)) << "at the track's start";
			MoveTo(Vec2{ 160, 118 });
			EXPECT_TRUE(SimpleGUI::Slider(value, Vec2{ 100, 100 }, 120));
			EXPECT_DOUBLE_EQ(value, 44.0 / 88.0);
			EXPECT_FALSE(SimpleGUI::Slider(value, Vec2{ 100, 100 }, 120, false)) << "disabled";
			MoveTo(Vec2{ 215, 118 });
			EXPECT_TRUE(SimpleGUI::Slider(value, Vec2{ 100, 100 }, 120));
			EXPECT_EQ(value, 1.0);
			Release();
			MoveTo(Vec2{ 140, 118 });
			EXPECT_FALSE(SimpleGUI::Slider(value, Vec2{ 100, 100 }, 120)) << "released";

			// A vertical slider grows upwards: 120 tall from y 300, the handle's centre from 404 up to 316.
			value = 0;
			PressAt(Vec2{ 118, 360 });
			EXPECT_TRUE(SimpleGUI::VerticalSlider(value, Vec2{ 100, 300 }));
			EXPECT_DOUBLE_EQ(value, 44.0 / 88.0);
			Release();

			// ---- Radio buttons ----
			size_t index = 0;
			calls = Record([&] { EXPECT_FALSE(SimpleGUI::RadioButtons(index, {}, Vec2{ 10, 10 })); });
			ASSERT_EQ(Calls(calls, "addRect").size(), 1u);
			EXPECT_FLOAT_EQ(Calls(calls, "addRect")[0].args[3] - Calls(calls, "addRect")[0].args[1], 0.0f) << "an empty group is 0 tall";

			const Array<String> options{ U"Easy", U"Hard", U"Lunatic" };
			// The buttons of the group at (100, 400): x 117.5, rows at y 418, 458, 498.
			PressAt(Vec2{ 117, 418 });
			EXPECT_FALSE(SimpleGUI::RadioButtons(index, options, Vec2{ 100, 400 })) << "the one already selected";
			Release();
			PressAt(Vec2{ 117, 498 });
			EXPECT_FALSE(SimpleGUI::RadioButtons(index, options, Vec2{ 100, 400 }, none, false)) << "disabled";
			EXPECT_TRUE(SimpleGUI::RadioButtons(index, options, Vec2{ 100, 400 }));
			EXPECT_EQ(index, 2u);
			Release();
			// Horizontally, 100 wide items: the second button at x 100 + 100 + 17.5.
			PressAt(Vec2{ 217, 518 });
			EXPECT_TRUE(SimpleGUI::HorizontalRadioButtons(index, options, Vec2{ 100, 500 }, 100));
			EXPECT_EQ(index, 1u);
			Release();
		}), 0);
}

TEST(SimpleGUI, TheTextBoxEditsWithKeysTheClipboardAndTheMouse)
{
	EXPECT_EQ(RunWindowed([]
		{
			const Vec2 pos{ 100, 100 };
			TextEditState state;
			EXPECT_FALSE(SimpleGUI::TextBox(state, pos, 200, 3));

			// Typing into an inactive box changes nothing; a click focuses it.
			fakes::PushTextInput("x");
			NextFrame();
			EXPECT_FALSE(SimpleGUI::TextBox(state, pos, 200, 3));
			PressAt(Vec2{ 150, 118 });
			(void)SimpleGUI::TextBox(state, pos, 200, 3);
			EXPECT_TRUE(state.active);
			Release();

			fakes::PushTextInput("abcd");
			NextFrame();
			EXPECT_TRUE(SimpleGUI::TextBox(state, pos, 200, 3));
			EXPECT_EQ(state.text, U"abc") << "at most 3 characters";
			EXPECT_EQ(state.cursorPos, 3u);
			EXPECT_TRUE(state.textChanged);

			// The caret keys.
			PressKey(0x24);
			(void)SimpleGUI::TextBox(state, pos);
			EXPECT_EQ(state.cursorPos, 0u) << "Home";
			ReleaseKey(0x24);
			PressKey(0x27);
			(void)SimpleGUI::TextBox(state, pos);
			EXPECT_EQ(state.cursorPos, 1u) << "Right";
			ReleaseKey(0x27);

			// Control+V (the left Control key) inserts the clipboard's text at the caret without its control characters.
			fakes::SetClipboardText("a\nb");
			fakes::PushKey(0xA2, true);
			NextFrame();
			PressKey(0x56);
			EXPECT_TRUE(SimpleGUI::TextBox(state, pos));
			EXPECT_EQ(state.text, U"aabbc");
			EXPECT_EQ(state.cursorPos, 3u);
			ReleaseKey(0x56);
			ReleaseKey(0xA2);

			// Tab leaves the box, the text as it was.
			PressKey(0x09);
			EXPECT_FALSE(SimpleGUI::TextBox(state, pos));
			EXPECT_TRUE(state.tabKey);
			EXPECT_FALSE(state.active);
			EXPECT_EQ(state.text, U"aabbc");
			ReleaseKey(0x09);
			(void)SimpleGUI::TextBox(state, pos);
			EXPECT_FALSE(state.tabKey) << "for that call only";

			// A click just left of the second character's middle puts the caret before it, just
			// right of it after it.
			TextEditState word{ U"WWW" };
			const Array<double> advances = SimpleGUI::GetFont()(U"WWW").getXAdvances();
			ASSERT_EQ(advances.size(), 3u);
			const double middle = (pos.x + 8 + advances[0] + advances[1] / 2);
			for (const auto& [x, caret] : { std::pair{ std::floor(middle), 1u }, std::pair{ std::floor(middle) + 1, 2u } })
			{
				PressAt(Vec2{ x, 118 });
				(void)SimpleGUI::TextBox(word, pos);
				EXPECT_TRUE(word.active);
				EXPECT_EQ(word.cursorPos, caret) << x << " for the middle at " << middle;
				Release();
			}

			// A click elsewhere lets go of the focus; a disabled box takes none.
			PressAt(Vec2{ 600, 500 });
			(void)SimpleGUI::TextBox(word, pos);
			EXPECT_FALSE(word.active);
			Release();
			PressAt(Vec2{ 150, 118 });
			(void)SimpleGUI::TextBox(word, pos, 200, none, false);
			EXPECT_FALSE(word.active);
			Release();
		}), 0);
}

TEST(SimpleGUI, TheColorPickerReadsTheWheelAndTheBar)
{
	EXPECT_EQ(RunWindowed([]
		{
			// The picker at (100, 100): wheel centre (158, 158), value bar x 224..248, y 110..206.
			const Vec2 pos{ 100, 100 };
			HSV hsv{ 0, 0, 1 };

			// Right of the centre, outside the square but inside the 58-pixel circle: hue 90, and
			// beyond 48.5 pixels saturation 1.
			PressAt(Vec2{ 158 + 55, 158 });
			EXPECT_TRUE(SimpleGUI::ColorPicker(hsv, pos));
			EXPECT_DOUBLE_EQ(hsv.h, 90.0);
			EXPECT_EQ(hsv.s, 1.0);
			EXPECT_FALSE(SimpleGUI::ColorPicker(hsv, pos, false)) << "disabled";
			// Left of the centre, inside the square's corner: hue 270, never negative.
			MoveTo(Vec2{ 158 - 24, 158 });
			EXPECT_TRUE(SimpleGUI::ColorPicker(hsv, pos));
			EXPECT_DOUBLE_EQ(hsv.h, 270.0);
			EXPECT_DOUBLE_EQ(hsv.s, 24 / 48.5);
			MoveTo(Vec2{ 110, 110 });
			EXPECT_TRUE(SimpleGUI::ColorPicker(hsv, pos)) << "the square's corner outside the circle";
			EXPECT_GE(hsv.h, 0.0);
			EXPECT_LT(hsv.h, 360.0);
			Release();

			// The bar: its top row is value 1, 95 pixels lower 0, and beyond it stays 0.
			for (const auto& [y, v] : { std::pair{ 110.0, 1.0 }, std::pair{ 205.0, 0.0 }, std::pair{ 212.0, 0.0 } })
			{
				PressAt(Vec2{ 236, y });
				(void)SimpleGUI::ColorPicker(hsv, pos);
				EXPECT_EQ(hsv.v, v) << y;
				Release();
			}

			// A grey's new hue is no new colour: the centre gives hue 180 and saturation 0.
			HSV grey{ 0, 0, 0.5 };
			PressAt(Vec2{ 158, 158 });
			EXPECT_FALSE(SimpleGUI::ColorPicker(grey, pos));
			EXPECT_EQ(grey.h, 180.0) << "the stored hue changed all the same";
			EXPECT_EQ(grey.s, 0.0);
			Release();
		}), 0);
}
