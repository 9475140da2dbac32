// Every audio test mixes without a sound card: SDL's dummy driver, unless the caller chose one.
#include <cstdlib>

namespace
{
	const bool g_dummyDriver = (::setenv("SDL_AUDIODRIVER", "dummy", 0) == 0);
}
