// Text to speech: the component over a recording voice (volume and rate mapping, the language
// queries and their cache, the unavailable path), and espeak-ng speaking into the mixer of a
// running engine.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "audio/AudioTestSupport.hpp"
#include "audio/Audio.hpp"
#include "audio/detail/IMorvaneAudio.hpp"
#include "audio/speech/detail/CTextToSpeech.hpp"
#include "audio/speech/detail/EspeakSpeechVoice.hpp"
#include "audio/speech/detail/SpeechPlayer.hpp"
#include "audio/mixer/MixerEngine.hpp"
#include "composition/detail/EngineComponents.hpp"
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
			// Set by a test, not by the voice: setVoice then returns false, though it still
			// records the token it was given.
			bool failSetVoice = false;
			// Counts runs of the factory in WithVoice, so a test can tell when the component first
			// wants a voice and that it asks only once.
			int created = 0;
		};

		// Writes every call into a record it does not own. The record must outlive the component
		// that holds the voice, so tests declare it first and it is destroyed last.
		class RecordingVoice final : public ISpeechVoice
		{
		public:
			explicit RecordingVoice(VoiceRecord& record) : m_record{ record } {}

			Array<String> enumTokens(const StringView query) override
			{
				m_record.queries.push_back(String{ query });

				// Only the Japanese query finds voices. It gets two tokens, so that a test can
				// tell the first one is taken; other queries get an empty array, which stands for
				// no matching voice.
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

			// True from the first recorded text onwards, since nothing clears the texts. Before
			// any speak it is false.
			bool isSpeaking() override { return (not m_record.texts.empty()); }

			void pause() override { ++m_record.pauses; }

			void resume() override { ++m_record.resumes; }

		private:
			VoiceRecord& m_record;
		};

		// Hands the component a factory instead of a finished voice. The lambda holds a reference
		// to the record and runs only when the component asks for its voice.
		CTextToSpeech WithVoice(VoiceRecord& record)
		{
			return CTextToSpeech{ [&record]() -> std::unique_ptr<ISpeechVoice>
				{
					++record.created;
					return std::make_unique<RecordingVoice>(record);
				} };
		}

		// Polls on the calling thread about every 10 ms and gives up after 20 seconds. The
		// predicate is tried before the clock is read, so a condition that already holds returns
		// without sleeping. It may run many times, and one caller relies on that to keep pulling
		// sound from the mixer.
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
		// Neither init, the getters nor setting the default language may need a voice.
		EXPECT_EQ(record.created, 0);

		// For Unspecified it is enough that a voice exists: the answer is true and no query is
		// sent.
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

		// Each row is the value given, the value stored and the value the voice receives. Volumes
		// are held to 0 to 1, then become whole percents with the fraction dropped: 0.555 gives
		// 55.5 and so 55.
		const std::vector<std::tuple<double, double, uint16>> volumes{
			{ 1.5, 1.0, 100 }, { -1.0, 0.0, 0 }, { 0.555, 0.555, 55 }, { 0.0, 0.0, 0 } };

		for (const auto& [given, stored, voice] : volumes)
		{
			tts.setVolume(given);
			EXPECT_DOUBLE_EQ(tts.getVolume(), stored) << given;
			EXPECT_EQ(record.volumes.back(), voice) << given;
		}

		// Speeds are held to 0 to 2, and the rate is (speed - 1) * 8 cut toward zero: 1.1 gives
		// 0.8 and so 0, 0.8 gives -1.6 and so -1, where rounding down would give -2. The last row
		// leaves 0.0 stored, which the NaN check below relies on.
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
		// NaN compares false with both limits, so holding a value to a range does not by itself
		// keep it out.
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
		// The query carries the Windows language id in upper-case hexadecimal, without a prefix or
		// leading zeros: Hong Kong Chinese is C04, not 0C04.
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
		// Two queries for English and one for Japanese; the second Japanese call was answered from
		// the cache.
		EXPECT_EQ(record.queries.size(), 3u);

		tts.setDefaultLanguage(LanguageCode::Japanese);
		// Unspecified stands for the default language set just above, so the Japanese token is
		// selected.
		EXPECT_TRUE(tts.speak(U"こんにちは", LanguageCode::Unspecified));
		EXPECT_EQ(record.voices.back(), Optional<String>{ U"japanese-voice" });

		// No voice for the language: the default voice speaks.
		EXPECT_TRUE(tts.speak(U"hello", LanguageCode::EnglishUS));
		// An empty Optional is how the component asks for the default voice. It must be sent
		// explicitly, or the Japanese voice chosen by the previous speak would stay selected.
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
		// A factory that returns null stands for a system without speech.
		CTextToSpeech tts{ [&attempts]() -> std::unique_ptr<ISpeechVoice> { ++attempts; return nullptr; } };

		EXPECT_FALSE(tts.speak(U"hello", LanguageCode::EnglishUS));
		EXPECT_FALSE(tts.hasLanguage(LanguageCode::Unspecified));
		EXPECT_FALSE(tts.isSpeaking());
		tts.pause();
		tts.resume();
		tts.setVolume(0.25);
		tts.setSpeed(0.5);
		// The setters above are ignored without a voice, so the getters still report the defaults
		// and not 0.25 and 0.5.
		EXPECT_DOUBLE_EQ(tts.getVolume(), 1.0);
		EXPECT_DOUBLE_EQ(tts.getSpeed(), 1.0);
		// The first failure is remembered: no later call runs the factory again.
		EXPECT_EQ(attempts, 1);

		size_t warnings = 0;

		for (const LogLine& line : log.lines())
		{
			// The comparison adds 0 or 1. The lines are counted because log.contains would not
			// notice a warning that is repeated.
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
		// Rate 0 is espeak's normal speed. The component's rates run from -8 to 8, and the speeds
		// for both ends must stay within the 80 to 450 words a minute that espeak accepts.
		EXPECT_EQ(EspeakSpeechVoice::WordsPerMinute(0), 175);
		EXPECT_LT(EspeakSpeechVoice::WordsPerMinute(-8), EspeakSpeechVoice::WordsPerMinute(-1));
		EXPECT_LT(EspeakSpeechVoice::WordsPerMinute(4), EspeakSpeechVoice::WordsPerMinute(8));
		EXPECT_LE(EspeakSpeechVoice::WordsPerMinute(8), 450);
		EXPECT_GE(EspeakSpeechVoice::WordsPerMinute(-8), 80);

		const auto voice = EspeakSpeechVoice::Create();
		// An ASSERT, because the lines below dereference the voice.
		ASSERT_TRUE(voice) << "espeak-ng has no voice data";
		EXPECT_FALSE(voice->enumTokens(U"Language = 409").empty());
		EXPECT_TRUE(voice->enumTokens(U"Language = 999").empty());
		// A value that is not hexadecimal and an attribute other than Language both give no
		// tokens, rather than matching some voice by accident.
		EXPECT_TRUE(voice->enumTokens(U"Language = zz").empty());
		EXPECT_TRUE(voice->enumTokens(U"Gender = Female").empty());
		// Without an engine object there is no mixer to speak into.
		EXPECT_FALSE(voice->speak(U"hello"));
	}

	namespace
	{
		// About 2,000 words in sentences of ten.
		String LongText()
		{
			String text;

			for (int i = 0; i < 200; ++i)
			{
				text += Fmt(U"The quick brown fox jumps over the lazy dog {}. ", i);
			}

			return text;
		}

		// The loudest sample the audio component's output holds over the next frames.
		float CapturedPeak(IMorvaneAudio& audio, const uint32 frames)
		{
			std::vector<float> output(static_cast<size_t>(frames) * 2);
			audio.getMixerEngine().mix(output.data(), frames);
			float peak = 0.0f;

			for (const float sample : output)
			{
				peak = std::max(peak, std::abs(sample));
			}

			return peak;
		}
	}

	TEST(TextToSpeech, EspeakSynthesizesOnItsOwnThreadAndIsHeardPastEveryBus)
	{
		LogCapture log;
		// A failed ASSERT inside the lambda leaves only the lambda; the checks after RunEngineWith
		// still run.
		const int exitCode = RunEngineWith([]
			{
				IMorvaneAudio& audio = *MORVANE_ENGINE(Audio);
				const auto made = EspeakSpeechVoice::Create();
				ASSERT_TRUE(made);
				auto& voice = static_cast<EspeakSpeechVoice&>(*made);

				std::mutex mutex;
				std::vector<std::thread::id> threads;
				std::vector<size_t> started;
				std::atomic<size_t> finished{ 0 };
				// The observer is called at the start and at the end of each clause, from the
				// synthesizing thread. The vectors therefore need the mutex, while the atomic
				// counter can be read without it.
				voice.player().setSynthesisObserverForTesting([&](const size_t clause, const bool starting)
					{
						if (starting)
						{
							std::lock_guard lock{ mutex };
							threads.push_back(std::this_thread::get_id());
							started.push_back(clause);
						}
						else
						{
							++finished;
						}
					});

				// A tone on bus 0, then bus 0 silenced and every audio paused.
				const Audio tone{ SineWave(44100 * 30) };
				// The tone is the control: it is first heard, then silenced by the bus volume and
				// the pause. Only then does hearing speech prove that speech passes by both. It
				// lasts thirty seconds so that it does not simply run out.
				tone.play(MixBus::MixBus0);
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
				EXPECT_GT(CapturedPeak(audio, 4096), 0.1f);
				audio.busSetVolume(MixBus::MixBus0, 0.0);
				audio.pauseAll();
				(void)CapturedPeak(audio, 4096);
				// The block mixed just before is thrown away, so that sound from before the change
				// is not measured.
				EXPECT_LT(CapturedPeak(audio, 4096), 0.001f);

				const String text = LongText();
				const size_t clauses = SpeechPlayer::SplitClauses(Unicode::ToUTF8(text)).size();
				EXPECT_EQ(clauses, 200u);
				ASSERT_TRUE(voice.speak(text));
				// speak returned before the text was synthesized, and it is spoken all the same.
				EXPECT_LT(finished.load(), clauses);
				EXPECT_TRUE(voice.isSpeaking());
				// A clause's thread id is stored before its end is counted, so once one has
				// finished the list cannot be empty.
				ASSERT_TRUE(WaitFor([&] { return (finished.load() >= 1); }));
				{
					std::lock_guard lock{ mutex };
					ASSERT_FALSE(threads.empty());
					for (const std::thread::id id : threads)
					{
						EXPECT_NE(id, std::this_thread::get_id());
					}
				}

				float peak = 0.0f;
				// The predicate mixes another 4096 frames on each try and keeps the largest peak
				// so far, so quiet stretches between words do not matter.
				EXPECT_TRUE(WaitFor([&] { return ((peak = std::max(peak, CapturedPeak(audio, 4096))) > 0.05f); }));
				EXPECT_GT(peak, 0.05f) << "speech is heard though bus 0 is silent and the audio paused";
				// Only a clause ahead of what is heard is ever synthesized.
				EXPECT_LT(finished.load(), 10u);

				// The volume reaches the speech under way.
				voice.setVolume(0);
				(void)CapturedPeak(audio, 1024);
				EXPECT_LT(CapturedPeak(audio, 8192), 0.001f);
				voice.setVolume(100);

				voice.pause();
				// A paused voice does not count as speaking, yet it keeps its text: resume makes
				// it speak again without a new speak.
				EXPECT_FALSE(voice.isSpeaking());
				EXPECT_LT(CapturedPeak(audio, 8192), 0.001f);
				voice.resume();
				EXPECT_TRUE(voice.isSpeaking());

				// A new rate makes the clauses not yet heard again.
				voice.setRate(8);
				// A clause made again puts its index into the list a second time. Sorting a copy
				// brings equal indices together, where adjacent_find sees them.
				EXPECT_TRUE(WaitFor([&]
					{
						std::lock_guard lock{ mutex };
						std::vector<size_t> sorted = started;
						std::sort(sorted.begin(), sorted.end());
						return (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end());
					}));

				// A new text replaces the old one; an empty text only stops it.
				ASSERT_TRUE(voice.speak(U""));
				EXPECT_FALSE(voice.isSpeaking());

				// Through the engine's component and Say.
				EXPECT_TRUE(TextToSpeech::HasLanguage(LanguageCode::EnglishUS));
				EXPECT_TRUE(TextToSpeech::Speak(U"hello", LanguageCode::EnglishUS));
				EXPECT_TRUE(TextToSpeech::IsSpeaking());
				// Nothing here mixes by hand any more, so the word has to be played to its end by
				// the running engine.
				EXPECT_TRUE(WaitFor([&] { return not TextToSpeech::IsSpeaking(); }));
				TextToSpeech::Speak(U"hello", LanguageCode::Unspecified);
				TextToSpeech::Speak(U"", LanguageCode::Unspecified);
				EXPECT_FALSE(TextToSpeech::IsSpeaking());
				// The text is spoken once the statement ends, not while it is being collected.
				bool speakingDuringStatement = true;
				(Say << U"Hello " << 3, speakingDuringStatement = TextToSpeech::IsSpeaking());
				// The comma operator keeps both halves in one full expression. The temporary that
				// Say collects into lives until its end, so IsSpeaking is asked before the text is
				// handed over.
				EXPECT_FALSE(speakingDuringStatement);
				EXPECT_TRUE(TextToSpeech::IsSpeaking());
			});
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ TextToSpeech available"));
	}

	TEST(TextToSpeech, TextIsCutIntoClauses)
	{
		// Marks stay with their clause and the spaces around it are dropped. The point in 3.5 does
		// not cut, as no space follows it, and a line break is dropped like a space.
		EXPECT_EQ(SpeechPlayer::SplitClauses("Hello, world. Is 3.5 right?  Yes!\nNo"),
			(std::vector<std::string>{ "Hello,", "world.", "Is 3.5 right?", "Yes!", "No" }));
		// The Japanese full stop cuts even though no space follows it.
		EXPECT_EQ(SpeechPlayer::SplitClauses("日本語。です"), (std::vector<std::string>{ "日本語。", "です" }));
		EXPECT_TRUE(SpeechPlayer::SplitClauses(" \n\t ").empty());

		// A clause without marks is cut at a space once it grows long.
		std::string words;
		for (int i = 0; i < 100; ++i)
		{
			words += "word ";
		}
		const std::vector<std::string> parts = SpeechPlayer::SplitClauses(words);
		// The 100 words make 500 bytes without a mark, so with at most 250 bytes a part there must
		// be more than one.
		ASSERT_GT(parts.size(), 1u);
		for (const std::string& part : parts)
		{
			EXPECT_LE(part.size(), 250u);
		}
	}
}
