// The FFmpeg-backed decoding of MP3, AAC, WMA and FLAC (the codec component).
#include "AudioFuzz.hpp"
#include "audio/codec/detail/CAudioCodec.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddAudioSeeds(seeds);
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		static CAudioCodec codec;
		auto reader = ReaderOf(data, size);
		(void)codec.decode(reader, AudioFormat::Unknown);
	}
}
