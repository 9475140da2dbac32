// Audio assets in a running engine (headless, SDL's dummy audio driver): registration, the handle
// by name, and a game sound from the executable played through the mixer into memory.
#include <gtest/gtest.h>
#include <numeric>
#include <vector>
#include "audio/AudioAsset.hpp"
#include "audio/detail/IMorvaneAudio.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "graphics/TextureAsset.hpp"
#include "audio/mixer/MixerEngine.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

namespace
{
	// Runs the body inside a headless engine, since MORVANE_ENGINE is used from within these
	// bodies. Any exit code other than 0 fails the test as well.
	void RunEngine(std::function<void()> body)
	{
		EXPECT_EQ(test::RunEngineWith(std::move(body)), 0);
	}

	// The energy of `seconds` of the engine's output, mixed into memory.
	double MixedEnergy(const double seconds)
	{
		// The cast cuts to whole frames before doubling for two interleaved channels, so the size
		// stays even: 0.5 s gives 22050 frames and 44100 floats. Halving the size below gives the
		// mixer its frame count back.
		std::vector<float> out(static_cast<size_t>(seconds * 44100) * 2);
		MORVANE_ENGINE(Audio)->getMixerEngine().mix(out.data(), static_cast<uint32_t>(out.size() / 2));
		// The sum of squares, so negative samples cannot cancel positive ones. Starting from 0.0
		// makes the sum a double; an int 0 would truncate at every step.
		return std::inner_product(out.begin(), out.end(), out.begin(), 0.0);
	}

	constexpr StringView GameOver = U"/Asset/Audio/gameover.mp3";
}

TEST(AudioAsset, AnEmbeddedMP3PlaysThroughTheMixerByItsName)
{
	RunEngine([]
		{
			IMorvaneAudio& audio = *MORVANE_ENGINE(Audio);
			const size_t before = audio.getAudioCount();
			ASSERT_TRUE(AudioAsset::Register(U"gameover", GameOver));
			// Registering makes no sound yet. The count rises with the handles below, and by one
			// for both, because the second shares what the first loaded.
			EXPECT_EQ(audio.getAudioCount(), before);

			const AudioAsset first{ U"gameover" };
			const AudioAsset second{ U"gameover" };
			ASSERT_NE(first.id(), 0u);
			EXPECT_EQ(second.id(), first.id());
			EXPECT_EQ(audio.getAudioCount(), (before + 1));
			EXPECT_GT(first.lengthSec(), 4.0);

			// Measured before play() as the baseline for what the engine mixes anyway.
			const double silence = MixedEnergy(0.1);
			first.play();
			// Asked of the other handle: playing is a state of the shared sound, not of the handle
			// that started it.
			EXPECT_TRUE(second.isPlaying());
			EXPECT_GT(MixedEnergy(0.5), (silence + 1.0));
			first.stop();
		});
}

TEST(AudioAsset, RegistrationChecksTheFileAndTheName)
{
	RunEngine([]
		{
			test::LogCapture log;
			EXPECT_FALSE(AudioAsset::Register(U"none", U"/Asset/Audio/none.mp3"));
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ AudioAsset::Register(): Audio file `/Asset/Audio/none.mp3` not found"));
			EXPECT_FALSE(MORVANE_ENGINE(Asset)->isRegistered(AssetType::Audio, U"none"));

			ASSERT_TRUE(AudioAsset::Register(U"boom", U"/Asset/Audio/boom.mp3"));
			// GameOver is a file that exists, so only the taken name can cause this refusal.
			EXPECT_FALSE(AudioAsset::Register(U"boom", GameOver));
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ AudioAsset: Asset Name `boom` is already reserved. Use another name"));
			EXPECT_GT(AudioAsset{ U"boom" }.lengthSec(), 0.4);
			// The first test finds the GameOver file longer than 4 s, so a length under 1 s shows
			// that the refused registration did not replace the first.
			EXPECT_LT(AudioAsset{ U"boom" }.lengthSec(), 1.0);
		});
}

