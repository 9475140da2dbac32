// The audio component inside a running engine (SDL's dummy audio driver): start-up, decoding and
// streaming of files that sox makes, the handles, buses and speech.
#include <algorithm>
#include <thread>
#include "audio/AudioTestSupport.hpp"
#include "audio/Audio.hpp"
#include "audio/detail/AudioBus.hpp"
#include "audio/detail/IMorvaneAudio.hpp"
#include "audio/detail/AudioHandleObserver.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "kernel/DLL.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "audio/detail/DynamicAudioSource.hpp"

namespace qrv::test
{
	namespace
	{
		// Dereferences what the running engine hands out, so each test calls it inside the
		// function it gives to RunEngineWith and keeps the reference no longer than that function
		// runs.
		IMorvaneAudio& AudioComponent()
		{
			return *MORVANE_ENGINE(Audio);
		}

		// Adds the comparison as 0 or 1 for each captured line. It covers the whole capture, so a
		// caller interested in one step has to clear the log just before that step.
		size_t CountFailLines(const LogCapture& log)
		{
			size_t count = 0;

			for (const auto& line : log.lines())
			{
				count += (line.level == LogLevel::Fail);
			}

			return count;
		}

		// Sound files made once for the whole suite.
		struct SoundFiles
		{
			// A member, so that the directory lives exactly as long as the paths built from it.
			TemporaryDirectory dir;
			FilePath mp3Mono, flac48, ogg, wav;

			SoundFiles()
			{
				mp3Mono = dir / U"mono.mp3";
				flac48 = dir / U"tone.flac";
				ogg = dir / U"tone.ogg";
				wav = dir / U"tone.wav";
				// The tests below count on half a second of sound: 24000 frames at 48000 Hz for
				// the FLAC file, 11025 at 22050 Hz for the WAVE file. EXPECT is used because the
				// fatal ASSERT macros return from the function and cannot stand in a constructor.
				EXPECT_TRUE(MakeSoundFile(dir.native(U"mono.mp3"), "-r 44100 -c 1"));
				EXPECT_TRUE(MakeSoundFile(dir.native(U"tone.flac"), "-r 48000 -c 2"));
				EXPECT_TRUE(MakeSoundFile(dir.native(U"tone.ogg"), "-r 44100 -c 2"));
				EXPECT_TRUE(MakeSoundFile(dir.native(U"tone.wav"), "-r 22050 -c 1 -b 16"));
			}
		};

		// The first call makes the files and later calls share them. Tests call it before
		// RunEngineWith, so the files exist before the engine starts, and a failure to make them
		// counts against the test that asked first.
		const SoundFiles& Files()
		{
			static const SoundFiles files;
			return files;
		}
	}

