// Text file encodings and their byte-order marks.
#pragma once

#include "base/Common.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	class IReader;

	/// A text file's encoding, shown by its byte-order mark.
	enum class TextEncoding : uint8
	{
		Unknown = 0, ///< read and written as UTF8_NO_BOM
		UTF8_NO_BOM = 1, ///< UTF-8 without a mark.
		UTF8_WITH_BOM = 2, ///< EF BB BF
		UTF16LE = 3,       ///< FF FE
		UTF16BE = 4,       ///< FE FF

		Default = UTF8_NO_BOM, ///< The encoding of a new file without a mark.
	};

	namespace Unicode
	{
		/// The encoding its first three bytes show (the position does not move); UTF8_NO_BOM when
		/// the reader is closed, empty or shorter than three bytes.
		[[nodiscard]] TextEncoding GetTextEncoding(const IReader& reader);

		/// The same for a file or resource; UTF8_NO_BOM when it cannot be opened.
		[[nodiscard]] TextEncoding GetTextEncoding(StringView path);

		/// The length of the encoding's byte-order mark: 3, 2 or 0.
		[[nodiscard]] int32 GetBOMSize(TextEncoding encoding) noexcept;
	}
}
