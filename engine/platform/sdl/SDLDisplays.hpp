// Display monitors as SDL's video subsystem sees them.
#pragma once
#include "base/Array.hpp"
#include "base/SystemInfo.hpp"

namespace qrv::platform::sdl
{
	/// One record per display in SDL's order; empty while the video subsystem is not running
	/// (headless). Installed as the base layer's display enumerator.
	[[nodiscard]]
	Array<DisplayRecord> EnumerateDisplayRecords();
}
