// The SoundFont component: preparing the cache, single notes against the synthesizer's own
// output, MIDI files through the decoder registry and the note lists. The MIDI file reader itself
// is tested with the platform layer (tests/platform/soundfont).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "audio/AudioTestSupport.hpp"
#include "audio/Audio.hpp"
#include "audio/AudioAssetData.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "support/EngineRunner.hpp"
#include "support/MidiTestSupport.hpp"
#include "audio/fft/detail/CFFT.hpp"
#include "audio/soundfont/detail/CSoundFont.hpp"
#include "base/BinaryReader.hpp"
#include "base/CacheDirectory.hpp"
#include "platform/soundfont/Synth.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	namespace
	{
		const FilePath ResourcePath = U"/engine/soundfont/GMGSx.sf2.zstdcmp";

		bool WriteFile(const FilePath& path, const std::string& bytes)
		{
			std::ofstream file{ detail::ToNativePath(path), std::ios::binary };
			file << bytes;
			return static_cast<bool>(file);
		}

		CSoundFont& Component()
		{
			static CSoundFont soundFont;
			static const bool initialised = (soundFont.init(), true);
			(void)initialised;
			return soundFont;
		}

		Wave RenderBytes(const std::string& bytes, MIDINoteLists& notes, const uint32 rate = 44100, const Duration tail = Duration{ 0.5 })
		{
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			return Component().renderMIDI(reader, notes, rate, tail);
		}

		// The synthesizer's own output for one held-then-released note, without the engine's fade.
		Wave RawNote(const uint8 program, const uint8 key, const size_t on, const size_t off, const uint32 rate)
		{
			soundfont::Synth synth;
			EXPECT_TRUE(synth.open(detail::ToNativePath(GetEngineSoundFontPath()), rate));
			Wave wave(on + off, rate);
			synth.presetNoteOn(program, key, 1.0f);
			synth.render(reinterpret_cast<float*>(wave.data()), on);
			synth.presetNoteOff(program, key);
			synth.render(reinterpret_cast<float*>(wave.data() + on), off);
			return wave;
		}

		float Peak(const Wave& wave, const size_t begin = 0, size_t end = SIZE_MAX)
		{
			end = std::min(end, wave.size());
			float peak = 0.0f;

			for (size_t i = begin; i < end; ++i)
			{
				peak = std::max({ peak, std::abs(wave[i].left), std::abs(wave[i].right) });
			}

			return peak;
		}
	}

	TEST(SoundFont, InitExtractsOnceThenFindsTheCache)
	{
		LogCapture log;
		ASSERT_TRUE(Component().isAvailable());
		ASSERT_TRUE(FileSystem::Exists(GetEngineSoundFontPath()));
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator{ detail::ToNativePath(FileSystem::ParentPath(GetEngineSoundFontPath())) },
			std::filesystem::directory_iterator{}), 1); // no temporary file beside it

		CSoundFont second;
		second.init();
		EXPECT_TRUE(second.isAvailable());
		EXPECT_TRUE(log.contains(LogLevel::Info, U"soundfontCacheDirectory: " + GetEngineCacheDirectory() + U"soundfont/"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ Engine font `GMGSx.sf2` found in the user cache directory"));
	}

	TEST(SoundFont, MissingOrBrokenResourceLeavesNoCacheFile)
	{
		ASSERT_TRUE(Component().isAvailable());
		const FilePath cache = GetEngineSoundFontPath();
		ASSERT_TRUE(FileSystem::Remove(cache));

		{
			LogCapture log;
			EXPECT_FALSE(detail::PrepareEngineSoundFont(U"/engine/soundfont/missing.sf2.zstdcmp"));
			EXPECT_TRUE(log.contains(LogLevel::Info, U"Engine soundfont `/engine/soundfont/missing.sf2.zstdcmp` not found"));
		}

		{
			// A file that is not Zstandard data.
			TemporaryDirectory dir;
			const FilePath broken = dir / U"broken.zstdcmp";
			ASSERT_TRUE(WriteFile(broken, "not compressed at all"));
			LogCapture log;
			EXPECT_FALSE(detail::PrepareEngineSoundFont(broken));
			EXPECT_TRUE(log.contains(LogLevel::Error, U"✖ Engine font `GMGSx.sf2` decompression failed"));
			EXPECT_FALSE(FileSystem::Exists(cache));
			EXPECT_TRUE(FileSystem::IsEmptyDirectory(FileSystem::ParentPath(cache))); // no temporary either
		}

		// The next start extracts it again; a component that was never prepared renders nothing.
		CSoundFont restored;
		restored.init();
		EXPECT_TRUE(restored.isAvailable());
		EXPECT_TRUE(FileSystem::Exists(cache));
		CSoundFont never;
		EXPECT_TRUE(never.render(GMInstrument::Piano1, 60, Duration{ 0.1 }, Duration{ 0.1 }, 1.0, 44100).empty());
		MIDINoteLists notes;
		const std::string file = OneNoteFile();
		MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
		EXPECT_TRUE(never.renderMIDI(reader, notes, 44100, Duration{ 0.5 }).empty());
	}

	TEST(SoundFont, NoteIsTheSynthesizersOutputWithTheReleaseFaded)
	{
		const Wave wave = Component().render(GMInstrument::Piano1, 60, Duration{ 1.0 }, Duration{ 1.0 }, 1.0, 44100);
		ASSERT_GT(wave.size(), 44100u);
		ASSERT_LE(wave.size(), 88200u);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		EXPECT_GT(Peak(wave, 0, 44100), 0.05f);

		const Wave raw = RawNote(0, 60, 44100, 44100, 44100);

		for (size_t i = 0; i < wave.size(); ++i)
		{
			// fadeOut(4410) over the whole 88200 samples: the sample at 88199 - j is scaled by j / 4410.
			const size_t fromEnd = (88199 - i);
			const float gain = (fromEnd < 4410) ? (fromEnd * (1.0f / 4410.0f)) : 1.0f;
			ASSERT_FLOAT_EQ(wave[i].left, raw[i].left * gain) << i;
			ASSERT_FLOAT_EQ(wave[i].right, raw[i].right * gain) << i;
		}

		if (wave.size() == 88200u)
		{
			EXPECT_EQ(wave.back(), WaveSample::Zero());
		}
	}

	TEST(SoundFont, NoteEdgeCases)
	{
		// No release: the held part as rendered, no fade, trailing silence removed.
		const Wave held = Component().render(GMInstrument::Piano1, 72, Duration{ 0.25 }, Duration{ 0.0 }, 1.0, 22050);
		const Wave raw = RawNote(0, 72, 5512, 0, 22050);
		ASSERT_FALSE(held.empty());
		ASSERT_LE(held.size(), 5512u);
		EXPECT_EQ(held.sampleRate(), 22050u);

		for (size_t i = 0; i < held.size(); ++i)
		{
			ASSERT_EQ(held[i], raw[i]) << i;
		}

		const Wave zeroRate = Component().render(GMInstrument::Piano1, 60, Duration{ 1.0 }, Duration{ 1.0 }, 1.0, 0);
		EXPECT_TRUE(zeroRate.empty());
		EXPECT_EQ(zeroRate.sampleRate(), 0u);

		// A velocity of 0 starts nothing: all silence, of which one sample stays.
		const Wave silent = Component().render(GMInstrument::Piano1, 60, Duration{ 0.2 }, Duration{ 0.2 }, 0.0, 44100);
		EXPECT_EQ(silent.size(), 1u);

		// An infinite or NaN length counts as none.
		EXPECT_LE(Component().render(GMInstrument::Piano1, 60, Duration{ INFINITY }, Duration{ 0.1 }, 1.0, 44100).size(), 4410u);
		EXPECT_TRUE(Component().render(GMInstrument::Piano1, 60, Duration{ NAN }, Duration{ -INFINITY }, 1.0, 44100).empty());

		// A rate the synthesizer does not accept gives the empty wave rather than a wrong pitch.
		EXPECT_TRUE(Component().render(GMInstrument::Piano1, 60, Duration{ 0.1 }, Duration{ 0.1 }, 1.0, 192000).empty());
	}

	TEST(SoundFont, PianoA4PeaksAt440Hz)
	{
		const Wave wave{ GMInstrument::Piano1, 69, Duration{ 1.0 } };
		ASSERT_GE(wave.size(), 44100u);
		CFFT fft;
		fft.init();
		FFTResult result;
		fft.analyzeWave(result, wave, 16384 + 4410, FFTSampleLength::SL16K);
		const size_t peak = static_cast<size_t>(std::max_element(result.buffer.begin(), result.buffer.end()) - result.buffer.begin());
		EXPECT_NEAR(peak * result.resolution, 440.0, result.resolution);

		// The note constructor with a release: the same as the component's render.
		const Wave viaComponent = Component().render(GMInstrument::Piano1, 69, Duration{ 1.0 }, Duration{ 1.0 }, 1.0, 44100);
		EXPECT_EQ(wave.asArray(), viaComponent.asArray());
		EXPECT_EQ(Wave(GMInstrument::Piano1, 69, Duration{ 1.0 }, Duration{ 0.5 }, 0.5, 32000).sampleRate(), 32000u);
	}

	TEST(SoundFont, MIDIFileWithOneInstantGivesOneBlockAndTheTail)
	{
		const std::string file = MidiFile(0, 480, { MidiTrack({ { 0, Bytes({ 0x90, 60, 100 }) } }) });
		MemoryViewReader reader{ file.data(), static_cast<int64>(file.size()) };
		const Wave wave = Decoders().decode(reader, U"", AudioFormat::Unspecified);
		EXPECT_EQ(wave.size(), 64u + 22050u);
		EXPECT_EQ(wave.sampleRate(), 44100u);
		EXPECT_GT(Peak(wave), 0.01f);
		EXPECT_EQ(wave.back(), WaveSample::Zero());
	}

	TEST(SoundFont, MIDILengthRunsToTheBlockOfTheLastEvent)
	{
		MIDINoteLists notes;
		const Wave wave = RenderBytes(OneNoteFile(), notes, 44100, Duration{ 0.25 });

		// The last event at 500 ms is handled in the first block whose end reaches it.
		const double block = 1000.0 / 44100.0 * 64.0;
		const size_t blocks = static_cast<size_t>(std::ceil(500.0 / block));
		EXPECT_NEAR(static_cast<double>(wave.size()), static_cast<double>(blocks * 64 + 11025), 64.0);
		EXPECT_EQ(wave.size() % 64, 11025u % 64);

		// The last tenth of a second fades to 0.
		EXPECT_EQ(wave.back(), WaveSample::Zero());
		EXPECT_LT(Peak(wave, wave.size() - 200), Peak(wave, wave.size() - 8820, wave.size() - 4410));

		// No tail: only the blocks.
		const Wave noTail = RenderBytes(OneNoteFile(), notes, 44100, Duration{ -1.0 });
		EXPECT_EQ(noTail.size(), wave.size() - 11025);
	}

	TEST(SoundFont, NoteListsCountSixtyFourPerMessage)
	{
		const std::string file = MidiFile(0, 480, { MidiTrack({
			{ 0, Bytes({ 0x90, 60, 100 }) },
			{ 0, Bytes({ 0x90, 64, 100 }) },
			{ 0, Bytes({ 0x90, 64, 90 }) },        // already sounding: keeps its first start
			{ 96, Bytes({ 0x90, 60, 0 }) },        // velocity 0 closes like a note off
			{ 96, Bytes({ 0x80, 64, 0 }) },
			{ 0, Bytes({ 0x93, 40, 100 }) },       // never closed: not listed
			{ 0, Bytes({ 0x85, 50, 0 }) } }) });  // closes nothing
		MIDINoteLists notes;
		notes[7].push_back({ 1, 2, 3 });
		ASSERT_FALSE(RenderBytes(file, notes).empty());

		EXPECT_EQ(notes[0], (Array<MIDINote>{ { 60, 0, 192 }, { 64, 64, 192 } }));

		for (size_t channel = 1; channel < 16; ++channel)
		{
			EXPECT_TRUE(notes[channel].empty()) << channel;
		}
	}

	TEST(SoundFont, BadMIDIGivesTheEmptyWave)
	{
		MIDINoteLists notes;
		const std::string good = OneNoteFile();

		const std::vector<std::pair<const char*, std::string>> cases{
			{ "no events", MidiFile(0, 480, { MidiTrack({}) }) },
			{ "truncated", good.substr(0, good.size() - 3) },
			{ "lying track length", good.substr(0, 18) + BigEndian(0x7FFFFFFF, 4) + good.substr(22) },
			// An event a day after the start would ask for gigabytes of samples.
			{ "far too long", MidiFile(0, 1, { MidiTrack({ { 0, Tempo(0xFFFFFF) }, { 0x0FFFFFFF, Bytes({ 0x90, 60, 1 }) } }) }) },
		};

		for (const auto& [name, bytes] : cases)
		{
			const Wave wave = RenderBytes(bytes, notes);
			EXPECT_TRUE(wave.empty()) << name;
			EXPECT_EQ(wave.sampleRate(), 44100u) << name;
		}

		EXPECT_TRUE(Component().renderMIDIFile(U"/no/such/file.mid", notes, 44100, Duration{ 0.5 }).empty());
	}

	TEST(SoundFont, MIDIFileByPathReadsOrdinaryFilesOnly)
	{
		TemporaryDirectory dir;
		const FilePath path = dir / U"one.mid";
		ASSERT_TRUE(WriteFile(path, OneNoteFile()));
		MIDINoteLists notes;
		const Wave fromFile = Component().renderMIDIFile(path, notes, 44100, Duration{ 0.5 });
		ASSERT_FALSE(fromFile.empty());
		EXPECT_EQ(notes[0], (Array<MIDINote>{ { 60, 0, 64 } }));

		// The decoder's file path goes the same way; a resource path is refused there while the
		// same resource decodes through a reader.
		EXPECT_EQ(MIDIDecoder{}.decodeFile(path).asArray(), fromFile.asArray());
		EXPECT_TRUE(MIDIDecoder{}.decodeFile(U"/AudioTest/one-note.mid").empty());
		BinaryReader resource{ U"/AudioTest/one-note.mid" };
		ASSERT_TRUE(resource.isOpen());
		EXPECT_EQ(MIDIDecoder{}.decode(resource, U"").size(), fromFile.size());
		EXPECT_EQ(Wave{ U"/AudioTest/one-note.mid" }.size(), fromFile.size());
	}
}

