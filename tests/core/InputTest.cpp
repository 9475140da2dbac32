// Input values and states, key names and codes, and text editing: the parts that need no window.
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "core/input/detail/CKeyboard.hpp"
#include "core/input/detail/CTextInput.hpp"
#include "platform/sdl/SDLEvents.hpp"
#include "fakes/ScriptedClock.hpp"

using namespace qrv;

using fakes::ScriptedClock;

TEST(InputState, AHoldOfThreeFramesOverAMicrosecondClock)
{
	ScriptedClock clock;
	InputState state{ clock };

	struct Row
	{
		int64 time;
		bool nowPressed;
		bool down, pressed, up;
		double duration;
	};

	// The duration counts from the frame of the press, at 16'666. The next frame gives 33'333 -
	// 16'666 = 16'667 microseconds, or 0.016667 s. The release frame still reports the whole hold,
	// 66'666 - 16'666 = 50'000 or 0.05 s, and the frame after it drops to zero.
	const Row rows[] = {
		{ 0, false, false, false, false, 0.0 },
		{ 16'666, true, true, true, false, 0.0 },
		{ 33'333, true, false, true, false, 0.016667 },
		{ 50'000, true, false, true, false, 0.033334 },
		{ 66'666, false, false, false, true, 0.05 },
		{ 83'333, false, false, false, false, 0.0 },
	};

	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.time);
		clock.now = row.time;
		state.update(row.nowPressed);
		EXPECT_EQ(state.down(), row.down);
		EXPECT_EQ(state.pressed(), row.pressed);
		EXPECT_EQ(state.up(), row.up);
		EXPECT_EQ(state.pressedDuration().count(), row.duration);
	}
}

TEST(InputState, ClearingHidesAPressForOneFrameButNeverARelease)
{
	ScriptedClock clock;
	InputState state{ clock };

	state.update(true);
	state.clearInput();
	EXPECT_FALSE(state.down());
	EXPECT_FALSE(state.pressed());
	EXPECT_TRUE(state.cleared());

	// The key was already held before the clear, so pressed returns without a second down. The
	// cleared mark lasts only until this update.
	state.update(true);
	EXPECT_TRUE(state.pressed());
	EXPECT_FALSE(state.down());
	EXPECT_FALSE(state.cleared());

	state.update(false);
	// A release survives the clear, so code waiting for the key to come up does not miss it.
	state.clearInput();
	EXPECT_TRUE(state.up());
}

TEST(Input, NamesWordsAndGroupsWithoutAnyDevice)
{
	EXPECT_EQ(MouseX2.name(), U"MouseX2");
	EXPECT_EQ(Input(InputDeviceType::XInput, 4).name(), U"XInput-Menu(Start)");
	EXPECT_EQ(Input(InputDeviceType::XInput, 11).name(), U"XInput-Unknown");
	EXPECT_EQ(Input(InputDeviceType::Gamepad, 129).name(), U"Gamepad-POV_Right");
	EXPECT_EQ(Input(InputDeviceType::Gamepad, 7).name(), U"Gamepad-Button7");

	// Neither type has a device behind it, so the queries must answer with neutral values whatever
	// the code is.
	for (const auto type : { InputDeviceType::Undefined, static_cast<InputDeviceType>(7) })
	{
		const Input input{ type, 0x41 };
		EXPECT_FALSE(input.down());
		EXPECT_FALSE(input.pressed());
		EXPECT_FALSE(input.up());
		EXPECT_EQ(input.pressedDuration().count(), 0.0);
		EXPECT_TRUE(input.name().empty());
	}

	// The code 0x41 fills the lowest byte and the third argument, 2, starts at bit 16. The 01
	// between them is the device type.
	EXPECT_EQ(Input(InputDeviceType::Keyboard, 0x41, 2).asUint32(), 0x00024101u);
	EXPECT_LT(KeyA, KeyB);

	InputGroup group;
	// Appending B, A, A leaves A, B: the group is kept sorted and a duplicate is dropped.
	group.append(KeyB).append(KeyA).append(KeyA);
	ASSERT_EQ(group.inputs().size(), 2u);
	EXPECT_EQ(group.inputs()[0], KeyA);
	EXPECT_EQ(group.inputs()[1], KeyB);
}

TEST(Keyboard, BuiltInNamesAndTheHexFallback)
{
	// Codes without a name give two lower-case hex digits. Names need not be unique: 0xDC and 0xDF
	// are both a backslash.
	const std::pair<uint8, const char32*> cases[] = {
		{ 0x07, U"0x07" }, { 0x30, U"0" }, { 0x41, U"A" }, { 0x5A, U"Z" }, { 0x61, U"Num 1" }, { 0x70, U"F1" },
		{ 0x87, U"F24" }, { 0x1B, U"Escape" }, { 0x6C, U"Num Enter" }, { 0xA5, U"Right Alt" }, { 0xC0, U"`" },
		{ 0xDC, U"\\" }, { 0xDF, U"\\" }, { 0xFF, U"0xff" },
	};

	for (const auto& [code, name] : cases)
	{
		EXPECT_EQ(CKeyboard::BuiltInName(code), name) << static_cast<int>(code);
	}
}

TEST(Keyboard, EveryKeyOfTheTableHasAScancode)
{
	// The generic Shift, Control, Alt and Command codes come from their left and right keys.
	std::vector<uint8> codes = { 0x03, 0x08, 0x09, 0x0C, 0x0D, 0x13, 0x1B, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
		0x27, 0x28, 0x2C, 0x2D, 0x2E, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x90, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,
		0xB0, 0xB1, 0xB2, 0xB3, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xE2 };

	// Adds the digits of the main row from 0x30 and of the number pad from 0x60, then the letters,
	// then F1 to F24 at 0x70 to 0x87.
	for (int i = 0; i < 10; ++i) { codes.push_back(static_cast<uint8>(0x30 + i)); codes.push_back(static_cast<uint8>(0x60 + i)); }
	for (int i = 0; i < 26; ++i) { codes.push_back(static_cast<uint8>(0x41 + i)); }
	for (int i = 0; i < 24; ++i) { codes.push_back(static_cast<uint8>(0x70 + i)); }

	// The round trip also proves that no two codes in the list share a scancode, since the way
	// back can return only one of them.
	for (const uint8 code : codes)
	{
		const int32 scancode = platform::sdl::VirtualKeyToScancode(code);
		EXPECT_NE(scancode, 0) << std::hex << static_cast<int>(code);
		EXPECT_EQ(platform::sdl::ScancodeToVirtualKey(scancode), code) << std::hex << static_cast<int>(code);
	}

	EXPECT_EQ(platform::sdl::ScancodeToVirtualKey(4), 0x41) << "SDL_SCANCODE_A";
	// Several scancodes may lead to one key code: 0x0D has a scancode of its own, and the keypad's
	// Enter leads to it as well.
	EXPECT_EQ(platform::sdl::ScancodeToVirtualKey(88), 0x0D) << "the keypad's Enter is Enter";
	// Values outside the scancode range must give 0, the answer for no key, and not read past a
	// table.
	EXPECT_EQ(platform::sdl::ScancodeToVirtualKey(-1), 0);
	EXPECT_EQ(platform::sdl::ScancodeToVirtualKey(100000), 0);
}

TEST(TextInput, UpdateTextAppliesControlCharactersByMode)
{
	struct Case
	{
		const char32* chars;
		const char32* before;
		size_t cursor;
		TextInputMode::Flag mode;
		const char32* after;
		size_t result;
	};

	// Characters are applied one by one at the cursor: "ab\b" after "x" gives xa, xab, then xa
	// with the cursor at 2. A control character that the mode does not allow is dropped. A cursor
	// of 99 is pulled back to the end when a character is inserted, giving abz and 3, but an empty
	// input returns it unchanged. The emoji is a single UTF-32 unit, so the cursor moves by 1.
	const Case cases[] = {
		{ U"ab\b", U"x", 1, TextInputMode::Default, U"xa", 2 },
		{ U"\r\t\b\x7Fq", U"xy", 1, TextInputMode::DenyControl, U"xqy", 2 },
		{ U"\r", U"ab", 1, TextInputMode::AllowEnter, U"a\nb", 2 },
		{ U"\r", U"ab", 1, TextInputMode::AllowTab, U"ab", 1 },
		{ U"\x7F", U"abc", 1, TextInputMode::AllowDelete, U"ac", 1 },
		{ U"\x7F", U"abc", 3, TextInputMode::AllowDelete, U"abc", 3 },
		{ U"\b", U"abc", 0, TextInputMode::Default, U"abc", 0 },
		{ U"z", U"ab", 99, TextInputMode::Default, U"abz", 3 },
		{ U"\x01\x85 ", U"", 0, TextInputMode::Default, U" ", 1 },
		{ U"😀", U"", 0, TextInputMode::Default, U"😀", 1 },
		{ U"", U"ab", 99, TextInputMode::Default, U"ab", 99 },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.chars));
		String text{ c.before };
		EXPECT_EQ(TextInput::detail::ApplyChars(c.chars, text, c.cursor, c.mode), c.result);
		EXPECT_EQ(text, c.after);
	}
}

TEST(TextInput, AHeldDeleteKeyRepeatsAfterADelay)
{
	ScriptedClock clock;
	CTextInput textInput{ clock };

	// (time in microseconds, Delete went down this frame, held for seconds) per frame.
	struct Frame
	{
		int64 now;
		bool down;
		double held;
	};

	// The repeat at 330'000 starts the 60 ms spacing: 346'000 is too early, 390'000 is exactly 60
	// ms later and adds the third character, and 400'000 is too early again.
	const Frame frames[] = {
		{ 0, true, 0.0 }, { 16'000, false, 0.016 }, { 200'000, false, 0.2 }, { 320'000, false, 0.32 },
		{ 330'000, false, 0.33 }, { 346'000, false, 0.346 }, { 390'000, false, 0.39 }, { 400'000, false, 0.40 },
	};

	std::vector<size_t> counts;

	for (const Frame& frame : frames)
	{
		clock.now = frame.now;
		textInput.applyDeleteKey(frame.down, frame.held);
		// Nothing empties the characters between frames here, so the counts are running totals.
		counts.push_back(textInput.getChars().size());
	}

	// One on the press, none before 0.33 s, then one at most every 60 ms.
	EXPECT_THAT(counts, testing::ElementsAre(1u, 1u, 1u, 1u, 2u, 2u, 3u, 3u));
}
