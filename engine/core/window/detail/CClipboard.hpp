// The clipboard component over the platform's clipboard. On an X server the selection's owner
// changes are counted (every copy, of anything, by anyone), which stands for the system's change
// count; where the platform keeps none, a change is a text different from the one last seen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "core/window/detail/IMorvaneClipboard.hpp"
#include "platform/sdl/SDLClipboard.hpp"

namespace qrv
{
	class CClipboard final : public IMorvaneClipboard
	{
	public:
		/// The X server's clipboard when one can be reached, else SDL's text clipboard.
		CClipboard();

		explicit CClipboard(std::unique_ptr<platform::sdl::IClipboardBackend> backend);

		void init() override;

		[[nodiscard]] bool hasChanged() override;

		bool getText(String& text) override;

		bool getImage(Image& image) override;

		bool getFilePaths(Array<FilePath>& paths) override;

		void setText(const String& text) override;

		void setImage(const Image& image) override;

		void clear() override;

	private:
		std::unique_ptr<platform::sdl::IClipboardBackend> m_backend;

		std::optional<uint64_t> m_seenCount;

		std::string m_seen;

		[[nodiscard]] std::string current();

		// What the clipboard holds now becomes what was last seen.
		void see();
	};

	namespace detail
	{
		/// The clipboard's bitmap of an image: a 24-bit bottom-up BMP file of its colours
		/// premultiplied by alpha (a pixel of alpha 255 kept, others truncated), as a bitmap blended
		/// onto an empty screen-compatible one holds them.
		[[nodiscard]]
		std::string EncodeClipboardBMP(const Image& image);

		/// A BMP file (or a bare BITMAPINFOHEADER block) of the clipboard, read as its bitmap is.
		bool DecodeClipboardBMP(std::span<const uint8> bytes, Image& image);
	}
}
