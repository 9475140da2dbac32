/*
 * Runs SDL's subsystem start and stop through sdl::RunOnUIThread, one flag helper serving both so
 * that a release names what was acquired.
 */
#include "platform/input/SDLControllerSubsystem.hpp"
#include <SDL.h>
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::platform::input
{
	namespace
	{
		[[nodiscard]]
		Uint32 Flags(const bool gameControllers) noexcept
		{
			return (gameControllers ? SDL_INIT_GAMECONTROLLER : SDL_INIT_JOYSTICK);
		}
	}

	bool AcquireControllerSubsystem(const bool gameControllers)
	{
		bool started = false;

		sdl::RunOnUIThread([&]
			{
				// Set before the subsystem starts, so that joystick events arrive without window
				// focus.
				SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
				started = (SDL_InitSubSystem(Flags(gameControllers)) == 0);
			});

		return started;
	}

	void ReleaseControllerSubsystem(const bool gameControllers)
	{
		sdl::RunOnUIThread([&] { SDL_QuitSubSystem(Flags(gameControllers)); });
	}
}
