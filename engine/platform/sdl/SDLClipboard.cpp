#include "platform/sdl/SDLClipboard.hpp"
#include <SDL.h>
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::platform::sdl
{
	bool GetClipboardText(std::string& utf8)
	{
		utf8.clear();
		if (not IsVideoInitialized())
		{
			return false;
		}
		RunOnUIThread([&]
			{
				if (not SDL_HasClipboardText())
				{
					return;
				}
				if (char* text = SDL_GetClipboardText())
				{
					utf8 = text;
					SDL_free(text);
				}
			});
		return (not utf8.empty());
	}
}