namespace qrv::test
{
	TEST(SoundFontInEngine, NoteAudiosAndAssetsRenderThroughTheEnginesComponent)
	{
		LogCapture log;
		const int exitCode = RunEngineWith([]
			{
				ASSERT_TRUE(MORVANE_ENGINE(SoundFont)->isAvailable());
				const Audio held{ GMInstrument::Piano1, 60, Duration{ 0.5 } };
				EXPECT_NE(held.id(), 0u);
				EXPECT_GT(held.samples(), 22050u);
				EXPECT_LE(held.samples(), 66150u);

				const Audio released{ GMInstrument::Trumpet, 67, Duration{ 0.2 }, Duration{ 0.1 }, 0.8, 22050 };
				EXPECT_EQ(released.sampleRate(), 22050u);
				EXPECT_LE(released.samples(), 6615u);

				// An asset record without a path renders its note.
				AudioAssetData asset;
				asset.instrument = GMInstrument::Flute;
				asset.key = 72;
				asset.noteOn = Duration{ 0.3 };
				asset.noteOff = Duration{ 0.2 };
				EXPECT_TRUE(AudioAssetData::DefaultLoad(asset, U""));
				EXPECT_GT(asset.audio.samples(), 0u);

				// A note that renders to nothing gives the null sound.
				AudioAssetData silent;
				EXPECT_FALSE(AudioAssetData::DefaultLoad(silent, U""));
				EXPECT_EQ(silent.audio.id(), 0u);
			});
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(log.contains(LogLevel::Info, U"soundfontCacheDirectory: " + GetEngineCacheDirectory() + U"soundfont/"));
	}
}
