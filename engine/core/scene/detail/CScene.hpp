#pragma once
#include <functional>
#include "core/scene/detail/IMorvaneScene.hpp"

namespace qrv
{
	class CScene final : public IMorvaneScene
	{
	public:
		using NanosecClock = std::function<uint64()>;

		CScene();

		~CScene() override = default;

		void update() override;

		[[nodiscard]]
		FrameCounter getFrameCounter() const override;

		[[nodiscard]]
		SceneTime& getTime() override;

		/// Replaces the clock (nanoseconds since start) the scene time is read from.
		void setClockForTesting(NanosecClock clock);

	private:
		FrameCounter m_frameCounter;

		SceneTime m_time;

		bool m_hasPrevious = false;

		NanosecClock m_clock;
	};
}
