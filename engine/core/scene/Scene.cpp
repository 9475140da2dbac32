#include "core/scene/Scene.hpp"
#include <algorithm>
#include "core/scene/IMorvaneScene.hpp"

namespace qrv::Scene
{
	double Time() noexcept
	{
		return MORVANE_ENGINE(Scene)->getTime().time;
	}

	double DeltaTime() noexcept
	{
		return MORVANE_ENGINE(Scene)->getTime().deltaTime;
	}

	double GetMaxDeltaTime() noexcept
	{
		return MORVANE_ENGINE(Scene)->getTime().maxDeltaTime;
	}

	void SetMaxDeltaTime(const double timeSec)
	{
		MORVANE_ENGINE(Scene)->getTime().maxDeltaTime = std::max(timeSec, 0.0);
	}

	int32 FrameCount() noexcept
	{
		return MORVANE_ENGINE(Scene)->getFrameCounter().userFrameCount;
	}
}
