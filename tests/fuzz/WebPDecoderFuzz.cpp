/*
 * Decodes arbitrary bytes with WebPDecoder, starting from images that WebPEncoder wrote.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddEncodedSeeds(seeds, "webp", WebPEncoder{});
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(WebPDecoder{}, data, size);
	}
}
