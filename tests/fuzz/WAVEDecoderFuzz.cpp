/*
 * Feeds arbitrary bytes to WAVEDecoder, starting from two short waves that WAVEEncoder wrote; the
 * decoded sound is dropped.
 */
#include "AudioFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("mono.wav", ToSeed(WAVEEncoder{}.encode(SeedWave(200, 8000))));
		seeds.add("stereo.wav", ToSeed(WAVEEncoder{}.encode(SeedWave(64, 44100))));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		auto reader = ReaderOf(data, size);
		(void)WAVEDecoder{}.decode(reader, U"");
	}
}
