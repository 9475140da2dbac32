/*
 * Reads a window property of 32-bit items into a vector, which stays empty when the request fails
 * or the type or format differs.
 */
#include "platform/x11/X11Properties.hpp"

namespace qrv::platform::x11
{
	std::vector<unsigned long> ReadProperty32(Display* display, const Window window, const Atom property, const Atom type, const long limit)
	{
		Atom actualType = None;
		int format = 0;
		unsigned long count = 0, after = 0;
		unsigned char* data = nullptr;
		std::vector<unsigned long> items;

		if ((XGetWindowProperty(display, window, property, 0, limit, False, type, &actualType, &format, &count, &after, &data) == Success) && data)
		{
			// Xlib hands 32-bit items over as longs.
			if ((actualType == type) && (format == 32))
			{
				const auto* values = reinterpret_cast<const unsigned long*>(data);
				items.assign(values, (values + count));
			}

			// Freed outside the type check: Xlib can hand over a buffer for a property that did
			// not match too.
			XFree(data);
		}

		return items;
	}
}
