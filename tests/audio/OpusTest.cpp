// The Opus decoder over Ogg Opus streams that the test encodes itself with libopus and libogg:
// mono is duplicated at 48000 Hz, every decoded sample is kept and none written past the wave,
// and more than two channels are refused.
#include <link.h>
#include <opus/opus_multistream.h>
#include <ogg/ogg.h>
#include "audio/AudioTestSupport.hpp"
#include "audio/Audio.hpp"
#include "support/EngineRunner.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
	namespace
	{
		constexpr int FrameSize = 960;

		constexpr int PreSkip = 312;

		void AppendPage(std::string& out, const ogg_page& page)
		{
			out.append(reinterpret_cast<const char*>(page.header), page.header_len);
			out.append(reinterpret_cast<const char*>(page.body), page.body_len);
		}

		// `frames` samples of a sine in every channel, with the final granule position trimmed
		// to the real length, or lying about it by `granuleError`.
		std::string EncodeOggOpus(const int channels, const int frames, const int granuleError = 0)
		{
			int error = 0;
			int streams = 0;
			int coupled = 0;
			unsigned char mapping[8] = {};
			const int family = (channels > 2) ? 1 : 0;
			OpusMSEncoder* encoder = opus_multistream_surround_encoder_create(48000, channels, family, &streams, &coupled,
				mapping, OPUS_APPLICATION_AUDIO, &error);
			EXPECT_EQ(error, OPUS_OK);

			std::string head = "OpusHead";
			head.push_back(1);
			head.push_back(static_cast<char>(channels));
			AppendLE(head, PreSkip, 2);
			AppendLE(head, 48000, 4);
			AppendLE(head, 0, 2);
			head.push_back(static_cast<char>(family));

			if (family == 1)
			{
				head.push_back(static_cast<char>(streams));
				head.push_back(static_cast<char>(coupled));
				head.append(reinterpret_cast<const char*>(mapping), channels);
			}

			std::string tags = "OpusTags";
			AppendLE(tags, 4, 4);
			tags += "test";
			AppendLE(tags, 0, 4);

			ogg_stream_state stream;
			ogg_stream_init(&stream, 7);
			std::string out;
			ogg_page page;
			int64 packetNumber = 0;

			const auto submit = [&](std::string& bytes, const int64 granule, const bool bos, const bool eos, const bool flush)
				{
					ogg_packet packet{};
					packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
					packet.bytes = static_cast<long>(bytes.size());
					packet.b_o_s = bos;
					packet.e_o_s = eos;
					packet.granulepos = granule;
					packet.packetno = packetNumber++;
					ogg_stream_packetin(&stream, &packet);

					while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
					{
						AppendPage(out, page);
					}
				};

			submit(head, 0, true, false, true);
			submit(tags, 0, false, false, true);

			std::vector<float> pcm(static_cast<size_t>(FrameSize) * channels);
			unsigned char packet[4000];

			for (int first = 0; first < frames; first += FrameSize)
			{
				for (int i = 0; i < FrameSize; ++i)
				{
					const float value = ((first + i) < frames) ? static_cast<float>(0.4 * std::sin((first + i) * 0.05)) : 0.0f;

					for (int c = 0; c < channels; ++c)
					{
						pcm[static_cast<size_t>(i) * channels + c] = value;
					}
				}

				const int bytes = opus_multistream_encode_float(encoder, pcm.data(), FrameSize, packet, sizeof(packet));
				EXPECT_GT(bytes, 0);
				const bool last = ((first + FrameSize) >= frames);
				std::string data(reinterpret_cast<const char*>(packet), static_cast<size_t>(bytes));
				const int64 granule = last ? (PreSkip + frames + granuleError) : (PreSkip + first + FrameSize);
				submit(data, granule, false, last, last);
			}

			ogg_stream_clear(&stream);
			opus_multistream_encoder_destroy(encoder);
			return out;
		}
	}

	TEST(OpusDecoder, MonoBecomesEqualStereoAtFortyEightKilohertz)
	{
		const std::string bytes = EncodeOggOpus(1, 10000);
		ASSERT_EQ(Decoders().getAudioFormat(*std::make_unique<MemoryViewReader>(bytes.data(), static_cast<int64>(bytes.size()))), AudioFormat::Opus);

		const Wave wave = DecodeBytes(OpusDecoder{}, bytes);
		ASSERT_EQ(wave.size(), 10000u);
		EXPECT_EQ(wave.sampleRate(), 48000u);

		for (size_t i = 0; i < wave.size(); ++i)
		{
			ASSERT_EQ(wave[i].left, wave[i].right) << i;
		}

		EXPECT_EQ(DecodeBytes(OpusDecoder{}, EncodeOggOpus(2, 4321)).size(), 4321u);
	}

	TEST(OpusDecoder, KeepsWhatReallyDecodedAndRefusesSixChannels)
	{
		// The last page claims fewer samples than were encoded: only the stream's own total.
		const Wave trimmed = DecodeBytes(OpusDecoder{}, EncodeOggOpus(1, 9600, -500));
		EXPECT_EQ(trimmed.size(), 9100u);

		// Five frames hold 4800 samples, 312 of them the pre-skip, yet the last page claims 4800:
		// the wave has what decoded, not the claimed count.
		EXPECT_EQ(DecodeBytes(OpusDecoder{}, EncodeOggOpus(1, 4800)).size(), 4800u - PreSkip);
		EXPECT_EQ(DecodeBytes(OpusDecoder{}, EncodeOggOpus(2, 4800)).size(), 4800u - PreSkip);

		EXPECT_TRUE(DecodeBytes(OpusDecoder{}, EncodeOggOpus(6, 4800)).isEmpty());

		const std::string bytes = EncodeOggOpus(2, 20000);

		for (const size_t keep : { size_t{ 30 }, bytes.size() / 3, bytes.size() - 7 })
		{
			EXPECT_LE(DecodeBytes(OpusDecoder{}, bytes.substr(0, keep)).size(), 20000u) << keep;
		}
	}

	TEST(OpusDecoder, AClaimedLengthTheInputCannotHoldDecodesWhatIsThere)
	{
		// Eleven 20 ms packets after a pre-skip of 312, behind a last page claiming 2^50 samples.
		const auto files = FuzzReproFiles("audio", "opus");
		size_t checked = 0;
		for (const auto& path : files)
		{
			if (not path.filename().string().starts_with("claims-2p50-samples"))
			{
				continue;
			}
			++checked;
			SCOPED_TRACE(path.filename().string());
			const auto bytes = ReadFuzzRepro(path);
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			Wave wave;
			ASSERT_NO_THROW(wave = OpusDecoder{}.decode(reader, U""));
			EXPECT_EQ(wave.size(), (11u * FrameSize) - PreSkip);
			EXPECT_EQ(wave.sampleRate(), 48000u);
		}
		EXPECT_EQ(checked, 2u);
	}

	// Pages whose granule positions claim some 2^59 samples in a few hundred bytes: the wave is made
	// as long as what decodes, not as the claim (which no allocation can meet).
	TEST(OpusDecoder, AStreamClaimingAnEndlessLengthDecodesWhatItHolds)
	{
		for (const auto& path : FuzzReproFiles("audio", "opus"))
		{
			SCOPED_TRACE(path.filename().string());
			const auto bytes = ReadFuzzRepro(path);
			const Wave wave = DecodeBytes(OpusDecoder{}, std::string(bytes.begin(), bytes.end()));
			EXPECT_LE(wave.size(), bytes.size() * 2880);
		}
	}

	TEST(OpusDecoder, StreamingAnOpusFileDecodesItWhole)
	{
		TemporaryDirectory dir;
		WriteBytes(dir / U"voice.opus", EncodeOggOpus(1, 4000));
		const int exitCode = RunEngineWith([&dir]
			{
				const Audio opus{ AudioFileStreaming{}, dir / U"voice.opus" };
				ASSERT_NE(opus.id(), 0u);
				EXPECT_FALSE(opus.isStreaming());
				EXPECT_EQ(opus.sampleRate(), 48000u);
				EXPECT_EQ(opus.samples(), 4000u);
			});
		EXPECT_EQ(exitCode, 0);
	}

	// Every thread the process starts gets the program's static thread-local block, zeroed, on its
	// stack: a decode buffer kept there would cost each of the 30-odd threads (the driver's among
	// them) 64 KiB, decoding or not. A mono decode longer than the buffer still comes out whole.
	TEST(OpusDecoder, ItsBufferIsNoPartOfEveryThreadsBlock)
	{
		size_t threadBlock = 0;
		::dl_iterate_phdr([](dl_phdr_info* info, size_t, void* result)
			{
				for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
				{
					if (info->dlpi_phdr[i].p_type == PT_TLS)
					{
						*static_cast<size_t*>(result) = info->dlpi_phdr[i].p_memsz;
					}
				}
				return 1;
			}, &threadBlock);
		EXPECT_LT(threadBlock, 32u * 1024u);

		EXPECT_GT(DecodeBytes(OpusDecoder{}, EncodeOggOpus(1, 40000)).size(), 39000u);
	}
}
