#include "AudioFuzz.hpp"

namespace qrv::fuzz
{
	namespace
	{
		void AppendLE(Bytes& b, const uint32 v, const int n)
		{
			for (int i = 0; i < n; ++i) { b.push_back(static_cast<uint8>(v >> (8 * i))); }
		}

		// Ogg's CRC-32 (polynomial 0x04C11DB7, no reflection, no final xor) over the whole page.
		uint32 OggChecksum(const Bytes& page)
		{
			uint32 crc = 0;

			for (const uint8 byte : page)
			{
				crc ^= (uint32{ byte } << 24);

				for (int bit = 0; bit < 8; ++bit)
				{
					crc = (crc & 0x80000000u) ? ((crc << 1) ^ 0x04C11DB7u) : (crc << 1);
				}
			}

			return crc;
		}

		// One Ogg page around one packet, with the checksum that lets the demuxer accept it.
		Bytes OggPage(const Bytes& packet, const uint8 flags, const uint32 sequence, const uint64 granule)
		{
			Bytes page{ 'O', 'g', 'g', 'S', 0, flags };
			AppendLE(page, static_cast<uint32>(granule), 4);
			AppendLE(page, static_cast<uint32>(granule >> 32), 4);
			AppendLE(page, 0x4D52, 4);
			AppendLE(page, sequence, 4);
			AppendLE(page, 0, 4);
			page.push_back(1);
			page.push_back(static_cast<uint8>(packet.size()));
			page.insert(page.end(), packet.begin(), packet.end());
			const uint32 crc = OggChecksum(page);

			for (int i = 0; i < 4; ++i)
			{
				page[22 + i] = static_cast<uint8>(crc >> (8 * i));
			}

			return page;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		Bytes head{ 'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2 };
		AppendLE(head, 312, 2);
		AppendLE(head, 48000, 4);
		AppendLE(head, 0, 2);
		head.push_back(0);
		Bytes tags{ 'O', 'p', 'u', 's', 'T', 'a', 'g', 's' };
		AppendLE(tags, 0, 4);
		AppendLE(tags, 0, 4);
		// A packet of code 0 in CELT 20 ms mode: a TOC byte and silence.
		const Bytes audio{ 0xFC, 0xFF, 0xFE };
		Bytes file = OggPage(head, 2, 0, 0);
		const Bytes t = OggPage(tags, 0, 1, 0);
		const Bytes a = OggPage(audio, 4, 2, 960 + 312);
		file.insert(file.end(), t.begin(), t.end());
		file.insert(file.end(), a.begin(), a.end());
		seeds.add("silence.opus", file);

		// A last page whose granule position claims 2^50 samples after one packet of audio.
		Bytes claims = OggPage(head, 2, 0, 0);
		const Bytes first = OggPage(audio, 0, 2, 960 + 312);
		const Bytes claim = OggPage(audio, 4, 3, (uint64{ 1 } << 50) + 312);
		claims.insert(claims.end(), t.begin(), t.end());
		claims.insert(claims.end(), first.begin(), first.end());
		claims.insert(claims.end(), claim.begin(), claim.end());
		seeds.add("claims-2p50-samples.opus", claims);
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		auto reader = ReaderOf(data, size);
		(void)OpusDecoder{}.decode(reader, U"");
	}
}
