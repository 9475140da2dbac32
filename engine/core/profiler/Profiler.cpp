/*
 * Free functions that forward to the profiler and asset-monitor components, so both must exist
 * when they are called.
 */
#include "core/profiler/Profiler.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/profiler/detail/IMorvaneProfiler.hpp"

namespace qrv::Profiler
{
	int32 FPS() noexcept
	{
		return MORVANE_ENGINE(Profiler)->getFPS();
	}

	void EnableAssetCreationWarning(const bool enabled)
	{
		MORVANE_ENGINE(AssetMonitor)->setWarningEnabled(enabled);
	}
}
