// AAC (.m4a) and WMA files, encoded by the test with FFmpeg's own encoders, through the decoder
// registry and the codec component: detected by their headers, decoded whole at their own rate.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include "audio/AudioTestSupport.hpp"
#include "audio/Audio.hpp"
#include "audio/codec/detail/IMorvaneAudioCodec.hpp"
#include "support/EngineRunner.hpp"
#include "support/FuzzRepro.hpp"
#include "support/LogCapture.hpp"
#include <filesystem>

namespace qrv::test
{
	namespace
	{
		// One second-long sine per channel; false when FFmpeg lacks the muxer or the encoder.
		bool EncodeWithFFmpeg(const std::string& path, const char* format, const char* codecName, const int rate, const int channels,
			const double seconds)
		{
			AVFormatContext* output = nullptr;

			if (avformat_alloc_output_context2(&output, nullptr, format, path.c_str()) < 0)
			{
				return false;
			}

			const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
			// Without the encoder both pointers stay null and `ok` is false, so the steps below
			// are skipped and control falls through to the cleanup, whose FFmpeg free functions
			// accept null.
			AVStream* stream = codec ? avformat_new_stream(output, nullptr) : nullptr;
			AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
			bool ok = (stream && context);

			if (ok)
			{
				// The encoder's first listed format is taken, but the fill loop below writes one
				// plane of floats per channel, so anything except planar float is refused after
				// opening.
				context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
				context->sample_rate = rate;
				av_channel_layout_default(&context->ch_layout, channels);
				context->bit_rate = 128000;
				context->time_base = AVRational{ 1, rate };

				// Containers with this flag keep the codec's setup data in their own header, not
				// in the packets. The encoder has to know before avcodec_open2, which produces
				// that data.
				if (output->oformat->flags & AVFMT_GLOBALHEADER)
				{
					context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
				}

				// The parameters are copied after opening because opening fills in the setup data
				// and the frame size that the muxer needs.
				ok = (avcodec_open2(context, codec, nullptr) >= 0) && (avcodec_parameters_from_context(stream->codecpar, context) >= 0)
					&& (context->sample_fmt == AV_SAMPLE_FMT_FLTP);
				// This is a wish: avformat_write_header may put the muxer's own time base in its
				// place, which is why `drain` rescales each packet.
				stream->time_base = context->time_base;
			}

			ok = ok && (avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0) && (avformat_write_header(output, nullptr) >= 0);

			AVFrame* frame = av_frame_alloc();
			AVPacket* packet = av_packet_alloc();
			const int total = static_cast<int>(seconds * rate);
			int64_t pts = 0;

			// Writes out whatever packets the encoder has ready. The loop ends both when the
			// encoder wants more input and when it has been flushed, as both give a non-zero
			// result.
			const auto drain = [&]
				{
					while (avcodec_receive_packet(context, packet) == 0)
					{
						// The encoder counts in samples, the stream in its own unit: at 22050 Hz,
						// a pts of 22050 becomes 1000 in a stream that counts milliseconds.
						av_packet_rescale_ts(packet, context->time_base, stream->time_base);
						packet->stream_index = stream->index;
						// This call takes over the packet's reference and leaves it blank, so the
						// same packet can be received into again without an unref.
						av_interleaved_write_frame(output, packet);
					}
				};

			for (int first = 0; ok && (first < total); first += context->frame_size)
			{
				// The last frame takes what is left: 32000 samples in frames of 1024 make 31 full
				// frames and one of 256.
				frame->nb_samples = std::min(context->frame_size, total - first);
				frame->format = context->sample_fmt;
				frame->sample_rate = rate;
				av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
				// Sample count, format and channel layout must be set before this call, which
				// sizes the planes from them. They are set anew each round because av_frame_unref
				// clears them along with the buffer.
				ok = (av_frame_get_buffer(frame, 0) >= 0);

				for (int c = 0; ok && (c < channels); ++c)
				{
					float* samples = reinterpret_cast<float*>(frame->data[c]);

					for (int i = 0; i < frame->nb_samples; ++i)
					{
						// The phase runs on from `first + i`, so the sine has no jump where two
						// frames meet.
						samples[i] = static_cast<float>(0.4 * std::sin((first + i) * 2.0 * 3.14159265 * 440.0 / rate));
					}
				}

				frame->pts = pts;
				pts += frame->nb_samples;
				ok = ok && (avcodec_send_frame(context, frame) >= 0);
				drain();
				av_frame_unref(frame);
			}

			if (ok)
			{
				// A null frame tells the encoder that the input is over. It then hands out the
				// packets it was holding back, and these must be written before the trailer.
				avcodec_send_frame(context, nullptr);
				drain();
				ok = (av_write_trailer(output) >= 0);
			}

			av_packet_free(&packet);
			av_frame_free(&frame);
			avcodec_free_context(&context);

			// avformat_free_context does not close the file, so it is closed here first, which
			// also flushes it for the decoder to read.
			if (output->pb)
			{
				avio_closep(&output->pb);
			}

			avformat_free_context(output);
			return ok;
		}
	}

