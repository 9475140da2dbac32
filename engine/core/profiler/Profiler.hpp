#pragma once
#include "base/Common.hpp"

namespace qrv::Profiler
{
	/// Frames counted in the last full second (1 until the first second has passed).
	[[nodiscard]]
	int32 FPS() noexcept;

	/// Turns the warning about assets created and discarded in every frame on or off.
	void EnableAssetCreationWarning(bool enabled);
}
