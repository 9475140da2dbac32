// The simple GUI's headline, button, check box, radio buttons and sliders.
#include "font/SimpleGUI.hpp"
#include <algorithm>
#include <cmath>
#include "core/input/Input.hpp"
#include "font/detail/IMorvaneGUI.hpp"
#include "font/detail/SimpleGUIDetail.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"

namespace qrv::SimpleGUI
{
	namespace
	{
		using namespace detail;

		// Every widget measures and draws its text through this or Labels, so both steps use the
		// same font.
		[[nodiscard]] DrawableText Label(const StringView label)
		{
			return GetFont()(String{ label });
		}

		// The widest option plus the button and its margins; 0 for no options.
		[[nodiscard]] double RadioItemWidth(const Array<DrawableText>& labels, const Optional<double>& width)
		{
			if (width)
			{
				return *width;
			}
			double widest = 0.0;
			for (const DrawableText& label : labels)
			{
				// 43 is the 35 pixels from the item's left edge to its label plus 8 after it. A
				// label 57.2 wide gives ceil(100.2) = 101.
				widest = std::max(widest, std::ceil(label.region().w + 43));
			}
			return widest;
		}

		[[nodiscard]] Array<DrawableText> Labels(const Array<String>& options)
		{
			const Font& font = GetFont();
			Array<DrawableText> labels;
			labels.reserve(options.size());
			for (const String& option : options)
			{
				labels.push_back(font(option));
			}
			return labels;
		}

		// Draws one radio button and reads its click; true when it became the selected one.
		bool RadioButton(size_t& index, const size_t i, const Vec2& buttonCenter, const bool enabled)
		{
			const ColorF& selected = (enabled ? AccentColor : LightGreyColor);
			const ColorF& unselected = (enabled ? RadioRimColor : LightGreyColor);
			// The clickable area is the 19 by 19 square around the circle of radius 9.5, so its
			// corners react too.
			const RectF hit{ buttonCenter.x - 9.5, buttonCenter.y - 9.5, 19, 19 };
			const Circle button{ buttonCenter, 9.5 };

			if (i == index)
			{
				button.drawFrame(2, 0.5, selected);
				Circle{ buttonCenter, 4.5 }.draw(selected);
			}
			else
			{
				button.drawFrame(2, 0.5, unselected);
			}

			const bool onClient = Cursor::OnClientRect();
			if (IsHovered(hit, enabled) && onClient)
			{
				RequestHandCursor();
			}
			// A click on the button that is already selected is not a change and returns false.
			if (enabled && onClient && hit.leftClicked() && (i != index))
			{
				index = i;
				return true;
			}
			return false;
		}

		// The colours of a slider's track, fill and handle, and the handle's frame.
		void DrawSlider(const RoundRect& track, const RoundRect& fill, const RoundRect& handle, const bool enabled)
		{
			if (enabled)
			{
				track.draw(DarkColor);
				fill.draw(AccentColor);
				handle.draw(IsHovered(handle, enabled) ? HoverColor : White).drawFrame(1, DarkColor);
			}
			else
			{
				track.draw(LightGreyColor);
				fill.draw(DisabledAccentColor);
				handle.draw(DisabledFaceColor).drawFrame(1, FrameColor);
			}
		}

		// Clamps the value into the range, lower end first whichever it is; t of the clamped value
		// (0 for an empty range, where the value is min).
		[[nodiscard]] double ClampToRange(double& value, const double min, const double max)
		{
			value = std::clamp(value, std::min(min, max), std::max(min, max));
			return (min == max) ? 0.0 : ((value - min) / (max - min));
		}

		// While the left button is held inside the hit area, the value follows the cursor.
		template <class Position>
		void Drag(double& value, const double min, const double max, const RectF& hit, const RoundRect& handle, Position&& position)
		{
			const bool onClient = Cursor::OnClientRect();
			if (onClient && (hit.mouseOver() || handle.mouseOver()))
			{
				RequestHandCursor();
			}
			// Only the hit area moves the value; hovering over the handle just asks for the hand
			// cursor. No drag is remembered between calls, so the value stops following once the
			// cursor leaves the area.
			if (onClient && hit.leftPressed())
			{
				// The hit area reaches past both ends of the travel, so the fraction is clamped to
				// keep the value in range.
				value = (min + (max - min) * std::clamp(position(Cursor::PosF()), 0.0, 1.0));
			}
		}
	}

