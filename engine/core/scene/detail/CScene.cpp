#include "core/scene/detail/CScene.hpp"
#include <algorithm>
#include "base/Time.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneScene> IMorvaneScene::Create()
	{
		return std::make_unique<CScene>();
	}

	CScene::CScene()
		: m_clock{ [] { return Time::GetNanosec(); } } {}

	void CScene::update()
	{
		++m_frameCounter.systemFrameCount;
		++m_frameCounter.userFrameCount;

		const uint64 now = m_clock();
		// A clock may read 0 at its first tick, so "no previous update" is kept apart from the
		// timestamp instead of being coded as 0.
		const double rawDelta = m_hasPrevious
			? (static_cast<double>(now - m_time.previousNanosec) / 1e9) : 0.0;
		m_time.previousNanosec = now;
		m_hasPrevious = true;

		m_time.deltaTime = std::min(m_time.maxDeltaTime, rawDelta);
		m_time.time += m_time.deltaTime;
	}

	FrameCounter CScene::getFrameCounter() const
	{
		return m_frameCounter;
	}

	SceneTime& CScene::getTime()
	{
		return m_time;
	}

	void CScene::setClockForTesting(NanosecClock clock)
	{
		m_clock = std::move(clock);
	}
}
