// The simple GUI's single-line text box.
#include <algorithm>
#include <chrono>
#include "core/input/Input.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "core/input/Keyboard.hpp"
#include "core/window/Clipboard.hpp"
#include "font/SimpleGUI.hpp"
#include "font/detail/SimpleGUIDetail.hpp"
#include "renderer2d/ScopedState2D.hpp"

namespace qrv::SimpleGUI
{
	namespace
	{
		using namespace std::chrono_literals;

		constexpr ColorF ActiveOuterFrameColor{ 0.35, 0.7, 1.0, 0.75 };
		constexpr ColorF ActiveInnerFrameColor{ 0.35, 0.7, 1.0, 1.0 };
		constexpr ColorF InactiveFrameColor{ 0.5, 0.5, 0.5, 1.0 };
		constexpr ColorF DisabledBoxColor{ 0.9, 0.9, 0.9, 1.0 };
		constexpr ColorF CompositionBackColor{ 0.8, 0.8, 0.8, 1.0 };
		constexpr ColorF CaretColor{ 0.0, 0.0, 0.0, 1.0 };

		// A held arrow key moves the caret again after this long, then every frame this much after
		// the previous step.
		constexpr Duration RepeatDelay = 0.33s;
		// The comparison is strict: at 60 frames a second a held key steps in every fourth frame,
		// after about 67 ms.
		constexpr Duration RepeatInterval = 0.06s;

		// The caret shows after a key step for this long even in the blink's off phase.
		constexpr Duration CaretAfterStep = 0.5s;

		// A line of glyphs laid out from x, each glyph's atlas region where the glyph's metrics put it.
		struct GlyphRun
		{
			Array<Glyph> glyphs;

			double x = 0.0;

			// The top of the line, not the baseline; drawnPos adds each glyph's ascender to reach
			// the baseline.
			double y = 0.0;

			/// Where the glyph's image starts.
			[[nodiscard]] Vec2 drawnPos(const Glyph& glyph, const double pen) const
			{
				// The region holds a margin of bufferThickness around the image, so it starts that
				// much further left and up. With y 100, ascender 20, top 15 and a margin of 2, the
				// image is drawn at y 103.
				return Vec2{ (pen + glyph.left - glyph.bufferThickness), (y + glyph.ascender - glyph.top - glyph.bufferThickness) };
			}

			/// The pen after `count` glyphs.
			[[nodiscard]] double penAfter(const size_t count) const
			{
				// With x 50 and advances 10, 12 and 8, two glyphs put the pen at 72. A count past
				// the last glyph stops at the end of the run.
				double pen = x;
				for (size_t i = 0; (i < count) && (i < glyphs.size()); ++i)
				{
					pen += glyphs[i].xAdvance;
				}
				return pen;
			}

			// Sets no shader itself: the caller must have the font's pixel shader in scope.
			void draw(const ColorF& color) const
			{
				double pen = x;
				for (const Glyph& glyph : glyphs)
				{
					glyph.texture.draw(drawnPos(glyph, pen), color);
					pen += glyph.xAdvance;
				}
			}
		};

		[[nodiscard]] bool Repeats(const Input& key, const Stopwatch& stopwatch)
		{
			// A fresh press counts at once. A held key also needs a running stopwatch, which
			// MoveCaret restarts at each step.
			return (key.down() || ((key.pressedDuration() > RepeatDelay) && stopwatch.isRunning() && (stopwatch.elapsed() > RepeatInterval)));
		}

		// The caret index of a click x pixels from the text's start: every leading glyph whose middle
		// lies left of the click.
		[[nodiscard]] size_t CaretAt(const Array<double>& advances, const double x)
		{
			// With advances 10, 12 and 8, a click at 17 passes the middles at 5 and 16 but not the
			// one at 26, so the caret is 2. A click left of the text gives 0, one far to the right
			// the number of glyphs.
			double sum = 0.0;
			size_t caret = 0;
			for (const double advance : advances)
			{
				if (not ((sum + advance / 2) < x))
				{
					break;
				}
				sum += advance;
				++caret;
			}
			return caret;
		}

