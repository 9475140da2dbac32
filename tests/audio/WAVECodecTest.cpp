// The WAVE decoder and encoder: exact header bytes, sample conversions both ways, the chunk
// walk, the formats it refuses, data sizes that claim more than the file holds, and safe saving.
#include "audio/AudioTestSupport.hpp"

namespace qrv::test
{
	namespace
	{
		// Reads four bytes, lowest first: 44 AC 00 00 gives 0xAC44, which is 44100. The caller
		// must make sure that at + 3 lies inside the string.
		uint32 LE32(const std::string& b, const size_t at)
		{
			// Going through uint8 keeps a byte such as 0xFF from being sign-extended where char is
			// signed. The top byte is widened to uint32 first, since shifting it by 24 as an int
			// could reach the sign bit.
			return (static_cast<uint8>(b[at]) | (static_cast<uint8>(b[at + 1]) << 8) | (static_cast<uint8>(b[at + 2]) << 16)
				| (static_cast<uint32>(static_cast<uint8>(b[at + 3])) << 24));
		}

		uint16 LE16(const std::string& b, const size_t at)
		{
			return static_cast<uint16>(static_cast<uint8>(b[at]) | (static_cast<uint8>(b[at + 1]) << 8));
		}

		// Reinterprets the 16 bits as signed: 0x8000 becomes -32768.
		int16 S16(const std::string& b, const size_t at)
		{
			return static_cast<int16>(LE16(b, at));
		}
	}

	TEST(WAVEEncoder, OneSampleIsTheFortyEightByteFile)
	{
		Wave wave(1, 44100);
		wave[0] = { 1.5f, -1.5f };
		const std::string b = ToBytes(WAVEEncoder{}.encode(wave));

		// A 44-byte header and one stereo frame of two 16-bit samples.
		ASSERT_EQ(b.size(), 48u);
		EXPECT_EQ(b.substr(0, 4), "RIFF");
		// The RIFF size leaves out its own tag and size field: 48 - 8 = 40.
		EXPECT_EQ(LE32(b, 4), 40u);
		EXPECT_EQ(b.substr(8, 4), "WAVE");
		EXPECT_EQ(b.substr(12, 4), "fmt ");
		EXPECT_EQ(LE32(b, 16), 16u);
		EXPECT_EQ(LE16(b, 20), 1u);
		EXPECT_EQ(LE16(b, 22), 2u);
		EXPECT_EQ(LE32(b, 24), 44100u);
		// Bytes a second: 44100 frames of 4 bytes each.
		EXPECT_EQ(LE32(b, 28), 176400u);
		EXPECT_EQ(LE16(b, 32), 4u);
		EXPECT_EQ(LE16(b, 34), 16u);
		EXPECT_EQ(b.substr(36, 4), "data");
		EXPECT_EQ(LE32(b, 40), 4u);
		EXPECT_EQ(S16(b, 44), 32767);
		EXPECT_EQ(S16(b, 46), -32768);
	}

	TEST(WAVEEncoder, SixteenBitConversionTruncatesAndClamps)
	{
		// Samples are scaled by 32768, cut toward zero and clamped. 0.99999 gives 32767.67 and so
		// 32767; -0.00001 gives -0.33 and so 0, where rounding down would give -1; 1.0 gives
		// 32768, one too many, and is clamped.
		const std::pair<float, int16> cases[] = { { 1.5f, 32767 }, { -1.5f, -32768 }, { 0.99999f, 32767 },
			{ -0.00001f, 0 }, { 1.0f, 32767 }, { -1.0f, -32768 }, { 0.5f, 16384 } };

		Wave wave(std::size(cases), 22050);

		for (size_t i = 0; i < std::size(cases); ++i)
		{
			wave[i] = WaveSample{ cases[i].first };
		}

		const std::string b = ToBytes(WAVEEncoder{}.encode(wave));
		EXPECT_EQ(LE32(b, 24), 22050u);
		EXPECT_EQ(LE32(b, 28), 88200u);
		EXPECT_EQ(LE16(b, 32), 4u);

		for (size_t i = 0; i < std::size(cases); ++i)
		{
			// The step of 4 bytes goes from frame to frame, so the left channel is read.
			EXPECT_EQ(S16(b, 44 + 4 * i), cases[i].second) << cases[i].first;
		}
	}

