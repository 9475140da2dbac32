// The font SDL's message box draws its text with on an X server, measured there: the core-font set
// of one pattern, made in the environment's locale, which SDL's box uses unchanged whatever the
// text (it breaks no line itself).
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace qrv::platform::x11
{
	/// How far each character moves the pen in the box's font set on the display DISPLAY names, in
	/// pixels, in the order they were given; 0 for a character the font set cannot show (the box
	/// shows nothing for it either). None without a display or a font set.
	///
	/// The font set depends on the locale, which the box sets from the environment: this sets it
	/// too, for the time of the measure, so it is for a process of its own that runs nothing else
	/// meanwhile (the helper that shows the box), never for the program.
	[[nodiscard]]
	std::optional<std::vector<int>> MeasureMessageBoxText(std::u32string_view characters);
}
