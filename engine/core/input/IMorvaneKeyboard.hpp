// The keyboard component (slot 33). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The keyboard component (slot 33).
	class IMorvaneKeyboard : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneKeyboard> Create();

		virtual ~IMorvaneKeyboard() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