		void EditText(TextEditState& state, const String& editing)
		{
			// The mode names just Backspace and Delete; TextBoxAt looks for Tab and Enter itself
			// in the raw input.
			state.cursorPos = TextInput::UpdateText(state.text, state.cursorPos, (TextInputMode::AllowBackSpace | TextInputMode::AllowDelete));

			if (editing.empty() && InputCombination{ KeyControl, KeyV }.down())
			{
				String pasted;
				if (Clipboard::GetText(pasted))
				{
					// Must come before the insertion, both to keep the box to one line and because
					// the caret advances by the cleaned length. Pasting "a", a line feed and "b"
					// into "xy" at caret 1 gives "xaby" with the caret at 3.
					RemoveControlCharacters(pasted);
					state.text.insert(state.cursorPos, pasted);
					state.cursorPos += pasted.size();
				}
			}
		}

		void MoveCaret(TextEditState& state)
		{
			if (KeyHome.down())
			{
				state.cursorPos = 0;
				state.cursorStopwatch.restart();
			}
			if (KeyEnd.down())
			{
				state.cursorPos = state.text.size();
				state.cursorStopwatch.restart();
			}
			// The bound is tested first: cursorPos is unsigned and would wrap below 0, and a key
			// held at the edge must not restart its stopwatch.
			if ((0 < state.cursorPos) && Repeats(KeyLeft, state.leftPressStopwatch))
			{
				--state.cursorPos;
				state.leftPressStopwatch.restart();
			}
			if ((state.cursorPos < state.text.size()) && Repeats(KeyRight, state.rightPressStopwatch))
			{
				++state.cursorPos;
				state.rightPressStopwatch.restart();
			}
		}

		void DrawBox(const RectF& rect, const bool active, const bool enabled)
		{
			if (not enabled)
			{
				rect.draw(DisabledBoxColor).drawFrame(2, 0, detail::FrameColor);
			}
			else if (active)
			{
				rect.draw(detail::White).drawFrame(0, 1.5, ActiveOuterFrameColor).drawFrame(2.5, 0, ActiveInnerFrameColor);
			}
			else
			{
				rect.draw(detail::White).drawFrame(2, 0, InactiveFrameColor);
			}
		}

		// The composition after the caret: a grey field, the converting part underlined, its glyphs.
		void DrawComposition(const GlyphRun& run, const double height, const PixelShader& shader)
		{
			const double width = (run.penAfter(run.glyphs.size()) - run.x);
			RectF{ run.x, run.y, width, height }.draw(CompositionBackColor);

			const EditingState editing = TextInput::GetEditingState();
			const int64 first = editing.cursorPos;
			const int64 count = editing.targetLength;
			// The range comes from the input method, separately from the run, so it is checked
			// against the glyph count before it indexes the array. With three glyphs, first 1 and
			// count 2 underline the last two.
			if ((count != 0) && (0 <= first) && ((first + count) <= static_cast<int64>(run.glyphs.size())))
			{
				const size_t last = static_cast<size_t>(first + count - 1);
				const double left = run.drawnPos(run.glyphs[static_cast<size_t>(first)], run.penAfter(static_cast<size_t>(first))).x;
				const double right = (run.drawnPos(run.glyphs[last], run.penAfter(last)).x + run.glyphs[last].xAdvance);
				RectF{ left, (run.y + height - 2), (right - left), 2 }.draw(detail::TextColor);
			}

			// Opened after the field and the underline, which are plain rectangles and must not go
			// through the font's shader.
			const ScopedCustomShader2D scope{ shader };
			run.draw(detail::TextColor);
		}
	}

	bool TextBox(TextEditState& text, const Vec2& pos, const double width, const Optional<size_t>& maxChars, const bool enabled)
	{
		// Must use the same minimum as TextBoxAt, or a narrow box would shift: for width 10 the
		// centre lies 20 pixels right of pos.x, and the 40-pixel box starts at pos.x again.
		const double w = std::max(width, 40.0);
		return TextBoxAt(text, Vec2{ (pos.x + w / 2), (pos.y + 18) }, width, maxChars, enabled);
	}

