/*
 * Runs the input through the GIF decoder, with seeds from GIFEncoder.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddEncodedSeeds(seeds, "gif", GIFEncoder{});
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(GIFDecoder{}, data, size);
	}
}
