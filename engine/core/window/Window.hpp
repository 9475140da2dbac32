// Window: the program's window, in virtual pixels (frame-buffer pixels divided by the scaling) or
// in actual (frame-buffer) pixels. Engine main thread.
#pragma once
#include "base/Common.hpp"
#include "base/String.hpp"
#include "core/window/WindowState.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	using Centering = YesNo<struct Centering_tag>;

	namespace Window
	{
		inline constexpr Point DefaultClientSize{ 800, 600 };

		void SetTitle(const String& title);

		[[nodiscard]]
		const String& GetTitle();

		[[nodiscard]]
		const WindowState& GetState();

		void SetStyle(WindowStyle style);

		[[nodiscard]]
		WindowStyle GetStyle();

		void SetPos(const Point& pos);

		void SetPos(int32 x, int32 y);

		/// The position of the window's frame.
		[[nodiscard]]
		Point GetPos();

		/// Shows the window and centres it in the work area of its display.
		void Centering();

		void Maximize();

		void Restore();

		void Minimize();

		/// Throws Error unless both sides lie in [1, 8192]; false when the size is below the
		/// minimum frame-buffer size.
		bool ResizeVirtual(const Point& size, qrv::Centering centering = qrv::Centering::Yes);

		bool ResizeVirtual(int32 width, int32 height, qrv::Centering centering = qrv::Centering::Yes);

		/// The same as ResizeVirtual.
		bool Resize(const Point& size, qrv::Centering centering = qrv::Centering::Yes);

		bool Resize(int32 width, int32 height, qrv::Centering centering = qrv::Centering::Yes);

		bool ResizeActual(const Point& size, qrv::Centering centering = qrv::Centering::Yes);

		bool ResizeActual(int32 width, int32 height, qrv::Centering centering = qrv::Centering::Yes);

		void SetMinimumFrameBufferSize(const Point& size);

		/// Borderless full screen on the given display (the window's own when out of range).
		void SetFullscreen(bool fullscreen, size_t monitorIndex);

		/// On the display that holds the window.
		void SetFullscreen(bool fullscreen);

		/// Whether Alt+Enter toggles full screen (true at start).
		void SetToggleFullscreenEnabled(bool enabled);

		[[nodiscard]]
		bool IsToggleFullscreenEnabled();
	}
}
