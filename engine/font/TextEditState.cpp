/*
 * Sets up and empties the state that a text box keeps between frames.
 */
#include "font/TextEditState.hpp"

namespace qrv
{
	TextEditState::TextEditState(const String& defaultText)
		: text{ defaultText }
		, cursorPos{ defaultText.size() } {}

	// cursorPos reads the member text, which is declared and so initialized first.
	TextEditState::TextEditState(String&& defaultText) noexcept
		: text{ std::move(defaultText) }
		, cursorPos{ text.size() } {}

	void TextEditState::clear() noexcept
	{
		text.clear();
		cursorPos = 0;
		leftPressStopwatch.reset();
		rightPressStopwatch.reset();
		cursorStopwatch.reset();
	}
}
