// The font SDL's message box draws its text with on an X server, measured there: the core-font set
// of one pattern, made in the environment's locale, which SDL's box uses unchanged whatever the
// text (it breaks no line itself), and the screen the box is centred on.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace qrv::platform::x11
{
	struct MessageBoxTextMetrics
	{
		/// The width of the X screen, in pixels.
		int screenWidth = 0;

		/// How far each character moves the pen, in pixels, in the order they were given; 0 for a
		/// character the font set cannot show (the box shows nothing for it either).
		std::vector<int> advances;
	};

	/// Measures each character in the box's font set on the display DISPLAY names. The font set
	/// depends on the locale, which the box sets from the environment in a copy of the process, so
	/// the measuring is done in a copy too (made by fork, ended after at most 5 s). None without a
	/// display or a font set.
	[[nodiscard]]
	std::optional<MessageBoxTextMetrics> MeasureMessageBoxText(std::u32string_view characters);
}
