// Keyboard: the keys as inputs (Windows virtual-key codes), and the inputs that changed this frame.
#pragma once
#include "base/Array.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	/// @defgroup Keys Keyboard keys
	/// Every key of the keyboard as an `Input` constant: the letters `KeyA` to `KeyZ`, the digits
	/// `Key0` to `Key9`, `KeyF1` to `KeyF24`, the arrows, the modifiers (`KeyShift`, `KeyControl`,
	/// `KeyAlt` and their left and right keys), the numeric keypad (`KeyNum0` ...), the media keys,
	/// and the keys that US and Japanese layouts place differently (`..._US`, `..._JIS`). A key's
	/// `name()` is its display name ("A", "Enter", ...).
	/// @{
	inline constexpr Input Key0{ InputDeviceType::Keyboard, 0x30 }; ///< The 0 key.
	inline constexpr Input Key1{ InputDeviceType::Keyboard, 0x31 }; ///< The 1 key.
	inline constexpr Input Key2{ InputDeviceType::Keyboard, 0x32 }; ///< The 2 key.
	inline constexpr Input Key3{ InputDeviceType::Keyboard, 0x33 }; ///< The 3 key.
	inline constexpr Input Key4{ InputDeviceType::Keyboard, 0x34 }; ///< The 4 key.
	inline constexpr Input Key5{ InputDeviceType::Keyboard, 0x35 }; ///< The 5 key.
	inline constexpr Input Key6{ InputDeviceType::Keyboard, 0x36 }; ///< The 6 key.
	inline constexpr Input Key7{ InputDeviceType::Keyboard, 0x37 }; ///< The 7 key.
	inline constexpr Input Key8{ InputDeviceType::Keyboard, 0x38 }; ///< The 8 key.
	inline constexpr Input Key9{ InputDeviceType::Keyboard, 0x39 }; ///< The 9 key.
	inline constexpr Input KeyA{ InputDeviceType::Keyboard, 0x41 }; ///< The A key.
	inline constexpr Input KeyB{ InputDeviceType::Keyboard, 0x42 }; ///< The B key.
	inline constexpr Input KeyC{ InputDeviceType::Keyboard, 0x43 }; ///< The C key.
	inline constexpr Input KeyD{ InputDeviceType::Keyboard, 0x44 }; ///< The D key.
	inline constexpr Input KeyE{ InputDeviceType::Keyboard, 0x45 }; ///< The E key.
	inline constexpr Input KeyF{ InputDeviceType::Keyboard, 0x46 }; ///< The F key.
	inline constexpr Input KeyG{ InputDeviceType::Keyboard, 0x47 }; ///< The G key.
	inline constexpr Input KeyH{ InputDeviceType::Keyboard, 0x48 }; ///< The H key.
	inline constexpr Input KeyI{ InputDeviceType::Keyboard, 0x49 }; ///< The I key.
	inline constexpr Input KeyJ{ InputDeviceType::Keyboard, 0x4A }; ///< The J key.
	inline constexpr Input KeyK{ InputDeviceType::Keyboard, 0x4B }; ///< The K key.
	inline constexpr Input KeyL{ InputDeviceType::Keyboard, 0x4C }; ///< The L key.
	inline constexpr Input KeyM{ InputDeviceType::Keyboard, 0x4D }; ///< The M key.
	inline constexpr Input KeyN{ InputDeviceType::Keyboard, 0x4E }; ///< The N key.
	inline constexpr Input KeyO{ InputDeviceType::Keyboard, 0x4F }; ///< The O key.
	inline constexpr Input KeyP{ InputDeviceType::Keyboard, 0x50 }; ///< The P key.
	inline constexpr Input KeyQ{ InputDeviceType::Keyboard, 0x51 }; ///< The Q key.
	inline constexpr Input KeyR{ InputDeviceType::Keyboard, 0x52 }; ///< The R key.
	inline constexpr Input KeyS{ InputDeviceType::Keyboard, 0x53 }; ///< The S key.
	inline constexpr Input KeyT{ InputDeviceType::Keyboard, 0x54 }; ///< The T key.
	inline constexpr Input KeyU{ InputDeviceType::Keyboard, 0x55 }; ///< The U key.
	inline constexpr Input KeyV{ InputDeviceType::Keyboard, 0x56 }; ///< The V key.
	inline constexpr Input KeyW{ InputDeviceType::Keyboard, 0x57 }; ///< The W key.
	inline constexpr Input KeyX{ InputDeviceType::Keyboard, 0x58 }; ///< The X key.
	inline constexpr Input KeyY{ InputDeviceType::Keyboard, 0x59 }; ///< The Y key.
	inline constexpr Input KeyZ{ InputDeviceType::Keyboard, 0x5A }; ///< The Z key.
	inline constexpr Input KeyNum0{ InputDeviceType::Keyboard, 0x60 }; ///< The 0 key of the numeric keypad.
	inline constexpr Input KeyNum1{ InputDeviceType::Keyboard, 0x61 }; ///< The 1 key of the numeric keypad.
	inline constexpr Input KeyNum2{ InputDeviceType::Keyboard, 0x62 }; ///< The 2 key of the numeric keypad.
	inline constexpr Input KeyNum3{ InputDeviceType::Keyboard, 0x63 }; ///< The 3 key of the numeric keypad.
	inline constexpr Input KeyNum4{ InputDeviceType::Keyboard, 0x64 }; ///< The 4 key of the numeric keypad.
	inline constexpr Input KeyNum5{ InputDeviceType::Keyboard, 0x65 }; ///< The 5 key of the numeric keypad.
	inline constexpr Input KeyNum6{ InputDeviceType::Keyboard, 0x66 }; ///< The 6 key of the numeric keypad.
	inline constexpr Input KeyNum7{ InputDeviceType::Keyboard, 0x67 }; ///< The 7 key of the numeric keypad.
	inline constexpr Input KeyNum8{ InputDeviceType::Keyboard, 0x68 }; ///< The 8 key of the numeric keypad.
	inline constexpr Input KeyNum9{ InputDeviceType::Keyboard, 0x69 }; ///< The 9 key of the numeric keypad.
	inline constexpr Input KeyF1{ InputDeviceType::Keyboard, 0x70 }; ///< The F1 key.
	inline constexpr Input KeyF2{ InputDeviceType::Keyboard, 0x71 }; ///< The F2 key.
	inline constexpr Input KeyF3{ InputDeviceType::Keyboard, 0x72 }; ///< The F3 key.
	inline constexpr Input KeyF4{ InputDeviceType::Keyboard, 0x73 }; ///< The F4 key.
	inline constexpr Input KeyF5{ InputDeviceType::Keyboard, 0x74 }; ///< The F5 key.
	inline constexpr Input KeyF6{ InputDeviceType::Keyboard, 0x75 }; ///< The F6 key.
	inline constexpr Input KeyF7{ InputDeviceType::Keyboard, 0x76 }; ///< The F7 key.
	inline constexpr Input KeyF8{ InputDeviceType::Keyboard, 0x77 }; ///< The F8 key.
	inline constexpr Input KeyF9{ InputDeviceType::Keyboard, 0x78 }; ///< The F9 key.
	inline constexpr Input KeyF10{ InputDeviceType::Keyboard, 0x79 }; ///< The F10 key.
	inline constexpr Input KeyF11{ InputDeviceType::Keyboard, 0x7A }; ///< The F11 key.
	inline constexpr Input KeyF12{ InputDeviceType::Keyboard, 0x7B }; ///< The F12 key.
	inline constexpr Input KeyF13{ InputDeviceType::Keyboard, 0x7C }; ///< The F13 key.
	inline constexpr Input KeyF14{ InputDeviceType::Keyboard, 0x7D }; ///< The F14 key.
	inline constexpr Input KeyF15{ InputDeviceType::Keyboard, 0x7E }; ///< The F15 key.
	inline constexpr Input KeyF16{ InputDeviceType::Keyboard, 0x7F }; ///< The F16 key.
	inline constexpr Input KeyF17{ InputDeviceType::Keyboard, 0x80 }; ///< The F17 key.
	inline constexpr Input KeyF18{ InputDeviceType::Keyboard, 0x81 }; ///< The F18 key.
	inline constexpr Input KeyF19{ InputDeviceType::Keyboard, 0x82 }; ///< The F19 key.
	inline constexpr Input KeyF20{ InputDeviceType::Keyboard, 0x83 }; ///< The F20 key.
	inline constexpr Input KeyF21{ InputDeviceType::Keyboard, 0x84 }; ///< The F21 key.
	inline constexpr Input KeyF22{ InputDeviceType::Keyboard, 0x85 }; ///< The F22 key.
	inline constexpr Input KeyF23{ InputDeviceType::Keyboard, 0x86 }; ///< The F23 key.
	inline constexpr Input KeyF24{ InputDeviceType::Keyboard, 0x87 }; ///< The F24 key.
	inline constexpr Input KeyCancel{ InputDeviceType::Keyboard, 0x03 }; ///< The Cancel (Break) key.
	inline constexpr Input KeyBackspace{ InputDeviceType::Keyboard, 0x08 }; ///< The Backspace key.
	inline constexpr Input KeyTab{ InputDeviceType::Keyboard, 0x09 }; ///< The Tab key.
	inline constexpr Input KeyClear{ InputDeviceType::Keyboard, 0x0C }; ///< The Clear key (numeric keypad 5 without Num Lock).
	inline constexpr Input KeyEnter{ InputDeviceType::Keyboard, 0x0D }; ///< The Enter key (either one).
	inline constexpr Input KeyShift{ InputDeviceType::Keyboard, 0x10 }; ///< Either Shift key.
	inline constexpr Input KeyControl{ InputDeviceType::Keyboard, 0x11 }; ///< Either Control key.
	inline constexpr Input KeyAlt{ InputDeviceType::Keyboard, 0x12 }; ///< Either Alt key.
	inline constexpr Input KeyPause{ InputDeviceType::Keyboard, 0x13 }; ///< The Pause key.
	inline constexpr Input KeyEscape{ InputDeviceType::Keyboard, 0x1B }; ///< The Escape key.
	inline constexpr Input KeySpace{ InputDeviceType::Keyboard, 0x20 }; ///< The space bar.
	inline constexpr Input KeyPageUp{ InputDeviceType::Keyboard, 0x21 }; ///< The Page Up key.
	inline constexpr Input KeyPageDown{ InputDeviceType::Keyboard, 0x22 }; ///< The Page Down key.
	inline constexpr Input KeyEnd{ InputDeviceType::Keyboard, 0x23 }; ///< The End key.
	inline constexpr Input KeyHome{ InputDeviceType::Keyboard, 0x24 }; ///< The Home key.
	inline constexpr Input KeyLeft{ InputDeviceType::Keyboard, 0x25 }; ///< The left arrow key.
	inline constexpr Input KeyUp{ InputDeviceType::Keyboard, 0x26 }; ///< The up arrow key.
	inline constexpr Input KeyRight{ InputDeviceType::Keyboard, 0x27 }; ///< The right arrow key.
	inline constexpr Input KeyDown{ InputDeviceType::Keyboard, 0x28 }; ///< The down arrow key.
	inline constexpr Input KeyPrintScreen{ InputDeviceType::Keyboard, 0x2C }; ///< The Print Screen key.
	inline constexpr Input KeyInsert{ InputDeviceType::Keyboard, 0x2D }; ///< The Insert key.
	inline constexpr Input KeyDelete{ InputDeviceType::Keyboard, 0x2E }; ///< The Delete key.
	inline constexpr Input KeyNumMultiply{ InputDeviceType::Keyboard, 0x6A }; ///< The * key of the numeric keypad.
	inline constexpr Input KeyNumAdd{ InputDeviceType::Keyboard, 0x6B }; ///< The + key of the numeric keypad.
	inline constexpr Input KeyNumEnter{ InputDeviceType::Keyboard, 0x6C }; ///< The Enter key of the numeric keypad.
	inline constexpr Input KeyNumSubtract{ InputDeviceType::Keyboard, 0x6D }; ///< The - key of the numeric keypad.
	inline constexpr Input KeyNumDecimal{ InputDeviceType::Keyboard, 0x6E }; ///< The . key of the numeric keypad.
	inline constexpr Input KeyNumDivide{ InputDeviceType::Keyboard, 0x6F }; ///< The / key of the numeric keypad.
	inline constexpr Input KeyNumLock{ InputDeviceType::Keyboard, 0x90 }; ///< The Num Lock key.
	inline constexpr Input KeyLShift{ InputDeviceType::Keyboard, 0xA0 }; ///< The left Shift key.
	inline constexpr Input KeyRShift{ InputDeviceType::Keyboard, 0xA1 }; ///< The right Shift key.
	inline constexpr Input KeyLControl{ InputDeviceType::Keyboard, 0xA2 }; ///< The left Control key.
	inline constexpr Input KeyRControl{ InputDeviceType::Keyboard, 0xA3 }; ///< The right Control key.
	inline constexpr Input KeyLAlt{ InputDeviceType::Keyboard, 0xA4 }; ///< The left Alt key.
	inline constexpr Input KeyRAlt{ InputDeviceType::Keyboard, 0xA5 }; ///< The right Alt key.
	inline constexpr Input KeyNextTrack{ InputDeviceType::Keyboard, 0xB0 }; ///< The next-track media key.
	inline constexpr Input KeyPreviousTrack{ InputDeviceType::Keyboard, 0xB1 }; ///< The previous-track media key.
	inline constexpr Input KeyStopMedia{ InputDeviceType::Keyboard, 0xB2 }; ///< The stop media key.
	inline constexpr Input KeyPlayPauseMedia{ InputDeviceType::Keyboard, 0xB3 }; ///< The play/pause media key.
	inline constexpr Input KeyColon_JIS{ InputDeviceType::Keyboard, 0xBA }; ///< The : key of a Japanese keyboard.
	inline constexpr Input KeySemicolon_US{ InputDeviceType::Keyboard, 0xBA }; ///< The ; key of a US keyboard (the same key as KeyColon_JIS).
	inline constexpr Input KeySemicolon_JIS{ InputDeviceType::Keyboard, 0xBB }; ///< The ; key of a Japanese keyboard.
	inline constexpr Input KeyEqual_US{ InputDeviceType::Keyboard, 0xBB }; ///< The = key of a US keyboard (the same key as KeySemicolon_JIS).
	inline constexpr Input KeyComma{ InputDeviceType::Keyboard, 0xBC }; ///< The , key.
	inline constexpr Input KeyMinus{ InputDeviceType::Keyboard, 0xBD }; ///< The - key.
	inline constexpr Input KeyPeriod{ InputDeviceType::Keyboard, 0xBE }; ///< The . key.
	inline constexpr Input KeySlash{ InputDeviceType::Keyboard, 0xBF }; ///< The / key.
	inline constexpr Input KeyGraveAccent{ InputDeviceType::Keyboard, 0xC0 }; ///< The ` key (@ on a Japanese keyboard).
	inline constexpr Input KeyCommand{ InputDeviceType::Keyboard, 0xD8 }; ///< The Command key.
	inline constexpr Input KeyLeftCommand{ InputDeviceType::Keyboard, 0xD9 }; ///< The left Command key.
	inline constexpr Input KeyRightCommand{ InputDeviceType::Keyboard, 0xDA }; ///< The right Command key.
	inline constexpr Input KeyLBracket{ InputDeviceType::Keyboard, 0xDB }; ///< The [ key.
	inline constexpr Input KeyYen_JIS{ InputDeviceType::Keyboard, 0xDC }; ///< The yen key of a Japanese keyboard.
	inline constexpr Input KeyBackslash_US{ InputDeviceType::Keyboard, 0xDC }; ///< The backslash key of a US keyboard (the same key as KeyYen_JIS).
	inline constexpr Input KeyRBracket{ InputDeviceType::Keyboard, 0xDD }; ///< The ] key.
	inline constexpr Input KeyCaret_JIS{ InputDeviceType::Keyboard, 0xDE }; ///< The ^ key of a Japanese keyboard.
	inline constexpr Input KeyApostrophe_US{ InputDeviceType::Keyboard, 0xDE }; ///< The ' key of a US keyboard (the same key as KeyCaret_JIS).
	inline constexpr Input KeyUnderscore_JIS{ InputDeviceType::Keyboard, 0xE2 }; ///< The _ key of a Japanese keyboard.
	/// @}

	/// The keys as inputs, and the keys that changed this frame.
	///
	/// Each key is an `Input` constant (`KeyA`, `KeySpace`, `KeyLeft`, `KeyEnter`, ...) that answers
	/// for the current frame: `down()` on the frame it went down, `pressed()` while it is held,
	/// `up()` on the frame it was let go. Typed text comes from `TextInput`, not from the keys.
	/// Every key's constant is listed in @ref Keys.
	///
	/// @code
	/// Vec2 pos{ 400, 300 };
	///
	/// while (System::Update())
	/// {
	/// 	// Held keys move by time, so the speed does not depend on the frame rate.
	/// 	pos.x += (KeyRight.pressed() - KeyLeft.pressed()) * 300 * Scene::DeltaTime();
	///
	/// 	if (KeySpace.down())
	/// 	{
	/// 		pos.y -= 50;                               // once per press
	/// 	}
	///
	/// 	if (KeyControl.pressed() && KeyQ.down())
	/// 	{
	/// 		System::Exit();
	/// 	}
	///
	/// 	Circle{ pos, 20 }.draw();
	/// }
	/// @endcode
	namespace Keyboard
	{
		/// The keyboard inputs pressed or released at this frame's update, by ascending code.
		[[nodiscard]]
		const Array<Input>& GetAllInputs();
	}
}