	bool TextBoxAt(TextEditState& state, const Vec2& center, const double width, const Optional<size_t>& maxChars, const bool enabled)
	{
		const Font& font = GetFont();
		const int32 h = font.height();

		// The caller may have shortened the text since the last call, and EditText inserts at this
		// index.
		state.cursorPos = std::min(state.cursorPos, state.text.size());
		state.tabKey = false;
		state.enterKey = false;
		const String previous = state.text;

		// Only an active box asks for the composition (asking keeps the print overlay from showing it).
		const bool editable = (state.active && enabled);
		const String editing = (editable ? TextInput::GetEditingText() : String{});

		if (editable)
		{
			EditText(state, editing);
		}

		// Runs for inactive and disabled boxes too, so a long text set by the caller is also cut.
		// Characters go from the end: with a limit of 3, typing X after the "a" of "abc" leaves
		// "aXb".
		if (maxChars && (*maxChars < state.text.size()))
		{
			state.text.resize(*maxChars);
			state.cursorPos = std::min(state.cursorPos, *maxChars);
		}

		// Compared after the cut, so a character typed at the end of a full box does not count as
		// a change.
		state.textChanged = (state.text != previous);
		if (state.textChanged)
		{
			state.cursorStopwatch.restart();
		}

		const double w = std::max(width, 40.0);
		const RectF rect{ (center.x - w / 2), (center.y - 18), w, 36 };
		const bool onClient = Cursor::OnClientRect();
		if (enabled && onClient && rect.mouseOver())
		{
			Cursor::RequestStyle(CursorStyle::IBeam);
		}

		// A click while composing belongs to the input method.
		if (MouseL.down() && editing.empty())
		{
			if (enabled && onClient && rect.mouseOver())
			{
				state.active = true;
				state.leftPressStopwatch.reset();
				state.rightPressStopwatch.reset();
				state.cursorStopwatch.restart();
				// Measured on the text as edited in this call; the 8 pixels are the left padding
				// at which the glyphs are drawn below.
				state.cursorPos = CaretAt(font(state.text).getXAdvances(), (Cursor::PosF().x - (rect.x + 8)));
			}
			else
			{
				// Each box sees the same click, so the one that had the focus drops it here while
				// another takes it. A click on a disabled box ends up here as well.
				state.active = false;
			}
		}

		if ((not state.text.empty()) && state.active && enabled && editing.empty())
		{
			MoveCaret(state);
		}

		// Checked again because the click above may have changed the focus. While a composition is
		// open, Tab and Enter are left to the input method.
		if (state.active && enabled && editing.empty())
		{
			const String typed = TextInput::GetRawInput();
			state.tabKey = (typed.find(U'\t') != String::npos);
			state.enterKey = (typed.find(U'\r') != String::npos);
			if (state.tabKey || state.enterKey)
			{
				state.active = false;
			}
		}

		// ---- Drawing ----
		DrawBox(rect, state.active, enabled);

		const PixelShader& shader = Font::GetPixelShader(font.method(), TextStyle::Type::Default, false);
		// h is an integer, so its half is rounded down: height 25 around a centre at 100 puts the
		// line's top at 86.5.
		const GlyphRun text{ font.getGlyphs(state.text, false), (rect.x + 8), (center.y - (h / 2) - 1.5) };
		{
			const ScopedCustomShader2D scope{ shader };
			text.draw(detail::LabelColor(enabled));
		}
		const double caretX = (state.active ? text.penAfter(state.cursorPos) : text.x);

		if (not editing.empty())
		{
			// Drawn over the committed text, whose glyphs after the caret do not move aside; the
			// composition is not part of state.text.
			DrawComposition(GlyphRun{ font.getGlyphs(editing, false), caretX, text.y }, h, shader);
		}

		if (state.active && enabled)
		{
			// On for 600 ms, then off for 600: 700 ms is off, 1500 ms on. Edits, clicks, Home and
			// End restart the stopwatch, so the caret shows right after them.
			const bool blinkOn = ((state.cursorStopwatch.ms() % 1200) < 600);
			const auto justStepped = [](const Stopwatch& stopwatch) { return (stopwatch.isRunning() && (stopwatch.elapsed() < CaretAfterStep)); };
			if (blinkOn || justStepped(state.leftPressStopwatch) || justStepped(state.rightPressStopwatch))
			{
				// Cut to whole pixels so that the one-pixel line is not spread over two columns.
				RectF{ static_cast<double>(static_cast<int32>(caretX)), static_cast<double>(static_cast<int32>(center.y) - 13), 1, 26 }.draw(CaretColor);
			}
		}

		return state.textChanged;
	}

	void RemoveControlCharacters(String& text)
	{
		std::erase_if(text, [](const char32 ch) { return ((ch < 0x20) || (ch == 0x7F)); });
	}
}
