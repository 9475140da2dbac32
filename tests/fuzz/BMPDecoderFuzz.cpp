/*
 * Runs the input through the BMP decoder, with seeds from BMPEncoder.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddEncodedSeeds(seeds, "bmp", BMPEncoder{});
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(BMPDecoder{}, data, size);
	}
}
