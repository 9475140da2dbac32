/*
 * Checks for an active engine before fetching the monitor, so tables can erase records without
 * either.
 */
#include "kernel/detail/AssetHandleTable.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"

namespace qrv::detail
{
	void ReportAssetReleased() noexcept
	{
		if (not EngineInstance::IsActive())
		{
			return;
		}

		if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
		{
			monitor->onAssetReleased();
		}
	}
}
