#include "AudioFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("short.ogg", ToSeed(OggVorbisEncoder{}.encode(SeedWave(1000, 22050))));
		seeds.add("longer.ogg", ToSeed(OggVorbisEncoder{}.encode(SeedWave(9000, 44100))));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		auto reader = ReaderOf(data, size);
		(void)OggVorbisDecoder{}.decode(reader, U"");
	}
}
