// The FFmpeg reader as the streaming mixer source uses it: open, decode, rewind, decode again.
#include <vector>
#include "AudioFuzz.hpp"
#include "platform/media/AudioStreamReader.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddAudioSeeds(seeds);
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		auto reader = ReaderOf(data, size);
		media::AudioStreamReader stream;
		if (stream.open(reader) != media::OpenResult::Opened)
		{
			return;
		}
		(void)stream.estimatedFrames();
		std::vector<float> samples;
		for (int i = 0; (i < 64) && stream.decodeNext(samples); ++i) {}
		if (stream.rewind())
		{
			samples.clear();
			for (int i = 0; (i < 8) && stream.decodeNext(samples); ++i) {}
		}
	}
}
