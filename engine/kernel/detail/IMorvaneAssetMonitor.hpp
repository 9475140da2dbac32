// The asset monitor: watches for a program that creates and discards assets in every
// frame, warns once (W100) and ends the program.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneAssetMonitor : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneAssetMonitor> Create();

		virtual ~IMorvaneAssetMonitor() = default;

		/// Once a frame; false after the warning has been shown (the program then ends).
		[[nodiscard]]
		virtual bool update() = 0;

		virtual void setWarningEnabled(bool enabled) = 0;

		/// Callable from any thread (assets are created on loading tasks too).
		virtual void onAssetCreated() = 0;

		/// Callable from any thread.
		virtual void onAssetReleased() = 0;
	};
}