	// Rounded up to whole pixels, so that widths and centring built on it match the ceil in the
	// region and position calculations.
	double detail::LabelWidth(const DrawableText& label)
	{
		return std::ceil(label.region().w);
	}

	// Here y is the line the text is centred on, not its top. The font's line height is used
	// rather than the text's own region, so labels with different letters share a baseline. At
	// height 28 and y 20 the text starts at 20 - 14 - 1 = 5.
	void detail::DrawLabel(const DrawableText& label, const double x, const double y, const bool enabled)
	{
		label.draw(Vec2{ x, (y - label.font.height() / 2.0 - 1) }, LabelColor(enabled));
	}

	const Font& GetFont()
	{
		return MORVANE_ENGINE(GUI)->getDefaultFont();
	}

	// ---- Headline ----------------------------------------------------------------------------------

	RectF HeadlineRegion(const StringView label, const Vec2& pos, const Optional<double>& width)
	{
		// Must stay the same formula as in Headline, or the reported region and the drawn box
		// differ. The 20 extra pixels leave 10 on each side of the label.
		const double w = width.value_or(std::ceil(Label(label).region().w + 20));
		return RectF{ pos.x, pos.y, w, 40 };
	}

	void Headline(const StringView label, const Vec2& pos, const Optional<double>& width, const bool enabled)
	{
		const DrawableText text = Label(label);
		const RectF rect{ pos.x, pos.y, width.value_or(std::ceil(text.region().w + 20)), 40 };
		rect.draw(White);
		// Centres the label in the box; with a given width smaller than the label, the text sticks
		// out equally on both sides.
		DrawLabel(text, (pos.x + (rect.w - LabelWidth(text)) / 2), (pos.y + 20), enabled);
	}

	// ---- Button ------------------------------------------------------------------------------------

	bool Button(const StringView label, const Vec2& pos, const Optional<double>& width, const bool enabled)
	{
		// The width is worked out here only to turn the top-left corner into a centre. ButtonAt
		// gets the original optional and computes the same width again, so the two margins of 40
		// must agree.
		const double w = width.value_or(std::ceil(Label(label).region().w + 40));
		return ButtonAt(label, Vec2{ (pos.x + w / 2), (pos.y + 18) }, width, enabled);
	}

	bool ButtonAt(const StringView label, const Vec2& center, const Optional<double>& width, const bool enabled)
	{
		const DrawableText text = Label(label);
		const double labelWidth = LabelWidth(text);
		const double w = width.value_or(labelWidth + 40);
		const RectF rect{ (center.x - w / 2), (center.y - 18), w, 36 };
		const bool hovered = IsHovered(rect, enabled);
		// True for the call in which the button goes down over the widget, not on release, so
		// holding it does not repeat the click.
		const bool clicked = (hovered && Cursor::OnClientRect() && MouseL.down());

		const RoundRect face{ rect, 4.8 };
		if (enabled)
		{
			face.draw(hovered ? HoverColor : White);
			// Pressed, the button loses its frame for the frame of the click.
			if (not clicked)
			{
				face.drawFrame(1, 0, FrameColor);
			}
		}
		else
		{
			face.draw(DisabledFaceColor).drawFrame(1, 0, FrameColor);
		}

		DrawLabel(text, (rect.x + (w - labelWidth) / 2), center.y, enabled);

		if (hovered)
		{
			RequestHandCursor();
		}
		return clicked;
	}

	// ---- Check box ---------------------------------------------------------------------------------

	bool CheckBox(bool& checked, const StringView label, const Vec2& pos, const Optional<double>& width, const bool enabled)
	{
		// The 48 must match CheckBoxAt, or the box shifts away from pos: 40 pixels to the start of
		// the label and 8 after it.
		const double w = width.value_or(std::ceil(Label(label).region().w + 48));
		return CheckBoxAt(checked, label, Vec2{ (pos.x + w / 2), (pos.y + 18) }, width, enabled);
	}

