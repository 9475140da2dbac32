// The CLIPBOARD selection of the X server, over an Xlib connection and a thread of its own: the
// thread answers other programs' requests for what this program copied (large ones in pieces, the
// INCR protocol), reads what others copied, and counts the selection's owner changes that the
// XFixes extension reports.
#pragma once
#include <memory>
#include "platform/sdl/SDLClipboard.hpp"

namespace qrv::platform::x11
{
	/// Null when no X server can be reached (DISPLAY unset or refused) or it lacks XFixes.
	/// `displayName` null means the DISPLAY variable.
	[[nodiscard]]
	std::unique_ptr<sdl::IClipboardBackend> OpenClipboard(const char* displayName = nullptr);
}
