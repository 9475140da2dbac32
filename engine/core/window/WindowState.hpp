// WindowStyle and WindowState: how the window may be resized and where it stands.
#pragma once
#include "base/String.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"

namespace qrv
{
	/// How the window may be resized, and whether it has a frame.
	enum class WindowStyle : uint8
	{
		/// A frame of fixed size with a title bar.
		Fixed,

		/// A frame the user can size and maximise.
		Sizable,

		/// No frame at all.
		Frameless,
	};

	/// What the window component knows of its window.
	struct WindowState
	{
		/// Client size in virtual pixels.
		Point virtualSize{ 800, 600 };

		/// Client size in physical pixels.
		Point frameBufferSize{ 800, 600 };

		/// The smallest frame buffer the user can size the window to.
		Point minFrameBufferSize{ 1, 1 };

		/// dpi / 96.
		double scaling = 1.0;

		/// The window's visible frame on the virtual screen.
		Rect bounds{ 0, 0, 0, 0 };

		/// How the window may be resized.
		WindowStyle style = WindowStyle::Fixed;

		/// Width and height of one window border.
		Point frameSize{ 0, 0 };

		/// Height of the title bar in pixels (0 for a frameless window).
		int32 titleBarHeight = 0;

		/// Whether the window fills its monitor.
		bool fullscreen = false;

		/// Whether the window is minimised.
		bool minimized = false;

		/// Whether the window is maximised.
		bool maximized = false;

		/// Whether the window has the keyboard focus.
		bool focused = true;

		/// While the user drags or sizes the window (never reported by SDL on X11).
		bool inSizeMove = false;
	};
}
