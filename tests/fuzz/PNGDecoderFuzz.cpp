/*
 * Runs the PNG decoder's two entry points over inputs grown from encoder-written pictures.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddEncodedSeeds(seeds, "png", PNGEncoder{});
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(PNGDecoder{}, data, size);
	}
}
