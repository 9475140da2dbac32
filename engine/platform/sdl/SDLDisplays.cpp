/*
 * Walks SDL's displays by index and builds a record of each one's bounds, pixel density and
 * current mode.
 */
#include "platform/sdl/SDLDisplays.hpp"
#include <SDL.h>

namespace qrv::platform::sdl
{
	Array<DisplayRecord> EnumerateDisplayRecords()
	{
		Array<DisplayRecord> records;

		if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
		{
			return records;
		}

		// A negative count, SDL's error result, skips the loop and gives an empty list.
		const int count = SDL_GetNumVideoDisplays();

		for (int i = 0; i < count; ++i)
		{
			DisplayRecord record;
			SDL_Rect bounds{};

			if (SDL_GetDisplayBounds(i, &bounds) == 0)
			{
				record.right = (bounds.x + bounds.w);
				record.bottom = (bounds.y + bounds.h);
			}

			float horizontalDPI = 0.0f;

			// The X server's fixed 96 when it reports nothing.
			record.pixelsPerInch = ((SDL_GetDisplayDPI(i, nullptr, &horizontalDPI, nullptr) == 0) && (0.0f < horizontalDPI))
				? static_cast<int32>(horizontalDPI + 0.5f) : 96;

			SDL_DisplayMode mode{};

			// A failed query leaves the record's defaults, and the record is still added, so its
			// position stays SDL's display index.
			if (SDL_GetCurrentDisplayMode(i, &mode) == 0)
			{
				record.bitsPerPixel = static_cast<int32>(SDL_BITSPERPIXEL(mode.format));
				record.refreshRate = mode.refresh_rate;
			}

			records.push_back(record);
		}

		return records;
	}
}
