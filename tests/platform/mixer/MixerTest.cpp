// The mixer on its memory back end: the voice limit, voices that end, pause, fades, buses,
// filters and the output taps, all mixed into memory.
#include <algorithm>
#include <gtest/gtest.h>
#include <chrono>
#include <numeric>
#include <thread>
#include "audio/mixer/MixerFilters.hpp"
#include "audio/mixer/MixerSources.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	namespace
	{
		struct MemoryMixer
		{
			mixer::Engine engine;

			MemoryMixer()
			{
				// EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be
				// used in a constructor. The buffer size 0 leaves the choice to the engine.
				EXPECT_EQ(engine.init(mixer::CLIP_ROUNDOFF, mixer::Backend::Memory, 44100, 0, 2), mixer::OK);
				engine.setMaxActiveVoiceCount(72);
				engine.setVisualizationEnable(true);
			}

			// Whole blocks of 512 frames, so nothing mixed earlier waits in the output.
			std::vector<float> mix(const double seconds)
			{
				// Rounds up to whole blocks: 0.02 s is 882 frames, which becomes 2 blocks, or 1024
				// frames and 2048 floats. A mix therefore runs a little longer than asked, and the
				// time limits in the tests allow for it.
				const size_t blocks = (static_cast<size_t>(seconds * 44100) + 511) / 512;
				std::vector<float> out(blocks * 512 * 2);
				engine.mix(out.data(), static_cast<uint32_t>(out.size() / 2));
				return out;
			}
		};

		// A constant level in both channels.
		void LoadConstant(mixer::Wav& wav, const size_t frames, const float level = 0.25f)
		{
			std::vector<float> data(frames * 2, level);
			// The length counts the samples of both channels together, not frames. A failed ASSERT
			// here leaves only this helper, and the test goes on.
			ASSERT_EQ(wav.loadRawWave(data.data(), static_cast<uint32_t>(data.size()), 44100, 2), mixer::OK);
		}

		double Energy(const std::vector<float>& samples)
		{
			// The sum of the squares, so it is exactly 0.0 only for complete silence. The starting
			// value 0.0 makes the sum a double.
			return std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
		}
	}

	TEST(Mixer, MemoryBackEndReportsItsFormat)
	{
		MemoryMixer m;
		EXPECT_STREQ(m.engine.getBackendString(), "Memory");
		EXPECT_EQ(m.engine.getBackendChannels(), 2u);
		EXPECT_EQ(m.engine.getBackendSamplerate(), 44100u);
		EXPECT_EQ(m.engine.getBackendBufferSize(), 2048u);
	}

	TEST(Mixer, EightyVoicesLeaveSeventyTwoActive)
	{
		MemoryMixer m;
		mixer::Wav wav;
		// Quiet enough that 72 voices add up to about 0.07, far from clipping.
		LoadConstant(wav, 44100, 0.001f);

		for (int i = 0; i < 80; ++i)
		{
			ASSERT_NE(m.engine.play(wav), 0u);
		}

		m.mix(0.05);
		// All 80 plays got a handle; the 8 voices over the limit still exist but are not active.
		EXPECT_EQ(m.engine.getActiveVoiceCount(), 72u);
		EXPECT_EQ(m.engine.getVoiceCount(), 80u);
	}

	TEST(Mixer, ANonLoopingSoundEndsItsVoice)
	{
		MemoryMixer m;
		mixer::Wav wav;
		// 4410 frames last 0.1 s, so the 0.2 s mixed below run past the end.
		LoadConstant(wav, 4410);
		const mixer::handle voice = m.engine.play(wav);
		EXPECT_TRUE(m.engine.isValidVoiceHandle(voice));
		m.mix(0.2);
		EXPECT_FALSE(m.engine.isValidVoiceHandle(voice));

		wav.setLooping(true);
		const mixer::handle looping = m.engine.play(wav);
		m.mix(0.35);
		EXPECT_TRUE(m.engine.isValidVoiceHandle(looping));
		// 0.35 s becomes 31 blocks, or 15872 frames; divided by 4410 that is 3.6, so the sound has
		// started over three times.
		EXPECT_EQ(m.engine.getLoopCount(looping), 3u);
	}

	TEST(Mixer, PauseAllSilencesTheNextBlock)
	{
		MemoryMixer m;
		mixer::Wav wav;
		LoadConstant(wav, 44100);
		const mixer::handle voice = m.engine.play(wav);
		EXPECT_GT(Energy(m.mix(0.02)), 1.0);

		m.engine.setPauseAll(true);
		EXPECT_TRUE(m.engine.getPause(voice));
		// Exact silence can be expected because whole blocks leave no samples from before the
		// pause.
		EXPECT_EQ(Energy(m.mix(0.05)), 0.0);
		EXPECT_EQ(m.engine.getActiveVoiceCount(), 0u);

		m.engine.setPauseAll(false);
		EXPECT_GT(Energy(m.mix(0.02)), 1.0);
	}

	TEST(Mixer, FadesOfNoLengthSetAtOnceAndOthersRunOnTheMixClock)
	{
		MemoryMixer m;
		mixer::Wav wav;
		LoadConstant(wav, 44100);
		const mixer::handle voice = m.engine.play(wav);
		m.engine.fadeVolume(voice, 0.3f, 0.0);
		// No mix has run since the fade was asked for, so the volume was set by the call itself.
		EXPECT_FLOAT_EQ(m.engine.getVolume(voice), 0.3f);

		m.engine.fadeVolume(voice, 0.0f, 0.1);
		// 5 blocks, about 0.058 s, which is inside the 0.1 s fade; the next mix brings the total
		// to about 0.163 s, past its end.
		m.mix(0.05);
		EXPECT_GT(m.engine.getVolume(voice), 0.0f);
		EXPECT_LT(m.engine.getVolume(voice), 0.3f);
		m.mix(0.1);
		EXPECT_EQ(m.engine.getVolume(voice), 0.0f);

		m.engine.scheduleStop(voice, 0.05);
		m.mix(0.1);
		// Only about 0.27 s of the one-second sound has been mixed, so it is the scheduled stop
		// that ended the voice.
		EXPECT_FALSE(m.engine.isValidVoiceHandle(voice));
	}

	TEST(Mixer, PanAndSpeedShapeTheOutput)
	{
		MemoryMixer m;
		mixer::Wav wav;
		LoadConstant(wav, 44100);
		const mixer::handle voice = m.engine.play(wav, 1.0f, 1.0f);
		const std::vector<float> out = m.mix(0.02);
		// The output is interleaved: 200 is the left sample of frame 100 and 201 the right one.
		// Panned fully right, the left is silent and the right keeps its level.
		EXPECT_EQ(out[200], 0.0f);
		EXPECT_FLOAT_EQ(out[201], 0.25f);

		EXPECT_EQ(m.engine.setRelativePlaySpeed(voice, 2.0f), mixer::OK);
		EXPECT_NE(m.engine.setRelativePlaySpeed(voice, 0.0f), mixer::OK);
		m.mix(0.1);
		// The refused speed of 0 must leave the speed at 2: 0.02 s at normal speed and 0.1 s at
		// double speed give 0.22 s. Rounding to whole blocks makes it about 0.23 s, within the
		// tolerance.
		EXPECT_NEAR(m.engine.getStreamPosition(voice), 0.02 + 0.2, 0.03);
	}

	TEST(Mixer, BusMixesItsVoicesAndFiltersThem)
	{
		MemoryMixer m;
		mixer::Bus bus;
		bus.setVisualizationEnable(true);
		// A bus cannot be played on itself; 0 is the handle of a play that failed.
		EXPECT_EQ(bus.play(bus), 0u);
		const mixer::handle busVoice = m.engine.play(bus);
		ASSERT_NE(busVoice, 0u);

		mixer::Wav wav;
		std::vector<float> tone(44100 * 2);

		for (size_t i = 0; i < 44100; ++i)
		{
			// loadRawWave takes the channels one after the other, not interleaved, so the right
			// channel starts at 44100.
			tone[i] = tone[44100 + i] = static_cast<float>(0.5 * std::sin(i * 2 * 3.14159265 * 5000 / 44100));
		}

		ASSERT_EQ(wav.loadRawWave(tone.data(), static_cast<uint32_t>(tone.size()), 44100, 2), mixer::OK);
		const mixer::handle voice = bus.play(wav);
		ASSERT_NE(voice, 0u);
		const double open = Energy(m.mix(0.1));
		EXPECT_GT(open, 100.0);
		ASSERT_NE(bus.getWave(), nullptr);
		ASSERT_NE(m.engine.getWave(), nullptr);
		ASSERT_NE(m.engine.calcFFT(), nullptr);
		{
			// The output's spectrum peaks at the tone: 512 samples, rate / 512 hertz a bin.
			const float* spectrum = m.engine.calcFFT();
			const size_t peak = static_cast<size_t>(std::max_element(spectrum, spectrum + 256) - spectrum);
			// 5000 * 512 / 44100 is about 58, the bin where the peak belongs.
			const double expected = 5000.0 * 512.0 / m.engine.getBackendSamplerate();
			EXPECT_NEAR(static_cast<double>(peak), expected, 1.0);
			// Half the peak's bin must be far weaker, so a flat spectrum does not pass.
			EXPECT_GT(spectrum[peak], 10.0f * spectrum[peak / 2]);
		}

		mixer::BiquadResonantFilter lowPass;
		lowPass.setParams(mixer::BiquadResonantFilter::LOWPASS, 200.0f, 0.7f);
		bus.setFilter(0, &lowPass);
		// The bus was already playing when the filter was set, so this shows that the filter
		// reaches the running voice.
		EXPECT_FLOAT_EQ(m.engine.getFilterParameter(busVoice, 0, mixer::BiquadResonantFilter::FREQUENCY), 200.0f);
		// This mix is thrown away, so that the energy is measured once the change has settled.
		m.mix(0.05);
		EXPECT_LT(Energy(m.mix(0.1)), open * 0.05);

		m.engine.setFilterParameter(busVoice, 0, mixer::BiquadResonantFilter::TYPE, 1.0f);
		// No filter was set in slot 9, so this must leave the one in slot 0 as it is.
		m.engine.setFilterParameter(busVoice, 9, mixer::BiquadResonantFilter::TYPE, 0.0f);
		m.mix(0.05);
		EXPECT_GT(Energy(m.mix(0.1)), open * 0.5);

		// lowPass is declared after the bus and destroyed before it, so the bus must let go of it
		// first.
		bus.setFilter(0, nullptr);
		m.engine.stop(busVoice);
		// Stopping the bus also ends the voices playing on it, and a bus without a voice of its
		// own refuses new ones.
		EXPECT_FALSE(m.engine.isValidVoiceHandle(voice));
		EXPECT_EQ(bus.play(wav), 0u);
	}

	TEST(Mixer, ABusRunsAtTheOutputRateWhateverItsVoicesUse)
	{
		mixer::Engine engine;
		ASSERT_EQ(engine.init(0, mixer::Backend::Memory, 48000), mixer::OK);
		mixer::Bus bus;
		engine.play(bus);
		mixer::Wav wav;
		// Two seconds at 44100 Hz, so the voice is still playing after the one second mixed at
		// 48000 Hz.
		LoadConstant(wav, 88200);
		const mixer::handle voice = bus.play(wav);
		std::vector<float> out(48000 * 2);
		engine.mix(out.data(), 48000);
		// Within what is mixed ahead: the rest of the last output block and one block of the bus.
		EXPECT_NEAR(engine.getStreamPosition(voice), 1.0, 0.015);
		// The left sample of frame 24000, half a second in: resampling and the extra bus stage
		// leave the level unchanged.
		EXPECT_FLOAT_EQ(out[48000], 0.25f);
	}

	TEST(Mixer, EchoAndReverbLeaveSoundAfterTheSourceEnds)
	{
		for (const int kind : { 0, 1 })
		{
			MemoryMixer m;
			mixer::Bus bus;
			m.engine.play(bus);
			mixer::EchoFilter echo;
			echo.setParams(0.05f, 0.5f);
			mixer::FreeverbFilter reverb;
			reverb.setParams(0.0f, 0.8f, 0.3f, 1.0f);
			bus.setFilter(0, (kind == 0) ? static_cast<mixer::Filter*>(&echo) : &reverb);

			mixer::Wav click;
			LoadConstant(click, 441);
			bus.play(click);
			// One block of 512 frames uses up the whole click of 441 frames, so what the next mix
			// holds is the filter's tail. The echo's delay of 0.05 s falls well inside those 0.2
			// s.
			m.mix(0.011);
			EXPECT_GT(Energy(m.mix(0.2)), 0.0001) << kind;
		}
	}

	TEST(Mixer, VoiceGroupsActOnEveryMember)
	{
		MemoryMixer m;
		mixer::Wav wav;
		LoadConstant(wav, 44100);
		const mixer::handle group = m.engine.createVoiceGroup();
		// The last argument starts the voice paused, so that unpausing the group has something to
		// change.
		const mixer::handle a = m.engine.play(wav, -1.0f, 0.0f, true);
		const mixer::handle b = m.engine.play(wav, -1.0f, 0.0f, true);
		EXPECT_EQ(m.engine.addVoiceToGroup(group, a), mixer::OK);
		EXPECT_EQ(m.engine.addVoiceToGroup(group, b), mixer::OK);
		m.engine.setPause(group, false);
		EXPECT_FALSE(m.engine.getPause(a));
		EXPECT_FALSE(m.engine.getPause(b));
		EXPECT_EQ(m.engine.getActiveVoiceCount(), 2u);
	}

	TEST(Mixer, DestroyingASourceStopsItsVoices)
	{
		MemoryMixer m;
		mixer::handle voice = 0;
		{
			mixer::Wav wav;
			LoadConstant(wav, 44100);
			voice = m.engine.play(wav);
			EXPECT_TRUE(m.engine.isValidVoiceHandle(voice));
		}
		EXPECT_FALSE(m.engine.isValidVoiceHandle(voice));
		// Mixing once more shows that the engine no longer reads the destroyed source's samples.
		m.mix(0.05);
	}
}

