// The system clipboard: text, images and file paths read, text and images written, and whether
// another program changed it.
#pragma once
#include <span>
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"

namespace qrv
{
	class Image;

	/// The system clipboard: text, images and file paths.
	namespace Clipboard
	{
		/// The clipboard's text with CR LF line ends as LF; false when it holds none.
		bool GetText(String& text);

		/// Puts text on the clipboard.
		void SetText(const String& text);

		/// The clipboard's image into `image`; false when it holds none.
		bool GetImage(Image& image);

		/// Puts an image on the clipboard.
		void SetImage(const Image& image);

		/// The file paths on the clipboard into `paths`; false when it holds none.
		bool GetFilePaths(Array<FilePath>& paths);

		/// Whether the clipboard changed since this was last asked (or the engine last wrote it).
		[[nodiscard]]
		bool HasChanged();

		/// Empties the clipboard.
		void Clear();
	}

	namespace detail
	{
		/// A device-independent bitmap (a BITMAPINFOHEADER block with its colour table and rows)
		/// of 8, 24 or 32 bits per pixel into `image`; other depths give an image of the right size
		/// with every pixel zero. False, `image` empty, for a block too short for its header and
		/// colour table or a size of 0 or over 16384 on a side. Never reads past the block: rows
		/// cut short keep their missing pixels zero.
		bool DecodeDIB(std::span<const uint8> block, Image& image);
	}
}
