/*
 * Detects a text encoding by comparing a reader's first bytes with the known byte-order marks, and
 * gives each mark's length so that callers can skip it.
 */
#include "base/TextEncoding.hpp"
#include "base/BinaryReader.hpp"

namespace qrv::Unicode
{
	TextEncoding GetTextEncoding(const IReader& reader)
	{
		uint8 bom[3] = {};
		// The checks run in order, so lookahead is tried only on an open reader that has data.
		if (!reader.isOpen() || (reader.size() == 0) || (reader.lookahead(bom, 3) != 3))
		{
			return TextEncoding::UTF8_NO_BOM;
		}

		if ((bom[0] == 0xEF) && (bom[1] == 0xBB) && (bom[2] == 0xBF))
		{
			return TextEncoding::UTF8_WITH_BOM;
		}
		if ((bom[0] == 0xFF) && (bom[1] == 0xFE))
		{
			return TextEncoding::UTF16LE;
		}
		if ((bom[0] == 0xFE) && (bom[1] == 0xFF))
		{
			return TextEncoding::UTF16BE;
		}
		return TextEncoding::UTF8_NO_BOM;
	}

	TextEncoding GetTextEncoding(const StringView path)
	{
		const BinaryReader reader{ path };
		return GetTextEncoding(reader);
	}

	int32 GetBOMSize(const TextEncoding encoding) noexcept
	{
		switch (encoding)
		{
		case TextEncoding::UTF8_WITH_BOM:
			return 3;
		case TextEncoding::UTF16LE:
		case TextEncoding::UTF16BE:
			return 2;
		default:
			return 0;
		}
	}
}