	TEST(AudioComponent, StartsWithTheNullSoundAndLogsItsBackend)
	{
		// Created before the engine starts, because the lines checked below are written during
		// start-up.
		LogCapture log;
		const int exitCode = RunEngineWith([&log]
			{
				IMorvaneAudio& audio = AudioComponent();
				// Id 0 is the null sound and the only record after start-up: 22050 silent samples
				// at 44100 Hz, which is the 0.5 s that an empty Audio reports further down.
				EXPECT_EQ(audio.getAudioCount(), 1u);
				EXPECT_EQ(audio.samples(0), 22050u);
				EXPECT_EQ(audio.sampleRate(0), 44100u);
				// A failed ASSERT returns from the lambda only; the exit code is still checked
				// after the engine has ended.
				ASSERT_NE(audio.getChannelSamples(0, 0), nullptr);
				EXPECT_EQ(audio.getChannelSamples(0, 0)[0], 0.0f);
				// An empty wave gets no record of its own but the null id.
				EXPECT_EQ(audio.create(Wave{}, none), 0u);
				EXPECT_DOUBLE_EQ(Audio{}.lengthSec(), 0.5);

				// Counted rather than just searched for, so that a backend line logged twice fails
				// as well.
				size_t backendLines = 0;

				for (const auto& text : log.texts())
				{
					if (text.starts_with(U"🎧 Audio backend: "))
					{
						++backendLines;
						EXPECT_NE(text.find(U"(channel count: 2, sample rate: "), String::npos) << text;
					}
				}

				EXPECT_EQ(backendLines, 1u);

				// SoundTouch is optional: pitch shifting and its one line follow whether it loads.
				DLL::LibraryHandle library = DLL::Load(U"libSoundTouchDll.so.1");
				// Loads the library independently of the component to learn what this machine has.
				// The three expectations below then follow the answer, so the test holds with and
				// without the library.
				const bool present = (library != nullptr);
				DLL::Unload(library);
				EXPECT_EQ(audio.supportsPitchShift(), present);
				EXPECT_EQ(audio.getSoundTouchFunctions() != nullptr, present);
				EXPECT_EQ(log.contains(LogLevel::Info, U"ℹ️ SoundTouch is available"), present);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, DecodesCompressedFilesAtTheirOwnRate)
	{
		const SoundFiles& files = Files();
		LogCapture log;
		const int exitCode = RunEngineWith([&]
			{
				const Audio mono{ files.mp3Mono };
				ASSERT_NE(mono.id(), 0u);
				EXPECT_FALSE(mono.isStreaming());
				EXPECT_EQ(mono.sampleRate(), 44100u);
				// A lower bound instead of an exact count, as MP3 works in whole frames and does
				// not keep the exact length; half a second would be 22050 samples. It also keeps
				// the comparison loop below from passing on an empty sound.
				ASSERT_GT(mono.samples(), 20000u);
				const float* left = mono.getSamples(0);
				const float* right = mono.getSamples(1);
				// The two channels lie in one block, all left samples first and then all right
				// ones.
				ASSERT_EQ(right, left + mono.samples());
				size_t differing = 0;

				for (size_t i = 0; i < mono.samples(); ++i)
				{
					// A one-channel file must fill both sides alike. Summing the differences gives
					// one failure with a count instead of one per sample.
					differing += (left[i] != right[i]);
				}

				EXPECT_EQ(differing, 0u);

				const Wave flac{ files.flac48 };
				EXPECT_EQ(flac.sampleRate(), 48000u);
				// 0.5 s x 48000 Hz = 24000 frames. Had the file been resampled to 44100 Hz, there
				// would be about 22050.
				EXPECT_NEAR(static_cast<double>(flac.size()), 24000.0, 10.0);
				EXPECT_EQ(Audio{ files.flac48 }.sampleRate(), 48000u);

				// The codec reads through any reader, so bytes in memory (or in the executable) decode alike.
				const std::string bytes = ReadBytes(files.mp3Mono);
				MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
				// The empty path offers no extension to go by, so the decoder has to be found from
				// the bytes themselves.
				EXPECT_EQ(detail::GetAudioDecoder().decode(reader, U"", AudioFormat::Unspecified).size(), mono.samples());

				// Six channels are mixed down to stereo, not laid out as a longer wave.
				TemporaryDirectory dir;
				ASSERT_TRUE(MakeSoundFile(dir.native(U"six.flac"), "-r 48000 -c 6"));
				const Wave six{ dir / U"six.flac" };
				// Six channels read as stereo pairs would give 24000 x 6 / 2 = 72000 frames, far
				// outside the tolerance.
				EXPECT_NEAR(static_cast<double>(six.size()), 24000.0, 10.0);
				EXPECT_NE(six[1000].left, 0.0f);

				std::string noise(4096, '\0');

				for (size_t i = 0; i < noise.size(); ++i)
				{
					// Scrambles the index into bytes that are the same on every run. For i = 1 the
					// product shifted right by 13 is 324027, of which the cast keeps the low byte,
					// 187.
					noise[i] = static_cast<char>((i * 2654435761u) >> 13);
				}

				// Index 0 always scrambles to 0, so the first byte is set by hand to a letter that
				// begins none of the known headers.
				noise[0] = 'X';
				WriteBytes(dir / U"x.mp3", noise);
				// Drops everything logged so far, so that the count below belongs to the failed
				// decode alone.
				log.clear();
				const Wave garbage{ dir / U"x.mp3" };
				EXPECT_TRUE(garbage.isEmpty());
				// A failed decode gives an empty wave that still carries the default rate.
				EXPECT_EQ(garbage.sampleRate(), 44100u);
				EXPECT_EQ(CountFailLines(log), 1u);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, StreamsWAVEMP3OggVorbisAndFLAC)
	{
		const SoundFiles& files = Files();
		const int exitCode = RunEngineWith([&]
			{
				for (const FilePath& path : { files.wav, files.mp3Mono, files.ogg, files.flac48 })
				{
					// Goes out of scope at the end of each pass while it is still playing, so the
					// loop also releases four running streams.
					const Audio stream{ AudioFileStreaming{}, path };
					ASSERT_NE(stream.id(), 0u) << path;
					EXPECT_TRUE(stream.isStreaming()) << path;
					// A stream never holds the whole decoded sound, so there is no sample block to
					// point to.
					EXPECT_EQ(stream.getSamples(0), nullptr);
					stream.play();
				}

				const Audio wav{ AudioFileStreaming{}, files.wav };
				EXPECT_EQ(wav.sampleRate(), 22050u);
				EXPECT_NEAR(static_cast<double>(wav.samples()), 11025.0, 2.0);
				wav.play();
				// Long enough for the mixer to move the position, and well short of the sound's
				// 500 ms, so it must still be playing.
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
				EXPECT_TRUE(wav.isPlaying());
				EXPECT_GT(wav.posSec(), 0.0);

				TemporaryDirectory dir;
				const Wave wave = SineWave(5000);
				ASSERT_TRUE(wave.save(dir / U"x.wav"));
				// A uint64 in this place is the loop's start in samples, whereas a bool there only
				// switches looping on. With no end given, the timing reads back an end of 0.
				const Audio looped{ AudioFileStreaming{}, dir / U"x.wav", uint64{ 1000 } };
				EXPECT_TRUE(looped.isLoop());
				EXPECT_EQ(looped.getLoopTiming(), (AudioLoopTiming{ 1000, 0 }));
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, HandlesConvertTheirArgumentsAndFreeTheRecordWithTheLastCopy)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				{
					// The inner block ends the life of all three handles to this sound, so that
					// the count after it can show the record gone.
					const Audio audio{ SineWave(44100) };
					EXPECT_EQ(component.getAudioCount(), 2u);
					// Pan is clamped, here from 3.0 down to 1.0.
					audio.setPan(3.0);
					EXPECT_DOUBLE_EQ(audio.getPan(), 1.0);
					// Twelve semitones are an octave, so the speed is 2^(12/12) = 2, and
					// 2^(-12/12) = 0.5 for the opposite step.
					audio.setSpeedBySemitone(12);
					EXPECT_DOUBLE_EQ(audio.getSpeed(), 2.0);
					audio.setSpeedBySemitone(-12);
					EXPECT_DOUBLE_EQ(audio.getSpeed(), 0.5);
					// A position before the start becomes 0.
					audio.seekTime(-1.0);
					EXPECT_DOUBLE_EQ(audio.posSec(), 0.0);
					audio.seekTime(0.25);
					EXPECT_DOUBLE_EQ(audio.posSec(), 0.25);

					// The pending values go to the next start and are used up by it.
					audio.setVolume(0.5);
					audio.play();
					EXPECT_DOUBLE_EQ(audio.getVolume(), 0.5);
					EXPECT_DOUBLE_EQ(audio.getSpeed(), 0.5);
					// The voice is already running when the position is read, hence the wide
					// tolerance.
					EXPECT_NEAR(audio.posSec(), 0.25, 0.1);
					// The main voice is already playing, so this call does not bring up the second
					// bus: a bus that was never made reads as volume 0.
					audio.play(MixBus::MixBus2);
					EXPECT_EQ(component.busGetVolume(MixBus::MixBus2), 0.0);
					audio.stop();
					// The 0.5 set earlier was spent on the first start, so a start after a stop is
					// back at full volume.
					audio.play();
					EXPECT_DOUBLE_EQ(audio.getVolume(), 1.0);

					// Both new handles are copies, in spite of the second one's name, and share
					// the id and the single record.
					const Audio copy = audio;
					Audio moved = copy;
					EXPECT_EQ(moved.id(), audio.id());
				}

				EXPECT_EQ(component.getAudioCount(), 1u);

				Wave longWave = SineWave(5000);
				const Audio looped{ std::move(longWave), AudioLoopTiming{ 100, 1000 } };
				// The loop's end cuts the sound: of 5000 samples only the first 1000 are kept.
				EXPECT_EQ(looped.samples(), 1000u);
				EXPECT_EQ(looped.getLoopTiming(), (AudioLoopTiming{ 100, 1000 }));
				looped.setLoopPoint(Duration{ 1.5 });
				// The time is converted by the sample rate alone, 1.5 s x 44100 = 66150, and is
				// not limited to the sound's 1000 samples.
				EXPECT_EQ(looped.getLoopTiming().begin, 66150u);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, BusesAreMadeOnFirstUseAndKeepOneFilterPerSlot)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				// Starts with one element so that the emptying by the call below can be seen.
				Array<float> samples{ 1.0f };
				component.busGetSamples(MixBus::MixBus1, samples);
				EXPECT_TRUE(samples.isEmpty());
				// Reading from a bus does not make it, so its volume is still 0; the setter on the
				// next line is what makes it.
				EXPECT_EQ(component.busGetVolume(MixBus::MixBus1), 0.0);
				component.busSetVolume(MixBus::MixBus1, 0.5);
				EXPECT_DOUBLE_EQ(component.busGetVolume(MixBus::MixBus1), 0.5);

				component.busSetEchoFilter(MixBus::MixBus1, 0, 0.0, 0.5, 1.0);
				AudioBus& bus = component.getBus(MixBus::MixBus1);
				ASSERT_NE(dynamic_cast<mixer::EchoFilter*>(bus.filterAt(0)), nullptr);
				// A delay of 0 is raised to 0.0001 before it reaches the filter.
				EXPECT_FLOAT_EQ(dynamic_cast<mixer::EchoFilter*>(bus.filterAt(0))->mDelay, 0.0001f);

				component.busSetLowPassFilter(MixBus::MixBus1, 0, 500.0, 1.0, 0.8);
				mixer::Filter* biquad = bus.filterAt(0);
				// The slot held the echo; a filter of another kind takes its place.
				ASSERT_NE(dynamic_cast<mixer::BiquadResonantFilter*>(biquad), nullptr);
				component.busSetHighPassFilter(MixBus::MixBus1, 0, 500.0, 1.0, 0.8);
				// Low-pass and high-pass are one filter class, so switching between them keeps the
				// object and changes only its parameters. The pointer taken above therefore stays
				// valid.
				EXPECT_EQ(bus.filterAt(0), biquad);
				mixer::Engine& engine = component.getMixerEngine();
				// Asks the engine for the values in force on the bus's own voice; parameter 0
				// reads back the 0.8 passed last.
				EXPECT_FLOAT_EQ(engine.getFilterParameter(bus.busVoice(), 0, 1), 1.0f);
				EXPECT_FLOAT_EQ(engine.getFilterParameter(bus.busVoice(), 0, 0), 0.8f);

				component.busSetPitchShiftFilter(MixBus::MixBus1, 1, 20.0);
				ASSERT_NE(dynamic_cast<CustomFilter*>(bus.filterAt(1)), nullptr);
				// The filter is installed for a shift of 20.0 but holds pitch 0, so the request is
				// not clamped to some largest shift.
				EXPECT_EQ(dynamic_cast<CustomFilter*>(bus.filterAt(1))->pitch, 0.0f);

				component.busClearFilter(MixBus::MixBus1, 0);
				// Slot 5 was never filled in this test; clearing an empty slot has to pass
				// quietly.
				component.busClearFilter(MixBus::MixBus1, 5);
				EXPECT_EQ(bus.filterAt(0), nullptr);

				const Audio audio{ SineWave(44100) };
				audio.play(MixBus::MixBus1);
				std::this_thread::sleep_for(std::chrono::milliseconds(150));
				component.busGetSamples(MixBus::MixBus1, samples);
				EXPECT_EQ(samples.size(), 256u);
				FFTResult fft;
				component.getFFT(fft);
				EXPECT_EQ(fft.buffer.size(), 256u);
				// The 256 values come from a 512-sample transform, so each covers rate / 512:
				// about 86.1 Hz at 44100 Hz.
				EXPECT_DOUBLE_EQ(fft.resolution, fft.sampleRate / 512.0);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, ABusSpectrumMatchesTheMasterSpectrumForTheSameSound)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				component.busSetVolume(MixBus::MixBus2, 1.0);
				// Four seconds of tone outlast the 300 ms wait, so both spectra are taken while it
				// sounds.
				const Audio audio{ SineWave(44100 * 4) };
				audio.play(MixBus::MixBus2);
				std::this_thread::sleep_for(std::chrono::milliseconds(300));

				FFTResult master, bus;
				// The two spectra are taken one right after the other because the tone keeps
				// running between the calls; the remaining difference is why the peaks are
				// compared with a tolerance.
				component.getFFT(master);
				component.busGetFFT(MixBus::MixBus2, bus);
				// These must be ASSERT: on an empty buffer max_element returns the end iterator,
				// which must not be dereferenced.
				ASSERT_EQ(master.buffer.size(), 256u);
				ASSERT_EQ(bus.buffer.size(), 256u);
				EXPECT_EQ(bus.sampleRate, master.sampleRate);

				const float masterPeak = *std::max_element(master.buffer.begin(), master.buffer.end());
				const float busPeak = *std::max_element(bus.buffer.begin(), bus.buffer.end());
				// Guards the division below, and shows that something was heard at all.
				ASSERT_GT(masterPeak, 0.0f);
				// Only this bus sounds, so both spectra see the same tone; a different scale shows as 4x.
				EXPECT_NEAR((busPeak / masterPeak), 1.0f, 0.5f);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, RejectedSpeechDoesNotPlay)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				// Zero means accepted here, unlike sound ids, where it stands for the null sound.
				EXPECT_EQ(component.playSpeech(U"hello", SpeechParameters{}), 0u);
				EXPECT_TRUE(component.isSpeechPlaying());
				component.stopSpeech();
				// Taken after the stop, so the rejected text below can be shown to leave the voice
				// count as it was.
				const size_t voices = component.getActiveVoiceCount();
				EXPECT_NE(component.playSpeech(U"日本語", SpeechParameters{}), 0u);
				EXPECT_FALSE(component.isSpeechPlaying());
				EXPECT_EQ(component.getActiveVoiceCount(), voices);
				// With nothing being spoken, pause, resume and stop must change nothing; above
				// all, resume must not start speech.
				component.pauseSpeech();
				component.resumeSpeech();
				component.stopSpeech();
				EXPECT_FALSE(component.isSpeechPlaying());
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, DynamicAudioReportsOneSecondAndNoSamples)
	{
		struct Silence final : IAudioFeed
		{
			void pull(float* left, float* right, const size_t count) override
			{
				// Has to write all count samples of both sides, since the return type leaves no
				// way to report fewer.
				std::fill(left, left + count, 0.0f);
				std::fill(right, right + count, 0.0f);
			}

			// Never ends, so the voice is certain to be playing when the test looks.
			bool isExhausted() override { return false; }

			void restart() override {}
		};

		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				// Works on the bare id without an Audio handle, so the test must release it
				// itself. One second at 32000 Hz is the 32000 samples reported for a feed that has
				// no length.
				const auto id = component.createDynamic(std::make_shared<Silence>(), 32000);
				ASSERT_NE(id, 0u);
				EXPECT_TRUE(component.isStreaming(id));
				EXPECT_EQ(component.samples(id), 32000u);
				EXPECT_EQ(component.getChannelSamples(id, 0), nullptr);
				component.play(id, MixBus::MixBus0);
				EXPECT_TRUE(component.isPlaying(id));
				// Released while still playing; only the null sound's record remains.
				component.release(id);
				EXPECT_EQ(component.getAudioCount(), 1u);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, EmbeddedGameSoundsDecodeAndStreamFromTheExecutable)
	{
		const int exitCode = RunEngineWith([]
			{
				const Audio gun{ U"/Asset/Audio/gun.mp3" };
				ASSERT_NE(gun.id(), 0u);
				EXPECT_FALSE(gun.isStreaming());
				EXPECT_GT(gun.lengthSec(), 0.01);
				gun.playOneShot(0.5);

				// The third argument is the plain loop flag here, not a loop start in samples.
				const Audio music{ AudioFileStreaming{}, U"/Asset/Audio/main.mp3", true };
				ASSERT_NE(music.id(), 0u);
				EXPECT_TRUE(music.isStreaming());
				EXPECT_TRUE(music.isLoop());
				EXPECT_GT(music.lengthSec(), 1.0);
				music.play();
				std::this_thread::sleep_for(std::chrono::milliseconds(150));
				EXPECT_TRUE(music.isPlaying());
				EXPECT_GT(music.posSec(), 0.0);
				music.stop();
				EXPECT_FALSE(music.isPlaying());

				const Audio missing{ AudioFileStreaming{}, U"/Asset/Audio/none.mp3" };
				// A path that leads nowhere gives the null id instead of an exception.
				EXPECT_EQ(missing.id(), 0u);
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, MainVoicePlaysOnceAndKeepsItsStateAcrossPauseSeekAndFades)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				const Audio audio{ SineWave(44100 * 3) };
				// A bus is made on first use and brings a voice of its own. Making both up front
				// puts those voices into the starting count, so that the +1 below is the sound
				// alone.
				component.getBus(MixBus::MixBus0);
				component.getBus(MixBus::MixBus1);
				const size_t before = component.getActiveVoiceCount();
				audio.play();
				// The main voice is already playing, so a second play adds no voice, even on
				// another bus.
				audio.play(MixBus::MixBus1);
				EXPECT_EQ(component.getActiveVoiceCount(), before + 1);

				audio.pause();
				EXPECT_TRUE(audio.isPaused());
				// Seeking moves a paused voice without waking it.
				audio.seekTime(1.0);
				EXPECT_TRUE(audio.isPaused());
				EXPECT_NEAR(audio.posSec(), 1.0, 0.05);

				// pauseAll, then resumeAll, resumes a voice paused on its own as well.
				component.pauseAll();
				component.resumeAll();
				EXPECT_TRUE(audio.isPlaying());

				audio.pause(Duration{ 0.05 });
				// Waits well past the 50 ms fade, as the voice pauses only once its volume has
				// come down to 0.
				std::this_thread::sleep_for(std::chrono::milliseconds(250));
				EXPECT_TRUE(audio.isPaused());
				EXPECT_EQ(audio.getVolume(), 0.0);
				audio.play();
				// A plain play resumes the voice at the volume the fade left, which is 0. Only the
				// play with a fade below brings it back to 1, and the pause before it gives that
				// call a paused voice to resume.
				EXPECT_EQ(audio.getVolume(), 0.0);
				audio.pause();
				audio.play(Duration{ 0.05 });
				std::this_thread::sleep_for(std::chrono::milliseconds(250));
				EXPECT_DOUBLE_EQ(audio.getVolume(), 1.0);

				audio.stop(Duration{ 0.3 });
				// The fade has just begun, so the voice still counts as playing; it ends after 0.3
				// s, within the 600 ms wait.
				EXPECT_TRUE(audio.isPlaying());
				std::this_thread::sleep_for(std::chrono::milliseconds(600));
				EXPECT_FALSE(audio.isPlaying());
				EXPECT_FALSE(audio.isActive());

				// With every voice paused, a bus's own voice is paused too.
				component.pauseAll();
				audio.play(MixBus::MixBus1);
				EXPECT_TRUE(audio.isPlaying());
				// Paused voices are not counted, so with the buses' voices paused only the newly
				// started sound is left.
				EXPECT_EQ(component.getActiveVoiceCount(), 1u);
				component.resumeAll();
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, OneShotsPlayBesideTheMainVoiceAndLeaveWhenDone)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& component = AudioComponent();
				const Audio shot{ SineWave(4410) };
				// Makes the bus first, so that its voice does not count as one of the shots.
				component.getBus(MixBus::MixBus0);
				const size_t before = component.getActiveVoiceCount();

				for (int i = 0; i < 5; ++i)
				{
					shot.playOneShot(0.5, 5.0);
				}

				// No waiting between here and the pause: a shot lasts 4410 / 44100 = 0.1 s and
				// then leaves the count by itself. Each shot has its own voice, and isPlaying
				// speaks of the main voice alone.
				EXPECT_EQ(component.getActiveVoiceCount(), before + 5);
				EXPECT_FALSE(shot.isPlaying());
				shot.pauseAllShots();
				EXPECT_EQ(component.getActiveVoiceCount(), before);
				shot.resumeAllShots();
				// Paused shots drop out of the count but are kept, so all five return.
				EXPECT_EQ(component.getActiveVoiceCount(), before + 5);
				std::this_thread::sleep_for(std::chrono::milliseconds(500));
				EXPECT_EQ(component.getActiveVoiceCount(), before);

				shot.playOneShot();
				shot.stopAllShots();
				EXPECT_EQ(component.getActiveVoiceCount(), before);
			});
		EXPECT_EQ(exitCode, 0);
	}

