// The Opus decoder over Ogg. The harness writes the right CRC into each page of the input before
// decoding (FixPageCRCs): the mutations then reach the stream and packet parsing and libopus itself
// instead of dying at the page check.
#include "AudioFuzz.hpp"

// libopusfile is built without frame pointers, so the fast unwinder stops at its first frame: the
// allocation stacks are unwound in full here, which lets the one leak inside libopusfile that the
// engine cannot free be told apart by its function (tests/support/lsan.supp) from one of ours.
extern "C" const char* __asan_default_options()
{
	return "fast_unwind_on_malloc=0";
}

namespace qrv::fuzz
{
	namespace
	{
		void AppendLE(Bytes& b, const uint64 v, const int n)
		{
			for (int i = 0; i < n; ++i) { b.push_back(static_cast<uint8>(v >> (8 * i))); }
		}

		// One Ogg page around packets of fewer than 255 bytes each (the CRC is written by FixPageCRCs).
		void AppendPage(Bytes& file, const std::vector<Bytes>& packets, const uint8 flags, const uint32 sequence, const uint64 granule)
		{
			file.insert(file.end(), { 'O', 'g', 'g', 'S', 0, flags });
			AppendLE(file, granule, 8);
			AppendLE(file, 0x4D52, 4);
			AppendLE(file, sequence, 4);
			AppendLE(file, 0, 4);
			file.push_back(static_cast<uint8>(packets.size()));
			for (const Bytes& packet : packets)
			{
				file.push_back(static_cast<uint8>(packet.size()));
			}
			for (const Bytes& packet : packets)
			{
				file.insert(file.end(), packet.begin(), packet.end());
			}
		}

		// A stream of the given channels whose audio pages hold the packets, two to a page.
		[[nodiscard]] Bytes OpusStream(const uint8 channels, const std::vector<Bytes>& packets, const uint32 samplesPerPacket)
		{
			Bytes head{ 'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, channels };
			AppendLE(head, 312, 2);
			AppendLE(head, 48000, 4);
			AppendLE(head, 0, 2);
			head.push_back(0);
			Bytes tags{ 'O', 'p', 'u', 's', 'T', 'a', 'g', 's' };
			AppendLE(tags, 6, 4);
			tags.insert(tags.end(), { 'm', 'o', 'r', 'v', 'a', 'n' });
			AppendLE(tags, 1, 4);
			AppendLE(tags, 9, 4);
			tags.insert(tags.end(), { 'T', 'I', 'T', 'L', 'E', '=', 'a', 'b', 'c' });

			Bytes file;
			AppendPage(file, { head }, 2, 0, 0);
			AppendPage(file, { tags }, 0, 1, 0);
			uint32 sequence = 2;
			uint64 granule = 312;
			for (size_t i = 0; i < packets.size(); i += 2)
			{
				std::vector<Bytes> page{ packets[i] };
				if ((i + 1) < packets.size())
				{
					page.push_back(packets[i + 1]);
				}
				granule += (samplesPerPacket * page.size());
				AppendPage(file, page, (((i + 2) >= packets.size()) ? 4 : 0), sequence++, granule);
			}
			FixPageCRCs(file);
			return file;
		}

		// A packet of the TOC byte and a payload of pseudo-random bytes (the range decoder reads any).
		[[nodiscard]] Bytes Packet(const uint8 toc, const size_t payload, uint32 state)
		{
			Bytes packet{ toc };
			for (size_t i = 0; i < payload; ++i)
			{
				state = ((state * 1103515245u) + 12345u);
				packet.push_back(static_cast<uint8>(state >> 16));
			}
			return packet;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		// Code 0 in CELT fullband 20 ms: a TOC byte and silence.
		seeds.add("silence.opus", OpusStream(2, { Bytes{ 0xFC, 0xFF, 0xFE } }, 960));

		// The three coding modes (TOC config: SILK narrowband 20 ms, hybrid fullband 20 ms, CELT
		// fullband 20 ms), mono and stereo, and the frame-count codes 1 to 3.
		const struct
		{
			const char* name;
			uint8 channels;
			uint8 toc;
			size_t payload;
		} cases[] = {
			{ "silk-mono.opus", 1, (1 << 3), 40 },
			{ "hybrid-stereo.opus", 2, static_cast<uint8>((15 << 3) | 0x04), 80 },
			{ "celt-mono.opus", 1, (31 << 3), 60 },
			{ "celt-two-frames.opus", 2, static_cast<uint8>((31 << 3) | 0x04 | 0x01), 100 },
			{ "silk-code3.opus", 1, static_cast<uint8>((1 << 3) | 0x03), 90 },
		};
		for (const auto& c : cases)
		{
			std::vector<Bytes> packets;
			for (uint32 k = 0; k < 4; ++k)
			{
				Bytes packet = Packet(c.toc, c.payload, (k + 1) * 7919u);
				if ((c.toc & 0x03) == 0x03)
				{
					// Code 3: the frame-count byte (two CBR frames) follows the TOC.
					packet[1] = 2;
				}
				packets.push_back(packet);
			}
			seeds.add(c.name, OpusStream(c.channels, packets, (((c.toc & 0x03) == 0) ? 960u : 1920u)));
		}
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		Bytes bytes(data, data + size);
		FixPageCRCs(bytes);
		auto reader = ReaderOf(bytes.data(), bytes.size());
		(void)OpusDecoder{}.decode(reader, U"");
	}
}
