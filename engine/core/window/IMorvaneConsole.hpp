// The console component (slot 35). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The console component (slot 35).
	class IMorvaneConsole : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneConsole> Create();

		virtual ~IMorvaneConsole() = default;
	};
}
