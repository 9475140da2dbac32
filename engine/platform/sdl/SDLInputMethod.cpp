#include "platform/sdl/SDLInputMethod.hpp"
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <SDL.h>
#include <SDL_syswm.h>
#include "platform/ibus/IBusInputContext.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "platform/x11/RawKeyText.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		// The key the X server reported last was taken by the input method: SDL's key-down and
		// text for it follow in the queue.
		bool g_keyDownTaken = false;

		bool g_textTaken = false;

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

		// Sets a variable for as long as SDL starts, and puts back what was there.
		class Override
		{
		public:

			Override(const char* name, const char* value) : m_name{ name }
			{
				if (const char* previous = std::getenv(name))
				{
					m_previous = previous;
				}

				m_set = (::setenv(name, value, 1) == 0);
			}

			~Override()
			{
				if (not m_set)
				{
					return;
				}

				if (m_previous)
				{
					(void)::setenv(m_name.c_str(), m_previous->c_str(), 1);
				}
				else
				{
					(void)::unsetenv(m_name.c_str());
				}
			}

			Override(const Override&) = delete;

			Override& operator=(const Override&) = delete;

		private:

			std::string m_name;

			std::optional<std::string> m_previous;

			bool m_set = false;
		};
	}

	struct InputMethodStart::Saved
	{
		// SDL's IBus client starts unless another module is named; with no such daemon running,
		// SDL then has no input method of its own.
		Override module{ "SDL_IM_MODULE", "fcitx" };

		Override modifiers{ "XMODIFIERS", "@im=none" };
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
		g_keyDownTaken = false;
		g_textTaken = false;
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

	bool TakenByInputMethod(const SDL_Event& event)
	{
		if (not ibus::IsOpen())
		{
			return false;
		}

		switch (event.type)
		{
		case SDL_SYSWMEVENT:
			if (x11::RawKey key; x11::ReadRawKey(event.syswm.msg, key))
			{
				const bool taken = ibus::ProcessKey(static_cast<uint32_t>(key.keysym), key.keycode, key.state, key.release);

				if (not key.release)
				{
					g_keyDownTaken = taken;
					g_textTaken = taken;
				}
			}
			return false;
		case SDL_KEYDOWN:
		{
			const bool taken = g_keyDownTaken;
			g_keyDownTaken = false;
			return taken;
		}
		case SDL_TEXTINPUT:
		{
			const bool taken = g_textTaken;
			g_textTaken = false;
			return taken;
		}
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
}
