// The Ogg Vorbis decoder. The harness writes the right CRC into each page of the input before
// decoding (FixPageCRCs), so the mutations reach the stream, header and packet parsing of libogg,
// libvorbisfile and libvorbis instead of dying at the page check. Each input is also decoded in two
// parts: whenever the parted decode takes a stream, it must give the decoder's frames exactly.
#include <algorithm>
#include "AudioFuzz.hpp"
#include "audio/VorbisStreams.hpp"
#include "audio/codec/detail/OggVorbisParts.hpp"
#include "base/MemoryWriter.hpp"

namespace qrv::fuzz
{
	namespace
	{
		[[nodiscard]] Bytes ToSeed(const std::string& bytes)
		{
			return Bytes(bytes.begin(), bytes.end());
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		// Mono and stereo, each pair of block sizes libvorbis chooses between 8 and 48 kHz.
		const struct
		{
			const char* name;
			int channels;
			long rate;
			float quality;
			size_t frames;
		} streams[] = {
			// Long enough for two parts.
			{ "mono-8k-blocks-512.ogg", 1, 8000, 0.0f, 20000 },
			{ "stereo-22k-blocks-1024.ogg", 2, 22050, 0.0f, 6000 },
			{ "mono-16k-blocks-512-1024.ogg", 1, 16000, 0.3f, 6000 },
			{ "stereo-44k-blocks-256-2048.ogg", 2, 44100, 0.3f, 9000 },
			{ "mono-48k-blocks-512-4096.ogg", 1, 48000, -0.1f, 9000 },
		};

		for (const auto& s : streams)
		{
			seeds.add(s.name, ToSeed(test::Mux(test::Encode(s.channels, s.rate, s.frames, s.quality))));
		}

		// Pages of about 200 bytes, packets across pages; a stereo link followed by a mono one.
		seeds.add("short-pages.ogg", ToSeed(test::Mux(test::Encode(1, 8000, 4000), { .pages = test::Pages::Short })));
		seeds.add("chained.ogg", ToSeed(test::Mux(test::Encode(2, 22050, 3000)) + test::Mux(test::Encode(1, 8000, 3000), { .serial = 0xC4A1 })));

		// The engine's own encoder, with its loop tags.
		MemoryWriter looped;
		(void)WriteOggVorbis(SeedWave(3000, 22050), looped, 60, 100, 1100);
		seeds.add("engine-looped.ogg", ToSeed(looped.getBlob()));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		Bytes bytes(data, data + size);
		FixPageCRCs(bytes);
		auto reader = ReaderOf(bytes.data(), bytes.size());
		const Wave wave = OggVorbisDecoder{}.decode(reader, U"");

		if (const auto parted = codec::detail::DecodeOggVorbisInParts(bytes.data(), static_cast<int64>(bytes.size()), 2))
		{
			const bool same = (parted->size() == wave.size()) && std::equal(wave.begin(), wave.end(), parted->begin(),
				[](const WaveSample& a, const WaveSample& b) { return ((a.left == b.left) && (a.right == b.right)); });

			if (not same)
			{
				__builtin_trap();
			}
		}
	}
}
