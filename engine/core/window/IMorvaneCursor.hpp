// The cursor component (slot 34). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The cursor component (slot 34).
	class IMorvaneCursor : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneCursor> Create();

		virtual ~IMorvaneCursor() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
