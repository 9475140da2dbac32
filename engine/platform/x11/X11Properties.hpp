// Reading a window's properties of 32-bit items (windows, atoms, cardinals), the form of every
// property this layer asks other programs' windows for.
#pragma once
#include <vector>
#include <X11/Xlib.h>

namespace qrv::platform::x11
{
	/// The property's items, at most `limit`; empty when the window has no such property, or one
	/// of another type or format.
	[[nodiscard]]
	std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom property, Atom type, long limit = 1);
}
