// Xlib reports protocol errors to one handler for the whole process, and its default one ends the
// process. The connections of this layer expect errors (a reader's window may vanish mid-answer)
// and ignore theirs; errors of every other connection go on to the handler installed before.
#pragma once

using Display = struct _XDisplay;

namespace qrv::platform::x11
{
	/// Each call is undone by one ForgetDisplay: the errors stay ignored while any user holds them.
	void IgnoreErrorsOf(Display* display);

	void ForgetDisplay(Display* display);

	/// Puts the handler back if another one replaced it (SDL swaps in its own around some calls and
	/// restores what it saw before, which may not be this one). Called before every batch of events.
	void KeepErrorHandler();
}
