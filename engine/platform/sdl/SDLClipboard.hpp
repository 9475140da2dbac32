// The system clipboard's text over SDL2, for the clipboard component. SDL reads another
// program's clipboard by pumping events, so every call runs on the UI thread (RunOnUIThread).
#pragma once
#include <memory>
#include <string>

namespace qrv::platform::sdl
{
	class IClipboardBackend
	{
	public:
		virtual ~IClipboardBackend() = default;

		/// False when the clipboard holds no text (or cannot be read).
		[[nodiscard]]
		virtual bool getText(std::string& utf8) = 0;

		virtual void setText(const std::string& utf8) = 0;

		virtual void clear() = 0;
	};

	/// The clipboard of the display SDL's video subsystem is on; without one it holds nothing and
	/// writes are dropped.
	[[nodiscard]]
	std::unique_ptr<IClipboardBackend> OpenClipboard();
}
