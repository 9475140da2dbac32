// The system component: the start-up log, the second start-up phase and the per-frame
// update behind System::Update().
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneSystem : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneSystem> Create();

		virtual ~IMorvaneSystem() = default;

		/// The first start-up phase (engine thread, before the window exists).
		virtual void init() = 0;

		/// Once a frame; false means the program should end.
		[[nodiscard]]
		virtual bool update() = 0;

		/// Called from the UI thread when an input device arrives or is removed.
		virtual void onDeviceChange() noexcept = 0;

		/// The exit code the process ends with once Main() has returned (0 unless the program set
		/// one). Engine thread.
		virtual void setExitCode(int32 exitCode) noexcept = 0;

		[[nodiscard]]
		virtual int32 getExitCode() const noexcept = 0;
	};
}
