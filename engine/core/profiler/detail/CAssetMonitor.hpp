#pragma once
#include <array>
#include <atomic>
#include "kernel/detail/IMorvaneAssetMonitor.hpp"

namespace qrv
{
	class CAssetMonitor final : public IMorvaneAssetMonitor
	{
	public:
		/// Frames of history the warning looks at.
		static constexpr size_t HistoryLength = 30;

		CAssetMonitor() = default;

		~CAssetMonitor() override = default;

		[[nodiscard]]
		bool update() override;

		void setWarningEnabled(bool enabled) override;

		void onAssetCreated() override;

		void onAssetReleased() override;

		/// Counts of the current frame so far.
		[[nodiscard]]
		int32 getCreatedThisFrame() const noexcept;

		[[nodiscard]]
		int32 getReleasedThisFrame() const noexcept;

	private:
		bool m_warningEnabled = true;

		// The current frame's counts are written by loading tasks as well, so they are atomic;
		// the older frames (1 .. 29, 29 the oldest) are touched by the engine thread only.
		std::atomic<int32> m_createdNow{ 0 };

		std::atomic<int32> m_releasedNow{ 0 };

		std::array<int32, HistoryLength> m_created{};

		std::array<int32, HistoryLength> m_released{};
	};
}