	TEST(WAVEEncoder, ReportsAShortWriteAsFailure)
	{
		const Wave wave = SineWave(20000);
		MemoryWriter full;
		// A complete write comes first, because its size sets the last limit below.
		ASSERT_TRUE(WAVEEncoder{}.encodeTo(wave, full));

		// The space runs out before the first byte, inside the header, right after the header, and
		// one byte before the end.
		for (const int64 room : { int64{ 0 }, int64{ 10 }, int64{ 44 }, full.size() - 1 })
		{
			FullDiskWriter writer{ room };
			EXPECT_FALSE(WAVEEncoder{}.encodeTo(wave, writer)) << room;
		}
	}

	TEST(WAVEEncoder, SavingNeverDestroysAnExistingFile)
	{
		TemporaryDirectory dir;
		const FilePath path = dir / U"keep.wav";
		WriteBytes(path, "precious");

		// An empty wave cannot be saved, and the refusal must come before the old file is touched.
		EXPECT_FALSE(WAVEEncoder{}.save(Wave{}, path));
		EXPECT_FALSE(SaveWave(Wave{}, AudioFormat::WAVE, path));
		EXPECT_EQ(ReadBytes(path), "precious");

		EXPECT_TRUE(WAVEEncoder{}.save(SineWave(100), path));
		EXPECT_EQ(ReadBytes(path).size(), 44u + 400u);
	}

	TEST(WAVEDecoder, ConvertsEveryPCMDepth)
	{
		struct Case { uint16 tag; uint16 channels; uint16 bits; std::string data; WaveSample expected; };

		std::string float32(8, '\0');
		const float lr[2] = { 0.25f, -0.75f };
		std::memcpy(float32.data(), lr, 8);

		// The strings carry explicit lengths because some contain zero bytes. 8-bit data is
		// unsigned, so 0x80 lands just above silence. 24-bit data loses its lowest byte: FF FF 7F
		// becomes 0x7FFF, and FF 00 00 becomes 0. With tag 0xFFFE, 16-bit data is read as plain
		// PCM: 0x4000 is 16384 / 32768 = 0.5.
		const Case cases[] = {
			{ 1, 1, 8, std::string("\x80", 1), WaveSample{ 128 / 127.5f - 1.0f } },
			{ 1, 2, 8, std::string("\x00\xFF", 2), WaveSample{ -1.0f, 1.0f } },
			{ 1, 1, 16, std::string("\xFF\x7F", 2), WaveSample{ 32767 / 32768.0f } },
			{ 1, 1, 24, std::string("\xFF\xFF\x7F", 3), WaveSample{ 32767 / 32768.0f } },
			{ 1, 1, 24, std::string("\x00\x00\x80", 3), WaveSample{ -1.0f } },
			{ 1, 1, 24, std::string("\xFF\x00\x00", 3), WaveSample{ 0.0f } },
			{ 3, 2, 32, float32, WaveSample{ 0.25f, -0.75f } },
			{ 0xFFFE, 1, 16, std::string("\x00\x40", 2), WaveSample{ 0.5f } },
		};

		for (const auto& c : cases)
		{
			const Wave wave = DecodeBytes(WAVEDecoder{}, MakeWAVE(c.tag, c.channels, 8000, c.bits, c.data));
			ASSERT_EQ(wave.size(), 1u) << c.bits;
			EXPECT_EQ(wave.sampleRate(), 8000u);
			EXPECT_EQ(wave[0], c.expected) << c.bits << " bits, " << c.channels << " channels";
		}
	}

	TEST(WAVEDecoder, ReadsBackWhatTheEncoderWrote)
	{
		const Wave original = SineWave(40000, 32000);
		const Wave decoded = DecodeBytes(WAVEDecoder{}, ToBytes(WAVEEncoder{}.encode(original)));
		ASSERT_EQ(decoded.size(), original.size());
		EXPECT_EQ(decoded.sampleRate(), 32000u);

		for (size_t i = 0; i < original.size(); i += 997)
		{
			// Cutting to 16 bits loses less than one step, which is 1/32768.
			EXPECT_NEAR(decoded[i].left, original[i].left, 1.0 / 32768);
		}
	}