	bool CheckBoxAt(bool& checked, const StringView label, const Vec2& center, const Optional<double>& width, const bool enabled)
	{
		// Kept so that the result reports a change of state rather than a click. The toggle comes
		// after the drawing, so the new state is seen on the next call.
		const bool previous = checked;
		const DrawableText text = Label(label);
		const double w = width.value_or(LabelWidth(text) + 48);
		const RectF rect{ (center.x - w / 2), (center.y - 18), w, 36 };
		const RectF box{ (rect.x + 8), (center.y - 12), 24, 24 };
		const RoundRect boxShape{ box, 3.2 };
		const bool boxHovered = IsHovered(box, enabled);

		rect.draw(White);

		if (checked)
		{
			boxShape.draw(boxHovered ? AccentHoverColor : (enabled ? AccentColor : DisabledAccentColor));
			const Vec2 c = box.center();
			// The tick is two quads, a short left stroke and a long right one. They share the edge
			// at c.x - 2.5 from c.y + 2.5 to c.y + 8.5, so moving one of those points means moving
			// it in both.
			Quad{ Vec2{ c.x - 9.5, c.y + 1.5 }, Vec2{ c.x - 6, c.y - 1 }, Vec2{ c.x - 2.5, c.y + 2.5 }, Vec2{ c.x - 2.5, c.y + 8.5 } }.draw(White);
			Quad{ Vec2{ c.x - 2.5, c.y + 8.5 }, Vec2{ c.x - 2.5, c.y + 2.5 }, Vec2{ c.x + 5.75, c.y - 8.25 }, Vec2{ c.x + 8.5, c.y - 5.5 } }.draw(White);
		}
		else
		{
			boxShape.draw(enabled ? FrameColor : LightGreyColor);
			// The face is inset by 1.25 on every side (24 - 2.5 = 21.5), which leaves the shape
			// drawn before it visible as a rim.
			RoundRect{ (box.x + 1.25), (box.y + 1.25), 21.5, 21.5, 3.2 }.draw(
				boxHovered ? HoverColor : (enabled ? UncheckedFaceColor : DisabledUncheckedFaceColor));
		}

		DrawLabel(text, (rect.x + 40), center.y, enabled);

		// Only the box toggles, not the label.
		if (enabled && Cursor::OnClientRect())
		{
			if (box.mouseOver())
			{
				RequestHandCursor();
			}
			if (box.leftClicked())
			{
				checked = (not checked);
			}
		}
		return (checked != previous);
	}

	// ---- Radio buttons -----------------------------------------------------------------------------

	namespace
	{
		// Rows are 36 high with gaps of 4, so three options take 40 * 3 - 4 = 116. The count is
		// made signed first: for no options, an unsigned 0 - 4 would wrap to a huge height, where
		// this gives -4 and then 0.
		[[nodiscard]] double RadioGroupHeight(const size_t count)
		{
			return static_cast<double>(std::max<int64>((40 * static_cast<int64>(count) - 4), 0));
		}
	}

	bool RadioButtons(size_t& index, const Array<String>& options, const Vec2& pos, const Optional<double>& width, const bool enabled)
	{
		// The labels are built here to find the item width and again in RadioButtonsAt; the
		// optional is passed on unchanged so that both arrive at the same width.
		const double iw = RadioItemWidth(Labels(options), width);
		return RadioButtonsAt(index, options, Vec2{ (pos.x + iw / 2), (pos.y + RadioGroupHeight(options.size()) / 2) }, width, enabled);
	}

