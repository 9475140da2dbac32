/*
 * Forwards asset releases to the monitor, checking IsActive first because MORVANE_ENGINE ends an
 * engineless process.
 */
#include "kernel/AssetHandleTable.hpp"
#include "kernel/IMorvaneAssetMonitor.hpp"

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
