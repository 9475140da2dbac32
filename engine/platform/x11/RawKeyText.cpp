/*
 * Turns a raw X key event, taken out of SDL's system message, into text or a plain key record.
 * Both readers check subsystem and event type first, then let XLookupString find the keysym. The
 * text reader passes it through KeysymToCodePoint and AppendUTF8, while ReadRawKey copies the
 * fields. No state is kept between calls.
 */
#include "platform/x11/RawKeyText.hpp"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <SDL_syswm.h>
#include <xkbcommon/xkbcommon.h>

namespace qrv::platform::x11
{
	namespace
	{
		// Does no checking of its own: KeysymToCodePoint has already dropped surrogates and values
		// above 0x10FFFF. U+20AC takes the three-byte branch and gives E2 82 AC.
		void AppendUTF8(std::string& out, const char32_t ch)
		{
			if (ch < 0x80)
			{
				out += static_cast<char>(ch);
			}
			else if (ch < 0x800)
			{
				out += static_cast<char>(0xC0 | (ch >> 6));
				out += static_cast<char>(0x80 | (ch & 0x3F));
			}
			else if (ch < 0x10000)
			{
				out += static_cast<char>(0xE0 | (ch >> 12));
				out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
				out += static_cast<char>(0x80 | (ch & 0x3F));
			}
			else
			{
				out += static_cast<char>(0xF0 | (ch >> 18));
				out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
				out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
				out += static_cast<char>(0x80 | (ch & 0x3F));
			}
		}
	}

	char32_t KeysymToCodePoint(const unsigned long keysym) noexcept
	{
		// unsigned long may be 64 bits wide; without this test the cast would cut a larger value
		// down to some other, valid keysym.
		if (0xFFFFFFFFul < keysym)
		{
			return 0;
		}

		const char32_t ch = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));

		// Surrogates are no characters; C0 and C1 controls come from the key events.
		if ((ch < 0x20) || ((0x7F <= ch) && (ch < 0xA0)) || ((0xD800 <= ch) && (ch <= 0xDFFF)) || (0x10FFFF < ch))
		{
			return 0;
		}

		return ch;
	}

	std::string ReadRawKeyText(const SDL_SysWMmsg* wm)
	{
		if ((wm == nullptr) || (wm->subsystem != SDL_SYSWM_X11) || (wm->msg.x11.event.type != KeyPress))
		{
			return {};
		}

		// XLookupString applies Shift, Caps Lock and the layout's levels but no input method.
		XKeyEvent key = wm->msg.x11.event.xkey;
		char latin1[32] = {};
		KeySym keysym = NoSymbol;
		(void)XLookupString(&key, latin1, sizeof(latin1), &keysym, nullptr);

		// Ctrl or Alt chords are shortcuts, not typing.
		if ((key.state & (ControlMask | Mod1Mask)) != 0)
		{
			return {};
		}

		std::string text;

		if (const char32_t ch = KeysymToCodePoint(keysym))
		{
			AppendUTF8(text, ch);
		}

		return text;
	}

	bool ReadRawKey(const SDL_SysWMmsg* wm, RawKey& key)
	{
		if ((wm == nullptr) || (wm->subsystem != SDL_SYSWM_X11)
			|| ((wm->msg.x11.event.type != KeyPress) && (wm->msg.x11.event.type != KeyRelease)))
		{
			return false;
		}

		// A copy, because XLookupString wants a non-const event. The caller's key is left
		// untouched when the event was refused above.
		XKeyEvent event = wm->msg.x11.event.xkey;
		char latin1[32] = {};
		KeySym keysym = NoSymbol;
		(void)XLookupString(&event, latin1, sizeof(latin1), &keysym, nullptr);
		key.keysym = keysym;
		key.keycode = event.keycode;
		key.state = event.state;
		key.release = (event.type == KeyRelease);
		return true;
	}
}
