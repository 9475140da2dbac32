// Native message boxes over SDL_ShowMessageBox.
//
// When the environment variable MORVANE_MESSAGEBOX_LOG names a file, every box is appended to it
// (title, style, buttons, text) and answered with its default button instead of being shown, so
// tests and CI never wait for a click.
#pragma once
#include <string>
#include <string_view>
#include "base/MessageBoxStyle.hpp"

namespace qrv::platform::sdl
{
	/// The answer a box gives when nobody clicks: OK, or Yes for the Yes/No sets.
	[[nodiscard]]
	MessageBoxResult DefaultMessageBoxResult(int32 buttons) noexcept;

	/// The text as the box shows it: its long lines broken to fit the screen, measured in the
	/// box's own font on the X server (MessageBoxLines.hpp); unchanged when that cannot be measured.
	[[nodiscard]]
	std::string FitMessageBoxText(std::string_view text);

	/// Shows a box (UTF-8 texts) owned by `window` (an SDL_Window*, may be null) and waits for it,
	/// its text fitted to the screen (FitMessageBoxText). Cancel when it cannot be shown (its text
	/// then goes to standard error as it stands) or is closed without a button.
	MessageBoxResult ShowMessageBox(std::string_view title, std::string_view text, MessageBoxStyle style, int32 buttons, void* window);
}
