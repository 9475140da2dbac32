// The user-action component: collects the actions that may end the program and decides,
// once a frame, whether an enabled termination trigger fired.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "core/useraction/UserAction.hpp"

namespace qrv
{
	class IMorvaneUserAction : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneUserAction> Create();

		virtual ~IMorvaneUserAction() = default;

		virtual void setTerminationTriggers(uint32 triggers) = 0;

		[[nodiscard]]
		virtual uint32 getTerminationTriggers() const = 0;

		/// The actions taken by the last check, whether or not they were triggers.
		[[nodiscard]]
		virtual uint32 getUserActions() const = 0;

		/// Callable from any thread.
		virtual void reportUserActions(uint32 actions) = 0;

		/// Takes the actions reported since the last call; true (with one log line) when one of
		/// them is an enabled trigger or the exit request.
		[[nodiscard]]
		virtual bool terminationTriggered() = 0;
	};
}
