/*
 * Turns the display geometry reported by the SDL layer into MonitorInfo records.
 * EnumActiveMonitors() queries the displays afresh on each call, and GetCurrentMonitor()
 * enumerates them again before it picks the entry at the window's display index. No result is kept
 * here between calls.
 */
#include "core/system/MonitorInfo.hpp"
#include <cmath>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Rect ToRect(const platform::sdl::WindowRect& rect) noexcept
		{
			return Rect{ rect.x, rect.y, rect.w, rect.h };
		}

		[[nodiscard]]
		int32 Millimetres(const int32 pixels, const double dpi) noexcept
		{
			// An inch is 25.4 millimetres: 1920 pixels at 96 dpi give 508. The result is rounded
			// to the nearest millimetre, and dpi must not be zero.
			return static_cast<int32>(std::lround(pixels * 25.4 / dpi));
		}

		[[nodiscard]]
		MonitorInfo ToMonitorInfo(const int32 index, const platform::sdl::DisplayGeometry& display)
		{
			MonitorInfo info;
			info.name = Unicode::FromUTF8(display.name);
			info.displayDeviceName = Fmt(U"DISPLAY{}", (index + 1));
			// Index 0 with the name "HDMI-1" gives "DISPLAY1/HDMI-1"; the number keeps two
			// monitors of the same name apart.
			info.id = (info.displayDeviceName + U'/' + info.name);
			info.displayRect = ToRect(display.bounds);
			info.workArea = ToRect(display.usable);
			info.fullscreenResolution = Size{ display.bounds.w, display.bounds.h };
			// SDL lists the X server's primary output first.
			info.isPrimary = (index == 0);

			if (display.dpiReported)
			{
				// Width and height are each converted with the dpi of their own direction.
				info.sizeMillimeter = Size{ Millimetres(display.bounds.w, display.dpi), Millimetres(display.bounds.h, display.verticalDpi) };
			}

			info.scaling = 1.0;

			if (0 < display.refreshRate)
			{
				info.refreshRate = static_cast<double>(display.refreshRate);
			}

			return info;
		}
	}

	namespace System
	{
		Array<MonitorInfo> EnumActiveMonitors()
		{
			Array<MonitorInfo> monitors;
			const int32 count = platform::sdl::GetDisplayCount();

			for (int32 i = 0; i < count; ++i)
			{
				platform::sdl::DisplayGeometry display;

				if (platform::sdl::GetDisplayGeometry(i, display))
				{
					monitors.push_back(ToMonitorInfo(i, display));
				}
			}

			return monitors;
		}

		size_t GetCurrentMonitorIndex()
		{
			return static_cast<size_t>(platform::sdl::GetMainWindowDisplay());
		}

		MonitorInfo GetCurrentMonitor()
		{
			const Array<MonitorInfo> monitors = EnumActiveMonitors();

			if (monitors.empty())
			{
				throw Error{ U"System::GetCurrentMonitor(): No monitor found" };
			}

			const size_t index = GetCurrentMonitorIndex();

			// The list and the index come from separate queries, so the index is checked against
			// this list before it is used.
			if (monitors.size() <= index)
			{
				throw Error{ U"System::GetCurrentMonitor(): Monitor index out of range" };
			}

			return monitors[index];
		}
	}
}
