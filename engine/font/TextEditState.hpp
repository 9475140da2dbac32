// TextEditState: what a simple GUI text box keeps between frames, held by the caller.
#pragma once
#include "base/Stopwatch.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// What a simple GUI text box keeps between frames, held by the caller.
	struct TextEditState
	{
		String text; ///< The text in the box.

		/// The caret, 0 to the text's length.
		size_t cursorPos = 0;

		/// The box has the keyboard focus.
		bool active = false;

		/// The text changed in the last call.
		bool textChanged = false;

		/// Tab was typed in the last call (the box let go of the focus).
		bool tabKey = false;

		/// Enter was typed in the last call (the box let go of the focus).
		bool enterKey = false;

		/// Key repeat of the arrow keys.
		Stopwatch leftPressStopwatch;

		Stopwatch rightPressStopwatch; ///< Key repeat of the right arrow key.

		/// Caret blinking.
		Stopwatch cursorStopwatch;

		/// An empty text.
		TextEditState() = default;

		/// Copies the state.
		///@{
		TextEditState(const TextEditState&) = default;

		TextEditState& operator=(const TextEditState&) = default;
		///@}

		/// The text with the caret at its end.
		explicit TextEditState(const String& defaultText);

		/// The text with the caret at its end.
		explicit TextEditState(String&& defaultText) noexcept;

		/// Empties the text, puts the caret at 0 and resets the stopwatches; the flags stay.
		void clear() noexcept;
	};
}