	namespace
	{
		// The defaulted comparison lets the test compare whole lists, and so checks the order of
		// the calls together with their kind and sound.
		struct ObservedCall
		{
			detail::AudioHandleCall call;

			Audio::IDType id;

			friend bool operator==(const ObservedCall&, const ObservedCall&) = default;
		};

		// The observer is a plain function: what it sees goes here (engine thread only).
		std::vector<ObservedCall> g_observed;

		void ObserveCall(const detail::AudioHandleCall call, const Audio& audio) noexcept
		{
			// Notes the id and not the Audio itself, since a copied handle in this global list
			// would keep the sound's record alive beyond the test.
			g_observed.push_back(ObservedCall{ call, audio.id() });
		}
	}

	TEST(AudioComponent, TheHandleObserverSeesEveryPlayStopAndOneShotAndTheSoundIsUnchanged)
	{
		const int exitCode = RunEngineWith([]
			{
				using enum detail::AudioHandleCall;
				IMorvaneAudio& component = AudioComponent();
				const Audio audio{ SineWave(44100) };
				const Audio shot{ SineWave(4410) };
				component.getBus(MixBus::MixBus0);
				const size_t before = component.getActiveVoiceCount();
				// The list is global, so it is emptied before the observer is set.
				g_observed.clear();
				detail::SetAudioHandleObserver(ObserveCall);

				audio.play();
				EXPECT_TRUE(audio.isPlaying());
				audio.stop();
				EXPECT_FALSE(audio.isPlaying());
				audio.play(Duration{ 0.1 });
				// The sound is already playing, yet the call is observed again; it only adds no
				// voice. Hence the +3 below: one main voice and two shots.
				audio.play(MixBus::MixBus0, Duration{ 0.1 });
				EXPECT_TRUE(audio.isPlaying());
				shot.playOneShot(0.5);
				shot.playOneShot(MixBus::MixBus0, 0.5);
				EXPECT_EQ(component.getActiveVoiceCount(), before + 3);
				// Observed at the call, not when the fade is over.
				audio.stop(Duration{ 0.1 });

				// Neither pauses nor the shots' stop are observed.
				audio.pause();
				shot.stopAllShots();

				const std::vector<ObservedCall> expected{
					{ Play, audio.id() }, { Stop, audio.id() }, { Play, audio.id() }, { Play, audio.id() },
					{ PlayOneShot, shot.id() }, { PlayOneShot, shot.id() }, { Stop, audio.id() } };
				EXPECT_EQ(g_observed, expected);

				// The observer is global too and has to be taken off before the test ends. The
				// play and stop after it must leave the list as long as it was.
				detail::SetAudioHandleObserver(nullptr);
				audio.play();
				EXPECT_TRUE(audio.isPlaying());
				audio.stop();
				EXPECT_EQ(g_observed.size(), expected.size());
			});
		EXPECT_EQ(exitCode, 0);
	}

	TEST(AudioComponent, AHandleThatOutlivesTheEngineReleasesNothing)
	{
		// Declared outside the engine run so that the handle lives longer than the engine that
		// made its sound.
		Optional<Audio> survivor;
		const int exitCode = RunEngineWith([&survivor]
			{
				survivor.emplace(SineWave(100));
				EXPECT_NE(survivor->id(), 0u);
			});
		EXPECT_EQ(exitCode, 0);
		EXPECT_FALSE(EngineInstance::IsActive());
		// The handle is destroyed with no engine to give the record back to. There is nothing to
		// compare afterwards: the test passes by getting through this line.
		survivor.reset();
	}
}
