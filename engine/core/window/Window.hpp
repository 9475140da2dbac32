// Window: the program's window, in virtual pixels (frame-buffer pixels divided by the scaling) or
// in actual (frame-buffer) pixels. Engine main thread.
#pragma once
#include "base/Common.hpp"
#include "base/String.hpp"
#include "core/window/WindowState.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	/// Whether a resized window is centred on its display.
	using Centering = YesNo<struct Centering_tag>;

	/// The program's window.
	///
	/// An 800x600 window opens with the program and shows at the first `System::Update()`; set its
	/// title, size and style before the frame loop. Escape and the close button end the program by
	/// default (`System::SetTerminationTriggers`).
	///
	/// @code
	/// Window::SetTitle(U"My game");
	/// Window::Resize(1280, 720);
	/// Window::SetStyle(WindowStyle::Sizable);
	///
	/// while (System::Update())
	/// {
	/// 	if (KeyF11.down())
	/// 	{
	/// 		Window::SetFullscreen(not Window::GetState().fullscreen);
	/// 	}
	/// }
	/// @endcode
	namespace Window
	{
		inline constexpr Point DefaultClientSize{ 800, 600 }; ///< The client size of a new window.

		/// Sets the title bar text.
		void SetTitle(const String& title);

		/// The title bar text.
		[[nodiscard]]
		const String& GetTitle();

		/// The window's sizes, position, scaling and state.
		[[nodiscard]]
		const WindowState& GetState();

		/// Sets whether the window is fixed, sizable or frameless.
		void SetStyle(WindowStyle style);

		/// The window's style.
		[[nodiscard]]
		WindowStyle GetStyle();

		/// Moves the window's frame to the position.
		///@{
		void SetPos(const Point& pos);

		void SetPos(int32 x, int32 y);
		///@}

		/// The position of the window's frame.
		[[nodiscard]]
		Point GetPos();

		/// Shows the window and centres it in the work area of its display.
		void Centering();

		/// Maximises the window.
		void Maximize();

		/// Restores a maximised or minimised window.
		void Restore();

		/// Minimises the window.
		void Minimize();

		/// Throws Error unless both sides lie in [1, 8192]; false when the size is below the
		/// minimum frame-buffer size.
		/// Sets the client size in virtual pixels.
		///@{
		bool ResizeVirtual(const Point& size, qrv::Centering centering = qrv::Centering::Yes);

		bool ResizeVirtual(int32 width, int32 height, qrv::Centering centering = qrv::Centering::Yes);
		///@}

		/// The same as ResizeVirtual.
		///@{
		bool Resize(const Point& size, qrv::Centering centering = qrv::Centering::Yes);

		bool Resize(int32 width, int32 height, qrv::Centering centering = qrv::Centering::Yes);
		///@}

		/// Sets the client size in frame-buffer pixels; false when it is below the minimum frame-buffer size.
		///@{
		bool ResizeActual(const Point& size, qrv::Centering centering = qrv::Centering::Yes);

		bool ResizeActual(int32 width, int32 height, qrv::Centering centering = qrv::Centering::Yes);
		///@}

		/// Sets the smallest frame-buffer size the user can size the window to.
		void SetMinimumFrameBufferSize(const Point& size);

		/// Borderless full screen on the given display (the window's own when out of range).
		void SetFullscreen(bool fullscreen, size_t monitorIndex);

		/// On the display that holds the window.
		void SetFullscreen(bool fullscreen);

		/// Whether Alt+Enter toggles full screen (true at start).
		void SetToggleFullscreenEnabled(bool enabled);

		/// Whether Alt+Enter toggles full screen.
		[[nodiscard]]
		bool IsToggleFullscreenEnabled();
	}
}
