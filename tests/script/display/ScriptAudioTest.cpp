// Script audio inside a running engine (SDL's dummy audio driver): the handle's emptiness, copies,
// release and swap, looping, buses outside 0 to 3 ignored, and one script that paints a circle into
// an image saved as PNG and plays a generated 440 Hz wave: the file holds the circle and the tone is
// what the mixer puts out.
#include <cmath>
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	/// The frequency of the strongest bin of a plain DFT over the samples (mono, 44100 Hz).
	[[nodiscard]]
	double StrongestFrequency(const Array<float>& samples)
	{
		const double n = static_cast<double>(samples.size());
		double bestPower = -1.0;
		double best = 0.0;

		for (size_t k = 1; k < (samples.size() / 2); ++k)
		{
			double re = 0.0;
			double im = 0.0;

			for (size_t i = 0; i < samples.size(); ++i)
			{
				const double phase = (2.0 * 3.141592653589793 * static_cast<double>(k * i) / n);
				re += (samples[i] * std::cos(phase));
				im -= (samples[i] * std::sin(phase));
			}

			if (bestPower < (re * re + im * im))
			{
				bestPower = (re * re + im * im);
				best = (static_cast<double>(k) * 44100.0 / n);
			}
		}

		return best;
	}

	TEST(ScriptAudio, HandlesBusesAndAPlayedToneReachTheMixer)
	{
		const test::TemporaryDirectory folder;
		const String picturePath = (folder / U"circle.png");
		std::vector<std::pair<String, int32>> answers;
		Array<float> played;
		String error;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				try
				{
					const Script script = Script::FromCode(U"const String picturePath = \"" + picturePath + UR"(";
						Audio tone;

						int32 emptyAudio()
						{
							Audio a;
							Audio b;
							return (a.isEmpty() && !bool(a) && a == b) ? 1 : 0;
						}

						int32 copiesReleaseAndSwap()
						{
							Wave w(4410, WaveSample(0.25f));
							Audio a(w);
							Audio c = a;
							Audio other(w);
							bool shared = (c == a) && !(a == other) && !a.isEmpty();
							a.release();
							bool released = a.isEmpty() && !c.isEmpty();
							c.swap(a);
							bool swapped = c.isEmpty() && !a.isEmpty();
							return (shared && released && swapped) ? 1 : 0;
						}

						int32 looping()
						{
							Audio a(Wave(4410));
							a.setLoop(true);
							bool on = a.isLoop();
							a.setLoop(false);
							return (on && !a.isLoop() && a.sampleRate() == 44100 && a.samples() == 4410) ? 1 : 0;
						}

						int32 busesOutsideTheFourAreIgnored()
						{
							GlobalAudio::BusSetVolume(MixBus(5), 0.25);
							return (GlobalAudio::BusGetSamples(MixBus(5)).size() == 0 && GlobalAudio::BusGetVolume(MixBus(5)) == 0.0
								&& GlobalAudio::BusGetVolume(MixBus1) == 0.0) ? 1 : 0;
						}

						int32 paintAndPlay()
						{
							Image picture(64, 64, Palette::White);
							Circle(32, 32, 16).paint(picture, Color(255, 0, 0));
							if (!picture.save(picturePath)) { return 0; }

							Wave w(44100 * 2);
							for (uint i = 0; i < w.size(); ++i)
							{
								w[i] = WaveSample(float(0.5 * Math::Sin(2 * Math::Pi * 440 * i / 44100.0)));
							}
							tone = Audio(w);
							tone.play();
							return tone.isPlaying() ? 1 : 0;
						}

						int32 samplesAreCopies()
						{
							Array<float> a = GlobalAudio::GetSamples();
							if (a.size() == 0) { return 0; }
							a[0] = 100;
							return (GlobalAudio::GetSamples()[0] != 100) ? 1 : 0;
						}
					)");

					for (const String& message : script.getMessages())
					{
						error += message + U"\n";
					}

					for (const char32* function : { U"emptyAudio", U"copiesReleaseAndSwap", U"looping", U"busesOutsideTheFourAreIgnored", U"paintAndPlay" })
					{
						answers.emplace_back(function, script.call<int32>(function));
					}

					// The mixer's latest output, once it has mixed a few blocks of the tone.
					for (int32 tries = 0; (tries < 200) && (played.size() < 256 || (*std::max_element(played.begin(), played.end()) < 0.1f)); ++tries)
					{
						std::this_thread::sleep_for(std::chrono::milliseconds(20));
						played = GlobalAudio::GetSamples();
					}

					answers.emplace_back(U"samplesAreCopies", script.call<int32>(U"samplesAreCopies"));
				}
				catch (const Error& e)
				{
					error = e.what();
				}
			}), 0);

		EXPECT_EQ(error, U"");
		ASSERT_EQ(answers.size(), 6u);

		for (const auto& [function, answer] : answers)
		{
			EXPECT_EQ(answer, 1) << function;
		}

		const Image picture{ picturePath };
		ASSERT_EQ(picture.size(), Point(64, 64));
		EXPECT_EQ(picture[32][32], Color(255, 0, 0)) << "inside the circle";
		EXPECT_EQ(picture[32][45], Color(255, 0, 0)) << "inside the circle";
		EXPECT_EQ(picture[2][2], Color(255, 255, 255)) << "outside the circle";
		EXPECT_EQ(picture[32][52], Color(255, 255, 255)) << "outside the circle";

		ASSERT_GE(played.size(), 256u);
		// 256 samples give bins 172 Hz apart: the strongest is the one nearest 440 Hz.
		EXPECT_NEAR(StrongestFrequency(played), 440.0, (44100.0 / played.size() / 2 + 1));
	}
}
