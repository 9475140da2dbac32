// The mouse component (slot 32). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The mouse component (slot 32).
	class IMorvaneMouse : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneMouse> Create();

		virtual ~IMorvaneMouse() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
