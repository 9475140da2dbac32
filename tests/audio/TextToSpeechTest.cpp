// Text to speech: the component over a recording voice (volume and rate mapping, the language
// queries and their cache, the unavailable path), and espeak-ng speaking into the mixer of a
// running engine.
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include "audio/IMorvaneAudio.hpp"
#include "audio/speech/CTextToSpeech.hpp"
#include "audio/speech/EspeakSpeechVoice.hpp"
#include "core/EngineComponents.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	namespace
	{
		// What the component asked of its voice.
		struct VoiceRecord
		{
			Array<String> queries;
			Array<Optional<String>> voices;
			Array<uint16> volumes;
			Array<int32> rates;
			Array<String> texts;
			int pauses = 0;
			int resumes = 0;
			bool failSetVoice = false;
			int created = 0;
		};

		class RecordingVoice final : public ISpeechVoice
		{
		public:
			explicit RecordingVoice(VoiceRecord& record) : m_record{ record } {}

			Array<String> enumTokens(const StringView query) override
			{
				m_record.queries.push_back(String{ query });

				if (query == U"Language = 411")
				{
					return{ U"japanese-voice", U"second" };
				}

				return{};
			}

			bool setVoice(const Optional<String>& token) override
			{
				m_record.voices.push_back(token);
				return (not m_record.failSetVoice);
			}

			bool setVolume(const uint16 volume) override { m_record.volumes.push_back(volume); return true; }

			bool setRate(const int32 rate) override { m_record.rates.push_back(rate); return true; }

			bool speak(const StringView text) override { m_record.texts.push_back(String{ text }); return true; }

			bool isSpeaking() override { return (not m_record.texts.empty()); }

			void pause() override { ++m_record.pauses; }

			void resume() override { ++m_record.resumes; }

		private:
			VoiceRecord& m_record;
		};

		CTextToSpeech WithVoice(VoiceRecord& record)
		{
			return CTextToSpeech{ [&record]() -> std::unique_ptr<ISpeechVoice>
				{
					++record.created;
					return std::make_unique<RecordingVoice>(record);
				} };
		}

		template <class Predicate>
		bool WaitFor(Predicate predicate)
		{
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);

			while (not predicate())
			{
				if (std::chrono::steady_clock::now() > deadline)
				{
					return false;
				}

				std::this_thread::sleep_for(std::chrono::milliseconds(10));
			}

			return true;
		}
	}

	TEST(TextToSpeech, StartsWithDefaultsAndCreatesTheVoiceOnFirstUse)
	{
		VoiceRecord record;
		CTextToSpeech tts = WithVoice(record);
		LogCapture log;
		tts.init();
		EXPECT_DOUBLE_EQ(tts.getVolume(), 1.0);
		EXPECT_DOUBLE_EQ(tts.getSpeed(), 1.0);
		EXPECT_EQ(tts.getDefaultLanguage(), LanguageCode::Unspecified);
		tts.setDefaultLanguage(LanguageCode::Korean);
		EXPECT_EQ(record.created, 0);

		EXPECT_TRUE(tts.hasLanguage(LanguageCode::Unspecified));
		EXPECT_TRUE(record.queries.empty());
		EXPECT_FALSE(tts.isSpeaking());
		EXPECT_EQ(record.created, 1);
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ TextToSpeech available"));
	}

	TEST(TextToSpeech, VolumeAndSpeedMapToTheVoice)
	{
		VoiceRecord record;
		CTextToSpeech tts = WithVoice(record);

		const std::vector<std::tuple<double, double, uint16>> volumes{
			{ 1.5, 1.0, 100 }, { -1.0, 0.0, 0 }, { 0.555, 0.555, 55 }, { 0.0, 0.0, 0 } };

		for (const auto& [given, stored, voice] : volumes)
		{
			tts.setVolume(given);
			EXPECT_DOUBLE_EQ(tts.getVolume(), stored) << given;
			EXPECT_EQ(record.volumes.back(), voice) << given;
		}

		const std::vector<std::tuple<double, double, int32>> speeds{
			{ 0.0, 0.0, -8 }, { 1.1, 1.1, 0 }, { 1.5, 1.5, 4 }, { 3.0, 2.0, 8 }, { 0.8, 0.8, -1 }, { -2.0, 0.0, -8 } };

		for (const auto& [given, stored, rate] : speeds)
		{
			tts.setSpeed(given);
			EXPECT_DOUBLE_EQ(tts.getSpeed(), stored) << given;
			EXPECT_EQ(record.rates.back(), rate) << given;
		}

		// A NaN changes nothing and reaches no voice.
		const size_t calls = record.volumes.size();
		tts.setVolume(std::nan(""));
		tts.setSpeed(std::nan(""));
		EXPECT_EQ(record.volumes.size(), calls);
		EXPECT_DOUBLE_EQ(tts.getSpeed(), 0.0);

		// speak passes the stored values.
		tts.setVolume(0.5);
		tts.setSpeed(1.25);
		EXPECT_TRUE(tts.speak(U"x", LanguageCode::Unspecified));
		EXPECT_EQ(record.volumes.back(), 50);
		EXPECT_EQ(record.rates.back(), 2);
	}

	TEST(TextToSpeech, LanguageQueriesAndTheirCache)
	{
		EXPECT_EQ(CTextToSpeech::LanguageQuery(LanguageCode::EnglishUS), U"Language = 409");
		EXPECT_EQ(CTextToSpeech::LanguageQuery(LanguageCode::ChineseHK), U"Language = C04");
		EXPECT_EQ(CTextToSpeech::LanguageQuery(LanguageCode::SpanishES), U"Language = 40A");

		VoiceRecord record;
		CTextToSpeech tts = WithVoice(record);

		// A language without a voice is asked for again every time.
		EXPECT_FALSE(tts.hasLanguage(LanguageCode::EnglishUS));
		EXPECT_FALSE(tts.hasLanguage(LanguageCode::EnglishUS));
		EXPECT_EQ(record.queries, (Array<String>{ U"Language = 409", U"Language = 409" }));

		// One that has a voice is asked for once; its first token is used.
		EXPECT_TRUE(tts.hasLanguage(LanguageCode::Japanese));
		EXPECT_TRUE(tts.hasLanguage(LanguageCode::Japanese));
		EXPECT_EQ(record.queries.size(), 3u);

		tts.setDefaultLanguage(LanguageCode::Japanese);
		EXPECT_TRUE(tts.speak(U"こんにちは", LanguageCode::Unspecified));
		EXPECT_EQ(record.voices.back(), Optional<String>{ U"japanese-voice" });

		// No voice for the language: the default voice speaks.
		EXPECT_TRUE(tts.speak(U"hello", LanguageCode::EnglishUS));
		EXPECT_EQ(record.voices.back(), Optional<String>{});
		EXPECT_EQ(record.texts, (Array<String>{ U"こんにちは", U"hello" }));

		tts.pause();
		tts.resume();
		EXPECT_EQ(record.pauses, 1);
		EXPECT_EQ(record.resumes, 1);

		// A voice that refuses the selection fails the speak without speaking.
		record.failSetVoice = true;
		EXPECT_FALSE(tts.speak(U"again", LanguageCode::Unspecified));
		EXPECT_EQ(record.texts.size(), 2u);
	}

	TEST(TextToSpeech, WithoutAVoiceEverythingIsQuiet)
	{
		LogCapture log;
		int attempts = 0;
		CTextToSpeech tts{ [&attempts]() -> std::unique_ptr<ISpeechVoice> { ++attempts; return nullptr; } };

		EXPECT_FALSE(tts.speak(U"hello", LanguageCode::EnglishUS));
		EXPECT_FALSE(tts.hasLanguage(LanguageCode::Unspecified));
		EXPECT_FALSE(tts.isSpeaking());
		tts.pause();
		tts.resume();
		tts.setVolume(0.25);
		tts.setSpeed(0.5);
		EXPECT_DOUBLE_EQ(tts.getVolume(), 1.0);
		EXPECT_DOUBLE_EQ(tts.getSpeed(), 1.0);
		EXPECT_EQ(attempts, 1);

		size_t warnings = 0;

		for (const LogLine& line : log.lines())
		{
			warnings += ((line.level == LogLevel::Warning) && (line.text == U"⚠️ TextToSpeech unavailable"));
		}

		EXPECT_EQ(warnings, 1u);
	}

	TEST(TextToSpeech, EspeakVoiceMapsLanguagesAndRates)
	{
		EXPECT_EQ(EspeakSpeechVoice::EspeakLanguage(0x409), "en-us");
		EXPECT_EQ(EspeakSpeechVoice::EspeakLanguage(0x411), "ja");
		EXPECT_EQ(EspeakSpeechVoice::EspeakLanguage(0x416), "pt-br");
		EXPECT_EQ(EspeakSpeechVoice::EspeakLanguage(0x999), "");
		EXPECT_EQ(EspeakSpeechVoice::WordsPerMinute(0), 175);
		EXPECT_LT(EspeakSpeechVoice::WordsPerMinute(-8), EspeakSpeechVoice::WordsPerMinute(-1));
		EXPECT_LT(EspeakSpeechVoice::WordsPerMinute(4), EspeakSpeechVoice::WordsPerMinute(8));
		EXPECT_LE(EspeakSpeechVoice::WordsPerMinute(8), 450);
		EXPECT_GE(EspeakSpeechVoice::WordsPerMinute(-8), 80);

		const auto voice = EspeakSpeechVoice::Create();
		ASSERT_TRUE(voice) << "espeak-ng has no voice data";
		EXPECT_FALSE(voice->enumTokens(U"Language = 409").empty());
		EXPECT_TRUE(voice->enumTokens(U"Language = 999").empty());
		EXPECT_TRUE(voice->enumTokens(U"Language = zz").empty());
		EXPECT_TRUE(voice->enumTokens(U"Gender = Female").empty());
		// Without an engine object there is no mixer to speak into.
		EXPECT_FALSE(voice->speak(U"hello"));
	}

	TEST(TextToSpeech, EspeakSpeaksIntoTheMixer)
	{
		LogCapture log;
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& audio = *MORVANE_ENGINE(Audio);
				const auto made = EspeakSpeechVoice::Create();
				ASSERT_TRUE(made);
				auto& voice = static_cast<EspeakSpeechVoice&>(*made);

				ASSERT_TRUE(voice.speak(U"hello"));
				const auto id = voice.audioID();
				ASSERT_NE(id, 0u);
				const double seconds = static_cast<double>(audio.samples(id)) / audio.sampleRate(id);
				EXPECT_GT(seconds, 0.3);
				EXPECT_LT(seconds, 2.0);

				const float* left = audio.getChannelSamples(id, 0);
				ASSERT_NE(left, nullptr);
				float peak = 0.0f;

				for (size_t i = 0; i < audio.samples(id); ++i)
				{
					peak = std::max(peak, std::abs(left[i]));
				}

				EXPECT_GT(peak, 0.05f);
				EXPECT_TRUE(voice.isSpeaking());

				voice.pause();
				EXPECT_TRUE(WaitFor([&] { return audio.isPaused(id); }));
				EXPECT_FALSE(voice.isSpeaking());
				voice.resume();
				EXPECT_TRUE(voice.isSpeaking());

				// A faster rate gives shorter speech; a new text replaces the old one.
				voice.setRate(8);
				ASSERT_TRUE(voice.speak(U"hello"));
				EXPECT_NE(voice.audioID(), id);
				EXPECT_FALSE(audio.isActive(id));
				const size_t fast = audio.samples(voice.audioID());
				voice.setRate(-8);
				ASSERT_TRUE(voice.speak(U"hello"));
				EXPECT_GT(audio.samples(voice.audioID()), fast);
				EXPECT_TRUE(WaitFor([&] { return not voice.isSpeaking(); }));

				// Through the engine's component and Say.
				EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::EnglishUS));
				EXPECT_TRUE(TextToSpeech::Speak(U"hello", LanguageCode::EnglishUS));
				EXPECT_TRUE(TextToSpeech::IsSpeaking());
				TextToSpeech::Speak(U"", LanguageCode::Unspecified);
				EXPECT_FALSE(TextToSpeech::IsSpeaking());
				// The text is spoken once the statement ends, not while it is being collected.
				bool speakingDuringStatement = true;
				(Say << U"Hello " << 3, speakingDuringStatement = TextToSpeech::IsSpeaking());
				EXPECT_FALSE(speakingDuringStatement);
				EXPECT_TRUE(TextToSpeech::IsSpeaking());
			});
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ TextToSpeech available"));
	}
}
