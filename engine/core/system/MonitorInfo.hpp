// The active display monitors: their geometry and scaling, and the one that holds the window.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "geometry/Rect.hpp"

namespace qrv
{
	/// A width and a height in whole units.
	using Size = Point;

	/// One active display monitor, in desktop coordinates.
	struct MonitorInfo
	{
		/// The monitor's name as the display server gives it.
		String name;

		/// "DISPLAY{n}/" and the name: unique among the active monitors.
		String id;

		/// "DISPLAY{n}", n counting the monitors from 1 in enumeration order.
		String displayDeviceName;

		Rect displayRect{ 0, 0, 0, 0 }; ///< The whole monitor.

		/// The monitor without panels and docks.
		Rect workArea{ 0, 0, 0, 0 };

		/// The size of displayRect.
		Size fullscreenResolution{ 0, 0 };

		bool isPrimary = false; ///< True for the primary monitor.

		/// Empty when the display server does not report the physical size.
		Optional<Size> sizeMillimeter;

		/// 1.0: the X server has no per-monitor scaling.
		Optional<double> scaling;

		/// Empty when the current mode does not tell.
		Optional<double> refreshRate;
	};

	namespace System
	{
		/// The active monitors, the primary one first; empty without a display.
		[[nodiscard]]
		Array<MonitorInfo> EnumActiveMonitors();

		/// The index in EnumActiveMonitors() of the monitor that holds the window; 0 when none
		/// does. Any thread.
		[[nodiscard]]
		size_t GetCurrentMonitorIndex();

		/// Throws Error "System::GetCurrentMonitor(): No monitor found" when there is no monitor,
		/// "System::GetCurrentMonitor(): Monitor index out of range" when the index is not below
		/// the number of monitors.
		[[nodiscard]]
		MonitorInfo GetCurrentMonitor();
	}
}
