// The window component (slot 39). Its init runs on the UI thread, between the two start-up phases
// of the engine thread; it is destroyed on the UI thread at the engine thread's request. A minimal
// interface: the operations start-up, the frame and the fatal-error report call.
#pragma once
#include "core/EngineInstance.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	/// The window's sizes (the part of the window state the engine core reads so far).
	struct WindowState
	{
		/// Client size in virtual pixels.
		Point virtualSize{ 800, 600 };

		/// Client size in physical pixels.
		Point frameBufferSize{ 800, 600 };

		/// dpi / 96.
		double scaling = 1.0;
	};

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

		[[nodiscard]]
		virtual const WindowState& getState() const = 0;

		virtual void minimize() = 0;

		virtual void show() = 0;
	};
}
