// SDL started by a test itself, where the engine's UI thread would: SDL's first start connects to
// the session bus, and libdbus loses that connection's read buffer, so the start is left out of the
// leak check (as the engine's audio device does for its own).
#pragma once
#include <SDL2/SDL.h>
#include "platform/sanitizer/LeakCheck.hpp"

namespace qrv::test
{
	/// What SDL_InitSubSystem(flags) answers.
	[[nodiscard]] inline int StartSDL(const Uint32 flags)
	{
		const platform::sanitizer::LibraryAllocations sdlStart;
		return SDL_InitSubSystem(flags);
	}
}
