#pragma once
#include <atomic>
#include "core/useraction/detail/IMorvaneUserAction.hpp"

namespace qrv
{
	class CUserAction final : public IMorvaneUserAction
	{
	public:
		CUserAction() = default;

		~CUserAction() override = default;

		void setTerminationTriggers(uint32 triggers) override;

		[[nodiscard]]
		uint32 getTerminationTriggers() const override;

		[[nodiscard]]
		uint32 getUserActions() const override;

		void reportUserActions(uint32 actions) override;

		[[nodiscard]]
		bool terminationTriggered() override;

	private:
		// Written by the UI thread and the engine thread, taken by one exchange a frame, so no
		// action reported between two checks is lost.
		std::atomic<uint32> m_pending{ 0 };

		uint32 m_lastActions = 0;

		uint32 m_triggers = UserAction::Default;
	};
}
