// The decoder and encoder registries: the choice by format, by the first 48 bytes and by the
// extension; add and remove; and SaveWave's choice of encoder.
#include "audio/AudioTestSupport.hpp"

namespace qrv::test
{
	namespace
	{
		// Pads a short head with zeros to the 48 bytes that the header tests look at, so "fLaC"
		// gets 44 of them. A longer head is kept whole, which lets a case place bytes beyond that
		// window.
		AudioFormat FormatOf(const std::string& head)
		{
			std::string bytes = head;
			bytes.resize(std::max<size_t>(bytes.size(), 48), '\0');
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			return Decoders().getAudioFormat(reader);
		}

		// A decoder that claims a header "SPY" and counts its decodes.
		class SpyDecoder final : public IAudioDecoder
		{
		public:
			// The counter belongs to the test; the decoder only borrows the pointer and uses it in
			// decode alone.
			SpyDecoder(String name, int* calls) : m_name{ std::move(name) }, m_calls{ calls } {}

			[[nodiscard]] StringView name() const override { return m_name; }

			[[nodiscard]] bool isHeader(const uint8 (&bytes)[HeaderSize]) const override { return (std::memcmp(bytes, "SPY", 3) == 0); }

			[[nodiscard]] const Array<String>& possibleExtensions() const override
			{
				// Static, because the method returns a reference that must outlive the call.
				static const Array<String> extensions{ U"spy" };
				return extensions;
			}

			[[nodiscard]] AudioFormat audioFormat() const override { return AudioFormat::AIFF; }

			[[nodiscard]] Wave decode(IReader&, FilePathView) const override
			{
				// Allowed in a const method because the count lies outside the object.
				++*m_calls;
				// Seven samples mark a result as coming from this decoder; the tests below tell it
				// by that size.
				return Wave(7);
			}

		private:
			String m_name;
			int* m_calls;
		};
	}

	TEST(AudioDecoderRegistry, HeaderTestsChooseTheFormat)
	{
		struct Case { std::string head; AudioFormat format; };

		// The Ogg cases probe the edge of the 48 bytes. After 40 zeros "Opus" ends at 4 + 40 + 4 =
		// 48 and is found; after 41 it ends at 49, so the file counts as Ogg Vorbis. Heads with
		// zeros inside pass their length to std::string, which would otherwise stop at the first
		// zero.
		const Case cases[] = {
			{ "ID3\x04", AudioFormat::MP3 },
			{ "\xFF\xFB\x90\x00", AudioFormat::MP3 },
			{ "\xFF\xFA\x90\x00", AudioFormat::Unknown },
			{ "OggS" + std::string(24, '\0') + "OpusHead", AudioFormat::Opus },
			{ "OggS" + std::string(40, '\0') + "Opus", AudioFormat::Opus },
			{ "OggS" + std::string(41, '\0') + "Opus", AudioFormat::OggVorbis },
			{ "OggS" + std::string(24, '\0') + "\x01vorbis", AudioFormat::OggVorbis },
			{ "RIFF\x10\x00\x00\x00WEBP", AudioFormat::WAVE },
			{ std::string("MThd\x00\x00\x00\x06\x00\x01", 10), AudioFormat::MIDI },
			{ std::string("MThd\x00\x00\x00\x06\x00\x03", 10), AudioFormat::Unknown },
			{ std::string("\x00\x00\x00\x20", 4) + "ftypM4A ", AudioFormat::AAC },
			{ std::string("\x00\x00\x00\x20", 4) + "ftypisom", AudioFormat::AAC },
			{ std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16), AudioFormat::WMA },
			{ "fLaC", AudioFormat::FLAC },
			{ "nothing known", AudioFormat::Unknown },
		};

		for (const auto& c : cases)
		{
			EXPECT_EQ(FormatOf(c.head), c.format) << c.head;
		}

