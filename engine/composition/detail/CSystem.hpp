#pragma once
#include <atomic>
#include "core/system/detail/IMorvaneSystem.hpp"

namespace qrv
{
	class CSystem final : public IMorvaneSystem
	{
	public:
		CSystem() = default;

		/// Finalises the regular-expression library and logs the termination.
		~CSystem() override;

		void init() override;

		/// The second start-up phase: every other component, in a fixed order. Throws EngineError.
		void init2();

		[[nodiscard]]
		bool update() override;

		void onDeviceChange() noexcept override;

		void setExitCode(int32 exitCode) noexcept override;

		[[nodiscard]]
		int32 getExitCode() const noexcept override;

	private:
		/// The program ends: sets `terminated` and returns false.
		bool terminate() noexcept;

		// 0 constructed, 1 after init2 (window hidden), 2 once the first update showed the window.
		int32 m_phase = 0;

		std::atomic<bool> m_deviceChanged{ false };

		bool m_terminated = false;

		bool m_regexInitialized = false;

		int32 m_exitCode = 0;
	};
}
