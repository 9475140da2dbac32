// The system clipboard's text over SDL2. Calls from the engine thread run on the UI thread, which
// owns SDL's connection to the display (reading another program's selection pumps its events).
#pragma once
#include <string>

namespace qrv::platform::sdl
{
	/// The clipboard's text as UTF-8; false (and empty) when it holds none or there is no display.
	bool GetClipboardText(std::string& utf8);
}
