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

		enum class Manager
		{
			Absent,

			// Runs, and names itself as the EWMH asks: it takes the states its _NET_SUPPORTED lists.
			EWMH,

			// Runs without naming itself: a manager of the ICCCM alone, which takes its requests
			// (WM_CHANGE_STATE) and none of the EWMH's states.
			ICCCM,
		};

		// Which manager runs, and whether every one of the states is among those its
		// _NET_SUPPORTED lists.
		[[nodiscard]]
		Manager RunningManager(SDL_Window* window, const std::initializer_list<const char*> states, bool& takesStates)
		{
			takesStates = false;
			const std::optional<SDL_SysWMinfo> info = X11InfoOf(window);

			if (not info)
			{
				takesStates = true;
				return Manager::EWMH;
			}

			Display* display = info->info.x11.display;
			const Window root = DefaultRootWindow(display);
			const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);

			// A window manager that ended leaves its check window's id on the root: the window must
			// exist and name itself. Asking a window that is gone is an error this query expects.
			XSync(display, False);
			IgnoreErrorsOf(display);
			const Window manager = WindowProperty(display, root, check);
			const bool named = ((manager != None) && (WindowProperty(display, manager, check) == manager));
			const std::vector<unsigned long> supported = (named
				? ReadProperty32(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096) : std::vector<unsigned long>{});
			takesStates = (named && std::all_of(states.begin(), states.end(), [&](const char* state)
				{
					return (std::find(supported.begin(), supported.end(), XInternAtom(display, state, False)) != supported.end());
				}));

			// Any manager redirects the requests that change the root's children, and only one
			// client at a time may: the ICCCM's mark of a running manager, named or not.
			XWindowAttributes rootAttributes{};
			const bool redirected = ((XGetWindowAttributes(display, root, &rootAttributes) != 0)
				&& ((rootAttributes.all_event_masks & SubstructureRedirectMask) != 0));
			XSync(display, False);
			ForgetDisplay(display);
			return (named ? Manager::EWMH : (redirected ? Manager::ICCCM : Manager::Absent));
		}

		// Whether a window manager runs whose _NET_SUPPORTED lists every one of the states.
		[[nodiscard]]
		bool WindowManagerTakes(SDL_Window* window, const std::initializer_list<const char*> states)
		{
			bool takes = false;
			(void)RunningManager(window, states, takes);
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
		bool takesHidden = false;

		switch (RunningManager(window, { "_NET_WM_STATE_HIDDEN" }, takesHidden))
		{
		case Manager::EWMH:
			return takesHidden;
		case Manager::ICCCM:
			return true;
		case Manager::Absent:
		default:
			return false;
		}
	}
}
