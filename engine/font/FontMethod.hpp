// How a font renders its glyphs, and its style flags.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	enum class FontMethod : uint8
	{
		Bitmap,
		SDF,
		MSDF,
	};

	/// Bit 0 bold, bit 1 italic, bit 2 monochrome bitmap rendering.
	enum class FontStyle : uint8
	{
		Default = 0x0,
		Bold = 0x01,
		Italic = 0x02,
		BoldItalic = (Bold | Italic),
		Bitmap = 0x04,
		BoldBitmap = (Bold | Bitmap),
		ItalicBitmap = (Italic | Bitmap),
		BoldItalicBitmap = (Bold | Italic | Bitmap),
	};

	[[nodiscard]] constexpr bool HasFontStyleFlag(const FontStyle style, const FontStyle flag) noexcept
	{
		return (static_cast<uint8>(style) & static_cast<uint8>(flag)) != 0;
	}
}
