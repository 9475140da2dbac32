// Native message boxes over SDL_ShowMessageBox, shown from a helper process.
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

	/// The text as the box shows it on a monitor `monitorWidth` pixels wide: its long lines broken
	/// to fit, measured in the box's own font on the X server (MessageBoxLines.hpp); unchanged when
	/// that cannot be measured. Measuring sets the locale for a moment: for the box's helper only.
	[[nodiscard]]
	std::string FitMessageBoxText(std::string_view text, int monitorWidth);

	/// Shows a box (UTF-8 texts) owned by `window` (an SDL_Window*, may be null) and waits for it;
	/// `aboveAll` keeps it above every window, a full-screen one included (the engine's own box).
	/// SDL's box is shown from a helper process of its own (platform/process), which fits its text
	/// to the monitor it shows on (FitMessageBoxText), places it there and gives it the keyboard
	/// focus; SIGTERM, SIGINT and SIGHUP meanwhile end the box and then the program by the same
	/// signal. Where no helper can be had, SDL's box is shown from the program, its text as it
	/// stands. Cancel when it cannot be shown (its text then goes to standard error as it stands)
	/// or is closed without a button. Never throws: what showing it needs (a thread, a process,
	/// memory) may be missing.
	MessageBoxResult ShowMessageBox(std::string_view title, std::string_view text, MessageBoxStyle style, int32 buttons, void* window,
		bool aboveAll = false) noexcept;
}