	// Both rates differ from 44100 Hz, the rate the empty waves in these tests carry, so neither a
	// failed decode nor a conversion to that rate can pass.
	TEST(CompressedAudio, AACAndWMADecodeWholeAtTheirOwnRate)
	{
		TemporaryDirectory dir;
		ASSERT_TRUE(EncodeWithFFmpeg(dir.native(U"tone.m4a"), "ipod", "aac", 32000, 2, 1.0));
		ASSERT_TRUE(EncodeWithFFmpeg(dir.native(U"tone.wma"), "asf", "wmav2", 22050, 1, 1.0));

		EXPECT_EQ(GetAudioFormat(dir / U"tone.m4a"), AudioFormat::AAC);
		EXPECT_EQ(GetAudioFormat(dir / U"tone.wma"), AudioFormat::WMA);

		const Wave aac{ dir / U"tone.m4a" };
		EXPECT_EQ(aac.sampleRate(), 32000u);
		// Encoders add a lead-in and pad the last frame, so the length is checked within a margin,
		// here two AAC frames of 1024 samples.
		EXPECT_NEAR(static_cast<double>(aac.size()), 32000.0, 2048.0);

		const Wave wma{ dir / U"tone.wma" };
		EXPECT_EQ(wma.sampleRate(), 22050u);
		EXPECT_NEAR(static_cast<double>(wma.size()), 22050.0, 4096.0);

		// The WMA file is mono, so left and right must be equal. Differences are counted and
		// checked once, which gives one failure instead of thousands.
		size_t differing = 0;

		for (const WaveSample& sample : wma)
		{
			differing += (sample.left != sample.right);
		}

		EXPECT_EQ(differing, 0u);
	}

	TEST(CompressedAudio, StreamingAnAACFileDecodesItWhole)
	{
		TemporaryDirectory dir;
		ASSERT_TRUE(EncodeWithFFmpeg(dir.native(U"tone.m4a"), "ipod", "aac", 44100, 2, 0.5));
		const int exitCode = RunEngineWith([&]
			{
				// Streaming is asked for, but an AAC file ends up decoded in full: the audio does
				// not report streaming and its samples can be read directly.
				const Audio aac{ AudioFileStreaming{}, dir / U"tone.m4a" };
				ASSERT_NE(aac.id(), 0u);
				EXPECT_FALSE(aac.isStreaming());
				EXPECT_NE(aac.getSamples(0), nullptr);

				const Audio looped{ AudioFileStreaming{}, dir / U"tone.m4a", uint64{ 1000 } };
				// The loop start given in samples must survive the switch from streaming to a full
				// decode.
				EXPECT_EQ(looped.getLoopTiming(), (AudioLoopTiming{ 1000, 0 }));
				EXPECT_FALSE(looped.isStreaming());
			});
		EXPECT_EQ(exitCode, 0);
	}

