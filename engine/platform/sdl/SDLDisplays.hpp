// Display monitors as SDL's video subsystem sees them.
#pragma once
#include "base/Common.hpp"

namespace qrv::platform::sdl
{
	/// The number of displays; 0 when the video subsystem is not running (headless).
	[[nodiscard]]
	int32 GetDisplayCount() noexcept;
}
