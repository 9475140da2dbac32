/*
 * Holds the profiler's state: a running frame count, the last published FPS, the start of the
 * current window and the latest statistics, which endFrame() updates and the getters read.
 */
#pragma once
#include "core/profiler/detail/IMorvaneProfiler.hpp"

namespace qrv
{
	class CProfiler final : public IMorvaneProfiler
	{
	public:
		CProfiler() = default;

		~CProfiler() override = default;

		void init() override;

		void endFrame() override;

		void update() override;

		[[nodiscard]]
		int32 getFPS() const override;

		[[nodiscard]]
		String getSimpleStatistics() const override;

		[[nodiscard]]
		const ProfilerStat& getStat() const override;

	private:
		// Frames in the window still running; getFPS() does not show it until the window closes.
		int32 m_frameCount = 0;

		// Until the first full second has passed.
		int32 m_fps = 1;

		uint64 m_secondStartMillisec = 0;

		ProfilerStat m_stat;
	};
}