	namespace
	{
		// Most significant byte first, the order AIFF uses, where AppendLE serves WAVE: 18 in 4
		// bytes becomes 00 00 00 12.
		void PutBE(std::string& bytes, const uint64 value, const int size)
		{
			for (int i = (size - 1); 0 <= i; --i)
			{
				bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
			}
		}

		// A 44100 Hz stereo 16-bit AIFF whose COMM chunk states `statedFrames` while its sound data
		// holds `frames`; frame i is (i - 20000, 7 - i), wrapped to 16 bits.
		std::string MakeAIFF(const uint32 statedFrames, const uint32 frames)
		{
			std::string body = "AIFF";
			body += "COMM";
			// The 18 bytes are the channel count (2), the frame count (4), the bits per sample (2)
			// and the rate (10).
			PutBE(body, 18, 4);
			PutBE(body, 2, 2);
			PutBE(body, statedFrames, 4);
			PutBE(body, 16, 2);
			// 44100 as an 80-bit extended float.
			PutBE(body, 0x400E, 2);
			// The exponent 0x400E less the bias 16383 is 15. The mantissa starts with 0xAC44,
			// which is 44100 with its top bit set, so the value is 44100 / 32768 * 2^15.
			PutBE(body, 0xAC44000000000000ull, 8);
			body += "SSND";
			// The size follows the frames really present, not the stated count: 8 bytes for the
			// two fields below plus 4 per frame, so 100000 frames give 400008.
			PutBE(body, (8 + uint64{ frames } * 4), 4);
			PutBE(body, 0, 4);
			PutBE(body, 0, 4);
			for (uint32 i = 0; i < frames; ++i)
			{
				// Frame 0 is stored as 45536, which reads back as -20000. Left rises while right
				// falls, so swapped channels or a dropped frame show up as wrong values.
				PutBE(body, static_cast<uint16>(static_cast<int32>(i) - 20000), 2);
				PutBE(body, static_cast<uint16>(7 - static_cast<int32>(i)), 2);
			}
			std::string file = "FORM";
			// The FORM size leaves out its own 8-byte header.
			PutBE(file, body.size(), 4);
			return file + body;
		}
	}

