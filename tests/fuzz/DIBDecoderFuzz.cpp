// The clipboard's bitmap reader: any block gives false or an image of the header's size.
#include <cstdlib>
#include "FuzzSupport.hpp"
#include "core/window/Clipboard.hpp"
#include "image/Image.hpp"

namespace qrv::fuzz
{
	namespace
	{
		[[nodiscard]]
		Bytes Header(const int32 width, const int32 height, const uint16 bits, const uint32 compression, const uint32 colorsUsed)
		{
			Bytes bytes(40, 0);
			const auto put = [&](const size_t at, const uint32 value)
				{
					for (size_t i = 0; i < 4; ++i)
					{
						// Little-endian, low byte first: a height of -2 becomes FE FF FF FF.
						bytes[at + i] = static_cast<uint8>(value >> (8 * i));
					}
				};
			put(0, 40);
			put(4, static_cast<uint32>(width));
			put(8, static_cast<uint32>(height));
			bytes[12] = 1;
			bytes[14] = static_cast<uint8>(bits);
			put(16, compression);
			put(32, colorsUsed);
			return bytes;
		}

		[[nodiscard]]
		Bytes WithBody(Bytes header, const size_t bodySize)
		{
			for (size_t i = 0; i < bodySize; ++i)
			{
				header.push_back(static_cast<uint8>(i * 37));
			}

			return header;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		// Rows of 9 bytes pad to 12; 12 + 9 = 21 leaves off the last row's padding.
		seeds.add("rgb24.dib", WithBody(Header(3, 2, 24, 0, 0), 21));
		// A negative height marks rows stored top-down.
		seeds.add("bgra32.dib", WithBody(Header(2, -2, 32, 0, 0), 16));
		// Compression 3 puts three 4-byte masks before the pixels: 12 + 2 * 4 = 20.
		seeds.add("bitfields32.dib", WithBody(Header(2, 1, 32, 3, 0), 20));
		// Four 4-byte palette entries, then three rows of 5 bytes padded to 8.
		seeds.add("indexed8.dib", WithBody(Header(5, 3, 8, 0, 4), 16 + 24));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		Image image;

		if (detail::DecodeDIB(std::span<const uint8>{ data, size }, image))
		{
			// Success must give a non-empty image of at most 16384 pixels a side; a refusal must
			// leave it empty.
			if (image.isEmpty() || (16384 < image.width()) || (16384 < image.height()))
			{
				std::abort();
			}
		}
		else if (not image.isEmpty())
		{
			std::abort();
		}
	}
}