namespace qrv::test
{
	TEST(Mixer, FallsBackToTheDummyDriverWhenNoDeviceOpens)
	{
		const char* previous = std::getenv("SDL_AUDIODRIVER");
		// Copied before setenv can invalidate the pointer. Unset and empty both end up as "dummy"
		// when the variable is put back.
		const std::string saved = previous ? previous : "";
		::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
		std::vector<LogLine> lines;
		{
			LogCapture log;
			mixer::Engine engine;
			EXPECT_EQ(engine.init(), mixer::OK);
			EXPECT_STREQ(engine.getBackendString(), "SDL2 (dummy)");
			EXPECT_EQ(engine.getBackendChannels(), 2u);
			// Taken while the capture still exists; the checks run after the engine and the
			// capture are gone.
			lines = log.lines();
		}
		::setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);

		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0].level, LogLevel::Warning);
		EXPECT_TRUE(lines[0].text.starts_with(U"⚠️ Audio device could not be opened (")) << lines[0].text;
	}
}

namespace qrv::test
{
	// A closed device's thread lingers in SDL for a while: the mixer is gone at once, its device's
	// callback must not reach it meanwhile (the sanitizer build sees a stray one), and a mixer
	// started again right away opens a device of its own whose callback mixes.
	TEST(Mixer, ADeviceClosedInTheBackgroundLeavesTheNextOpenWorking)
	{
		// The device mixes on a thread of its own, so this polls for up to 4 s (400 times 10 ms)
		// until the voice's time has moved, which happens only when the callback mixes.
		const auto playedSomething = [](mixer::Engine& engine, const mixer::handle voice)
			{
				for (int i = 0; i < 400; ++i)
				{
					if (engine.getStreamTime(voice) > 0.0)
					{
						return true;
					}

					std::this_thread::sleep_for(std::chrono::milliseconds{ 10 });
				}

				return false;
			};

		for (int round = 0; round < 3; ++round)
		{
			mixer::Engine engine;
			ASSERT_EQ(engine.init(), mixer::OK);
			EXPECT_STREQ(engine.getBackendString(), "SDL2 (dummy)");
			mixer::Wav wav;
			LoadConstant(wav, 44100);
			// Looping keeps the one-second sound from ending while the poll may still be waiting.
			wav.setLooping(true);
			EXPECT_TRUE(playedSomething(engine, engine.play(wav))) << "round " << round;
		}
	}

