// Generated audio through IAudioFeed, and the pitch-shift filter, on the mixer's memory back end.
#include <gtest/gtest.h>
#include "audio/detail/AudioBus.hpp"
#include "audio/detail/DynamicAudioSource.hpp"
#include "kernel/DLL.hpp"

namespace qrv::test
{
	namespace
	{
		class CountingFeed final : public IAudioFeed
		{
		public:
			explicit CountingFeed(const size_t length) : m_length{ length } {}

			// Fills the full `count` even past the stated length, so `pulled` may overshoot it;
			// isExhausted therefore compares with >=.
			void pull(float* left, float* right, const size_t count) override
			{
				for (size_t i = 0; i < count; ++i)
				{
					left[i] = right[i] = 0.25f;
				}

				pulled += count;
			}

			bool isExhausted() override { return (pulled >= m_length); }

			void restart() override
			{
				++restarts;
				// After a restart `pulled` counts from the beginning again, so it equals the
				// feed's current position and not the total ever delivered.
				pulled = 0;
			}

			size_t pulled = 0;
			int restarts = 0;

		private:
			size_t m_length;
		};

		std::vector<float> Mix(mixer::Engine& engine, const size_t frames)
		{
			std::vector<float> out(frames * 2);
			engine.mix(out.data(), static_cast<uint32_t>(frames));
			return out;
		}
	}

	TEST(DynamicAudio, AnExhaustedFeedEndsItsVoice)
	{
		mixer::Engine engine;
		ASSERT_EQ(engine.init(0, mixer::Backend::Memory), mixer::OK);
		// A tenth of a second, 4410 frames: the first mix of 1024 leaves the feed unfinished, and
		// the second asks for 8820, more than remains, so the voice ends.
		auto feed = std::make_shared<CountingFeed>(44100 / 10);
		DynamicAudioSource source{ feed, 44100 };
		const mixer::handle voice = engine.play(source);
		const std::vector<float> out = Mix(engine, 1024);
		EXPECT_FLOAT_EQ(out[100], 0.25f);
		EXPECT_TRUE(engine.isValidVoiceHandle(voice));
		Mix(engine, 44100 / 5);
		EXPECT_FALSE(engine.isValidVoiceHandle(voice));
	}

	TEST(DynamicAudio, SeekingAheadPullsAndDiscardsWithoutRestarting)
	{
		mixer::Engine engine;
		ASSERT_EQ(engine.init(0, mixer::Backend::Memory), mixer::OK);
		auto feed = std::make_shared<CountingFeed>(44100 * 10);
		DynamicAudioSource source{ feed, 44100 };
		const mixer::handle voice = engine.play(source);
		ASSERT_EQ(engine.seek(voice, 2.0), mixer::OK);
		EXPECT_EQ(feed->restarts, 0);
		// 2.0 s * 44100 = 88200 frames, pulled by the seek itself since nothing has been mixed
		// yet.
		EXPECT_EQ(feed->pulled, 88200u);
		EXPECT_DOUBLE_EQ(engine.getStreamPosition(voice), 2.0);

		// A feed cannot run backwards, so going back restarts it and pulls from the beginning:
		// 44100 frames for 1.0 s, counted from zero.
		ASSERT_EQ(engine.seek(voice, 1.0), mixer::OK);
		EXPECT_EQ(feed->restarts, 1);
		EXPECT_EQ(feed->pulled, 44100u);
	}

	TEST(PitchShift, WithSoundTouchTheOutputStartsWithTheReserveOfSilence)
	{
		DLL::LibraryHandle library = DLL::Load(U"libSoundTouchDll.so.1");

		// The library is loaded at run time, so a machine without it skips the test and does not
		// fail.
		if (not library)
		{
			GTEST_SKIP() << "SoundTouch is not installed";
		}

		SoundTouchFunctions f;
		f.create = DLL::GetFunction<decltype(f.create)>(library, "soundtouch_createInstance");
		f.destroy = DLL::GetFunction<decltype(f.destroy)>(library, "soundtouch_destroyInstance");
		f.setPitchSemiTones = DLL::GetFunction<decltype(f.setPitchSemiTones)>(library, "soundtouch_setPitchSemiTones");
		f.setChannels = DLL::GetFunction<decltype(f.setChannels)>(library, "soundtouch_setChannels");
		f.setSampleRate = DLL::GetFunction<decltype(f.setSampleRate)>(library, "soundtouch_setSampleRate");
		f.putSamples = DLL::GetFunction<decltype(f.putSamples)>(library, "soundtouch_putSamples");
		f.receiveSamples = DLL::GetFunction<decltype(f.receiveSamples)>(library, "soundtouch_receiveSamples");
		f.numSamples = DLL::GetFunction<decltype(f.numSamples)>(library, "soundtouch_numSamples");
		{
			// The filter keeps using the functions in `f`, so this inner scope destroys the
			// instance and the filter before the library is unloaded.
			CustomFilter filter{ 0.0f, &f };
			std::unique_ptr<mixer::FilterInstance> instance{ filter.createInstance() };
			EXPECT_FLOAT_EQ(instance->getFilterParameter(1), 0.0f);
			size_t leadingSilence[2] = {};
			bool sounded[2] = {};

			// 40 blocks of 512 give 20480 samples per channel, enough to get past the 8820 of
			// silence and hear the sound after it.
			for (int block = 0; block < 40; ++block)
			{
				float buffer[1024];
				std::fill(std::begin(buffer), std::end(buffer), 0.5f);
				instance->filter(buffer, 512, 512, 2, 44100.0f, block * 512 / 44100.0);

				for (int c = 0; c < 2; ++c)
				{
					for (int i = 0; i < 512; ++i)
					{
						// The buffer holds 512 samples of one channel, then 512 of the other.
						// Silence is counted up to a channel's first audible sample; later zeros
						// do not add to it.
						if (std::fabs(buffer[c * 512 + i]) > 1e-6f)
						{
							sounded[c] = true;
						}
						else if (not sounded[c])
						{
							++leadingSilence[c];
						}
					}
				}
			}

			EXPECT_TRUE(sounded[0] && sounded[1]);
			// 8820 samples are 0.2 s at 44100 Hz.
			EXPECT_GE(leadingSilence[0], 8820u);
			EXPECT_GE(leadingSilence[1], 8820u);
		}
		DLL::Unload(library);
	}

	TEST(PitchShift, WithoutSoundTouchTheAudioPassesUnchanged)
	{
		// A pitch of 5 is set, yet with no functions to call the filter must leave the samples
		// alone.
		CustomFilter filter{ 5.0f, nullptr };
		EXPECT_STREQ(filter.getParamName(1), "Pitch");
		EXPECT_EQ(filter.getParamMax(1), 12.0f);
		std::unique_ptr<mixer::FilterInstance> instance{ filter.createInstance() };
		float buffer[1024];
		std::fill(std::begin(buffer), std::end(buffer), 0.5f);
		instance->filter(buffer, 512, 512, 2, 44100.0f, 0.0);
		// The first sample of the first channel and the last of the second.
		EXPECT_EQ(buffer[0], 0.5f);
		EXPECT_EQ(buffer[1023], 0.5f);
	}
}
