// How a font renders its glyphs, and its style flags.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// How a font renders its glyphs.
	enum class FontMethod : uint8
	{
		Bitmap, ///< Bitmaps at the font's size.
		SDF, ///< Single-channel signed distance fields, sharp at any size.
		MSDF, ///< Multi-channel signed distance fields, sharp corners at any size.
	};

	/// Bit 0 bold, bit 1 italic, bit 2 monochrome bitmap rendering.
	enum class FontStyle : uint8
	{
		Default = 0x0, ///< Regular.
		Bold = 0x01, ///< Bold.
		Italic = 0x02, ///< Italic.
		BoldItalic = (Bold | Italic), ///< Bold and italic.
		Bitmap = 0x04, ///< Monochrome bitmap rendering.
		BoldBitmap = (Bold | Bitmap), ///< Bold, monochrome.
		ItalicBitmap = (Italic | Bitmap), ///< Italic, monochrome.
		BoldItalicBitmap = (Bold | Italic | Bitmap), ///< Bold and italic, monochrome.
	};

	/// True if style has the flag.
	[[nodiscard]] constexpr bool HasFontStyleFlag(const FontStyle style, const FontStyle flag) noexcept
	{
		return (static_cast<uint8>(style) & static_cast<uint8>(flag)) != 0;
	}
}
