/*
 * Turns one SDL event at a time into a UIEvent and maps key codes both ways. TranslateEvent
 * switches on the event type, passes window events to a helper, and looks keys up in a table built
 * at compile time from the letters and the pair list. An event the engine has no use for comes
 * back with type None, though other fields may already be filled, so callers must check the type
 * first. The only state outside the event that it consults is whether SDL's text input is active.
 */
#include "platform/sdl/SDLEvents.hpp"
#include <array>
#include <SDL.h>
#include "platform/x11/RawKeyText.hpp"
#include "platform/x11/XdndMessages.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		// One table entry. Several scancodes may share a code, as both Enter keys do, but a
		// scancode listed twice would keep only its last code.
		struct KeyPair
		{
			SDL_Scancode scancode;

			uint8 code;
		};

		// Every key of the keyboard's constant table, plus Caps Lock, Scroll Lock and the menu key.
		// The generic Shift, Control, Alt and Command codes are not here: the keyboard snapshot
		// derives them from their left and right keys.
		constexpr KeyPair KeyPairs[] = {
			{ SDL_SCANCODE_CANCEL, 0x03 }, { SDL_SCANCODE_BACKSPACE, 0x08 }, { SDL_SCANCODE_TAB, 0x09 },
			{ SDL_SCANCODE_CLEAR, 0x0C }, { SDL_SCANCODE_KP_CLEAR, 0x0C }, { SDL_SCANCODE_RETURN, 0x0D },
			{ SDL_SCANCODE_KP_ENTER, 0x0D }, { SDL_SCANCODE_RETURN2, 0x0D }, { SDL_SCANCODE_PAUSE, 0x13 },
			{ SDL_SCANCODE_CAPSLOCK, 0x14 }, { SDL_SCANCODE_ESCAPE, 0x1B }, { SDL_SCANCODE_SPACE, 0x20 },
			{ SDL_SCANCODE_PAGEUP, 0x21 }, { SDL_SCANCODE_PAGEDOWN, 0x22 }, { SDL_SCANCODE_END, 0x23 },
			{ SDL_SCANCODE_HOME, 0x24 }, { SDL_SCANCODE_LEFT, 0x25 }, { SDL_SCANCODE_UP, 0x26 },
			{ SDL_SCANCODE_RIGHT, 0x27 }, { SDL_SCANCODE_DOWN, 0x28 }, { SDL_SCANCODE_PRINTSCREEN, 0x2C },
			{ SDL_SCANCODE_INSERT, 0x2D }, { SDL_SCANCODE_DELETE, 0x2E },
			{ SDL_SCANCODE_0, 0x30 }, { SDL_SCANCODE_1, 0x31 }, { SDL_SCANCODE_2, 0x32 }, { SDL_SCANCODE_3, 0x33 },
			{ SDL_SCANCODE_4, 0x34 }, { SDL_SCANCODE_5, 0x35 }, { SDL_SCANCODE_6, 0x36 }, { SDL_SCANCODE_7, 0x37 },
			{ SDL_SCANCODE_8, 0x38 }, { SDL_SCANCODE_9, 0x39 },
			{ SDL_SCANCODE_APPLICATION, 0x5D },
			{ SDL_SCANCODE_KP_0, 0x60 }, { SDL_SCANCODE_KP_1, 0x61 }, { SDL_SCANCODE_KP_2, 0x62 }, { SDL_SCANCODE_KP_3, 0x63 },
			{ SDL_SCANCODE_KP_4, 0x64 }, { SDL_SCANCODE_KP_5, 0x65 }, { SDL_SCANCODE_KP_6, 0x66 }, { SDL_SCANCODE_KP_7, 0x67 },
			{ SDL_SCANCODE_KP_8, 0x68 }, { SDL_SCANCODE_KP_9, 0x69 },
			{ SDL_SCANCODE_KP_MULTIPLY, 0x6A }, { SDL_SCANCODE_KP_PLUS, 0x6B }, { SDL_SCANCODE_SEPARATOR, 0x6C },
			{ SDL_SCANCODE_KP_MINUS, 0x6D }, { SDL_SCANCODE_KP_PERIOD, 0x6E }, { SDL_SCANCODE_KP_DECIMAL, 0x6E },
			{ SDL_SCANCODE_KP_DIVIDE, 0x6F },
			{ SDL_SCANCODE_F1, 0x70 }, { SDL_SCANCODE_F2, 0x71 }, { SDL_SCANCODE_F3, 0x72 }, { SDL_SCANCODE_F4, 0x73 },
			{ SDL_SCANCODE_F5, 0x74 }, { SDL_SCANCODE_F6, 0x75 }, { SDL_SCANCODE_F7, 0x76 }, { SDL_SCANCODE_F8, 0x77 },
			{ SDL_SCANCODE_F9, 0x78 }, { SDL_SCANCODE_F10, 0x79 }, { SDL_SCANCODE_F11, 0x7A }, { SDL_SCANCODE_F12, 0x7B },
			{ SDL_SCANCODE_F13, 0x7C }, { SDL_SCANCODE_F14, 0x7D }, { SDL_SCANCODE_F15, 0x7E }, { SDL_SCANCODE_F16, 0x7F },
			{ SDL_SCANCODE_F17, 0x80 }, { SDL_SCANCODE_F18, 0x81 }, { SDL_SCANCODE_F19, 0x82 }, { SDL_SCANCODE_F20, 0x83 },
			{ SDL_SCANCODE_F21, 0x84 }, { SDL_SCANCODE_F22, 0x85 }, { SDL_SCANCODE_F23, 0x86 }, { SDL_SCANCODE_F24, 0x87 },
			{ SDL_SCANCODE_NUMLOCKCLEAR, 0x90 }, { SDL_SCANCODE_SCROLLLOCK, 0x91 },
			{ SDL_SCANCODE_LSHIFT, 0xA0 }, { SDL_SCANCODE_RSHIFT, 0xA1 }, { SDL_SCANCODE_LCTRL, 0xA2 },
			{ SDL_SCANCODE_RCTRL, 0xA3 }, { SDL_SCANCODE_LALT, 0xA4 }, { SDL_SCANCODE_RALT, 0xA5 },
			{ SDL_SCANCODE_AUDIONEXT, 0xB0 }, { SDL_SCANCODE_AUDIOPREV, 0xB1 }, { SDL_SCANCODE_AUDIOSTOP, 0xB2 },
			{ SDL_SCANCODE_AUDIOPLAY, 0xB3 },
			{ SDL_SCANCODE_SEMICOLON, 0xBA }, { SDL_SCANCODE_EQUALS, 0xBB }, { SDL_SCANCODE_COMMA, 0xBC },
			{ SDL_SCANCODE_MINUS, 0xBD }, { SDL_SCANCODE_PERIOD, 0xBE }, { SDL_SCANCODE_SLASH, 0xBF },
			{ SDL_SCANCODE_GRAVE, 0xC0 },
			{ SDL_SCANCODE_LGUI, 0xD9 }, { SDL_SCANCODE_RGUI, 0xDA },
			{ SDL_SCANCODE_LEFTBRACKET, 0xDB }, { SDL_SCANCODE_BACKSLASH, 0xDC }, { SDL_SCANCODE_NONUSHASH, 0xDC },
			{ SDL_SCANCODE_INTERNATIONAL3, 0xDC }, { SDL_SCANCODE_RIGHTBRACKET, 0xDD }, { SDL_SCANCODE_APOSTROPHE, 0xDE },
			{ SDL_SCANCODE_NONUSBACKSLASH, 0xE2 }, { SDL_SCANCODE_INTERNATIONAL1, 0xE2 },
		};

		// Builds the scancode-indexed table, where 0 means no virtual key. It runs at compile
		// time, so a pair with a scancode outside the array stops the build instead of writing out
		// of bounds.
		[[nodiscard]]
		constexpr std::array<uint8, SDL_NUM_SCANCODES> MakeScancodeTable() noexcept
		{
			std::array<uint8, SDL_NUM_SCANCODES> table{};

			for (int32 i = 0; i < 26; ++i)
			{
				// SDL numbers A to Z consecutively, as the virtual-key codes do, so one offset
				// serves both: C is i = 2 and gets 0x43. Scancodes name key positions, so the code
				// does not follow the user's keyboard layout.
				table[SDL_SCANCODE_A + i] = static_cast<uint8>(0x41 + i);
			}

			for (const KeyPair& pair : KeyPairs)
			{
				table[pair.scancode] = pair.code;
			}

			return table;
		}

		constexpr std::array<uint8, SDL_NUM_SCANCODES> ScancodeTable = MakeScancodeTable();

		// SDL counts left, middle, right, while the engine counts left, right, middle, so the
		// values cannot be passed through. Unknown buttons give 0xFF because 0 already means left.
		[[nodiscard]]
		uint8 MouseButtonCode(const Uint8 button) noexcept
		{
			switch (button)
			{
			case SDL_BUTTON_LEFT: return 0;
			case SDL_BUTTON_RIGHT: return 1;
			case SDL_BUTTON_MIDDLE: return 2;
			case SDL_BUTTON_X1: return 3;
			case SDL_BUTTON_X2: return 4;
			default: return 0xFF;
			}
		}

		[[nodiscard]]
		UIEvent TranslateWindowEvent(const SDL_WindowEvent& window)
		{
			UIEvent result;

			switch (window.event)
			{
			case SDL_WINDOWEVENT_CLOSE:
				result.type = UIEventType::CloseRequested;
				break;
			case SDL_WINDOWEVENT_FOCUS_GAINED:
				result.type = UIEventType::FocusGained;
				break;
			case SDL_WINDOWEVENT_FOCUS_LOST:
				result.type = UIEventType::FocusLost;
				break;
			// SIZE_CHANGED also comes when the program itself sets the size;
			// SDL_WINDOWEVENT_RESIZED comes only for changes from outside and accompanies this
			// one, so handling both would report one resize twice.
			case SDL_WINDOWEVENT_SIZE_CHANGED:
				result.type = UIEventType::Resized;
				result.x = window.data1;
				result.y = window.data2;
				break;
			case SDL_WINDOWEVENT_MOVED:
				result.type = UIEventType::Moved;
				result.x = window.data1;
				result.y = window.data2;
				break;
			case SDL_WINDOWEVENT_MINIMIZED:
				result.type = UIEventType::Minimized;
				break;
			case SDL_WINDOWEVENT_MAXIMIZED:
				result.type = UIEventType::Maximized;
				break;
			case SDL_WINDOWEVENT_RESTORED:
				result.type = UIEventType::Restored;
				break;
			case SDL_WINDOWEVENT_DISPLAY_CHANGED:
				result.type = UIEventType::DisplayChanged;
				// The index of the display the window is now on.
				result.x = window.data1;
				break;
			default:
				break;
			}

			return result;
		}
	}

	UIEvent TranslateEvent(const SDL_Event& event)
	{
		UIEvent result;

		switch (event.type)
		{
		// SDL also sends a quit event after the close event of the last window, so one click on
		// the close button can produce two CloseRequested events.
		case SDL_QUIT:
			result.type = UIEventType::CloseRequested;
			break;
		case SDL_WINDOWEVENT:
			result = TranslateWindowEvent(event.window);
			break;
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			result.code = ScancodeToVirtualKey(event.key.keysym.scancode);

			// A key without a virtual-key code keeps type None and is dropped; its text, if it has
			// any, still arrives as a separate text event.
			if (result.code != 0)
			{
				result.type = ((event.type == SDL_KEYDOWN) ? UIEventType::KeyDown : UIEventType::KeyUp);
				result.repeat = (event.key.repeat != 0);
				// KMOD_ALT covers the left and the right Alt key.
				result.alt = ((event.key.keysym.mod & KMOD_ALT) != 0);
			}
			break;
		case SDL_TEXTINPUT:
			result.type = UIEventType::TextInput;
			result.text = event.text.text;
			break;
		case SDL_TEXTEDITING:
			result.type = UIEventType::TextEditing;
			result.text = event.edit.text;
			result.x = event.edit.start;
			result.y = event.edit.length;
			break;
		case SDL_TEXTEDITING_EXT:
			result.type = UIEventType::TextEditing;
			// The extended event carries its text by pointer, not in a fixed array as above, and a
			// std::string must not be built from null.
			result.text = (event.editExt.text ? event.editExt.text : "");
			result.x = event.editExt.start;
			result.y = event.editExt.length;
			break;
		case SDL_MOUSEWHEEL:
		{
			// SDL's positive y turns away from the user; the engine counts toward the user.
			const double flip = ((event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ? -1.0 : 1.0);
			// One notch away from the user with normal direction has preciseY 1, so flip is 1 and
			// fy becomes -1. With flipped direction the same value gives fy 1. The horizontal axis
			// keeps SDL's sign apart from the flip.
			result.type = UIEventType::Wheel;
			result.fx = (flip * event.wheel.preciseX);
			result.fy = (-flip * event.wheel.preciseY);

			// Events pushed without the precise fields carry only the whole notches.
			if ((event.wheel.preciseX == 0.0f) && (event.wheel.preciseY == 0.0f))
			{
				// Taken only when both precise fields are zero: a fine scroll with preciseY 0.25
				// and y 0 must keep its fraction.
				result.fx = (flip * event.wheel.x);
				result.fy = (-flip * event.wheel.y);
			}
			break;
		}
		case SDL_MOUSEMOTION:
			// SDL can synthesize mouse events from touches. They are skipped here and for the
			// buttons below, since the finger events already report the same touch.
			if (event.motion.which != SDL_TOUCH_MOUSEID)
			{
				result.type = UIEventType::MouseMotion;
				result.x = event.motion.x;
				result.y = event.motion.y;
			}
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
			result.code = MouseButtonCode(event.button.button);

			if ((result.code != 0xFF) && (event.button.which != SDL_TOUCH_MOUSEID))
			{
				result.type = ((event.type == SDL_MOUSEBUTTONDOWN) ? UIEventType::MouseButtonDown : UIEventType::MouseButtonUp);
				result.x = event.button.x;
				result.y = event.button.y;
			}
			break;
		case SDL_FINGERDOWN:
		case SDL_FINGERMOTION:
		case SDL_FINGERUP:
			result.type = ((event.type == SDL_FINGERDOWN) ? UIEventType::FingerDown
				: (event.type == SDL_FINGERUP) ? UIEventType::FingerUp : UIEventType::FingerMotion);
			result.id = static_cast<int64>(event.tfinger.fingerId);
			result.fx = event.tfinger.x;
			result.fy = event.tfinger.y;
			break;
		case SDL_DROPBEGIN:
			result.type = UIEventType::DropBegin;
			break;
		case SDL_DROPFILE:
			result.type = UIEventType::DropFile;
			result.text = (event.drop.file ? event.drop.file : "");
			break;
		case SDL_DROPTEXT:
			result.type = UIEventType::DropText;
			// SDL passes dropped text in the same `file` field as a path; only the event type
			// tells them apart.
			result.text = (event.drop.file ? event.drop.file : "");
			break;
		case SDL_DROPCOMPLETE:
			result.type = UIEventType::DropComplete;
			break;
		// SDL leaves these native messages disabled by default, so the drag events and the raw key
		// text below arrive only once SDL_EventState has enabled them.
		case SDL_SYSWMEVENT:
			{
				const x11::XdndEvent xdnd = x11::ReadXdndMessage(event.syswm.msg);

				switch (xdnd.message)
				{
				case x11::XdndMessage::Enter:
					result.type = UIEventType::DragEnter;
					// Files alone give 1, text alone 2 and both 3. A drag offering neither is
					// still reported, with code 0.
					result.code = static_cast<uint8>((xdnd.files ? 1 : 0) | (xdnd.text ? 2 : 0));
					break;
				case x11::XdndMessage::Position:
					result.type = UIEventType::DragPosition;
					// These are root-window coordinates, unlike the client pixels of MouseMotion,
					// so they must be converted before the two are compared.
					result.x = xdnd.rootX;
					result.y = xdnd.rootY;
					break;
				case x11::XdndMessage::Leave:
					result.type = UIEventType::DragLeave;
					break;
				case x11::XdndMessage::Drop:
					result.type = UIEventType::DragDrop;
					break;
				case x11::XdndMessage::Other:
					// With the input method off SDL sends no text at all; the layout still types.
					if (not SDL_IsTextInputActive())
					{
						// Reading the raw key while text input is active would type each character
						// twice, once here and once from SDL_TEXTINPUT. A message that yields no
						// text leaves the type None.
						result.text = x11::ReadRawKeyText(event.syswm.msg);

						if (not result.text.empty())
						{
							result.type = UIEventType::TextInput;
						}
					}
					break;
				}
			}
			break;
		// A game controller is a joystick to SDL too, so plugging in one can raise both events and
		// hence two arrivals; removal works the same way. Handlers must tolerate the repeat.
		case SDL_JOYDEVICEADDED:
		case SDL_CONTROLLERDEVICEADDED:
			result.type = UIEventType::DeviceArrival;
			break;
		case SDL_JOYDEVICEREMOVED:
		case SDL_CONTROLLERDEVICEREMOVED:
			result.type = UIEventType::DeviceRemoval;
			break;
		default:
			break;
		}

		return result;
	}

	uint8 ScancodeToVirtualKey(const int32 scancode) noexcept
	{
		// The scancode comes in as a plain integer, so the range is checked before it indexes the
		// table.
		if ((scancode < 0) || (SDL_NUM_SCANCODES <= scancode))
		{
			return 0;
		}

		return ScancodeTable[static_cast<size_t>(scancode)];
	}

	// Searches the table from the lowest scancode up, so where keys share a code the lowest
	// scancode wins, not the order of the pair list: 0x0D gives the main Return key, not the
	// keypad's Enter. A code absent from the table, such as the generic Shift 0x10, gives 0, which
	// is SDL_SCANCODE_UNKNOWN. Mapping a scancode to its code and back may therefore end at a
	// different key.
	int32 VirtualKeyToScancode(const uint8 code) noexcept
	{
		if (code == 0)
		{
			return 0;
		}

		for (int32 i = 0; i < SDL_NUM_SCANCODES; ++i)
		{
			if (ScancodeTable[static_cast<size_t>(i)] == code)
			{
				return i;
			}
		}

		return 0;
	}
}
