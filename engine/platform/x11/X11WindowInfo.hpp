// What SDL knows of one of its windows on X11 (the display connection and the window id).
#pragma once
#include <optional>
#include <SDL_syswm.h>

namespace qrv::platform::x11
{
	/// None for no window, or one that is not an X11 window.
	[[nodiscard]] inline std::optional<SDL_SysWMinfo> X11InfoOf(SDL_Window* window) noexcept
	{
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);

		if ((window == nullptr) || (not SDL_GetWindowWMInfo(window, &info)) || (info.subsystem != SDL_SYSWM_X11))
		{
			return std::nullopt;
		}

		return info;
	}
}
