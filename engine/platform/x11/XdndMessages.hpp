// The XDND client messages a drag from another program sends to a window (enter, position, leave,
// drop), read from the X event SDL hands on as a system-window event. SDL answers them and
// delivers the drop itself, but tells neither the hover nor the position the drop had.
#pragma once
#include <cstdint>

struct SDL_SysWMmsg;

namespace qrv::platform::x11
{
	enum class XdndMessage : uint8_t
	{
		Other,
		Enter,
		Position,
		Leave,
		Drop,
	};

	struct XdndEvent
	{
		XdndMessage message = XdndMessage::Other;

		/// Enter: the drag offers a file list (text/uri-list) or text.
		bool files = false;

		bool text = false;

		/// Position: the pointer in root-window pixels.
		int32_t rootX = 0;

		int32_t rootY = 0;
	};

	/// The message in SDL's system-window message; anything but an XDND message of an X server
	/// gives XdndMessage::Other.
	[[nodiscard]]
	XdndEvent ReadXdndMessage(const SDL_SysWMmsg* message);
}
