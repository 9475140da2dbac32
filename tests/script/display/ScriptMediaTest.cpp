// Scripts with the engine's media periphery inside a running engine: text to speech and the Say
// statement over a voice that records what it is asked to say, the open-file dialogs over a
// stand-in dialog, and a video texture over a clip written on the spot, drawn and read back.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "../../image/VideoClip.hpp"
#include "ScriptScenes.hpp"
#include "fakes/FakeFileDialog.hpp"
#include "fakes/SceneReadBack.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"
#include "audio/speech/detail/CTextToSpeech.hpp"
#include "audio/speech/detail/ISpeechVoice.hpp"

using namespace qrv;

namespace
{
	// The dialogs go to a stand-in while it lives.
	struct ScriptedDialogs
	{
		fakes::FileDialogScript script;

		ScriptedDialogs()
		{
			detail::SetFileDialogForTesting(std::make_unique<fakes::FakeFileDialog>(script));
		}

		~ScriptedDialogs()
		{
			detail::SetFileDialogForTesting(nullptr);
		}
	};

	// What the engine's text to speech asked of its voice.
	struct SpokenTexts
	{
		// Kept in the order spoken, with empty texts included, since an empty SayBuffer counts as
		// one.
		Array<String> texts;

		size_t pauses = 0;

		size_t resumes = 0;
	};

	// Stands in for the platform's voice: it makes no sound, accepts every setting and writes what
	// it is asked into a SpokenTexts that belongs to the test. The engine owns the voice, so the
	// record has to outlive the engine run.
	class RecordingVoice final : public ISpeechVoice
	{
	public:
		explicit RecordingVoice(SpokenTexts& spoken) : m_spoken{ spoken } {}

		// The list is never empty, whatever is asked for, so a language lookup finds a voice on
		// any machine.
		Array<String> enumTokens(StringView) override { return{ U"voice" }; }

		bool setVoice(const Optional<String>&) override { return true; }

		bool setVolume(uint16) override { return true; }

		bool setRate(int32) override { return true; }

		bool speak(const StringView text) override
		{
			// The view is copied into a String because its characters need not last beyond the
			// call.
			m_spoken.texts.push_back(String{ text });
			return true;
		}

		// Speech here never ends by itself: the voice counts as speaking while the latest text is
		// not empty. That makes the script's answers independent of time: say() sees true after
		// "Hello 3", and emptyBuffer() sees false after "".
		bool isSpeaking() override { return ((not m_spoken.texts.empty()) && (not m_spoken.texts.back().isEmpty())); }

		void pause() override { ++m_spoken.pauses; }

		void resume() override { ++m_spoken.resumes; }

	private:
		SpokenTexts& m_spoken;
	};

