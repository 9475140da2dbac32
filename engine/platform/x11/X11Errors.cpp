/*
 * Drops the protocol errors of the connections on a locked list and passes the others to the last
 * foreign handler it displaced; the handler goes in at the first registration and stays when the
 * list empties.
 */
#include "platform/x11/X11Errors.hpp"
#include <X11/Xlib.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace qrv::platform::x11
{
	namespace
	{
		std::mutex g_mutex;

		std::vector<Display*> g_displays;

		XErrorHandler g_previous = nullptr;

		bool g_installed = false;

		int OnError(Display* display, XErrorEvent* error)
		{
			XErrorHandler previous = nullptr;
			{
				std::lock_guard lock{ g_mutex };

				if (std::find(g_displays.begin(), g_displays.end(), display) != g_displays.end())
				{
					return 0;
				}

				previous = g_previous;
			}

			// Called with the lock released: the mutex is not recursive, so a handler that came
			// back into these functions would deadlock.
			return (previous ? previous(display, error) : 0);
		}
	}

	void IgnoreErrorsOf(Display* display)
	{
		std::lock_guard lock{ g_mutex };
		g_displays.push_back(display);

		if (not g_installed)
		{
			g_previous = XSetErrorHandler(OnError);
			g_installed = true;
		}
	}

	void ForgetDisplay(Display* display)
	{
		// One registration at a time: a query that runs inside a drag must not end the drag's.
		std::lock_guard lock{ g_mutex };

		if (const auto found = std::find(g_displays.begin(), g_displays.end(), display); found != g_displays.end())
		{
			g_displays.erase(found);
		}
	}
}

namespace qrv::platform::x11
{
	void KeepErrorHandler()
	{
		std::lock_guard lock{ g_mutex };

		if (not g_installed)
		{
			return;
		}

		// Finding OnError itself changes nothing: kept as the previous handler, it would call
		// itself without end.
		if (const XErrorHandler current = XSetErrorHandler(OnError); (current != OnError) && (current != nullptr))
		{
			g_previous = current;
		}
	}
}