TEST(AudioAsset, TheSameNameServesATextureAndASound)
{
	RunEngine([]
		{
			test::LogCapture log;
			ASSERT_TRUE(TextureAsset::Register(U"VelSprite", U"/Asset/Sprite/Title.png", TextureDesc::Unmipped));
			EXPECT_FALSE(TextureAsset::Register(U"VelSprite", U"/Asset/Sprite/Stage1.png", TextureDesc::Unmipped));
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ TextureAsset: Asset Name `VelSprite` is already reserved. Use another name"));
			EXPECT_TRUE(AudioAsset::Register(U"VelSprite", GameOver));

			// Headless textures cannot load: the first request fails, later ones give the failed record.
			EXPECT_EQ(MORVANE_ENGINE(Asset)->getAsset(AssetType::Texture, U"VelSprite"), nullptr);
			// The failed record still carries its path, which shows that the refused Stage1.png
			// did not overwrite Title.png.
			const auto* sheet = dynamic_cast<TextureAssetData*>(MORVANE_ENGINE(Asset)->getAsset(AssetType::Texture, U"VelSprite"));
			ASSERT_NE(sheet, nullptr);
			EXPECT_EQ(sheet->path, U"/Asset/Sprite/Title.png");
			EXPECT_NE(AudioAsset{ U"VelSprite" }.id(), 0u);

			// Emptied so that the comparison of the whole log below sees just the next refusal.
			log.clear();
			EXPECT_FALSE(TextureAsset::Register(U"Nope", U"/Asset/Sprite/Nope.png"));
			EXPECT_EQ(log.texts(), (std::vector<String>{ U"❌ TextureAsset::Register(): Image file `/Asset/Sprite/Nope.png` not found" }));
		});
}

TEST(AudioAsset, NamesThatGiveNoSoundAndReleasedNames)
{
	RunEngine([]
		{
			EXPECT_EQ(AudioAsset{ U"unknown" }.id(), 0u);

			// A file that exists but does not decode fails once and stays failed.
			ASSERT_TRUE(AudioAsset::Register(U"bad", U"/Asset/Sprite/Title.png"));
			EXPECT_EQ(AudioAsset{ U"bad" }.id(), 0u);
			EXPECT_EQ(MORVANE_ENGINE(Asset)->enumerate(AssetType::Audio).at(U"bad").state, AssetState::Failed);
			// After the first failure the registry hands out the failed record instead of null, so
			// this checks that such a record gives id 0 too.
			EXPECT_EQ(AudioAsset{ U"bad" }.id(), 0u);

			ASSERT_TRUE(AudioAsset::Register(U"boom", U"/Asset/Audio/boom.mp3"));
			const AudioAsset kept{ U"boom" };
			ASSERT_NE(kept.id(), 0u);
			AudioAsset::Unregister(U"boom");
			// The second call meets a name that is already gone and has to pass quietly.
			AudioAsset::Unregister(U"boom");
			EXPECT_EQ(AudioAsset{ U"boom" }.id(), 0u);
			EXPECT_GT(kept.lengthSec(), 0.4);

			// Streaming records and loads in the background.
			auto streamed = std::make_unique<AudioAssetData>(GameOver);
			// Set before the record is moved into the registry; afterwards `streamed` is empty.
			streamed->streaming = true;
			ASSERT_TRUE(AudioAsset::Register(U"music", std::move(streamed)));
			MORVANE_ENGINE(Asset)->loadAsync(AssetType::Audio, U"music", U"");
			// Without this wait the handle could be made while the record is still loading, when
			// getAsset gives null, and its id would be 0.
			MORVANE_ENGINE(Asset)->wait(AssetType::Audio, U"music");
			const AudioAsset music{ U"music" };
			ASSERT_NE(music.id(), 0u);
			EXPECT_TRUE(music.isStreaming());
		});
}