	TEST(MixerFilter, ParametersSetFadeAndOscillateOnTheMixClock)
	{
		mixer::EchoFilter echo;
		// The caller owns the instance that createInstance returns.
		std::unique_ptr<mixer::FilterInstance> instance{ echo.createInstance() };
		EXPECT_FLOAT_EQ(instance->getFilterParameter(0), 1.0f);
		instance->setFilterParameter(0, 0.5f);
		instance->setFilterParameter(7, 9.0f);
		EXPECT_FLOAT_EQ(instance->getFilterParameter(0), 0.5f);
		// The value set for parameter 7 was ignored, and reading it gives 0.
		EXPECT_FLOAT_EQ(instance->getFilterParameter(7), 0.0f);

		instance->fadeFilterParameter(0, 0.0f, 1.0, 10.0);
		instance->updateParams(10.5);
		// The fade starts at clock time 10 and lasts 1 s, so at 10.5 it is halfway from 0.5 to 0;
		// past its end the value stays at the target.
		EXPECT_FLOAT_EQ(instance->getFilterParameter(0), 0.25f);
		instance->updateParams(12.0);
		EXPECT_FLOAT_EQ(instance->getFilterParameter(0), 0.0f);

		instance->oscillateFilterParameter(0, 0.0f, 1.0f, 1.0, 0.0);
		instance->updateParams(0.5);
		EXPECT_FLOAT_EQ(instance->getFilterParameter(0), 0.5f);
		instance->updateParams(1.75);
		// The values fit a straight climb from 0 to 1 in one second and the same way back in the
		// next: 0.5 at 0.5 s, and 0.25 at 1.75 s, three quarters of the way down.
		EXPECT_FLOAT_EQ(instance->getFilterParameter(0), 0.25f);
	}
}
