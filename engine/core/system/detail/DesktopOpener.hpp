// The desktop's opener (xdg-open), through which the web browser (and so the engine's help pages)
// and the file manager are opened.
#pragma once
#include "base/String.hpp"

namespace qrv::detail
{
	/// Hands `target` (an address, or a path) to the desktop's opener without waiting for what it
	/// opens; true when the opener was started.
	bool OpenWithDesktop(StringView target);

	/// The "file://" address of an absolute path: its bytes other than letters, digits, "-._~"
	/// and '/' percent-encoded (UTF-8), so a space or a '#' in a folder's name stays the path's.
	[[nodiscard]]
	String FileURL(StringView absolutePath);
}
