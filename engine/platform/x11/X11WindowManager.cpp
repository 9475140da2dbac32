#include "platform/x11/X11WindowManager.hpp"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <SDL_syswm.h>
#include "platform/x11/X11Errors.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		// The window a property of type WINDOW names, or None.
		[[nodiscard]]
		Window WindowProperty(Display* display, const Window window, const Atom property)
		{
			Atom type = None;
			int format = 0;
			unsigned long count = 0, after = 0;
			unsigned char* data = nullptr;
			Window value = None;

			if ((XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success) && data)
			{
				if ((type == XA_WINDOW) && (format == 32) && (count == 1))
				{
					value = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
				}

				XFree(data);
			}

			return value;
		}

		[[nodiscard]]
		bool ListsAtom(Display* display, const Window window, const Atom property, const Atom wanted)
		{
			Atom type = None;
			int format = 0;
			unsigned long count = 0, after = 0;
			unsigned char* data = nullptr;
			bool found = false;

			if ((XGetWindowProperty(display, window, property, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) == Success) && data)
			{
				if ((type == XA_ATOM) && (format == 32))
				{
					const auto* atoms = reinterpret_cast<const unsigned long*>(data);

					for (unsigned long i = 0; (i < count) && (not found); ++i)
					{
						found = (static_cast<Atom>(atoms[i]) == wanted);
					}
				}

				XFree(data);
			}

			return found;
		}
	}

	bool WindowManagerDoesFullScreen(SDL_Window* window)
	{
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);

		if ((window == nullptr) || (not SDL_GetWindowWMInfo(window, &info)) || (info.subsystem != SDL_SYSWM_X11))
		{
			return true;
		}

		Display* display = info.info.x11.display;
		const Window root = DefaultRootWindow(display);
		const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);

		// A window manager that ended leaves its check window's id on the root: the window must
		// exist and name itself. Asking a window that is gone is an error this query expects.
		XSync(display, False);
		IgnoreErrorsOf(display);
		const Window manager = WindowProperty(display, root, check);
		const bool running = ((manager != None) && (WindowProperty(display, manager, check) == manager));
		const bool fullScreen = (running && ListsAtom(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
			XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)));
		XSync(display, False);
		ForgetDisplay(display);
		return fullScreen;
	}
}
