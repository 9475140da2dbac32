// Pen tablets: pressure and orientation of the pen, read from the X server's tablet device. Where
// there is none, no tablet is available and the state stays zero.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	struct PentabletState
	{
		double pressure = 0.0;

		double tangentPressure = 0.0;

		double azimuth = 0.0;

		double altitude = 0.0;

		double twist = 0.0;

		bool pressureSupported = false;

		bool tangentPressureSupported = false;

		bool orientationSupported = false;
	};

	/// The pen tablet: pressure and orientation of the pen.
	namespace Pentablet
	{
		/// Looks for a tablet the first time it is asked.
		[[nodiscard]]
		bool IsAvailable();

		[[nodiscard]]
		const PentabletState& GetState();
	}
}
