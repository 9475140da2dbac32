// The decoder registry: the header tests choose the decoder.
#include "AudioFuzz.hpp"
#include "audio/codec/detail/CAudioDecoder.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddAudioSeeds(seeds);
		// An ID3v2.3 tag header of size zero, so the MPEG frames follow directly after its ten
		// bytes.
		Bytes id3{ 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0 };
		const Bytes frames = SilentMP3Frames(2);
		id3.insert(id3.end(), frames.begin(), frames.end());
		seeds.add("id3.mp3", id3);
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		// Built and initialised on the first input, then shared by later ones and never deleted.
		static CAudioDecoder* const decoders = [] {
			auto* registry = new CAudioDecoder;
			registry->init();
			return registry;
		}();
		auto reader = ReaderOf(data, size);
		(void)decoders->decode(reader, U"", AudioFormat::Unknown);
	}
}