	bool RadioButtonsAt(size_t& index, const Array<String>& options, const Vec2& center, const Optional<double>& width, const bool enabled)
	{
		const Array<DrawableText> labels = Labels(options);
		const double iw = RadioItemWidth(labels, width);
		const double height = RadioGroupHeight(options.size());
		const RectF rect{ (center.x - iw / 2), (center.y - height / 2), iw, height };
		rect.draw(White);

		// The cast drops the fraction so that the labels start on a whole pixel: a rect.x of 12.5
		// gives 47, not 47.5.
		const double labelX = static_cast<int32>(rect.x + 35);
		// The centre line of the first row. For three options around y 100 the height is 116, so
		// top is 100 - 58 + 18 = 60 and the rows lie at 60, 100 and 140.
		const double top = (center.y - height / 2 + 18);
		bool changed = false;
		for (size_t i = 0; i < options.size(); ++i)
		{
			// The call must stand left of the ||. The other way round, a change would
			// short-circuit the rest and leave the later buttons undrawn for that call.
			changed = (RadioButton(index, i, Vec2{ (rect.x + 17.5), (top + 40.0 * i) }, enabled) || changed);
		}
		for (size_t i = 0; i < labels.size(); ++i)
		{
			DrawLabel(labels[i], labelX, (top + 40.0 * i - 0.5), enabled);
		}
		return changed;
	}

	bool HorizontalRadioButtons(size_t& index, const Array<String>& options, const Vec2& pos, const Optional<double>& width, const bool enabled)
	{
		const double iw = RadioItemWidth(Labels(options), width);
		// The width is that of one item, not of the group: three items of 100 make a row of 300,
		// whose centre lies 150 right of pos.
		return HorizontalRadioButtonsAt(index, options, Vec2{ (pos.x + options.size() * iw / 2), (pos.y + 18) }, width, enabled);
	}

	bool HorizontalRadioButtonsAt(size_t& index, const Array<String>& options, const Vec2& center, const Optional<double>& width,
		const bool enabled)
	{
		const Array<DrawableText> labels = Labels(options);
		const double iw = RadioItemWidth(labels, width);
		const double total = (options.size() * iw);
		const RectF rect{ (center.x - total / 2), (center.y - 18), total, 36 };
		rect.draw(White);

		bool changed = false;
		for (size_t i = 0; i < options.size(); ++i)
		{
			// RadioButton comes first here too, so that every button is drawn even after a change.
			// Items follow each other without a gap, each button's centre 17.5 into its item.
			changed = (RadioButton(index, i, Vec2{ (rect.x + i * iw + 17.5), center.y }, enabled) || changed);
		}
		for (size_t i = 0; i < labels.size(); ++i)
		{
			DrawLabel(labels[i], (rect.x + i * iw + 35), (center.y - 0.5), enabled);
		}
		return changed;
	}

	// ---- Sliders -----------------------------------------------------------------------------------

	bool Slider(double& value, const Vec2& pos, const double sliderWidth, const bool enabled)
	{
		// The overloads without a label pass a label width of 0, so the track begins 8 pixels from
		// the widget's left edge.
		return Slider(U"", value, 0.0, 1.0, pos, 0.0, sliderWidth, enabled);
	}

	bool Slider(double& value, const double min, const double max, const Vec2& pos, const double sliderWidth, const bool enabled)
	{
		return Slider(U"", value, min, max, pos, 0.0, sliderWidth, enabled);
	}

	bool Slider(const StringView label, double& value, const Vec2& pos, const double labelWidth, const double sliderWidth, const bool enabled)
	{
		return Slider(label, value, 0.0, 1.0, pos, labelWidth, sliderWidth, enabled);
	}

	bool Slider(const StringView label, double& value, const double min, const double max, const Vec2& pos, const double labelWidth,
		const double sliderWidth, const bool enabled)
	{
		// The same lower limits as in SliderAt, needed here to find the true centre; the unclamped
		// widths are passed on and limited again there.
		const double lw = std::max(labelWidth, 0.0);
		const double sw = std::max(sliderWidth, 40.0);
		return SliderAt(label, value, min, max, Vec2{ (pos.x + (lw + sw) / 2), (pos.y + 18) }, labelWidth, sliderWidth, enabled);
	}

