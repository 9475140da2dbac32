// The long lines of a message box's text broken to fit its screen, as the system box of Windows
// breaks them. SDL's box draws each line of its text unbroken and makes itself as wide as the
// longest: a box wider than the screen loses both ends of its lines.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qrv::platform::sdl
{
	/// The widest a line of a box's text may be on a screen `screenWidth` pixels wide: three
	/// quarters of it, which leaves room for the box's margins and frame.
	[[nodiscard]]
	int MessageBoxLineLimit(int screenWidth) noexcept;

	/// `text` (UTF-8) with a line break added wherever one of its lines is wider than `limit`;
	/// nothing else changes (a space before a break stays at the end of its line). A line breaks
	/// after a space, or between two characters of which one is of a script written without
	/// spaces (Chinese, Japanese, Korean), except before closing punctuation and small kana or
	/// after opening punctuation; a word wider than the limit by itself breaks between its
	/// characters. `advance` gives each character's width; the spaces that end a line do not
	/// count towards it.
	[[nodiscard]]
	std::string BreakLongLines(std::string_view text, int limit, const std::function<int(char32_t)>& advance);
}
