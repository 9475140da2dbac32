/*
 * Picks the monitor for a message box over a connection opened and closed within the call. It
 * lists the active monitors through RandR, then tries in turn the one under the owner's centre,
 * the primary one, the one under the pointer, and last the whole default screen. Each step runs
 * only while the earlier ones chose nothing, so once connected the result is never empty.
 */
#include "platform/x11/X11MessageBoxWindow.hpp"
#include <algorithm>
#include <cstdlib>
#include <vector>
// Last: Xlib's macros (None, Bool, Status, ...).
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace qrv::platform::x11
{
	namespace
	{
		// The right and bottom edges are outside: with x 0 and width 1920, 1919 is in and 1920 is
		// left to a neighbour starting there.
		[[nodiscard]]
		bool Holds(const ScreenArea& area, const int x, const int y) noexcept
		{
			return (area.x <= x) && (x < (area.x + area.width)) && (area.y <= y) && (y < (area.y + area.height));
		}

		[[nodiscard]]
		std::optional<ScreenArea> MonitorAt(const std::vector<ScreenArea>& monitors, const int x, const int y)
		{
			const auto found = std::find_if(monitors.begin(), monitors.end(), [&](const ScreenArea& m) { return Holds(m, x, y); });
			return ((found == monitors.end()) ? std::nullopt : std::optional<ScreenArea>{ *found });
		}

		int IgnoreXError(Display*, XErrorEvent*)
		{
			return 0;
		}
	}

	std::optional<ScreenArea> ChooseMessageBoxMonitor(const std::uint32_t owner)
	{
		const char* const name = std::getenv("DISPLAY");

		if ((name == nullptr) || (*name == '\0'))
		{
			return std::nullopt;
		}

		Display* const display = ::XOpenDisplay(nullptr);

		if (display == nullptr)
		{
			return std::nullopt;
		}

		// The owner may be gone by now, and Xlib's default handler would end the process on that
		// error; with this one the calls below just return zero.
		const auto previousHandler = ::XSetErrorHandler(IgnoreXError);
		const Window root = DefaultRootWindow(display);
		const int screen = DefaultScreen(display);

		std::vector<ScreenArea> monitors;
		std::optional<ScreenArea> primary;
		int eventBase = 0, errorBase = 0;

		if (::XRRQueryExtension(display, &eventBase, &errorBase))
		{
			int count = 0;

			if (XRRMonitorInfo* const info = ::XRRGetMonitors(display, root, True, &count))
			{
				for (int i = 0; i < count; ++i)
				{
					const ScreenArea area{ info[i].x, info[i].y, info[i].width, info[i].height };
					monitors.push_back(area);

					if (info[i].primary && (not primary))
					{
						primary = area;
					}
				}

				::XRRFreeMonitors(info);
			}
		}

		std::optional<ScreenArea> chosen;

		if ((owner != 0) && (not monitors.empty()))
		{
			XWindowAttributes attributes{};
			Window child = 0;
			int x = 0, y = 0;

			// Turns the owner's centre into root coordinates: an 800 by 600 window whose inside
			// starts at 1920, 100 gives 2320, 400. A centre off every monitor leaves the choice
			// open.
			if (::XGetWindowAttributes(display, owner, &attributes)
				&& ::XTranslateCoordinates(display, owner, root, (attributes.width / 2), (attributes.height / 2), &x, &y, &child))
			{
				chosen = MonitorAt(monitors, x, y);
			}
		}

		if (not chosen)
		{
			chosen = primary;
		}

		if ((not chosen) && (not monitors.empty()))
		{
			Window pointerRoot = 0, pointerChild = 0;
			int x = 0, y = 0, windowX = 0, windowY = 0;
			unsigned int buttons = 0;

			if (::XQueryPointer(display, root, &pointerRoot, &pointerChild, &x, &y, &windowX, &windowY, &buttons))
			{
				chosen = MonitorAt(monitors, x, y);
			}
		}

		if (not chosen)
		{
			// Also the answer without RandR, when the monitor list stays empty.
			chosen = ScreenArea{ 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen) };
		}

		::XSetErrorHandler(previousHandler);
		::XCloseDisplay(display);
		return chosen;
	}

}
