// Ogg Vorbis streams made at test time: libvorbis encodes a generated signal into packets, and the
// packets go into Ogg pages laid out as a test asks (short pages, one packet a page, positions that
// do not start at 0, a longer stream of the same packets over and over). Shared by the decoder's
// tests and its fuzz harness's seeds.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include "base/Common.hpp"

namespace qrv::test
{
	struct AudioPacket
	{
		std::string bytes;

		long blockSize = 0;
	};

	struct EncodedStream
	{
		int channels = 2;

		long rate = 44100;

		std::vector<std::string> headers;

		std::vector<AudioPacket> audio;
	};

	// A signal no encoder finds easy, a sweeping tone over noise, different in each channel,
	// encoded by libvorbis into packets.
	inline EncodedStream Encode(const int channels, const long rate, const size_t frames, const float quality = 0.0f)
	{
		vorbis_info info;
		vorbis_info_init(&info);

		if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
		{
			vorbis_info_clear(&info);
			return{};
		}

		vorbis_comment comment;
		vorbis_comment_init(&comment);
		vorbis_dsp_state dsp;
		vorbis_analysis_init(&dsp, &info);
		vorbis_block block;
		vorbis_block_init(&dsp, &block);

		EncodedStream stream{ channels, rate, {}, {} };
		ogg_packet header[3];
		vorbis_analysis_headerout(&dsp, &comment, &header[0], &header[1], &header[2]);

		for (const ogg_packet& packet : header)
		{
			stream.headers.emplace_back(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes));
		}

		uint32 noise = 99;

		for (size_t done = 0;;)
		{
			const size_t count = std::min<size_t>(1024, frames - done);

			if (count > 0)
			{
				float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));

				for (size_t i = 0; i < count; ++i)
				{
					const double t = static_cast<double>(done + i);
					noise = (noise * 1664525u) + 1013904223u;
					const float hiss = ((static_cast<float>(noise >> 8) / 16777216.0f) - 0.5f) * 0.2f;
					const float tone = static_cast<float>(0.4 * std::sin(t * (0.01 + t * 2e-8)));
					buffer[0][i] = (tone + hiss);

					if (channels == 2)
					{
						buffer[1][i] = (tone - hiss);
					}
				}
			}

			vorbis_analysis_wrote(&dsp, static_cast<int>(count));
			done += count;

			while (vorbis_analysis_blockout(&dsp, &block) == 1)
			{
				vorbis_analysis(&block, nullptr);
				vorbis_bitrate_addblock(&block);
				ogg_packet packet;

				while (vorbis_bitrate_flushpacket(&dsp, &packet))
				{
					stream.audio.push_back({ std::string(reinterpret_cast<const char*>(packet.packet), static_cast<size_t>(packet.bytes)),
						vorbis_packet_blocksize(&info, &packet) });
				}
			}

			if (count == 0)
			{
				break;
			}
		}

		vorbis_block_clear(&block);
		vorbis_dsp_clear(&dsp);
		vorbis_comment_clear(&comment);
		vorbis_info_clear(&info);
		return stream;
	}

	enum class Pages
	{
		// What libogg makes of its own accord: about 4 KiB a page.
		Ordinary,
		// Every packet ends a page, so every page states a position.
		OnePacketEach,
		// Pages of about 200 bytes: most packets span several pages, most pages state no position.
		Short,
	};

	struct Layout
	{
		Pages pages = Pages::Ordinary;

		// The audio packets this many times over, back to back.
		int repeat = 1;

		// Added to every stated position: positive, the stream's first frame is not at 0 (a
		// stream cut out of a longer one); negative, frames are cut off its beginning.
		int64 firstPosition = 0;

		// The last page states this many frames fewer than its blocks hold (negative: more).
		int64 endTrim = 100;

		int serial = 0x5EED;
	};

	// The packets into Ogg pages: the position of each packet is the frames its blocks add up to
	// (a block gives (previous + own size) / 4 frames, the first none), moved by firstPosition.
	inline std::string Mux(const EncodedStream& stream, const Layout& layout = {})
	{
		ogg_stream_state os;
		ogg_stream_init(&os, layout.serial);
		std::string bytes;
		ogg_page page;
		const auto take = [&](const ogg_page& p)
			{
				bytes.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
				bytes.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
			};
		int64 packetNo = 0;

		for (size_t i = 0; i < stream.headers.size(); ++i)
		{
			ogg_packet packet{};
			packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(stream.headers[i].data()));
			packet.bytes = static_cast<long>(stream.headers[i].size());
			packet.b_o_s = (i == 0);
			packet.packetno = packetNo++;
			ogg_stream_packetin(&os, &packet);
		}

		while (ogg_stream_flush(&os, &page))
		{
			take(page);
		}

		const size_t count = (stream.audio.size() * static_cast<size_t>(layout.repeat));
		int64 position = 0;
		long previous = 0;

		for (size_t i = 0; i < count; ++i)
		{
			const AudioPacket& audio = stream.audio[i % stream.audio.size()];
			position += ((previous == 0) ? 0 : ((previous + audio.blockSize) / 4));
			previous = audio.blockSize;
			const bool last = ((i + 1) == count);
			ogg_packet packet{};
			packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(audio.bytes.data()));
			packet.bytes = static_cast<long>(audio.bytes.size());
			packet.e_o_s = last;
			packet.granulepos = (position + layout.firstPosition - (last ? layout.endTrim : 0));
			packet.packetno = packetNo++;
			ogg_stream_packetin(&os, &packet);

			switch (layout.pages)
			{
			case Pages::Ordinary:
				while (ogg_stream_pageout(&os, &page)) { take(page); }
				break;
			case Pages::OnePacketEach:
				while (ogg_stream_flush(&os, &page)) { take(page); }
				break;
			case Pages::Short:
				while (ogg_stream_flush_fill(&os, &page, 200)) { take(page); }
				break;
			}
		}

		while (ogg_stream_flush(&os, &page))
		{
			take(page);
		}

		ogg_stream_clear(&os);
		return bytes;
	}
}
