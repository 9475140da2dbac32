// The five sounds decode through FFmpeg, as the game's MP3 path does, into 44.1 kHz stereo of
// the lengths their roles need. The game keeps every decoded sound whole in memory.
#include "AssetFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace asset_check
{
    namespace
    {
        struct ExpectedSound
        {
            const char* file;
            double minSeconds;
            double maxSeconds;
            bool loops;  // played again from the top whenever it ends
        };

        void PrintTo(const ExpectedSound& want, std::ostream* os) { *os << want.file; }

        const ExpectedSound expectations[] = {
            {"main.mp3", 30.0, 90.0, true},     // stage music
            {"boss.mp3", 30.0, 90.0, true},     // boss music
            {"gameover.mp3", 3.0, 8.0, true},   // restarted while the game-over panel shows
            {"boom.mp3", 0.05, 0.5, false},     // explosions, often many at once
            {"gun.mp3", 0.02, 0.2, false},      // shots
        };

        double rms(const Sound& s, std::size_t fromFrame, std::size_t frames)
        {
            double sum = 0.0;
            std::size_t n = 0;
            for (std::size_t i = fromFrame * s.channels; i < (fromFrame + frames) * s.channels && i < s.samples.size(); ++i, ++n)
                sum += double(s.samples[i]) * s.samples[i];
            return n ? std::sqrt(sum / n) : 0.0;
        }

        // Each file decoded once for all the tests.
        const Sound& decoded(const std::string& file)
        {
            static std::map<std::string, Sound> cache;
            auto it = cache.find(file);
            if (it == cache.end())
                it = cache.emplace(file, decodeAudio(assetDir() / "Audio" / file)).first;
            return it->second;
        }

        class SoundFile : public testing::TestWithParam<ExpectedSound>
        {
        protected:
            const ExpectedSound& want = GetParam();
            const Sound& sound = decoded(want.file);
        };

        TEST_P(SoundFile, DecodesAsStereoAt44100Hz)
        {
            EXPECT_EQ(sound.sampleRate, 44100);
            EXPECT_EQ(sound.channels, 2);
        }

        TEST_P(SoundFile, LastsAsLongAsItsRoleNeeds)
        {
            EXPECT_GE(sound.seconds(), want.minSeconds);
            EXPECT_LE(sound.seconds(), want.maxSeconds);
        }

        TEST_P(SoundFile, IsAudibleAndNotClipped)
        {
            float peak = 0.0f;
            for (float v : sound.samples)
                peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.3f);
            EXPECT_LE(peak, 1.0f);
        }

        TEST_P(SoundFile, FadesOutSoThatItsEndCutsNothingOff)
        {
            // The last 10 ms are near silence: an effect dies away, a tune's last note has ended.
            const std::size_t frames = sound.samples.size() / std::max(sound.channels, 1);
            const std::size_t tail = std::size_t(0.010 * sound.sampleRate);
            ASSERT_GT(frames, 4 * tail);
            EXPECT_LT(rms(sound, frames - tail, tail), 0.05);
        }

        INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFile, testing::ValuesIn(expectations),
                                 [](const auto& info) {
                                     std::string name = info.param.file;
                                     return name.substr(0, name.find('.'));
                                 });

        TEST(SoundFile, LoopingSoundsHaveNoClickAtTheSeam)
        {
            // Played again from the first sample right after the last one: both are close to zero,
            // so the wave does not jump there.
            for (const auto& want : expectations)
            {
                if (!want.loops)
                    continue;
                const Sound& sound = decoded(want.file);
                const std::size_t n = sound.samples.size();
                ASSERT_GE(n, 4u) << want.file;
                for (int c = 0; c < sound.channels; ++c)
                {
                    EXPECT_LT(std::abs(sound.samples[c]), 0.03f) << want.file << ": first sample, channel " << c;
                    EXPECT_LT(std::abs(sound.samples[n - sound.channels + c]), 0.03f) << want.file << ": last sample, channel " << c;
                }
            }
        }

        TEST(SoundFile, TunesFitInAFewMegabytesOfMemory)
        {
            // Decoded to float stereo (about 350 KB a second) and kept whole.
            double bytes = 0.0;
            for (const char* file : {"main.mp3", "boss.mp3", "gameover.mp3"})
                bytes += decoded(file).samples.size() * sizeof(float);
            EXPECT_LT(bytes, 40e6);
        }
    }
}
