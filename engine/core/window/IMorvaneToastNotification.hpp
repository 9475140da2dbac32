// The toast-notification component (slot 25). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The toast-notification component (slot 25).
	class IMorvaneToastNotification : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneToastNotification> Create();

		virtual ~IMorvaneToastNotification() = default;

		virtual void init() = 0;
	};
}
