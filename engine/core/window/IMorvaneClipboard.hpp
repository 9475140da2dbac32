// The clipboard component (slot 27). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The clipboard component (slot 27).
	class IMorvaneClipboard : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneClipboard> Create();

		virtual ~IMorvaneClipboard() = default;

		virtual void init() = 0;
	};
}