	TEST(WAVEDecoder, WalksChunksAndRefusesWhatItCannotRead)
	{
		const std::string pcm16("\x01\x00\x02\x00", 4);
		const std::string list = Chunk("LIST", "INFOtext");

		EXPECT_EQ(DecodeBytes(WAVEDecoder{}, MakeWAVE(1, 2, 44100, 16, pcm16, list, list)).size(), 1u);

		struct Refused { const char* why; std::string bytes; };

		// Each of these must give an empty wave at the default rate. Cutting at 36 bytes keeps the
		// 12-byte RIFF header and the 24-byte format chunk, and drops the data chunk's header.
		const Refused refused[] = {
			{ "32-bit integer PCM", MakeWAVE(1, 1, 44100, 32, std::string(4, '\0')) },
			{ "32-bit extensible float", MakeWAVE(0xFFFE, 1, 44100, 32, std::string(4, '\0')) },
			{ "4-bit ADPCM", MakeWAVE(17, 1, 44100, 4, std::string(4, '\0')) },
			{ "six channels", MakeWAVE(1, 6, 44100, 16, std::string(12, '\0')) },
			{ "12 bytes only", std::string("RIFF\x04\x00\x00\x00WAVE", 12) },
			{ "a WebP image", std::string("RIFF\x20\x00\x00\x00WEBPVP8 ", 16) + std::string(32, '\0') },
			{ "no data chunk", MakeWAVE(1, 1, 44100, 16, "").substr(0, 36) },
		};

		for (const auto& r : refused)
		{
			const Wave wave = DecodeBytes(WAVEDecoder{}, r.bytes);
			EXPECT_TRUE(wave.isEmpty()) << r.why;
			EXPECT_EQ(wave.sampleRate(), 44100u) << r.why;
		}

		// "data" before "fmt ": the data is skipped while looking for the format, then no data follows.
		std::string dataFirst = "RIFF";
		AppendLE(dataFirst, 0, 4);
		// The 24 bytes from offset 12 are the format chunk alone: 8 bytes of tag and size, then 16
		// of content.
		dataFirst += "WAVE" + Chunk("data", pcm16) + MakeWAVE(1, 2, 44100, 16, "").substr(12, 24);
		EXPECT_TRUE(DecodeBytes(WAVEDecoder{}, dataFirst).isEmpty());
	}

	TEST(WAVEDecoder, TrustsNoDataSizeBeyondTheBytesPresent)
	{
		// Forty bytes are ten stereo frames, whatever size the chunk claims.
		std::string ten(40, '\x10');
		const std::string claimsFourGiB = MakeWAVE(1, 2, 44100, 16, ten, {}, {}, 0xFFFFFFF0u);
		const Wave wave = DecodeBytes(WAVEDecoder{}, claimsFourGiB);
		ASSERT_EQ(wave.size(), 10u);
		// All bytes are equal, so the last frame shows that real data was read right up to the
		// end.
		EXPECT_EQ(wave[9], WaveSample::FromInt16(0x1010, 0x1010));

		// A trailing partial frame is not a sample.
		EXPECT_EQ(DecodeBytes(WAVEDecoder{}, MakeWAVE(1, 2, 44100, 16, ten + "\x01\x02\x03")).size(), 10u);

		// Three frames of two 32-bit floats, under a claim of a million bytes.
		std::string floats(8 * 3, '\0');
		EXPECT_EQ(DecodeBytes(WAVEDecoder{}, MakeWAVE(3, 2, 44100, 32, floats, {}, {}, 1000000)).size(), 3u);

		// Long enough, at 60000 bytes, to check the limit on more than a handful of frames, here
		// with 3-byte samples.
		std::string deep(3 * 20000, '\0');
		EXPECT_EQ(DecodeBytes(WAVEDecoder{}, MakeWAVE(1, 1, 44100, 24, deep, {}, {}, 0x7FFFFFFFu)).size(), 20000u);
	}
}