	TEST(CompressedAudio, TheWaveHoldsEveryDecodedFrameWhateverLengthTheContainerStates)
	{
		const auto codec = IMorvaneAudioCodec::Create();
		codec->init();

		const struct
		{
			uint32 stated, frames;
		} cases[] = {
			// Stated far too short: the samples grow many times while the frames decode.
			{ 100, 100000 },
			// Slightly short, slightly long, exact, and far too long.
			{ 90000, 100000 },
			{ 110000, 100000 },
			{ 100000, 100000 },
			{ 4000000, 100000 },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.stated);
			const std::string bytes = MakeAIFF(c.stated, c.frames);
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			const Wave wave = codec->decode(reader, AudioFormat::Unknown);

			EXPECT_EQ(wave.sampleRate(), 44100u);
			// An ASSERT, because the loop below indexes the wave up to `c.frames`.
			ASSERT_EQ(wave.size(), c.frames);
			size_t wrong = 0;
			for (uint32 i = 0; i < c.frames; ++i)
			{
				// The same wrap as in MakeAIFF, then a division by a power of two, which is exact
				// in float. Frame 0 is -20000 / 32768 = -0.6103515625, and the comparison needs no
				// tolerance.
				const float left = static_cast<int16>(static_cast<uint16>(static_cast<int32>(i) - 20000)) / 32768.0f;
				const float right = static_cast<int16>(static_cast<uint16>(7 - static_cast<int32>(i))) / 32768.0f;
				wrong += ((wave[i].left != left) || (wave[i].right != right));
			}
			EXPECT_EQ(wrong, 0u);
		}
	}

	namespace
	{
		// Serves the first `readable` bytes and then fails every read, as a file whose disk stops
		// answering does.
		class BreakingReader final : public IReader
		{
		public:

			// The inner reader gets a pointer into `bytes`, so the string must outlive this
			// reader.
			BreakingReader(const std::string& bytes, const int64 readable)
				: m_inner{ bytes.data(), static_cast<int64>(bytes.size()) }, m_readable{ readable } {}

			// Both lookahead overloads return 0 to match, which leaves `read` as the one way to
			// get bytes, and its limit cannot be bypassed.
			bool supportsLookahead() const override { return false; }

			bool isOpen() const override { return m_inner.isOpen(); }

			// The full size is reported and seeking is not limited, so the file looks intact until
			// a read reaches the limit.
			int64 size() const override { return m_inner.size(); }

			int64 getPos() const override { return m_inner.getPos(); }

			bool setPos(const int64 pos) override { return m_inner.setPos(pos); }

			int64 skip(const int64 offset) override { return m_inner.skip(offset); }

			int64 read(void* dst, const int64 pos, const int64 size) override
			{
				// Goes through the other overload so that the limit holds for reads at a position
				// too.
				return m_inner.setPos(pos) ? read(dst, size) : 0;
			}

			int64 read(void* dst, const int64 size) override
			{
				// A read across the limit is cut short: with 100 readable bytes, 64 asked for at
				// position 90 give 10, and the next read gives 0. Past the limit the difference is
				// negative and also gives 0.
				const int64 allowed = std::min(size, (m_readable - m_inner.getPos()));
				return (allowed > 0) ? m_inner.read(dst, allowed) : 0;
			}

			int64 lookahead(void*, int64, int64) const override { return 0; }

			int64 lookahead(void*, int64) const override { return 0; }

		private:

			MemoryViewReader m_inner;

			int64 m_readable;
		};
	}

	TEST(CompressedAudio, AReadThatFailsPartWayGivesTheEmptyWave)
	{
		const auto codec = IMorvaneAudioCodec::Create();
		codec->init();
		const std::string bytes = MakeAIFF(200000, 200000);

		// The control case: with nothing held back, the same reader yields each frame, so the
		// empty result below comes from the failed read.
		BreakingReader whole{ bytes, static_cast<int64>(bytes.size()) };
		EXPECT_EQ(codec->decode(whole, AudioFormat::Unknown).size(), 200000u);

		// Half of 800054 bytes is 400027, far beyond the 54 bytes before the samples. The file
		// opens and decoding starts, yet the frames already decoded are not returned.
		BreakingReader broken{ bytes, static_cast<int64>(bytes.size() / 2) };
		const Wave wave = codec->decode(broken, AudioFormat::Unknown);
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
	}

	// Damage in the middle of an MP3 (a flipped byte, a zeroed stretch, a stretch of junk) costs the
	// frames it is in, not the sound; cut short, the file gives what came before the cut.
	TEST(CompressedAudio, DamagedStretchesCostOnlyTheirOwnFrames)
	{
		TemporaryDirectory dir;
		ASSERT_TRUE(MakeSoundFile(dir.native(U"tone.mp3"), "-r 44100 -c 2", 3.0));
		const std::string clean = ReadBytes(dir / U"tone.mp3");
		// Keeps `middle + 400` inside the file for the substr calls below.
		ASSERT_GT(clean.size(), 20000u);
		const auto codec = IMorvaneAudioCodec::Create();
		const auto decode = [&](const std::string& bytes)
			{
				MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
				return codec->decode(reader, AudioFormat::MP3);
			};
		const Wave whole = decode(clean);
		ASSERT_NEAR(static_cast<double>(whole.size()), 3.0 * 44100, 4096.0);

		const size_t middle = (clean.size() / 2);
		const struct
		{
			const char* name;
			std::string bytes;
		} cases[] = {
			{ "one flipped byte", clean.substr(0, middle) + static_cast<char>(clean[middle] ^ 0xFF) + clean.substr(middle + 1) },
			{ "400 zeroed bytes", clean.substr(0, middle) + std::string(400, '\0') + clean.substr(middle + 400) },
			{ "400 bytes of junk", clean.substr(0, middle) + std::string(400, '\x5A') + clean.substr(middle + 400) },
		};

		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.name);
			const Wave damaged = decode(c.bytes);
			EXPECT_EQ(damaged.sampleRate(), 44100u);
			// A frame is 1152 samples; the damage and the frames whose bit reservoir it held go.
			EXPECT_GE(damaged.size(), whole.size() - 4 * 1152);
			// The damage replaces bytes and inserts none, so the sound must not grow.
			EXPECT_LE(damaged.size(), whole.size());
		}

		const Wave cut = decode(clean.substr(0, middle));
		// At a steady bit rate half the bytes hold half the time, about 66150 of the 132300
		// samples.
		EXPECT_NEAR(static_cast<double>(cut.size()), whole.size() / 2.0, 4096.0);
	}

	// Every packet of the stream refused by its decoder: no frame comes, and the result is the
	// empty wave of every other failed decode, not an empty wave at the stream's own rate.
	TEST(CompressedAudio, AStreamWhosePacketsAreAllRefusedGivesTheEmptyWave)
	{
		TemporaryDirectory dir;
		// 48000 Hz, so that the 44100 expected at the end cannot be the stream's own rate.
		ASSERT_TRUE(EncodeWithFFmpeg(dir.native(U"tone.m4a"), "ipod", "aac", 48000, 2, 1.0));
		ASSERT_EQ(Wave{ dir / U"tone.m4a" }.sampleRate(), 48000u);

		// The media data box keeps its place and size; its packets become junk.
		std::string bytes = ReadBytes(dir / U"tone.m4a");
		const size_t media = bytes.find("mdat");
		ASSERT_NE(media, std::string::npos);
		// The box size stands in the four bytes before the type name, so these must exist.
		ASSERT_GE(media, 4u);
		// The casts to uint8 matter where char is signed: a byte from 0x80 up would otherwise turn
		// negative and spoil the OR.
		const size_t boxSize = ((static_cast<uint8>(bytes[media - 4]) << 24) | (static_cast<uint8>(bytes[media - 3]) << 16)
			| (static_cast<uint8>(bytes[media - 2]) << 8) | static_cast<uint8>(bytes[media - 1]));
		ASSERT_GT(boxSize, 1000u);
		ASSERT_LE(media - 4 + boxSize, bytes.size());
		// Fills from behind the type name to the end of the box. With "mdat" at 44 and a size of
		// 1008, the box starts at 40 and bytes 48 to 1047 are overwritten. The packet tables
		// elsewhere still point to valid places.
		std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(media + 4), bytes.begin() + static_cast<std::ptrdiff_t>(media - 4 + boxSize), '\x5A');
		WriteBytes(dir / U"junk.m4a", bytes);

		const Wave wave{ dir / U"junk.m4a" };
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
	}

	// A container that opens but holds no stream a decoder can make sound of: a WAVE file of a
	// format tag no decoder knows.
	TEST(CompressedAudio, AContainerWithoutADecodableAudioStreamIsRefusedWithItsOwnMessage)
	{
		const auto codec = IMorvaneAudioCodec::Create();
		const std::string bytes = MakeWAVE(0x2222, 2, 44100, 16, std::string(4000, '\x11'));
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		const LogCapture log;
		const Wave wave = codec->decode(reader, AudioFormat::Unknown);
		EXPECT_TRUE(wave.isEmpty());
		EXPECT_EQ(wave.sampleRate(), 44100u);
		// The whole list is compared, so an extra line logged during the decode fails the test as
		// well.
		EXPECT_EQ(log.lines(), (std::vector<LogLine>{
			{ LogLevel::Fail, U"✖ CAudioCodec::decode(): configureAudioStream (対応していないオーディオフォーマットです)" } }));
	}

	TEST(CompressedAudio, TheGamesOwnSoundsDecodeWithoutABrokenPacket)
	{
		const auto codec = IMorvaneAudioCodec::Create();
		size_t files = 0;

		for (const auto& entry : std::filesystem::directory_iterator{ std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / ".." / "resources" / "Asset" / "Audio" })
		{
			SCOPED_TRACE(entry.path().filename().string());
			const auto bytes = ReadFuzzRepro(entry.path());
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			const Wave wave = codec->decode(reader, AudioFormat::Unknown);
			EXPECT_GT(wave.lengthSec(), 0.05);
			++files;
		}

		// A directory without files would skip the loop and pass unnoticed; this count prevents
		// that.
		EXPECT_GE(files, 5u);
	}

	TEST(CompressedAudio, FFmpegDiagnosticsGoToTheEngineLogNotTheTerminal)
	{
		const int exitCode = RunEngineWith([]
			{
				// Any decode routes the library's diagnostics.
				const auto codec = IMorvaneAudioCodec::Create();
				const std::string bytes = MakeAIFF(1000, 1000);
				MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
				EXPECT_EQ(codec->decode(reader, AudioFormat::Unknown).size(), 1000u);

				// Created after the decode, so that the lines checked below come from the two
				// av_log calls.
				const LogCapture log;
				testing::internal::CaptureStderr();
				av_log(nullptr, AV_LOG_WARNING, "Could not update timestamps for skipped samples.\n");
				av_log(nullptr, AV_LOG_ERROR, "Header missing\n");
				const std::string printed = testing::internal::GetCapturedStderr();
				EXPECT_EQ(printed, "");
				EXPECT_TRUE(log.contains(LogLevel::Verbose, U"Header missing"));

				// The timestamp warning must appear nowhere, neither on stderr nor in the log. The
				// error sent after it shows that the routing works and the warning was dropped on
				// purpose.
				for (const auto& text : log.texts())
				{
					EXPECT_EQ(text.find(U"skipped samples"), String::npos) << text;
				}
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(CompressedAudio, HostileContainersFailWithoutThrowingOrTrustingTheirClaims)
	{
		for (const auto& entry : { "mp3", "audio_registry" })
		{
			for (const auto& path : FuzzReproFiles("audio", entry))
			{
				SCOPED_TRACE(path.filename().string());
				const auto bytes = ReadFuzzRepro(path);
				MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
				Wave wave;
				EXPECT_NO_THROW(wave = Decoders().decode(reader, U"", AudioFormat::Unknown));
				// Whatever decodes is what the bytes hold, never the duration the container claims.
				EXPECT_LE(wave.size(), bytes.size() * 64);
			}
		}
	}

	TEST(CompressedAudio, FFmpegOpensNoNetworkAndNoOtherFile)
	{
		// The ffconcat script names a file of the working directory; it is there, and a sound.
		const TemporaryDirectory dir;
		// One second of real sound (16000 bytes, 2 per sample, 8000 Hz), so if the script did get
		// this file opened, the decode would have something to return.
		WriteBytes(dir / U"tone_cbr.mp3", MakeWAVE(1, 1, 8000, 16, std::string(16000, '\x10')));
		const std::filesystem::path previous = std::filesystem::current_path();
		// The working directory belongs to the whole process; relative names in the scripts now
		// resolve to the bait file.
		std::filesystem::current_path(dir.native());

		for (const char* name : { "crafted-ffconcat-opens-cwd-file.mp3", "crafted-sdp-binds-udp.mp3" })
		{
			SCOPED_TRACE(name);
			const auto bytes = ReadFuzzRepro(std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "audio" / "fuzz-repro" / "mp3" / name);
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			const LogCapture log;
			EXPECT_TRUE(MP3Decoder{}.decode(reader, U"").isEmpty());
			// The failure must come from opening the input, before any stream is looked at.
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"✖ CAudioCodec::decode(): avformat_open_input"));
		}

		const auto bytes = ReadFuzzRepro(std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "audio" / "fuzz-repro" / "audio_registry" / "crafted-id3-sdp-binds-udp.mp3");
		MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
		EXPECT_TRUE(Decoders().decode(reader, U"", AudioFormat::Unknown).isEmpty());
		// Restored before `dir` is destroyed and before other tests run. The checks above are
		// EXPECTs, so a failed one still reaches this line.
		std::filesystem::current_path(previous);
	}
}
