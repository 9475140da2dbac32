#include "platform/sdl/SDLInputMethod.hpp"
#include <chrono>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>
#include <SDL.h>
#include <SDL_syswm.h>
#include "platform/ibus/IBusInputContext.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "platform/sdl/VariableOverride.hpp"
#include "platform/x11/RawKeyText.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		// How long a key waits for the input method's answer before it is used as typed. A daemon
		// that has stopped answering costs one such wait, not one a key.
		constexpr std::chrono::milliseconds AnswerBound{ 500 };

		// A key of the X server, with SDL's key-down, key-up and text for it, which follow it in
		// the queue, held until the input method has answered.
		struct HeldKey
		{
			x11::RawKey key;

			// 0 until the key is sent.
			uint32_t ticket = 0;

			Clock::time_point deadline;

			std::vector<SDL_Event> events;
		};

		// In the X server's order. One key at a time is asked, so that what the input method
		// commits for a key comes after the text of the keys before it.
		std::deque<HeldKey> g_held;

		// SDL's own input-method client may run: fcitx, which SDL picks by these variables.
		// Without it (and with the engine's IBus client, for which SDL's is kept off), SDL's text
		// is the keyboard layout through X's own input method, with its dead keys and compose
		// sequences.
		bool g_sdlClientMayRun = false;

		bool SDLPicksFcitx()
		{
			const char* module = std::getenv("SDL_IM_MODULE");
			const char* modifiers = std::getenv("XMODIFIERS");

			if (module)
			{
				return (std::string_view{ module } == "fcitx");
			}

			return (modifiers && (std::string_view{ modifiers }.find("@im=fcitx") != std::string_view::npos));
		}

		// A key whose answer did not come in time. Until it comes, keys are used as typed without
		// being asked.
		uint32_t g_unanswered = 0;

		bool Stalled()
		{
			if ((g_unanswered != 0) && (ibus::TakeKeyAnswer(g_unanswered) != ibus::KeyAnswer::Waiting))
			{
				g_unanswered = 0;
			}

			return (g_unanswered != 0);
		}

		void Deliver(const HeldKey& held, const bool taken, const EventHandler handler, void* context)
		{
			for (const SDL_Event& event : held.events)
			{
				// A key's key-up reaches the program either way, so that no key stays down.
				if (taken && (event.type != SDL_KEYUP))
				{
					continue;
				}

				if (handler)
				{
					handler(event, context);
				}
			}
		}
	}

	struct InputMethodStart::Saved
	{
		// SDL's IBus client starts unless another module is named; with no such daemon running,
		// SDL then has no input method of its own.
		VariableOverride module{ "SDL_IM_MODULE", "fcitx" };

		VariableOverride modifiers{ "XMODIFIERS", "@im=none" };
	};

	InputMethodStart::InputMethodStart()
	{
		if (ibus::Open("Morvane"))
		{
			m_saved = new Saved;
			g_sdlClientMayRun = false;
		}
		else
		{
			g_sdlClientMayRun = SDLPicksFcitx();
		}
	}

	InputMethodStart::~InputMethodStart()
	{
		delete m_saved;
	}

	void StopInputMethod()
	{
		ibus::Close();
		g_held.clear();
		g_unanswered = 0;
	}

	void SwitchInputMethod(const bool enabled)
	{
		ibus::SetEnabled(enabled);

		if (g_sdlClientMayRun)
		{
			SetMainWindowTextInput(enabled);
			return;
		}

		// Both reset X's input context: a dead key pressed before the switch composes nothing
		// after it. SDL's text goes on, the layout's own typing.
		RunOnUIThread([]
			{
				if (HasMainWindow())
				{
					SDL_StopTextInput();
					SDL_StartTextInput();
				}
			});
	}

	bool HeldByInputMethod(const SDL_Event& event)
	{
		if (not ibus::IsOpen())
		{
			return false;
		}

		switch (event.type)
		{
		case SDL_SYSWMEVENT:
			// While keys wait, every later key waits behind them, asked or not.
			if (x11::RawKey key; x11::ReadRawKey(event.syswm.msg, key) && ((not g_held.empty()) || (ibus::HasKeyFocus() && (not Stalled()))))
			{
				g_held.emplace_back().key = key;
			}
			return false;
		case SDL_KEYDOWN:
		case SDL_KEYUP:
		case SDL_TEXTINPUT:
			if (g_held.empty())
			{
				return false;
			}

			g_held.back().events.push_back(event);
			return true;
		case SDL_WINDOWEVENT:
			if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
			{
				ibus::SetWindowFocus(true);

				// The input method's own windows (a status or auxiliary text) keep below the
				// window's top edge rather than over the middle of the scene.
				const WindowRect client = GetMainWindowClientRect();
				ibus::SetCursorLocation(client.x, client.y, 0, 0);
			}
			else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
			{
				ibus::SetWindowFocus(false);
			}
			return false;
		default:
			return false;
		}
	}

	void ReleaseHeldKeys(const EventHandler handler, void* context)
	{
		while (not g_held.empty())
		{
			HeldKey& held = g_held.front();
			const Clock::time_point now = Clock::now();
			ibus::KeyAnswer answer = ibus::KeyAnswer::NotTaken;

			if ((held.ticket == 0) && (not Stalled()))
			{
				held.ticket = ibus::SendKey(static_cast<uint32_t>(held.key.keysym), held.key.keycode, held.key.state, held.key.release);
				held.deadline = (now + AnswerBound);
			}

			if (held.ticket != 0)
			{
				answer = ibus::TakeKeyAnswer(held.ticket);

				if (answer == ibus::KeyAnswer::Waiting)
				{
					if (now < held.deadline)
					{
						return;
					}

					if ((answer = ibus::GiveUpKey(held.ticket)) == ibus::KeyAnswer::Waiting)
					{
						g_unanswered = held.ticket;
						answer = ibus::KeyAnswer::NotTaken;
					}
				}
			}

			Deliver(held, (answer == ibus::KeyAnswer::Taken), handler, context);
			g_held.pop_front();
		}
	}
}
