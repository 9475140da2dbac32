/*
 * Creates, shows, moves and confines the mouse pointer through SDL, with the SDL calls handed to
 * RunOnUIThread. A handle from either create function can go to ApplyCursor any number of times
 * and ends with FreeCursor. Warping and clipping do nothing while there is no main window.
 */
#include "platform/sdl/SDLCursor.hpp"
#include <SDL.h>
#include "platform/sdl/SDLMainWindow.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		constexpr SDL_SystemCursor SystemCursors[10] = {
			SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_IBEAM, SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_HAND,
			SDL_SYSTEM_CURSOR_NO, SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_SIZENWSE,
			SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZEALL,
		};
	}

	CursorHandle CreateSystemCursor(const int32 index)
	{
		if ((index < 0) || (10 <= index))
		{
			return nullptr;
		}

		CursorHandle cursor = nullptr;
		// The lambda fills a local by reference, so this relies on RunOnUIThread returning only
		// once it has run.
		RunOnUIThread([&] { cursor = SDL_CreateSystemCursor(SystemCursors[index]); });
		return cursor;
	}

	CursorHandle CreateColorCursor(const uint8* rgba, const int32 width, const int32 height, const int32 hotX, const int32 hotY)
	{
		if ((not rgba) || (width <= 0) || (height <= 0))
		{
			return nullptr;
		}

		CursorHandle cursor = nullptr;

		RunOnUIThread([&]
			{
				// The surface borrows the caller's pixels, 4 bytes each, so a 32-wide image has a
				// pitch of 128. SDL builds the cursor from them at once, so the surface can go
				// right after.
				SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8*>(rgba), width, height, 32,
					(width * 4), SDL_PIXELFORMAT_RGBA32);

				if (surface)
				{
					cursor = SDL_CreateColorCursor(surface, hotX, hotY);
					SDL_FreeSurface(surface);
				}
			});

		return cursor;
	}

	void FreeCursor(const CursorHandle cursor)
	{
		if (cursor)
		{
			RunOnUIThread([=] { SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor)); });
		}
	}

	void ApplyCursor(const CursorHandle cursor)
	{
		RunOnUIThread([=]
			{
				if (cursor)
				{
					SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
					SDL_ShowCursor(SDL_ENABLE);
				}
				else
				{
					SDL_ShowCursor(SDL_DISABLE);
				}
			});
	}

	void WarpMouseInMainWindow(const int32 clientX, const int32 clientY)
	{
		RunOnUIThread([=]
			{
				if (SDL_Window* window = GetMainWindow())
				{
					SDL_WarpMouseInWindow(window, clientX, clientY);
				}
			});
	}

	void ClipMouseToMainWindow(const bool clip, const WindowRect& clientRect)
	{
		RunOnUIThread([=]
			{
				if (SDL_Window* window = GetMainWindow())
				{
					// SDL takes an empty rectangle as no confinement, so a zero or negative size
					// becomes 1.
					const SDL_Rect rect{ clientRect.x, clientRect.y, std::max(clientRect.w, 1), std::max(clientRect.h, 1) };
					SDL_SetWindowMouseRect(window, (clip ? &rect : nullptr));
				}
			});
	}

	void GetMouseClientPosition(int32& x, int32& y)
	{
		x = y = 0;
		int globalX = 0;
		int globalY = 0;
		RunOnUIThread([&] { SDL_GetGlobalMouseState(&globalX, &globalY); });
		// Pointer 500 and client origin 420 give 80; left of or above the client area the result
		// is negative.
		const WindowRect client = GetMainWindowClientRect();
		x = (globalX - client.x);
		y = (globalY - client.y);
	}
}
