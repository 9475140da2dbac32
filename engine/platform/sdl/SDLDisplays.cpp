#include "platform/sdl/SDLDisplays.hpp"
#include <SDL.h>

namespace qrv::platform::sdl
{
	int32 GetDisplayCount() noexcept
	{
		if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
		{
			return 0;
		}

		const int count = SDL_GetNumVideoDisplays();
		return (count < 0) ? 0 : count;
	}
}
