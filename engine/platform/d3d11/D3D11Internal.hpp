// What the parts of the layer share that its users do not see. Internal to engine/platform/d3d11.
#pragma once
#include "platform/d3d11/D3D11Testing.hpp"

namespace qrv::d3d11::detail
{
	/// The configuration in force (the real system unless a test replaced it).
	testing::Configuration& Config();

	testing::CallCounts& Counts();
}
