// The XInput-controller component (slot 31). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The XInput-controller component (slot 31).
	class IMorvaneXInput : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneXInput> Create();

		virtual ~IMorvaneXInput() = default;

		virtual void init() = 0;

		virtual void update(bool deviceChanged) = 0;
	};
}
