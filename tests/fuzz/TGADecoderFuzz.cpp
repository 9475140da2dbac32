/*
 * Decodes arbitrary bytes with TGADecoder, starting from images that TGAEncoder wrote.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddEncodedSeeds(seeds, "tga", TGAEncoder{});
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(TGADecoder{}, data, size);
	}
}
