// Scene timing: frame count, scene time and its clamped delta time.
#pragma once
#include "base/Common.hpp"

namespace qrv::Scene
{
	/// Accumulated scene time in seconds.
	[[nodiscard]]
	double Time() noexcept;

	/// This frame's delta time in seconds.
	[[nodiscard]]
	double DeltaTime() noexcept;

	[[nodiscard]]
	double GetMaxDeltaTime() noexcept;

	/// Upper bound of the delta time; a negative value is stored as 0.
	void SetMaxDeltaTime(double timeSec);

	/// The number of frames the program has seen.
	[[nodiscard]]
	int32 FrameCount() noexcept;
}
