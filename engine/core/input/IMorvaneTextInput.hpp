// The text-input component (slot 28). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The text-input component (slot 28).
	class IMorvaneTextInput : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneTextInput> Create();

		virtual ~IMorvaneTextInput() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
