// SimpleGUI: immediate-mode widgets for tools and debug screens. Each function draws its widget
// where it is called, reads the mouse and keyboard at once and returns whether the user changed
// the caller's value this frame; nothing is kept between frames but what the caller passes in.
// The plain form takes the widget's top-left corner, the form ending in "At" its centre. White
// boxes 36 pixels tall on a 40-pixel grid, labels in the GUI font, a light-blue accent. Engine
// thread, inside the frame.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"
#include "font/Font.hpp"
#include "font/TextEditState.hpp"
#include "geometry/HSV.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Vector2D.hpp"

/// Ready-made immediate-mode GUI widgets drawn with the engine's GUI font.
namespace qrv::SimpleGUI
{
	/// The GUI component's font.
	[[nodiscard]] const Font& GetFont();

	// ---- Headline ----------------------------------------------------------------------------------

	/// A 40-pixel band with the label centred; as wide as the label and 20 pixels unless a width is given.
	void Headline(StringView label, const Vec2& pos, const Optional<double>& width = none, bool enabled = true);

	/// The rectangle Headline would take.
	[[nodiscard]] RectF HeadlineRegion(StringView label, const Vec2& pos, const Optional<double>& width = none);

	// ---- Button: true in the frame in which it is clicked -------------------------------------------

	/// A button with its top-left corner at pos; true in the frame it is clicked.
	bool Button(StringView label, const Vec2& pos, const Optional<double>& width = none, bool enabled = true);

	/// A button centred on center; true in the frame it is clicked.
	bool ButtonAt(StringView label, const Vec2& center, const Optional<double>& width = none, bool enabled = true);

	// ---- Check box: toggled by a click on its box ---------------------------------------------------

	/// A check box with its top-left corner at pos; true in the frame it is toggled.
	bool CheckBox(bool& checked, StringView label, const Vec2& pos, const Optional<double>& width = none, bool enabled = true);

	/// A check box centred on center; true in the frame it is toggled.
	bool CheckBoxAt(bool& checked, StringView label, const Vec2& center, const Optional<double>& width = none, bool enabled = true);

	// ---- Radio buttons: one row per option, or (horizontal) one column per option of `width` --------

	/// Radio buttons, one row per option, top-left at pos; true in the frame index changes.
	bool RadioButtons(size_t& index, const Array<String>& options, const Vec2& pos, const Optional<double>& width = none, bool enabled = true);

	/// Radio buttons, one row per option, centred on center; true in the frame index changes.
	bool RadioButtonsAt(size_t& index, const Array<String>& options, const Vec2& center, const Optional<double>& width = none,
		bool enabled = true);

	/// Radio buttons, one column of width per option, top-left at pos; true in the frame index changes.
	bool HorizontalRadioButtons(size_t& index, const Array<String>& options, const Vec2& pos, const Optional<double>& width = none,
		bool enabled = true);

	/// Radio buttons, one column of width per option, centred on center; true in the frame index changes.
	bool HorizontalRadioButtonsAt(size_t& index, const Array<String>& options, const Vec2& center, const Optional<double>& width = none,
		bool enabled = true);

	// ---- Sliders: the value is clamped to the range (min may exceed max) and dragged with the mouse --

	/// A horizontal slider (range 0 to 1 unless min and max are given, with an optional label) at pos; true in the frame the value changes.
	///@{
	bool Slider(double& value, const Vec2& pos, double sliderWidth = 120, bool enabled = true);

	bool Slider(double& value, double min, double max, const Vec2& pos, double sliderWidth = 120, bool enabled = true);

	bool Slider(StringView label, double& value, const Vec2& pos, double labelWidth = 80, double sliderWidth = 120, bool enabled = true);

	bool Slider(StringView label, double& value, double min, double max, const Vec2& pos, double labelWidth = 80, double sliderWidth = 120,
		bool enabled = true);
	///@}

	/// A labelled horizontal slider centred on center; true in the frame the value changes.
	bool SliderAt(StringView label, double& value, double min, double max, const Vec2& center, double labelWidth = 80, double sliderWidth = 120,
		bool enabled = true);

	/// A vertical slider (range 0 to 1 unless min and max are given) at pos; true in the frame the value changes.
	///@{
	bool VerticalSlider(double& value, const Vec2& pos, double sliderHeight = 120, bool enabled = true);

	bool VerticalSlider(double& value, double min, double max, const Vec2& pos, double sliderHeight = 120, bool enabled = true);
	///@}

	/// A vertical slider centred on center; true in the frame the value changes.
	bool VerticalSliderAt(double& value, double min, double max, const Vec2& center, double sliderHeight = 120, bool enabled = true);

	// ---- Text box: one line; click to focus, type, arrows, Home, End, Control+V; Tab or Enter leave --

	/// A one-line text box with its top-left corner at pos; returns the state's textChanged.
	bool TextBox(TextEditState& text, const Vec2& pos, double width = 200, const Optional<size_t>& maxChars = none, bool enabled = true);

	/// A one-line text box centred on center; returns the state's textChanged.
	bool TextBoxAt(TextEditState& text, const Vec2& center, double width = 200, const Optional<size_t>& maxChars = none, bool enabled = true);

	/// Removes every character below U+0020 and U+007F, keeping the order of the rest.
	void RemoveControlCharacters(String& text);

	// ---- Colour picker: a hue and saturation wheel and a value bar, 160 x 116 ------------------------

	/// A colour picker with its top-left corner at pos; true in the frame the colour changes.
	bool ColorPicker(HSV& hsv, const Vec2& pos, bool enabled = true);

	/// A colour picker centred on center; true in the frame the colour changes.
	bool ColorPickerAt(HSV& hsv, const Vec2& center, bool enabled = true);
}
