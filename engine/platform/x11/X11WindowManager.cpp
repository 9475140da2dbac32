#include "platform/x11/X11WindowManager.hpp"
#include <algorithm>
#include <initializer_list>
#include <vector>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <SDL_syswm.h>
#include "platform/x11/X11Errors.hpp"
#include "platform/x11/X11Properties.hpp"
#include "platform/x11/X11WindowInfo.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		// The window a property of type WINDOW names, or None.
		[[nodiscard]]
		Window WindowProperty(Display* display, const Window window, const Atom property)
		{
			const std::vector<unsigned long> items = ReadProperty32(display, window, property, XA_WINDOW);
			return (items.empty() ? None : static_cast<Window>(items.front()));
		}

		// Whether a window manager runs whose _NET_SUPPORTED lists every one of the states.
		[[nodiscard]]
		bool WindowManagerTakes(SDL_Window* window, const std::initializer_list<const char*> states)
		{
			const std::optional<SDL_SysWMinfo> info = X11InfoOf(window);

			if (not info)
			{
				return true;
			}

			Display* display = info->info.x11.display;
			const Window root = DefaultRootWindow(display);
			const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);

			// A window manager that ended leaves its check window's id on the root: the window must
			// exist and name itself. Asking a window that is gone is an error this query expects.
			XSync(display, False);
			IgnoreErrorsOf(display);
			const Window manager = WindowProperty(display, root, check);
			const bool running = ((manager != None) && (WindowProperty(display, manager, check) == manager));
			const std::vector<unsigned long> supported = (running
				? ReadProperty32(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096) : std::vector<unsigned long>{});
			const bool takes = (running && std::all_of(states.begin(), states.end(), [&](const char* state)
				{
					return (std::find(supported.begin(), supported.end(), XInternAtom(display, state, False)) != supported.end());
				}));
			XSync(display, False);
			ForgetDisplay(display);
			return takes;
		}
	}

	bool WindowManagerDoesFullScreen(SDL_Window* window)
	{
		return WindowManagerTakes(window, { "_NET_WM_STATE_FULLSCREEN" });
	}

	bool WindowManagerDoesMaximize(SDL_Window* window)
	{
		return WindowManagerTakes(window, { "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ" });
	}

	bool WindowManagerDoesMinimize(SDL_Window* window)
	{
		return WindowManagerTakes(window, { "_NET_WM_STATE_HIDDEN" });
	}
}