	bool SliderAt(const StringView label, double& value, const double min, const double max, const Vec2& center, const double labelWidth,
		const double sliderWidth, const bool enabled)
	{
		const double previous = value;
		const double lw = std::max(labelWidth, 0.0);
		// At least 40 wide, which keeps the handle's travel at 8 or more and so the later division
		// by range away from zero.
		const double sw = std::max(sliderWidth, 40.0);
		const double w = (lw + sw);
		const RectF rect{ (center.x - w / 2), (center.y - 18), w, 36 };
		const double trackX = (rect.x + lw + 8);
		const double trackWidth = (sw - 16);
		// The handle is 16 wide and stays within the track, so its travel is 16 shorter than the
		// track. A slider 120 wide has a track of 104 and a travel of 88.
		const double range = (sw - 32);
		// This writes to the caller's value even when the slider is disabled. Since previous was
		// saved before it, the correction is reported as a change.
		const double t = ClampToRange(value, min, max);

		const RoundRect track{ trackX, (center.y - 3), trackWidth, 6, 2 };
		// The fill's end always lies under the handle: with a track of 104 and t 0.25 it ends at
		// 26, while the handle covers 22 to 38.
		const RoundRect fill{ trackX, (center.y - 3), (trackWidth * t), 6, 2 };
		const RoundRect handle{ (trackX + t * range), (center.y - 12), 16, 24, 4.2 };

		rect.draw(White);
		DrawSlider(track, fill, handle, enabled);
		DrawLabel(Label(label), (rect.x + 8), center.y, enabled);

		if (enabled)
		{
			const RectF hit{ (trackX - 4), (center.y - 15), (sw - 8), 30 };
			// The 8 is half the handle's width, so the handle's centre goes to the cursor. With a
			// travel of 88, a cursor 52 right of trackX gives (52 - 8) / 88 = 0.5. The handle was
			// drawn before this and moves on the next call.
			Drag(value, min, max, hit, handle, [&](const Vec2& cursor) { return ((cursor.x - (trackX + 8)) / range); });
		}
		// A value that came in outside the range counts as changed.
		return (value != previous);
	}

	bool VerticalSlider(double& value, const Vec2& pos, const double sliderHeight, const bool enabled)
	{
		return VerticalSlider(value, 0.0, 1.0, pos, sliderHeight, enabled);
	}

	bool VerticalSlider(double& value, const double min, const double max, const Vec2& pos, const double sliderHeight, const bool enabled)
	{
		// Only the height has a lower limit; the width is fixed at 36, hence the 18 to the centre.
		return VerticalSliderAt(value, min, max, Vec2{ (pos.x + 18), (pos.y + std::max(sliderHeight, 40.0) / 2) }, sliderHeight, enabled);
	}

	bool VerticalSliderAt(double& value, const double min, const double max, const Vec2& center, const double sliderHeight, const bool enabled)
	{
		const double previous = value;
		const double h = std::max(sliderHeight, 40.0);
		const RectF rect{ (center.x - 18), (center.y - h / 2), 36, h };
		const double trackLength = (h - 16);
		// The y of the handle's centre at t 0. For a height of 200 it is rect.y + 184, and with a
		// travel of 168 the centre at t 1 is rect.y + 16.
		const double bottom = (rect.y + h - 16);
		const double range = (h - 32);
		const double t = ClampToRange(value, min, max);

		const RoundRect track{ (center.x - 3), (rect.y + 8), 6, trackLength, 2 };
		// Screen y grows downwards, so the fill's top moves up as t grows while its lower end
		// stays on the track's. With a track of 184 and t 0.25 it starts 8 + 138 = 146 below
		// rect.y and is 46 high, ending at 192.
		const RoundRect fill{ (center.x - 3), (rect.y + 8 + trackLength * (1 - t)), 6, (trackLength * t), 2 };
		const RoundRect handle{ (center.x - 12), (bottom - t * range - 8), 24, 16, 4.2 };

		rect.draw(White);
		DrawSlider(track, fill, handle, enabled);

		if (enabled)
		{
			const RectF hit{ (center.x - 15), (rect.y + 4), 30, (h - 8) };
			// Measured upwards from bottom, so moving the cursor up moves the value towards max.
			// At height 200, a cursor 100 below rect.y gives (184 - 100) / 168 = 0.5.
			Drag(value, min, max, hit, handle, [&](const Vec2& cursor) { return ((bottom - cursor.y) / range); });
		}
		return (value != previous);
	}
}
