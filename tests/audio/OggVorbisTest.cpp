// The Ogg Vorbis encoder and decoder: every sample survives the round trip, the final partial
// block included; tags; validation before the target file is touched; short writes; long
// streams decoded in parts give the samples of one pass, whatever their pages look like.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>
#include "audio/AudioTestSupport.hpp"
#include "audio/VorbisStreams.hpp"
#include "audio/codec/detail/OggVorbisParts.hpp"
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

	namespace
	{
		// One ov_read pass over the whole stream, converted as the decoder converts: what every
		// decode must give. A negative return gives the empty wave.
		std::vector<WaveSample> OnePass(const std::string& bytes)
		{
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

			if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
			{
				return{};
			}

			std::vector<WaveSample> samples;
			char buffer[4096];
			int link = 0;
			long got = 0;

			while ((got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &link)) > 0)
			{
				const int channels = ov_info(&file, link)->channels;

				for (long at = 0; at < got; at += (2 * channels))
				{
					int16 left, right;
					std::memcpy(&left, buffer + at, 2);
					std::memcpy(&right, buffer + at + ((channels - 1) * 2), 2);
					samples.push_back(WaveSample{ left / 32768.0f, right / 32768.0f });
				}
			}

			ov_clear(&file);
			return (got < 0) ? std::vector<WaveSample>{} : samples;
		}

		// The frames where two decodes differ, and the first of them.
		std::string Differences(const Wave& wave, const std::vector<WaveSample>& expected)
		{
			if (wave.size() != expected.size())
			{
				return ("a length of " + std::to_string(wave.size()) + " frames for " + std::to_string(expected.size()));
			}

			size_t count = 0;
			size_t first = 0;

			for (size_t i = 0; i < expected.size(); ++i)
			{
				if ((wave[i].left != expected[i].left) || (wave[i].right != expected[i].right))
				{
					first = ((count++ == 0) ? i : first);
				}
			}

			return ((count == 0) ? std::string{} : (std::to_string(count) + " frames, from frame " + std::to_string(first)));
		}

		// Without the page at the middle of the stream.
		std::string WithoutAPage(const std::string& bytes)
		{
			const size_t page = bytes.find("OggS", bytes.size() / 2);
			const size_t next = bytes.find("OggS", page + 4);
			return (bytes.substr(0, page) + bytes.substr(next));
		}

		// The last page of a stream, in place; its header is empty when there is none.
		ogg_page LastPage(std::string& bytes)
		{
			ogg_page page{};
			const size_t last = bytes.rfind("OggS");

			if ((last != std::string::npos) && ((last + 27) <= bytes.size()))
			{
				page.header = reinterpret_cast<unsigned char*>(bytes.data() + last);
				page.header_len = 27 + static_cast<uint8>(bytes[last + 26]);
				page.body = page.header + page.header_len;
				page.body_len = static_cast<long>(bytes.size() - last - page.header_len);
			}

			return page;
		}

		int64 LastPosition(std::string bytes)
		{
			const ogg_page page = LastPage(bytes);
			return (page.header ? ogg_page_granulepos(&page) : -1);
		}

		// The stream with its last page stating `position`, and that page's checksum made right,
		// as one would make a file lie about its length.
		std::string WithLastPosition(std::string bytes, const int64 position)
		{
			ogg_page page = LastPage(bytes);

			if (not page.header)
			{
				return{};
			}

			for (int i = 0; i < 8; ++i)
			{
				page.header[6 + i] = static_cast<unsigned char>(static_cast<uint64>(position) >> (8 * i));
			}

			ogg_page_checksum_set(&page);
			return bytes;
		}
	}

	// A long stream decodes in parts on threads of their own, each seeking to its first frame. The
	// parts must give exactly the frames of one ov_read pass at every boundary, however the stream's
	// pages fall; a stream whose boundaries cannot be shown exact decodes in one pass instead. Each
	// file goes through the decoder (as many parts as the machine takes) and through the parted
	// decode with four parts, which says whether it took the stream.
	TEST(OggVorbis, LongStreamsDecodedInPartsGiveTheFramesOfOnePass)
	{
		const EncodedStream stereo = Encode(2, 44100, 44100 * 20 + 777);
		const EncodedStream mono = Encode(1, 22050, 22050 * 24 + 55);
		Wave ownSignal(44100 * 21 + 777, 44100);

		for (size_t i = 0; i < ownSignal.size(); ++i)
		{
			const float tone = static_cast<float>(0.4 * std::sin(static_cast<double>(i) * (0.01 + (static_cast<double>(i) * 2e-8))));
			ownSignal[i] = WaveSample{ tone, -tone };
		}

		const std::string ordinary = Mux(stereo, {});
		const struct
		{
			const char* name;
			std::string bytes;
			bool inParts;
		} cases[] = {
			{ "ordinary pages", ordinary, true },
			{ "one packet a page", Mux(stereo, { .pages = Pages::OnePacketEach }), true },
			{ "short pages, most stating no position", Mux(stereo, { .pages = Pages::Short }), true },
			{ "mono at 22050 Hz", Mux(mono, { .pages = Pages::Short }), true },
			{ "frames cut off the beginning", Mux(stereo, { .firstPosition = -300 }), true },
			{ "a last page that states nothing is cut", Mux(stereo, { .endTrim = 0 }), true },
			{ "four minutes", Mux(stereo, { .repeat = 12 }), true },
			{ "the engine's own encoder", ToBytes(OggVorbisEncoder{}.encode(ownSignal)), true },
			// The stream's first frame at position 441 (10 ms) or 17200 (0.39 s): vorbisfile's
			// seek lands that far before the frame it reports.
			{ "first position 441", Mux(stereo, { .firstPosition = 441 }), false },
			{ "first position 17200, short pages", Mux(stereo, { .pages = Pages::Short, .firstPosition = 17200 }), false },
			// Pages stating positions below 0 at first (as a stream copied out of a longer one
			// often does): one pass gives every frame, vorbisfile's seek lands 4810 frames late.
			{ "first positions below 0", Mux(stereo, { .pages = Pages::OnePacketEach, .firstPosition = -4810 }), false },
			{ "a last page stating 5000 frames more than there are", Mux(stereo, { .endTrim = -5000 }), false },
			// As many frames as the decoder takes its bytes to hold at most: 64 a byte.
			{ "a last page stating 64 frames a byte", WithLastPosition(ordinary, static_cast<int64>(ordinary.size() * 64)), false },
			{ "a page lost in the middle", WithoutAPage(ordinary), false },
			{ "a stereo link, then a mono one", ordinary + Mux(mono, { .serial = 0xC4A1 }), false },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			const std::vector<WaveSample> expected = OnePass(c.bytes);
			ASSERT_EQ(expected.empty(), (std::string{ c.name } == "a page lost in the middle"));
			EXPECT_EQ(Differences(DecodeBytes(OggVorbisDecoder{}, c.bytes), expected), "");

			const auto parted = codec::detail::DecodeOggVorbisInParts(reinterpret_cast<const uint8*>(c.bytes.data()), static_cast<int64>(c.bytes.size()), 4);
			ASSERT_EQ(parted.has_value(), c.inParts);

			if (parted)
			{
				EXPECT_EQ(Differences(*parted, expected), "");
			}
		}
	}

	// The stream starts where the reader stands: what comes before it (here another Ogg Vorbis
	// stream) is not part of it, for a stream decoded in one pass and for one decoded in parts.
	TEST(OggVorbis, AStreamDecodesFromTheReadersPosition)
	{
		const std::string before = Mux(Encode(2, 22050, 5000), { .serial = 0xBEF0 });

		for (const size_t frames : { size_t{ 30000 }, size_t{ 44100 * 12 } })
		{
			const std::string stream = Mux(Encode(1, 44100, frames), {});
			const std::string bytes = (before + stream);
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			ASSERT_TRUE(reader.setPos(static_cast<int64>(before.size())));
			const Wave wave = OggVorbisDecoder{}.decode(reader, U"");
			EXPECT_EQ(wave.sampleRate(), 44100u);
			EXPECT_EQ(Differences(wave, OnePass(stream)), "") << frames;
		}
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
			const std::string bytes = WithLastPosition(encoded, LastPosition(encoded) + claim);
			ASSERT_FALSE(bytes.empty());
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
