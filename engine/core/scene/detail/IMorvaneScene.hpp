// The scene component: counts frames and keeps the scene time and its clamped delta.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	struct FrameCounter
	{
		uint64 systemFrameCount = 0;

		int32 userFrameCount = 0;
	};

	struct SceneTime
	{
		/// Accumulated scene time in seconds.
		double time = 0.0;

		/// This frame's delta in seconds, at most maxDeltaTime.
		double deltaTime = 0.0;

		double maxDeltaTime = 0.1;

		/// Nanoseconds since start at the previous update; 0 means none yet.
		uint64 previousNanosec = 0;
	};

	class IMorvaneScene : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneScene> Create();

		virtual ~IMorvaneScene() = default;

		virtual void update() = 0;

		[[nodiscard]]
		virtual FrameCounter getFrameCounter() const = 0;

		[[nodiscard]]
		virtual SceneTime& getTime() = 0;
	};
}
