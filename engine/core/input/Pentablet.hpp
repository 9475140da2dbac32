// Pen tablets: pressure and orientation of the pen, read from the X server's tablet device. Where
// there is none, no tablet is available and the state stays zero.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The pen's state; every value is 0 where the tablet does not report it.
	struct PentabletState
	{
		double pressure = 0.0; ///< Tip pressure, 0 to 1.

		double tangentPressure = 0.0; ///< Barrel (tangential) pressure, 0 to 1.

		double azimuth = 0.0; ///< Direction of the tilt, 0 to 1 for 0 to 360 degrees clockwise from the tablet's top edge.

		double altitude = 0.0; ///< Angle above the tablet, 0 to 1 for 0 to 90 degrees (1 for an upright pen).

		double twist = 0.0; ///< Rotation of the pen about its axis, 0 to 1.

		bool pressureSupported = false; ///< True when the tablet reports tip pressure.

		bool tangentPressureSupported = false; ///< True when the tablet reports barrel pressure.

		bool orientationSupported = false; ///< True when the tablet reports the pen's tilt.
	};

	/// The pen tablet: pressure and orientation of the pen.
	namespace Pentablet
	{
		/// Looks for a tablet the first time it is asked.
		/// True when a pen tablet is connected.
		[[nodiscard]]
		bool IsAvailable();

		/// The pen's state at this frame.
		[[nodiscard]]
		const PentabletState& GetState();
	}
}
