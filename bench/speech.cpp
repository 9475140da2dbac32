// The engine thread while a long text is spoken: frame times (one System::Update each) of a running
// engine (headless renderer, SDL's audio device) for 2,000 frames without speech, then for 2,000
// frames while about 2,000 words are spoken through TextToSpeech, and the time the Speak call
// itself takes once the voice exists. Prints the median and the worst frame of each run, and for
// comparison how long synthesizing the whole text in one piece takes (what a Speak that synthesized
// on the engine thread would have cost one frame).
//
// usage: bench_speech
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include "audio/TextToSpeech.hpp"
#include "base/Unicode.hpp"
#include "platform/speech/Espeak.hpp"
#include "base/Format.hpp"
#include "composition/detail/EngineMain.hpp"
#include "kernel/EngineOption.hpp"
#include "core/system/System.hpp"

using namespace qrv;

namespace
{
	using Clock = std::chrono::steady_clock;

	constexpr int Frames = 2000;

	double Milliseconds(const Clock::duration d)
	{
		return std::chrono::duration<double, std::milli>(d).count();
	}

	std::vector<double> FrameTimes(const int frames)
	{
		std::vector<double> times;
		Clock::time_point last = Clock::now();

		for (int i = 0; (i < frames) && System::Update(); ++i)
		{
			const Clock::time_point now = Clock::now();
			times.push_back(Milliseconds(now - last));
			last = now;
		}

		return times;
	}

	void Report(const char* name, std::vector<double> times)
	{
		if (times.empty())
		{
			return;
		}

		std::sort(times.begin(), times.end());
		std::printf("%-24s frames %4zu  median %7.3f ms  99th percentile %7.3f ms  worst %7.2f ms\n", name, times.size(), times[times.size() / 2],
			times[(times.size() * 99) / 100], times.back());
	}

	void Body()
	{
		// The voice is made on first use; that is not what is measured.
		(void)TextToSpeech::HasLanguage(LanguageCode::EnglishUS);
		(void)TextToSpeech::Speak(U"", LanguageCode::EnglishUS);
		(void)FrameTimes(30);
		Report("no speech", FrameTimes(Frames));

		String text;
		for (int i = 0; i < 200; ++i)
		{
			text += Fmt(U"The quick brown fox jumps over the lazy dog {}. ", i);
		}

		const Clock::time_point before = Clock::now();
		const bool spoken = TextToSpeech::Speak(text, LanguageCode::EnglishUS);
		const double speakTime = Milliseconds(Clock::now() - before);
		Report("2,000 words spoken", FrameTimes(Frames));
		std::printf("Speak returned %s after %.2f ms; still speaking: %s\n", (spoken ? "true" : "false"), speakTime,
			(TextToSpeech::IsSpeaking() ? "yes" : "no"));
		TextToSpeech::Speak(U"", LanguageCode::Unspecified);

		std::vector<int16_t> samples;
		const Clock::time_point whole = Clock::now();
		const bool made = speech::Synthesize(Unicode::ToUTF8(text), speech::SynthesisParameters{ "en-us" }, samples);
		std::printf("the whole text synthesized in one piece: %.0f ms (%s, %.0f s of speech)\n", Milliseconds(Clock::now() - whole),
			(made ? "made" : "failed"), (static_cast<double>(samples.size()) / std::max<uint32_t>(speech::SampleRate(), 1)));
	}
}

int main()
{
	detail::SetEngineOption(EngineOption::Renderer::Headless);
	char name[] = "bench_speech";
	char* argv[] = { name, nullptr };
	return detail::RunEngine(1, argv, Body);
}
