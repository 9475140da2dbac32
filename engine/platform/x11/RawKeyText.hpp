// The character a key press gives by the keyboard layout alone, with no input method between:
// what typing still produces while the program has the input method switched off and SDL's text
// input had to stop with it (SDL then sends no text events at all).
#pragma once
#include <string>

struct SDL_SysWMmsg;

namespace qrv::platform::x11
{
	/// The UTF-8 text of a KeyPress event, or empty for any other event and for keys that give no
	/// printable character (control characters come from the key events themselves).
	[[nodiscard]]
	std::string ReadRawKeyText(const SDL_SysWMmsg* wm);

	/// The Unicode code point of a keysym: every keysym that names a character (Latin-1, the
	/// legacy Cyrillic, Greek, Hebrew, Thai, ... ranges, and 0x01000000 + U); 0 for the others and
	/// for control characters.
	[[nodiscard]]
	char32_t KeysymToCodePoint(unsigned long keysym) noexcept;

	/// A key as the X server reports it, for an input method that reads keys itself.
	struct RawKey
	{
		/// With Shift and the layout's levels applied.
		unsigned long keysym = 0;

		unsigned int keycode = 0;

		/// The modifier and button state at the event.
		unsigned int state = 0;

		bool release = false;
	};

	/// False for any event but KeyPress and KeyRelease.
	[[nodiscard]]
	bool ReadRawKey(const SDL_SysWMmsg* wm, RawKey& key);
}