	TEST(ScriptMedia, SpeechAndTheSayStatement)
	{
		SpokenTexts spoken;
		// Installed before the engine starts so that the voice is made by this factory. The lambda
		// refers to the local spoken, so the factory is taken out again below, before spoken goes
		// out of scope.
		detail::SetSpeechVoiceFactoryForTesting([&spoken] { return std::make_unique<RecordingVoice>(spoken); });
		test::ScriptAnswers result;
		// The running total of texts after each call, which shows in which function a text was
		// spoken.
		std::vector<size_t> spokenAfter;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				const Script script = Script::FromCode(UR"(
					int32 languageCodes()
					{
						return (int32(LanguageCode::EnglishUS) == 1033 && int32(LanguageCode::Japanese) == 1041
							&& int32(LanguageCode::Unspecified) == 0 && TextToSpeech::HasLanguage(LanguageCode::EnglishUS)) ? 1 : 0;
					}

					int32 settings()
					{
						TextToSpeech::SetVolume(0.5);
						TextToSpeech::SetSpeed(1.5);
						TextToSpeech::SetDefaultLanguage(LanguageCode::EnglishGB);
						return ((TextToSpeech::GetVolume() == 0.5) && (TextToSpeech::GetSpeed() == 1.5)
							&& (TextToSpeech::GetDefaultLanguage() == LanguageCode::EnglishGB)) ? 1 : 0;
					}

					// One text, spoken when the statement ends.
					int32 say()
					{
						Say << "Hello " << 3;
						return TextToSpeech::IsSpeaking() ? 1 : 0;
					}

					// A buffer from the factory, released without anything shifted in, speaks "".
					int32 emptyBuffer()
					{
						SayBuffer@ buffer = SayBuffer();
						@buffer = null;
						return TextToSpeech::IsSpeaking() ? 0 : 1;
					}

					int32 speakPauseResume()
					{
						const bool spoke = TextToSpeech::Speak("Bonjour", LanguageCode::FrenchFR);
						TextToSpeech::Pause();
						TextToSpeech::Resume();
						return spoke ? 1 : 0;
					}
				)");

				for (const String& message : script.getMessages())
				{
					// Messages from compiling the script join the error text, so a script that did
					// not build shows its reason.
					result.error += (message + U"\n");
				}

				// The order matters: emptyBuffer expects the speaking left by say() to have ended,
				// and the totals below are listed in this order.
				for (const char32* function : { U"languageCodes", U"settings", U"say", U"emptyBuffer", U"speakPauseResume" })
				{
					result.answers.emplace_back(function, script.call<int32>(function));
					spokenAfter.push_back(spoken.texts.size());
				}
			}), 0);
		detail::SetSpeechVoiceFactoryForTesting(nullptr);

		test::ExpectEveryAnswerOne(result, 5);
		// The first two functions speak nothing. say() adds one text although it shifts in two
		// values, emptyBuffer adds the empty one and speakPauseResume the third.
		EXPECT_EQ(spokenAfter, (std::vector<size_t>{ 0, 0, 1, 2, 3 }));
		EXPECT_EQ(spoken.texts, (Array<String>{ U"Hello 3", U"", U"Bonjour" }));
		EXPECT_EQ(spoken.pauses, 1u);
		EXPECT_EQ(spoken.resumes, 1u);
	}

	TEST(ScriptMedia, OpenFileDialogsLoadTheChosenFile)
	{
		const test::TemporaryDirectory folder;
		// Width and height differ, so a picture loaded with its sides exchanged would not pass.
		const Image picture{ 6, 4, Palette::Orange };
		const Wave sound{ 441, WaveSample{ 0.5f } };
		ASSERT_TRUE(picture.save(folder / U"picture.png"));
		ASSERT_TRUE(sound.save(folder / U"sound.wav"));

		ScriptedDialogs dialogs;
		dialogs.script.answer = platform::dialog::FileDialogAnswer::Chosen;
		test::ScriptAnswers chosen, cancelled;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				dialogs.script.path = folder.native(U"picture.png");
				chosen = test::CallEach(UR"(
					int32 image() { const Image i = Dialog::OpenImage(); return (i.width() == 6 && i.height() == 4 && i[Point(0, 0)] == Color(Palette::Orange)) ? 1 : 0; }
					int32 texture() { const Texture t = Dialog::OpenTexture("", "Pick a texture"); return (t.size() == Point(6, 4) && !t.hasMipMap()) ? 1 : 0; }
					int32 mipped() { const Texture t = Dialog::OpenTexture(TextureDesc::Mipped); return t.hasMipMap() ? 1 : 0; }
				)", { U"image", U"texture", U"mipped" });

				dialogs.script.path = folder.native(U"sound.wav");
				const test::ScriptAnswers sounds = test::CallEach(UR"(
					int32 wave() { const Wave w = Dialog::OpenWave(); return (w.size() == 441) ? 1 : 0; }
					int32 audio() { const Audio a = Dialog::OpenAudio(); return (!a.isEmpty() && a.samples() == 441 && !a.isStreaming()) ? 1 : 0; }
					int32 streamed() { const Audio a = Dialog::OpenAudio(Audio::Stream); return (!a.isEmpty() && a.isStreaming()) ? 1 : 0; }
				)", { U"wave", U"audio", U"streamed" });
				// The sound answers join the picture answers, which is why six are expected of
				// chosen: three and three.
				chosen.answers.insert(chosen.answers.end(), sounds.answers.begin(), sounds.answers.end());
				chosen.error += sounds.error;

				// The path still names a file that exists, so the empty results come from the
				// cancelled answer alone.
				dialogs.script.answer = platform::dialog::FileDialogAnswer::Cancelled;
				cancelled = test::CallEach(UR"(
					int32 nothing()
					{
						return (Dialog::OpenImage().isEmpty() && Dialog::OpenTexture().isEmpty() && Dialog::OpenWave().isEmpty()
							&& Dialog::OpenAudio().isEmpty()) ? 1 : 0;
					}
				)", { U"nothing" });
			}, EngineOption::Renderer::OpenGL), 0);

		test::ExpectEveryAnswerOne(chosen, 6);
		test::ExpectEveryAnswerOne(cancelled, 1);
		// Stops the test before the indexing below if fewer requests came in. Requests 0 and 1
		// belong to image() and texture(), the first two functions called, so reordering those
		// names would break the titles expected here.
		ASSERT_GE(dialogs.script.requests.size(), 2u);
		EXPECT_EQ(dialogs.script.requests[0].title, "") << "no arguments: an empty title";
		EXPECT_EQ(dialogs.script.requests[0].folder, "") << "no arguments: no starting folder";
		EXPECT_EQ(dialogs.script.requests[1].title, "Pick a texture");
	}

	// The clip: 30 frames at 30 per second, frame k a flat red of 8k.
	TEST(ScriptMedia, VideoTexturePlaysLoopsAndDrawsItsFrame)
	{
		const test::TemporaryDirectory folder;
		// The clip writer takes a native narrow path; the script gets the same path turned back
		// into a String.
		const std::string clip = folder.native(U"clip.avi");
		ASSERT_TRUE(test::WriteRedRampClip(clip));

		// The raw string is closed and reopened to splice the path into the script. The clip lasts
		// 30 / 30 = 1 second: without looping, advancing by 2.0 stops at 1.0, and with the default
		// looping 1.5 wraps to 0.5. Positions set outside the clip are clamped, -1.0 to 0 and 5.0
		// to the length. Copies share one position, so a change through either handle shows in the
		// other.
		const String code = UR"(
			const String path = ")" + Unicode::FromUTF8(clip) + UR"(";

			int32 empty()
			{
				VideoTexture v;
				v.advance(0.5);
				return (v.isEmpty() && !bool(v) && v.posSec() == 0 && v.lengthSec() == 0) ? 1 : 0;
			}

			int32 missingFile()
			{
				const VideoTexture v(path + ".missing");
				return (v.isEmpty() && v.lengthSec() == 0) ? 1 : 0;
			}

			int32 opened()
			{
				const VideoTexture v(path, Loop::No, TextureDesc::MippedSRGB);
				return (!v.isEmpty() && v.size() == Point(64, 48) && Abs(v.lengthSec() - 1.0) < 1e-9 && !v.hasMipMap() && !v.isLoop()) ? 1 : 0;
			}

			int32 stopsAtTheEnd()
			{
				const VideoTexture v(path, Loop::No);
				v.advance(2.0);
				const bool atEnd = (v.posSec() == v.lengthSec());
				v.advance(0.5);
				return (atEnd && v.posSec() == v.lengthSec()) ? 1 : 0;
			}

			int32 wraps()
			{
				const VideoTexture v(path);
				v.advance(1.5);
				return (Abs(v.posSec() - 0.5) < 1e-9) ? 1 : 0;
			}

			int32 copiesShareThePosition()
			{
				const VideoTexture v(path, Loop::No);
				VideoTexture copy = v;
				v.advance(0.25);
				copy.advance(0.25);
				v.setPosSec(-1.0);
				const bool clampedLow = (copy.posSec() == 0);
				copy.setPosSec(5.0);
				return (clampedLow && v.posSec() == v.lengthSec()) ? 1 : 0;
			}

			int32 releaseAndSwap()
			{
				VideoTexture v(path);
				VideoTexture other;
				v.swap(other);
				const bool swapped = v.isEmpty() && !other.isEmpty();
				other.release();
				return (swapped && other.isEmpty()) ? 1 : 0;
			}

			void main()
			{
				const VideoTexture v(path, Loop::No);
				v.advance(0.5);
				v.draw(0, 0);
				const Texture t = v;
				t.draw(100, 0);
			}
		)";

		test::ScriptAnswers result;
		std::vector<Color> scene;
		Point sceneSize{ 0, 0 };

		EXPECT_EQ(test::RunEngineWith([&]
			{
				result = test::CallEach(code.c_str(), { U"empty", U"missingFile", U"opened", U"stopsAtTheEnd", U"wraps", U"copiesShareThePosition", U"releaseAndSwap" });

				// Inside the lambda a failed ASSERT leaves only the lambda. The scene then stays
				// empty and its size 0, which the checks after the run catch.
				ASSERT_TRUE(System::Update());
				try
				{
					// main returns nothing and draws, so it is called apart from the functions
					// that answer 1, just before the scene is read. An error is kept as text and
					// reported with the other answers.
					Script::FromCode(code).call<void>(U"main");
				}
				catch (const Error& e)
				{
					result.error += e.what();
				}
				scene = fakes::ReadScene(sceneSize);
			}, EngineOption::Renderer::OpenGL), 0);

		test::ExpectEveryAnswerOne(result, 7);
		// Both checks guard the indexing below, which reads up to column 120.
		ASSERT_GT(sceneSize.x, 120);
		ASSERT_FALSE(scene.empty());

		// Half a second in: frame 15, red 120 (motion JPEG is not exact).
		for (const int32 x : { 20, 120 })
		{
			// Pixels lie row by row, so row 20 starts at 20 * width. Column 20 lies in the video
			// drawn at 0, and column 120 lies 20 pixels into the Texture drawn at 100; both must
			// show the same frame.
			const Color pixel = scene[static_cast<size_t>(20 * sceneSize.x + x)];
			// The tolerance of 8 equals the step between two frames, so red may lie between 112
			// and 128.
			EXPECT_NEAR(pixel.r, test::RedOfFrame(15), 8) << x;
			EXPECT_LE(pixel.g, 8) << x;
			EXPECT_LE(pixel.b, 8) << x;
		}
	}
}
