// The gamepad component (slot 30). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The gamepad component (slot 30).
	class IMorvaneGamepad : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneGamepad> Create();

		virtual ~IMorvaneGamepad() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
