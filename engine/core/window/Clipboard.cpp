/*
 * Forwards the program's text reads to the engine's clipboard component.
 */
#include "core/window/Clipboard.hpp"
#include "core/window/IMorvaneClipboard.hpp"

namespace qrv
{
	bool Clipboard::GetText(String& text)
	{
		return MORVANE_ENGINE(Clipboard)->getText(text);
	}
}
