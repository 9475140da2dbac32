// The drag-and-drop component (slot 26). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The drag-and-drop component (slot 26).
	class IMorvaneDragDrop : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneDragDrop> Create();

		virtual ~IMorvaneDragDrop() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
