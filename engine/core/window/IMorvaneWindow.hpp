// The window component (slot 39). Its init runs on the UI thread, between the two start-up phases
// of the engine thread; it is destroyed on the UI thread at the engine thread's request. A minimal
// interface: the operations start-up, the frame and the fatal-error report call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneWindow : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneWindow> Create();

		virtual ~IMorvaneWindow() = default;

		/// Creates the window (UI thread). Throws EngineError.
		virtual void init() = 0;

		/// Once a frame (engine thread).
		virtual void update() = 0;

		/// The native window (an SDL_Window*), or null when none exists.
		[[nodiscard]]
		virtual void* getHandle() const = 0;

		virtual void minimize() = 0;

		virtual void show() = 0;
	};
}
