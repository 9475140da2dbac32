// SDL events turned into the engine's own terms, so the window component routes them without
// SDL's headers: Windows virtual-key codes for keys, notches for the wheel (toward the user is
// positive), client pixels for the pointer, UTF-8 for text and paths.
#pragma once
#include <string>
#include "base/Common.hpp"

union SDL_Event;

namespace qrv::platform::sdl
{
	enum class UIEventType : uint8
	{
		/// Not for the engine.
		None,

		/// The close button (or the window manager's close request).
		CloseRequested,

		FocusGained,

		FocusLost,

		/// `x`, `y`: the new client size in window units.
		Resized,

		/// `x`, `y`: the client area's new position.
		Moved,

		Minimized,

		Maximized,

		Restored,

		/// The window moved to another display (its scaling may have changed).
		DisplayChanged,

		/// `code`: virtual-key code; `repeat`: the system's auto-repeat; `alt`: Alt held.
		KeyDown,

		KeyUp,

		/// `text`: finished characters (UTF-8).
		TextInput,

		/// `text`: the composition (UTF-8); `x`: cursor, `y`: selection length, in code points.
		TextEditing,

		/// `fx`: horizontal notches (right positive), `fy`: vertical notches (toward the user
		/// positive).
		Wheel,

		/// `x`, `y`: client pixels.
		MouseMotion,

		/// `code`: 0 left, 1 right, 2 middle, 3 first extra, 4 second extra; `x`, `y`: client pixels.
		MouseButtonDown,

		MouseButtonUp,

		/// `id`: finger; `fx`, `fy`: position normalised to the window, 0 to 1.
		FingerDown,

		FingerMotion,

		FingerUp,

		DropBegin,

		/// `text`: the path (UTF-8).
		DropFile,

		/// `text`: the dropped text (UTF-8).
		DropText,

		DropComplete,
		/// A drag from another program entered the window: `code` bit 0 when it offers files, bit 1
		/// when it offers text (the X server's XDND messages, read before SDL answers them).
		DragEnter,
		/// `x`, `y`: the dragging pointer in screen pixels.
		DragPosition,
		DragLeave,
		/// The drag was let go over the window; SDL's drop events follow.
		DragDrop,

		/// A controller or joystick came or went.
		DeviceArrival,

		DeviceRemoval,
	};

	struct UIEvent
	{
		UIEventType type = UIEventType::None;

		uint8 code = 0;

		bool repeat = false;

		bool alt = false;

		int32 x = 0;

		int32 y = 0;

		double fx = 0.0;

		double fy = 0.0;

		int64 id = 0;

		std::string text;
	};

	/// Translates one event. Copies every text it carries (the pump frees SDL's copies).
	[[nodiscard]]
	UIEvent TranslateEvent(const SDL_Event& event);

	/// The Windows virtual-key code of an SDL scancode; 0 when there is none.
	[[nodiscard]]
	uint8 ScancodeToVirtualKey(int32 scancode) noexcept;

	/// The SDL scancode of a virtual-key code (the first one the table maps to it); 0 for none.
	[[nodiscard]]
	int32 VirtualKeyToScancode(uint8 code) noexcept;
}
