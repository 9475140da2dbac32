// CloseRing: the flag that makes a run of points a closed ring, the last point joined to the first.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// Whether a run of points is read as a closed ring, the last point joined to the first.
	using CloseRing = YesNo<struct CloseRing_tag>;
}
