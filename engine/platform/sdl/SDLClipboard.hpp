// The system clipboard for the clipboard component: text over SDL2, and the wider interface an X
// server's selection fills in (platform/x11). SDL reads another program's clipboard by pumping
// events, so its calls run on the UI thread (RunOnUIThread).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrv::platform::sdl
{
	/// One representation of the clipboard's content: a MIME type (or an X target name) and its bytes.
	using ClipboardFormat = std::pair<std::string, std::string>;

	class IClipboardBackend
	{
	public:
		virtual ~IClipboardBackend() = default;

		/// False when the clipboard holds no text (or cannot be read).
		[[nodiscard]]
		virtual bool getText(std::string& utf8) = 0;

		virtual void setText(const std::string& utf8) = 0;

		virtual void clear() = 0;

		/// How often the clipboard's owner has changed (every copy counts, the backend's own too);
		/// none where the platform does not tell, and the content itself must be compared.
		[[nodiscard]]
		virtual std::optional<uint64_t> changeCount() { return std::nullopt; }

		/// The bytes of the first of `formats` (in that order of preference) that the clipboard
		/// offers, its name into `format`; false when it offers none of them.
		[[nodiscard]]
		virtual bool getData(std::span<const std::string_view> formats, std::string& format, std::string& bytes)
		{
			(void)formats;
			format.clear();
			bytes.clear();
			return false;
		}

		/// Replaces the clipboard's content with these representations of one thing.
		virtual void setData(std::vector<ClipboardFormat> formats) { (void)formats; }
	};

	/// The clipboard of the display SDL's video subsystem is on; without one it holds nothing and
	/// writes are dropped.
	[[nodiscard]]
	std::unique_ptr<IClipboardBackend> OpenClipboard();
}
