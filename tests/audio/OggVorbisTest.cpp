// The Ogg Vorbis encoder and decoder: every sample survives the round trip, the final partial
// block included; tags; validation before the target file is touched; short writes; long
// streams decoded in parts give the samples of one pass.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>
#include "audio/AudioTestSupport.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
	TEST(OggVorbis, WrittenAndReadBackKeepsRateAndSampleCount)
	{
		for (const auto& [count, rate] : { std::pair<size_t, uint32>{ 44100, 44100 }, { 1000, 22050 }, { 300, 48000 }, { 1, 44100 } })
		{
			const Wave original = SineWave(count, rate);
			const ByteArray encoded = OggVorbisEncoder{}.encode(original);
			ASSERT_FALSE(encoded.isEmpty());

			const Wave decoded = DecodeBytes(OggVorbisDecoder{}, ToBytes(encoded));
			EXPECT_EQ(decoded.sampleRate(), rate);
			EXPECT_EQ(decoded.size(), count) << rate;
		}
	}

	// A long stream is decoded in parts on several threads (each seeks to its first frame): the
	// samples must be exactly those of one ov_read pass over the stream, at every part boundary.
	TEST(OggVorbis, ALongStreamDecodedInPartsMatchesOnePass)
	{
		Wave original(44100 * 21 + 777, 44100);
		uint32 noise = 12345;

		for (size_t i = 0; i < original.size(); ++i)
		{
			noise = (noise * 1664525u) + 1013904223u;
			const float tone = static_cast<float>(0.4 * std::sin(static_cast<double>(i) * (0.01 + (static_cast<double>(i) * 2e-8))));
			const float hiss = ((static_cast<float>(noise >> 8) / 16777216.0f) - 0.5f) * 0.2f;
			original[i] = WaveSample{ tone + hiss, tone - hiss };
		}

		const std::string bytes = ToBytes(OggVorbisEncoder{}.encode(original));
		ASSERT_FALSE(bytes.empty());

		struct Memory
		{
			const std::string& bytes;

			size_t position = 0;
		} memory{ bytes };

		const ov_callbacks callbacks{
			[](void* buffer, size_t size, size_t count, void* source) -> size_t
			{
				auto& m = *static_cast<Memory*>(source);
				const size_t n = std::min(size * count, m.bytes.size() - m.position);
				std::memcpy(buffer, m.bytes.data() + m.position, n);
				m.position += n;
				return n;
			},
			[](void* source, ogg_int64_t offset, int origin) -> int
			{
				auto& m = *static_cast<Memory*>(source);
				const ogg_int64_t base = (origin == SEEK_SET) ? 0 : (origin == SEEK_CUR) ? static_cast<ogg_int64_t>(m.position) : static_cast<ogg_int64_t>(m.bytes.size());
				m.position = static_cast<size_t>(std::clamp<ogg_int64_t>(base + offset, 0, static_cast<ogg_int64_t>(m.bytes.size())));
				return 0;
			},
			nullptr,
			[](void* source) -> long { return static_cast<long>(static_cast<Memory*>(source)->position); } };

		OggVorbis_File file{};
		ASSERT_EQ(ov_open_callbacks(&memory, &file, nullptr, 0, callbacks), 0);
		std::vector<int16> onePass;
		char buffer[4096];
		int bitstream = 0;

		for (long got; (got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &bitstream)) > 0;)
		{
			const size_t at = onePass.size();
			onePass.resize(at + static_cast<size_t>(got) / 2);
			std::memcpy(onePass.data() + at, buffer, static_cast<size_t>(got));
		}

		ov_clear(&file);

		const Wave decoded = DecodeBytes(OggVorbisDecoder{}, bytes);
		ASSERT_EQ(decoded.size(), original.size());
		ASSERT_EQ(decoded.size() * 2, onePass.size());
		size_t mismatches = 0;

		for (size_t i = 0; i < decoded.size(); ++i)
		{
			if ((decoded[i].left != (onePass[2 * i] / 32768.0f)) || (decoded[i].right != (onePass[2 * i + 1] / 32768.0f)))
			{
				++mismatches;
			}
		}

		EXPECT_EQ(mismatches, 0u);
	}

	TEST(OggVorbis, SoundSurvivesTheRoundTrip)
	{
		const Wave original = SineWave(22050, 44100, 1000.0);
		const Wave decoded = DecodeBytes(OggVorbisDecoder{}, ToBytes(OggVorbisEncoder{}.encode(original)));
		ASSERT_EQ(decoded.size(), original.size());

		double energy = 0.0;
		double error = 0.0;

		for (size_t i = 0; i < original.size(); ++i)
		{
			energy += original[i].left * original[i].left;
			error += (decoded[i].left - original[i].left) * (decoded[i].left - original[i].left);
		}

		EXPECT_LT(error, energy * 0.01);
	}

	namespace
	{
		// The tags of a stream's comment header, as libvorbis reads them back; empty when the three
		// headers are not there.
		std::vector<std::string> CommentTags(const std::string& bytes)
		{
			ogg_sync_state sync;
			ogg_sync_init(&sync);
			std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(bytes.size())), bytes.data(), bytes.size());
			ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

			vorbis_info info;
			vorbis_info_init(&info);
			vorbis_comment comment;
			vorbis_comment_init(&comment);
			ogg_stream_state stream{};
			bool streamStarted = false;
			int headers = 0;

			for (ogg_page page; (headers < 3) && (ogg_sync_pageout(&sync, &page) == 1);)
			{
				if (not streamStarted)
				{
					ogg_stream_init(&stream, ogg_page_serialno(&page));
					streamStarted = true;
				}
				ogg_stream_pagein(&stream, &page);
				for (ogg_packet packet; (headers < 3) && (ogg_stream_packetout(&stream, &packet) == 1); ++headers)
				{
					if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0)
					{
						headers = 4;
						break;
					}
				}
			}

			std::vector<std::string> tags;
			if (headers == 3)
			{
				tags.assign(comment.user_comments, comment.user_comments + comment.comments);
			}
			if (streamStarted)
			{
				ogg_stream_clear(&stream);
			}
			vorbis_comment_clear(&comment);
			vorbis_info_clear(&info);
			ogg_sync_clear(&sync);
			return tags;
		}
	}

	TEST(OggVorbis, TheCommentHeaderNamesTheEngineAndALoopOnlyWhenItEndsAfterItsStart)
	{
		using Tags = std::vector<std::string>;
		EXPECT_EQ(CommentTags(ToBytes(OggVorbisEncoder{}.encode(SineWave(2000)))), (Tags{ "ENCODER=Morvane" }));

		const struct
		{
			uint64 start, end;
			Tags tags;
		} cases[] = {
			{ 100, 1100, { "ENCODER=Morvane", "LOOPSTART=100", "LOOPLENGTH=1000" } },
			{ 0, 1, { "ENCODER=Morvane", "LOOPSTART=0", "LOOPLENGTH=1" } },
			{ 5000000000, 5000000001, { "ENCODER=Morvane", "LOOPSTART=5000000000", "LOOPLENGTH=1" } },
			{ 100, 100, { "ENCODER=Morvane" } },
			{ 1100, 100, { "ENCODER=Morvane" } },
		};

		for (const auto& c : cases)
		{
			MemoryWriter writer;
			ASSERT_TRUE(WriteOggVorbis(SineWave(2000), writer, 60, c.start, c.end));
			EXPECT_EQ(CommentTags(ToBytes(writer.getBlob())), c.tags) << c.start << " to " << c.end;
		}
	}

	TEST(OggVorbis, TwoEncodingsDifferOnlyInTheirSerialNumbers)
	{
		const Wave wave = SineWave(5000);
		const std::string first = ToBytes(OggVorbisEncoder{}.encode(wave));
		const std::string second = ToBytes(OggVorbisEncoder{}.encode(wave));
		ASSERT_EQ(first.size(), second.size());
		ASSERT_NE(first, second);

		// Page by page: only the serial number (bytes 14-17) and the checksum over it (22-25) differ.
		size_t pages = 0;

		for (size_t page = 0; page + 27 <= first.size(); ++pages)
		{
			ASSERT_EQ(first.compare(page, 4, "OggS"), 0) << page;
			const size_t segments = static_cast<uint8>(first[page + 26]);
			size_t body = 0;

			for (size_t i = 0; i < segments; ++i)
			{
				body += static_cast<uint8>(first[page + 27 + i]);
			}

			const size_t end = page + 27 + segments + body;

			for (size_t i = page; i < end; ++i)
			{
				const size_t offset = (i - page);

				if (((14 <= offset) && (offset < 18)) || ((22 <= offset) && (offset < 26)))
				{
					continue;
				}

				ASSERT_EQ(first[i], second[i]) << "page at " << page << ", byte " << offset;
			}

			EXPECT_NE(first.substr(page + 14, 4), second.substr(page + 14, 4));
			page = end;
		}

		EXPECT_GE(pages, 3u);
	}

	TEST(OggVorbis, SaveRefusesBeforeTouchingTheFileAndReportsShortWrites)
	{
		TemporaryDirectory dir;
		const FilePath path = dir / U"keep.ogg";
		WriteBytes(path, "precious");

		// libvorbis has no mode for 2 MHz.
		EXPECT_FALSE(CanEncodeOggVorbis(2000000, 60));
		EXPECT_FALSE(OggVorbisEncoder{}.save(SineWave(1000, 2000000), path));
		EXPECT_FALSE(OggVorbisEncoder{}.save(Wave{}, path));
		EXPECT_EQ(ReadBytes(path), "precious");

		const Wave wave = SineWave(30000);
		MemoryWriter full;
		ASSERT_TRUE(OggVorbisEncoder{}.encodeTo(wave, full));

		for (const int64 room : { int64{ 0 }, int64{ 100 }, full.size() - 1 })
		{
			FullDiskWriter writer{ room };
			EXPECT_FALSE(OggVorbisEncoder{}.encodeTo(wave, writer)) << room;
		}

		EXPECT_TRUE(OggVorbisEncoder{}.save(wave, path));
		EXPECT_EQ(DecodeAudioFile(path).size(), wave.size());
	}

	TEST(OggVorbis, DecoderRefusesGarbageAndTruncation)
	{
		EXPECT_TRUE(DecodeBytes(OggVorbisDecoder{}, "OggS but nothing after it at all, really nothing.").isEmpty());

		const std::string bytes = ToBytes(OggVorbisEncoder{}.encode(SineWave(20000)));

		for (const size_t keep : { size_t{ 10 }, size_t{ 200 }, bytes.size() / 2 })
		{
			const Wave wave = DecodeBytes(OggVorbisDecoder{}, bytes.substr(0, keep));
			EXPECT_LE(wave.size(), 20000u) << keep;
		}
	}

	// The last page's position is a claim: 100000 samples more than the stream holds, or 2^50 (an
	// allocation no machine makes), both decode to the samples that are really there.
	TEST(OggVorbis, DecoderKeepsOnlyTheSamplesThatReallyDecode)
	{
		// Long enough for several pages: the first audio page's position must stay true.
		const std::string encoded = ToBytes(OggVorbisEncoder{}.encode(SineWave(100000)));

		for (const int64 claim : { int64{ 100000 }, (int64{ 1 } << 50) })
		{
			std::string bytes = encoded;
			const size_t last = bytes.rfind("OggS");
			ASSERT_NE(last, std::string::npos);
			ogg_page page{};
			page.header = reinterpret_cast<unsigned char*>(bytes.data() + last);
			page.header_len = 27 + static_cast<uint8>(bytes[last + 26]);
			page.body = page.header + page.header_len;
			page.body_len = static_cast<long>(bytes.size() - last - page.header_len);
			const int64 granule = ogg_page_granulepos(&page) + claim;

			for (int i = 0; i < 8; ++i)
			{
				page.header[6 + i] = static_cast<unsigned char>(granule >> (8 * i));
			}

			ogg_page_checksum_set(&page);
			const Wave wave = DecodeBytes(OggVorbisDecoder{}, bytes);
			EXPECT_GT(wave.size(), 99000u) << claim;
			EXPECT_LE(wave.size(), 100000u + 2048u) << claim;
		}
	}

	// The leak of a failed open shows under the sanitizer build's leak checker.
	TEST(OggVorbis, StreamsThatFailToOpenLeaveNothingAllocated)
	{
		for (const auto& path : FuzzReproFiles("audio", "vorbis"))
		{
			SCOPED_TRACE(path.filename().string());
			const auto bytes = ReadFuzzRepro(path);
			EXPECT_TRUE(DecodeBytes(OggVorbisDecoder{}, std::string(bytes.begin(), bytes.end())).isEmpty());
		}
	}
}
