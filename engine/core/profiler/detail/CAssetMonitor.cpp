/*
 * Detects assets that are created and released in every frame of a 30-frame history. Creation and
 * release hooks bump atomic counters from whichever thread they run on, and update(), called once
 * per frame, moves those counters into the history arrays and warns when no entry is zero. Slot 0
 * holds the current frame only during the check.
 */
#include "core/profiler/detail/CAssetMonitor.hpp"
#include <algorithm>
#include "core/troubleshooting/Troubleshooting.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneAssetMonitor> IMorvaneAssetMonitor::Create()
	{
		return std::make_unique<CAssetMonitor>();
	}

	bool CAssetMonitor::update()
	{
		m_created[0] = m_createdNow.load(std::memory_order_acquire);
		m_released[0] = m_releasedNow.load(std::memory_order_acquire);

		const auto positive = [](const int32 n) { return (0 < n); };

		// A single zero in either array blocks the warning, so it takes 30 frames in a row that
		// each had a creation and a release. The arrays start zeroed, which rules out a warning in
		// the first 29 updates.
		if (m_warningEnabled
			&& std::all_of(m_created.begin(), m_created.end(), positive)
			&& std::all_of(m_released.begin(), m_released.end(), positive))
		{
			Troubleshooting::ShowWarning(100);
			return false;
		}

		std::shift_right(m_created.begin(), m_created.end(), 1);
		std::shift_right(m_released.begin(), m_released.end(), 1);

		// Counts that arrived since the load above belong to the frame that just ended.
		m_created[1] = m_createdNow.exchange(0, std::memory_order_acq_rel);
		// exchange() reads and clears in one step, so an increment from another thread lands
		// either in this count or in the next frame's and is not lost.
		m_released[1] = m_releasedNow.exchange(0, std::memory_order_acq_rel);
		m_created[0] = 0;
		m_released[0] = 0;
		return true;
	}

	void CAssetMonitor::setWarningEnabled(const bool enabled)
	{
		m_warningEnabled = enabled;
	}

	void CAssetMonitor::onAssetCreated()
	{
		m_createdNow.fetch_add(1, std::memory_order_acq_rel);
	}

	void CAssetMonitor::onAssetReleased()
	{
		m_releasedNow.fetch_add(1, std::memory_order_acq_rel);
	}

	int32 CAssetMonitor::getCreatedThisFrame() const noexcept
	{
		return m_createdNow.load(std::memory_order_acquire);
	}

	int32 CAssetMonitor::getReleasedThisFrame() const noexcept
	{
		return m_releasedNow.load(std::memory_order_acquire);
	}
}
