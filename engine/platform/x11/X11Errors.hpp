// Xlib reports protocol errors to one handler for the whole process, and its default one ends the
// process. The connections of this layer expect errors (a reader's window may vanish mid-answer)
// and ignore theirs; errors of every other connection go on to the handler installed before.
#pragma once

using Display = struct _XDisplay;

namespace qrv::platform::x11
{
	void IgnoreErrorsOf(Display* display);

	void ForgetDisplay(Display* display);
}
