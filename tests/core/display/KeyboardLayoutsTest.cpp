// Typing in the user's keyboard layout: keys pressed through an X server of the test's own, whose
// layout setxkbmap switches (Russian, Greek, Hebrew, French with its dead keys, a compose key), read
// by the program as typed characters with the input method on and off.
#include <gmock/gmock.h>
#include <chrono>
#include <cstdlib>
#include <span>
#include <thread>
#include <Morvane.hpp>
#include "core/display/TitledWindow.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "fakes/SDLEvents.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "support/EngineRunner.hpp"
#include "support/ScopedVariable.hpp"
#include "support/XSession.hpp"

using namespace qrv;
using namespace std::chrono_literals;

namespace
{
	bool NextFrame()
	{
		fakes::WaitForUIThread();
		return System::Update();
	}

	// Presses the keys (xdotool's keysym names, one key press each, Shift added where the layout
	// needs it) into the focused window, and gathers the characters typed until there are
	// `expected` of them (or about 5 s pass).
	String Type(const unsigned long window, const std::string& keys, const size_t expected)
	{
		test::Focus(window);
		(void)test::Shell("xdotool key --clearmodifiers " + keys);
		String typed;

		for (int frame = 0; (frame < 500) && (typed.size() < expected); ++frame)
		{
			(void)NextFrame();
			typed += TextInput::GetRawInput();
			std::this_thread::sleep_for(10ms);
		}

		// A few more frames, for any character that should not have come.
		for (int frame = 0; frame < 5; ++frame)
		{
			(void)NextFrame();
			typed += TextInput::GetRawInput();
		}

		return typed;
	}

	// Frames until the key is held (or is not), so that the UI thread has read what the X server
	// sent before the key.
	void WaitForKey(const Input key, const bool held)
	{
		for (int frame = 0; (frame < 500) && (key.pressed() != held); ++frame)
		{
			(void)NextFrame();
			std::this_thread::sleep_for(10ms);
		}
	}

	bool SetLayout(const std::string& arguments)
	{
		return (std::system(("setxkbmap -option '' " + arguments).c_str()) == 0);
	}

	struct Case
	{
		const char* what;

		// setxkbmap's arguments.
		const char* layout;

		const char* keys;

		const char32* typed;
	};

	const Case Letters[] = {
		{ "Russian", "ru", "Cyrillic_PE Cyrillic_er Cyrillic_i Cyrillic_ve Cyrillic_ie Cyrillic_te", U"Привет" },
		{ "Greek", "gr", "Greek_GAMMA Greek_epsilon Greek_iota Greek_alpha", U"Γεια" },
		{ "Hebrew", "il", "hebrew_shin hebrew_lamed hebrew_finalmem", U"שלם" },
		// Control characters come from the keys themselves, once.
		{ "Russian, with Backspace and Enter", "ru", "Cyrillic_a Cyrillic_be BackSpace Return KP_1", U"аб\b\r1" },
	};

	const Case Sequences[] = {
		{ "Greek dead accent", "gr", "Greek_GAMMA Greek_epsilon Greek_iota dead_acute Greek_alpha", U"Γειά" },
		{ "French dead circumflex", "fr", "dead_circumflex e dead_circumflex E dead_circumflex space", U"êÊ^" },
		{ "compose key", "-option compose:ralt us", "Multi_key o c Multi_key e equal", U"©€" },
	};

	struct Typed
	{
		std::string what;

		String typed;

		const char32* expected;
	};

	// Each case of the lists typed with the input method in each of the states.
	void TypeCases(const unsigned long window, std::initializer_list<bool> inputMethodStates, std::initializer_list<std::span<const Case>> lists,
		std::vector<Typed>& results)
	{
		for (const bool inputMethod : inputMethodStates)
		{
			MORVANE_ENGINE(TextInput)->enableIME(inputMethod);

			for (const std::span<const Case> list : lists)
			{
				for (const Case& c : list)
				{
					if (not SetLayout(c.layout))
					{
						ADD_FAILURE() << "setxkbmap " << c.layout << " failed";
						continue;
					}

					const size_t expected = std::char_traits<char32>::length(c.typed);
					results.push_back({ std::string{ c.what } + (inputMethod ? ", input method on" : ", input method off"),
						Type(window, c.keys, expected), c.typed });
				}
			}
		}
	}
}

TEST(KeyboardLayouts, EveryLayoutTypesItsCharactersWithTheInputMethodOnAndOff)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	ASSERT_TRUE(SetLayout("us")) << "setxkbmap is missing (scripts/packages.txt: x11-xkb-utils)";

	std::vector<Typed> results;
	String afterTheSwitch;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			const unsigned long window = test::ShowTitledWindow("Taldrin layouts");
			ASSERT_NE(window, 0u);

			TypeCases(window, { false, true }, { Letters, Sequences }, results);

			// Switching the input method on or off drops a dead key pressed before (French puts
			// it on the [ key).
			(void)SetLayout("fr");
			MORVANE_ENGINE(TextInput)->enableIME(false);
			test::KeyDown(window, "dead_circumflex");
			WaitForKey(KeyLBracket, true);
			test::KeyUp(window, "dead_circumflex");
			WaitForKey(KeyLBracket, false);
			MORVANE_ENGINE(TextInput)->enableIME(true);
			MORVANE_ENGINE(TextInput)->enableIME(false);
			afterTheSwitch = Type(window, "e", 1);
			MORVANE_ENGINE(TextInput)->enableIME(true);
		}, EngineOption::Renderer::OpenGL), 0);

	ASSERT_EQ(results.size(), (2 * (std::size(Letters) + std::size(Sequences))));

	for (const Typed& result : results)
	{
		EXPECT_EQ(result.typed, String{ result.expected }) << result.what;
	}

	EXPECT_EQ(afterTheSwitch, U"e");
}

// SDL picks its own fcitx client by these variables; only stopping SDL's text input switches that
// off, and the keys' own characters are then read from the X server's key events. (No fcitx runs
// here: what counts is that the program cannot know it does not.)
TEST(KeyboardLayouts, WithSDLsOwnInputMethodSwitchedOffEveryLayoutStillTypes)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	ASSERT_TRUE(SetLayout("us")) << "setxkbmap is missing (scripts/packages.txt: x11-xkb-utils)";

	const test::ScopedVariable module{ "SDL_IM_MODULE", "fcitx" };

	std::vector<Typed> results;
	bool activeWhileOff = true;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			const unsigned long window = test::ShowTitledWindow("Taldrin keysyms");
			ASSERT_NE(window, 0u);

			MORVANE_ENGINE(TextInput)->enableIME(false);
			activeWhileOff = platform::sdl::IsMainWindowTextInputActive();
			TypeCases(window, { false }, { Letters }, results);
			MORVANE_ENGINE(TextInput)->enableIME(true);
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_FALSE(activeWhileOff) << "SDL's own input method may still run";
	ASSERT_EQ(results.size(), std::size(Letters));

	for (const Typed& result : results)
	{
		EXPECT_EQ(result.typed, String{ result.expected }) << result.what;
	}
}
