// The profiler component: frames per second and per-frame statistics after each present.
#pragma once
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	struct ProfilerStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;

		uint32 textureCount = 0;

		uint32 fontCount = 0;

		uint32 audioCount = 0;

		uint32 activeVoiceCount = 0;
	};

	class IMorvaneProfiler : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneProfiler> Create();

		virtual ~IMorvaneProfiler() = default;

		virtual void init() = 0;

		/// Counts the frame and samples the statistics (after the present).
		virtual void endFrame() = 0;

		/// A per-frame hook between the renderer's flush and present; it does nothing.
		virtual void update() = 0;

		[[nodiscard]]
		virtual int32 getFPS() const = 0;

		/// "{renderer} | {fps} FPS | F {w}x{h} | V {w}x{h} | S {w}x{h}": the frame-buffer, virtual
		/// and scene sizes.
		[[nodiscard]]
		virtual String getSimpleStatistics() const = 0;

		[[nodiscard]]
		virtual const ProfilerStat& getStat() const = 0;
	};

	namespace detail
	{
		/// Reads the per-frame statistics of the components the profiler samples (2D renderer,
		/// textures, fonts, audio).
		using ProfilerStatSource = ProfilerStat (*)();

		/// Installs the source endFrame samples (nullptr removes it; the statistics then stay as
		/// they were). The engine object installs its own while it exists. Engine main thread only.
		void SetProfilerStatSource(ProfilerStatSource source) noexcept;
	}
}