		// Fewer than 16 bytes are never tested.
		const std::string shortID3 = "ID3\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00";
		MemoryViewReader reader{ shortID3.data(), 15 };
		EXPECT_EQ(Decoders().getAudioFormat(reader), AudioFormat::Unknown);
	}

	TEST(AudioDecoderRegistry, ShortFilesAndForeignRIFFGiveTheEmptyWave)
	{
		TemporaryDirectory dir;
		WriteBytes(dir / U"x.wav", "RIFF0123WAVEfmt");
		// The case needs exactly 15 bytes, one fewer than the 16 a header test requires.
		ASSERT_EQ(ReadBytes(dir / U"x.wav").size(), 15u);

		const Wave tiny = DecodeAudioFile(dir / U"x.wav");
		EXPECT_TRUE(tiny.isEmpty());
		EXPECT_EQ(tiny.sampleRate(), 44100u);

		WriteBytes(dir / U"image.mp3", "RIFF\x20\x00\x00\x00WEBPVP8 " + std::string(40, '\0'));
		EXPECT_TRUE(DecodeAudioFile(dir / U"image.mp3").isEmpty());
		// The leading "RIFF" decides and not the .mp3 name, so the format is WAVE even though
		// decoding gave nothing.
		EXPECT_EQ(GetAudioFormat(dir / U"image.mp3"), AudioFormat::WAVE);
		EXPECT_EQ(GetAudioFormat(dir / U"missing.mp3"), AudioFormat::Unknown);
	}

	TEST(AudioDecoderRegistry, FormatThenHeaderThenExtension)
	{
		// A registry of its own, so adding and removing decoders does not disturb the other tests.
		CAudioDecoder decoders;
		decoders.init();
		int calls = 0;
		ASSERT_TRUE(decoders.add(std::make_unique<SpyDecoder>(U"Spy", &calls)));
		// The name is the key: a second decoder with the same name is refused and the list stays
		// as it was.
		EXPECT_FALSE(decoders.add(std::make_unique<SpyDecoder>(U"Spy", &calls)));
		// Eight built-in decoders and the spy, which is put at the end.
		EXPECT_EQ(decoders.enumDecoders().size(), 9u);
		EXPECT_EQ(decoders.enumDecoders().back()->name(), U"Spy");

		const std::string spy = "SPY" + std::string(45, '\0');
		MemoryViewReader reader{ spy.data(), static_cast<int64>(spy.size()) };
		// With the format unknown, the header test finds the spy.
		EXPECT_EQ(decoders.decode(reader, U"", AudioFormat::Unknown).size(), 7u);
		// AIFF has no built-in decoder, so the spy (registered as AIFF) is found by format.
		EXPECT_EQ(decoders.decode(reader, U"", AudioFormat::AIFF).size(), 7u);

		// 16 + 32 = 48 bytes that no decoder recognises, which leaves the choice to the extension.
		const std::string unknown = "unknown header.." + std::string(32, 'x');
		MemoryViewReader other{ unknown.data(), static_cast<int64>(unknown.size()) };
		// The extension is matched without regard to case; ".txt" below matches nothing and gives
		// an empty wave.
		EXPECT_EQ(decoders.decode(other, U"a/b.SPY", AudioFormat::Unknown).size(), 7u);
		EXPECT_EQ(decoders.decode(other, U"a/b.txt", AudioFormat::Unknown).size(), 0u);
		EXPECT_EQ(decoders.decodeWith(other, U"Spy").size(), 7u);
		// By header, by format, by extension and by name; the ".txt" attempt never reached the
		// spy.
		EXPECT_EQ(calls, 4);

		decoders.remove(U"MP3");
		// An unknown name is ignored, so 9 - 1 = 8 decoders are left, with no gap in the list.
		decoders.remove(U"nothing");
		EXPECT_EQ(decoders.enumDecoders().size(), 8u);
		EXPECT_EQ(decoders.enumDecoders()[3]->name(), U"MIDI");
		EXPECT_EQ(decoders.enumDecoders()[4]->name(), U"AAC");
	}

	TEST(AudioEncoderRegistry, SaveWaveChoosesByFormatOrLowerCasedExtension)
	{
		CAudioEncoder encoders;
		encoders.init();
		EXPECT_EQ(encoders.getEncoderNameFromExtension(U"wav"), U"WAVE");
		// The lookup itself is case-sensitive. SaveWave lower-cases the extension first, which is
		// why "t.WAV" below is still written.
		EXPECT_EQ(encoders.getEncoderNameFromExtension(U"WAV"), U"");
		EXPECT_EQ(encoders.getEncoderNameFromExtension(U"ogg"), U"OggVorbis");
		EXPECT_EQ(encoders.getEncoderNameFromExtension(U""), U"");
		// There is no MP3 encoder, so the result is empty.
		EXPECT_TRUE(encoders.encode(SineWave(10), U"MP3").isEmpty());

		TemporaryDirectory dir;
		const Wave wave = SineWave(1000);
		EXPECT_TRUE(SaveWave(wave, AudioFormat::Unspecified, dir / U"t.WAV"));
		EXPECT_EQ(ReadBytes(dir / U"t.WAV").substr(0, 4), "RIFF");
		EXPECT_TRUE(wave.save(dir / U"t.ogg"));
		EXPECT_EQ(ReadBytes(dir / U"t.ogg").substr(0, 4), "OggS");
		EXPECT_FALSE(SaveWave(wave, AudioFormat::MP3, dir / U"t.mp3"));
		// A named format is binding: with no FLAC encoder the save fails and does not fall back on
		// the .wav extension.
		EXPECT_FALSE(SaveWave(wave, AudioFormat::FLAC, dir / U"t.wav"));
		// An empty wave is refused before any file is created, as the check for e.wav shows.
		EXPECT_FALSE(SaveWave(Wave{}, AudioFormat::Unspecified, dir / U"e.wav"));
		EXPECT_FALSE(FileSystem::Exists(dir / U"e.wav"));
		EXPECT_FALSE(FileSystem::Exists(dir / U"t.mp3"));
	}
}
