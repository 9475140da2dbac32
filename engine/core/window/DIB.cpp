// The device-independent bitmaps of the system clipboard: a BITMAPINFOHEADER, its colour table
// and the pixel rows. The header's sizes come from another program and are checked before
// anything is allocated or read.
#include <algorithm>
#include <cstring>
#include "core/window/Clipboard.hpp"
#include "image/Image.hpp"

namespace qrv::detail
{
	namespace
	{
		constexpr size_t HeaderSize = 40;

		constexpr int64 MaxSide = 16384;

		// The most pixel-row bytes a block may lack (its missing pixels read zero).
		constexpr uint64 MissingRowsLimit = (uint64{ 1 } << 20);

		[[nodiscard]]
		uint32 ReadU32(const uint8* p) noexcept
		{
			return (static_cast<uint32>(p[0]) | (static_cast<uint32>(p[1]) << 8) | (static_cast<uint32>(p[2]) << 16) | (static_cast<uint32>(p[3]) << 24));
		}

		[[nodiscard]]
		uint16 ReadU16(const uint8* p) noexcept
		{
			return static_cast<uint16>(p[0] | (p[1] << 8));
		}
	}

	bool DecodeDIB(const std::span<const uint8> block, Image& image)
	{
		image = Image{};

		if (block.size() < HeaderSize)
		{
			return false;
		}

		const uint8* const data = block.data();
		const uint32 headerSize = ReadU32(data);
		const int64 width = static_cast<int32>(ReadU32(data + 4));
		const int64 storedHeight = static_cast<int32>(ReadU32(data + 8));
		const uint16 bitCount = ReadU16(data + 14);
		const uint32 compression = ReadU32(data + 16);
		const uint32 colorsUsed = ReadU32(data + 32);

		// Rows stored bottom-up unless the height is negative.
		const int64 height = ((storedHeight < 0) ? -storedHeight : storedHeight);
		const bool bottomUp = (storedHeight > 0);

		if ((width <= 0) || (height == 0) || (MaxSide < width) || (MaxSide < height) || (headerSize < HeaderSize))
		{
			return false;
		}

		// The colour table: the palette of 8-bit rows, the three masks of 32-bit bit fields.
		uint64 entries = 0;

		if (bitCount == 8)
		{
			entries = ((colorsUsed == 0) ? 256 : colorsUsed);
		}
		else if ((bitCount == 32) && (compression == 3))
		{
			entries = 3;
		}

		const uint64 pixelStart = (headerSize + 4 * entries);

		if (block.size() < pixelStart)
		{
			return false;
		}

		const std::span<const uint8> rows = block.subspan(static_cast<size_t>(pixelStart));
		size_t bytesPerPixel = 0, stride = 0;

		switch (bitCount)
		{
		case 8:
			bytesPerPixel = 1;
			stride = ((static_cast<size_t>(width) + 3) & ~size_t{ 3 });
			break;
		case 24:
			bytesPerPixel = 3;
			stride = (static_cast<size_t>(width) * 3 + (static_cast<size_t>(width) % 4));
			break;
		case 32:
			bytesPerPixel = 4;
			stride = (static_cast<size_t>(width) * 4);
			break;
		default:
			break;
		}

		// Rows cut short still decode with their missing pixels zero, but only when little is
		// missing: a header alone must not allocate an image that its block cannot fill. A depth
		// this reader does not know is measured as if stored uncompressed (at least a bit a pixel).
		const uint64 rowBytes = ((stride != 0) ? stride : (((static_cast<uint64>(width) * std::max<uint16>(bitCount, 1)) + 7) / 8));
		if ((rowBytes * static_cast<uint64>(height)) > (rows.size() + MissingRowsLimit))
		{
			return false;
		}

		image = Image{ static_cast<size_t>(width), static_cast<size_t>(height) };

		if (bytesPerPixel == 0)
		{
			// A depth this reader does not know: the right size, every pixel zero.
			return true;
		}

		// The pixel of row r (in stored order) and column x, when the block holds it.
		const auto pixelAt = [&](const size_t r, const size_t x) -> const uint8*
			{
				const size_t offset = (r * stride + x * bytesPerPixel);
				return (((offset + bytesPerPixel) <= rows.size()) ? (rows.data() + offset) : nullptr);
			};

		// A 32-bit image has alpha only if no pixel's fourth byte is below one of its colours.
		bool hasAlpha = (bitCount == 32);

		for (size_t r = 0; hasAlpha && (r < static_cast<size_t>(height)); ++r)
		{
			for (size_t x = 0; x < static_cast<size_t>(width); ++x)
			{
				if (const uint8* p = pixelAt(r, x); p && ((p[3] < p[0]) || (p[3] < p[1]) || (p[3] < p[2])))
				{
					hasAlpha = false;
					break;
				}
			}
		}

		const uint8* const palette = (data + headerSize);

		for (size_t r = 0; r < static_cast<size_t>(height); ++r)
		{
			Color* const line = image[bottomUp ? (static_cast<size_t>(height) - 1 - r) : r];

			for (size_t x = 0; x < static_cast<size_t>(width); ++x)
			{
				const uint8* p = pixelAt(r, x);

				if (not p)
				{
					// The block ends inside the rows: the rest stays zero.
					return true;
				}

				switch (bitCount)
				{
				case 8:
					// An index past the table reads black.
					line[x] = ((p[0] < entries) ? Color{ palette[4 * p[0] + 2], palette[4 * p[0] + 1], palette[4 * p[0]], 255 } : Color{ 0, 0, 0, 255 });
					break;
				case 24:
					line[x] = Color{ p[2], p[1], p[0], 255 };
					break;
				default:
					line[x] = Color{ p[2], p[1], p[0], (hasAlpha ? p[3] : uint8{ 255 }) };
					break;
				}
			}
		}

		return true;
	}
}
