// The window component. Its init runs on the UI thread, between the two start-up phases
// of the engine thread; it is destroyed on the UI thread at the engine thread's request. Every
// other operation runs on the engine thread.
#pragma once
#include "core/window/WindowState.hpp"
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"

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

		/// Once a frame (engine thread): carries out a requested Alt+Enter toggle.
		virtual void update() = 0;

		virtual void setWindowTitle(const String& title) = 0;

		[[nodiscard]]
		virtual const String& getTitle() const = 0;

		/// The native window (an SDL_Window*), or null when none exists.
		[[nodiscard]]
		virtual void* getHandle() const = 0;

		[[nodiscard]]
		virtual const WindowState& getState() const = 0;

		virtual void setStyle(WindowStyle style) = 0;

		/// Moves the window's frame to `pos` on the virtual screen.
		virtual void setPos(const Point& pos) = 0;

		virtual void maximize() = 0;

		virtual void restore() = 0;

		virtual void minimize() = 0;

		virtual bool resizeByVirtualSize(const Point& virtualSize) = 0;

		virtual bool resizeByFrameBufferSize(const Point& frameBufferSize) = 0;

		virtual void setMinimumFrameBufferSize(const Point& size) = 0;

		virtual void setFullscreen(bool fullscreen, size_t monitorIndex) = 0;

		virtual void setToggleFullscreenEnabled(bool enabled) = 0;

		[[nodiscard]]
		virtual bool isToggleFullscreenEnabled() const = 0;

		virtual void show() = 0;

		/// No taskbar progress exists on this desktop: every call only logs, once, that it is
		/// unavailable.
		virtual void setTaskbarProgressBar(double progress) = 0;
	};
}
