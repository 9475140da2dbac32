/*
 * Feeds arbitrary bytes to TIFFDecoder, starting from three tiny images laid out by hand: header,
 * directory, sample sizes, then pixels. The offsets in the directory are computed before anything
 * is written, so the writing order must match them.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	namespace
	{
		void Put16(Bytes& b, const uint32 v) { b.push_back(static_cast<uint8>(v)); b.push_back(static_cast<uint8>(v >> 8)); }

		void Put32(Bytes& b, const uint32 v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }

		// A little-endian baseline TIFF of 8-bit samples, one strip, no compression.
		Bytes MakeTIFF(const uint32 width, const uint32 height, const uint32 samples)
		{
			struct Entry { uint16 tag, type; uint32 count, value; };
			const uint32 pixelBytes = (width * height * samples);
			const uint32 entries = 10;
			const uint32 ifdSize = (2 + entries * 12 + 4);
			// The header takes 8 bytes and the directory 2 + 120 + 4 = 126, so the sample sizes
			// start at 134 and the pixels at 142.
			const uint32 bitsOffset = (8 + ifdSize), dataOffset = (bitsOffset + 8);
			// TIFF wants the entries in ascending tag order. Three or four sample sizes do not fit
			// an entry's 4-byte value, so tag 258 then holds their offset.
			const Entry table[entries] = {
				{ 256, 4, 1, width }, { 257, 4, 1, height },
				{ 258, 3, samples, (samples == 1) ? 8u : bitsOffset }, { 259, 3, 1, 1 },
				{ 262, 3, 1, (samples == 1) ? 1u : 2u }, { 273, 4, 1, dataOffset }, { 277, 3, 1, samples },
				{ 278, 4, 1, height }, { 279, 4, 1, pixelBytes }, { 284, 3, 1, 1 },
			};
			Bytes b{ 'I', 'I', 42, 0 };
			Put32(b, 8);
			Put16(b, entries);
			for (const Entry& e : table)
			{
				Put16(b, e.tag);
				Put16(b, e.type);
				Put32(b, e.count);
				// A lone 16-bit value fills the first half of the field; the zero pads it to 4
				// bytes.
				if ((e.type == 3) && (e.count == 1)) { Put16(b, e.value); Put16(b, 0); } else { Put32(b, e.value); }
			}
			Put32(b, 0);
			// Four sizes are written whatever the sample count, which keeps the pixels at
			// dataOffset.
			for (int i = 0; i < 4; ++i) { Put16(b, 8); }
			for (uint32 i = 0; i < pixelBytes; ++i) { b.push_back(static_cast<uint8>(i * 37)); }
			return b;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("gray.tif", MakeTIFF(3, 2, 1));
		seeds.add("rgb.tif", MakeTIFF(2, 2, 3));
		seeds.add("rgba.tif", MakeTIFF(4, 1, 4));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(TIFFDecoder{}, data, size);
	}
}
