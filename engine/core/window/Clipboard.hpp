// Clipboard: the system clipboard as the program sees it. Engine thread.
#pragma once
#include "base/String.hpp"

namespace qrv::Clipboard
{
	/// The clipboard's text with line ends as LF; false when it holds no text.
	bool GetText(String& text);
}
