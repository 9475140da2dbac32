// Audio: sounds made in memory (a looping chord of three tones and a short note from the sound font), played on two
// mix buses, with a low-pass filter on one of them, and the live spectrum of the mix from the FFT
// drawn as bars, and speech where the system has a voice. Space plays the note; F toggles the filter;
// S speaks a sentence; Escape ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: audio");
	Scene::SetBackground(ColorF{ 0.08, 0.08, 0.12 });

	const Font font{ 18 };

	// About two seconds of a chord, sample by sample. Each tone makes a whole number of periods in
	// 512 samples, the length the FFT below looks at: it sits on the centre of one frequency bin, so
	// its bar keeps its height whatever part of the wave the mixer is playing, and the loop (a
	// multiple of 512 samples) closes without a seam.
	constexpr double Pi = 3.141592653589793;
	Wave chord{ size_t{ 512 * 172 } };
	for (size_t i = 0; i < chord.size(); ++i)
	{
		const double phase = 2 * Pi * static_cast<double>(i % 512) / 512;
		const float value = static_cast<float>(0.2 * (std::sin(4 * phase) + std::sin(7 * phase) + std::sin(10 * phase)));
		chord[i] = WaveSample{ value, value };
	}
	const Audio loop{ chord, true };

	// A piano note rendered by the built-in sound font: key 72 (C5), held half a second.
	const Audio note{ GMInstrument::Piano1, 72, Duration{ 0.5 } };

	// The loop plays on bus 1, the note on bus 0; a low-pass filter in bus 1's first slot.
	bool filtered = true;
	GlobalAudio::BusSetLowPassFilter(MixBus::MixBus1, 0, 500, 1.0);
	loop.play(MixBus::MixBus1);

	FFTResult fft;
	const bool hasVoice = TextToSpeech::HasLanguage(LanguageCode::EnglishUS);

	while (System::Update())
	{
		if (KeySpace.down())
		{
			note.playOneShot(MixBus::MixBus0, 0.8);
		}
		if (KeyS.down())
		{
			TextToSpeech::Speak(U"Hello from the Morvane audio example.", LanguageCode::EnglishUS);
		}
		if (KeyF.down())
		{
			filtered = not filtered;
			if (filtered)
			{
				GlobalAudio::BusSetLowPassFilter(MixBus::MixBus1, 0, 500, 1.0);
			}
			else
			{
				GlobalAudio::BusClearFilter(MixBus::MixBus1, 0);
			}
		}

		// The spectrum of what the mixer played last: one bar a frequency bin, in decibels, up to
		// about 5.5 kHz.
		GlobalAudio::GetFFT(fft);
		const size_t bins = std::min<size_t>(fft.buffer.size(), 64);
		for (size_t i = 0; i < bins; ++i)
		{
			const double decibels = 10 * std::log10(std::max(fft.buffer[i], 1e-9f));
			const double height = std::clamp((decibels + 60) * 6, 0.0, 400.0);
			RectF{ 40 + 11.25 * static_cast<double>(i), 520 - height, 9, height }.draw(HSV{ 200 - 2.5 * static_cast<double>(i), 0.7, 1.0 });
		}
		Line{ 40, 520, 760, 520 }.draw(1, Palette::Gray);

		font(Fmt(U"loop on bus 1: {}, {:.1f} s long", loop.isPlaying() ? U"playing" : U"stopped", loop.lengthSec()))
			.draw(Vec2{ 40, 20 }, Palette::White);
		font(Fmt(U"low-pass filter (F): {}    note on bus 0 (Space)", filtered ? U"on" : U"off")).draw(Vec2{ 40, 50 }, Palette::Skyblue);
		font(Fmt(U"speech (S): {}", TextToSpeech::IsSpeaking() ? U"speaking" : (hasVoice ? U"ready" : U"no voice installed")))
			.draw(Vec2{ 40, 80 }, Palette::Skyblue);
		font(Fmt(U"FFT: {} bins of {:.1f} Hz at {} Hz", fft.buffer.size(), fft.resolution, fft.sampleRate)).draw(Vec2{ 40, 540 }, Palette::Gray);
	}
}
