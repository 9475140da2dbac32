// The audio periphery beside the libraries it stands on:
//  - the FFT component's 16384-sample analysis beside KissFFT called directly (transform plus the
//    same magnitudes);
//  - the SoundFont component's render of a 10-second MIDI file beside FluidSynth's own offline
//    render of the same file with the same SoundFont ("fluidsynth -F", a process per run).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <kiss_fftr.h>
#include "audio/fft/detail/CFFT.hpp"
#include "audio/soundfont/detail/CSoundFont.hpp"
#include "base/Unicode.hpp"

namespace
{
	using namespace qrv;

	const char* const SoundFontFile = "/usr/share/sounds/sf2/TimGM6mb.sf2";

	// The fixed seed gives both FFT benchmarks the same samples. The sum of tone and noise stays
	// within about 0.6 either way, and at 0.07 radians a sample the tone lies between bins 182 and
	// 183 of a 16384-sample transform.
	std::vector<float> Signal(const size_t count)
	{
		std::mt19937 random{ 5 };
		std::uniform_real_distribution<float> noise{ -0.1f, 0.1f };
		std::vector<float> samples(count);

		for (size_t i = 0; i < count; ++i)
		{
			samples[i] = static_cast<float>(0.5 * std::sin(0.07 * static_cast<double>(i))) + noise(random);
		}

		return samples;
	}

	void FFTComponent(benchmark::State& state)
	{
		CFFT fft;
		// Set-up stays outside the timed loop, as the KissFFT configuration does below, so that
		// both benchmarks time the analysis alone.
		fft.init();
		const std::vector<float> samples = Signal(16384);
		FFTResult result;

		for (auto _ : state)
		{
			fft.analyze(result, samples.data(), samples.size(), 44100, FFTSampleLength::SL16K);
			benchmark::DoNotOptimize(result.buffer.data());
		}
	}

	void KissFFTDirect(benchmark::State& state)
	{
		constexpr size_t N = 16384;
		kiss_fftr_cfg config = kiss_fftr_alloc(N, 0, nullptr, nullptr);
		const std::vector<float> samples = Signal(N);
		std::vector<kiss_fft_cpx> spectrum(N / 2 + 1);
		std::vector<float> magnitudes(N / 2);

		for (auto _ : state)
		{
			kiss_fftr(config, samples.data(), spectrum.data());
			// For real input, bins 0 and N/2 have no imaginary part. Their real parts are combined
			// into slot 0, which is how N/2 + 1 bins fit N/2 magnitudes.
			magnitudes[0] = std::sqrt(spectrum[0].r * spectrum[0].r + spectrum[N / 2].r * spectrum[N / 2].r) / (N / 2);

			for (size_t k = 1; k < N / 2; ++k)
			{
				// Dividing by N/2 brings a bin back to the signal's scale: a sine of amplitude 0.5
				// that falls exactly on a bin gives about 0.5.
				magnitudes[k] = std::sqrt(spectrum[k].r * spectrum[k].r + spectrum[k].i * spectrum[k].i) / (N / 2);
			}

			benchmark::DoNotOptimize(magnitudes.data());
		}

		kiss_fftr_free(config);
	}

	// Appends the low `bytes` bytes of the value, highest first, as MIDI files store numbers: 480
	// in two bytes becomes 01 E0.
	void Put(std::string& out, const uint32_t value, const int bytes)
	{
		for (int i = bytes - 1; i >= 0; --i)
		{
			out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
		}
	}

	// Writes a MIDI variable-length number: seven bits a byte, highest group first, with the top
	// bit set on all but the last byte. 960 becomes 87 40, and 0 still gives one zero byte.
	void PutVariable(std::string& out, uint32_t value)
	{
		std::string bytes(1, static_cast<char>(value & 0x7F));

		while (value >>= 7)
		{
			bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
		}

		out += bytes;
	}

	// Ten seconds at 120 beats per minute (480 ticks a beat): a melody in eighths on piano, chords on
	// strings, a bass line and drums on channel 10.
	std::string TenSecondMIDI()
	{
		// Each line plays `count` keys at once, stepping through its four chords of keys.
		struct Line { uint8_t channel; uint8_t program; int step; int count; int keys[4][3]; };
		const Line lines[] = {
			{ 0, 0, 240, 1, { { 72 }, { 74 }, { 76 }, { 79 } } },
			{ 1, 48, 960, 3, { { 60, 64, 67 }, { 62, 65, 69 }, { 60, 64, 67 }, { 59, 62, 67 } } },
			{ 2, 33, 480, 1, { { 36 }, { 43 }, { 41 }, { 43 } } },
			{ 9, 0, 240, 1, { { 36 }, { 42 }, { 38 }, { 42 } } } };
		std::string file = "MThd";
		// The header's length, then format 1 (tracks that play together), the track count and the
		// ticks per beat. No track sets a tempo, so MIDI's default of 120 beats per minute
		// applies.
		Put(file, 6, 4);
		Put(file, 1, 2);
		Put(file, static_cast<uint32_t>(std::size(lines)), 2);
		Put(file, 480, 2);

		for (const Line& part : lines)
		{
			std::string track;
			PutVariable(track, 0);
			track += std::string{ static_cast<char>(0xC0 | part.channel), static_cast<char>(part.program) };
			// Twenty beats are 9600 ticks: 40 notes at a step of 240, 10 at 960. Each step divides
			// 9600 evenly, so the tracks end together.
			const int notes = (20 * 480) / part.step;

			for (int n = 0; n < notes; ++n)
			{
				const int* keys = part.keys[n % 4];

				for (int k = 0; k < part.count; ++k)
				{
					PutVariable(track, 0);
					track += std::string{ static_cast<char>(0x90 | part.channel), static_cast<char>(keys[k]), 100 };
				}

				for (int k = 0; k < part.count; ++k)
				{
					// Only the first release waits out the step. The others follow at delta 0, so
					// a chord ends at once and the next one starts on that same tick.
					PutVariable(track, (k == 0) ? static_cast<uint32_t>(part.step) : 0);
					track += std::string{ static_cast<char>(0x80 | part.channel), static_cast<char>(keys[k]), 0 };
				}
			}

			// The explicit length is needed because the literal begins with a zero byte, which
			// would otherwise end it at once. The bytes are a zero delta and the end-of-track
			// event.
			track += std::string("\x00\xFF\x2F\x00", 4);
			file += "MTrk";
			Put(file, static_cast<uint32_t>(track.size()), 4);
			file += track;
		}

		return file;
	}

	const std::string& MIDIFilePath()
	{
		// The file is written once, on the first call. The temporary stream closes at the end of
		// its statement, so the file is complete before its path is returned.
		static const std::string path = []
			{
				const char* tmp = std::getenv("TMPDIR");
				const std::string p = std::string{ (tmp && *tmp) ? tmp : "/tmp" } + "/morvane-bench-10s.mid";
				std::ofstream{ p, std::ios::binary } << TenSecondMIDI();
				return p;
			}();
		return path;
	}

	void SoundFontRender(benchmark::State& state)
	{
		const std::string bytes = TenSecondMIDI();
		MIDINoteLists notes;

		for (auto _ : state)
		{
			const Wave wave = detail::RenderMIDIBytes(Unicode::FromUTF8(SoundFontFile), reinterpret_cast<const uint8*>(bytes.data()),
				bytes.size(), notes, 44100, Duration{ 0.5 });
			benchmark::DoNotOptimize(wave.data());

			// A render that stopped early would look fast, so its time must not count as a result.
			if (wave.lengthSec() < 10.0)
			{
				state.SkipWithError("the render is shorter than the file");
			}
		}
	}

	void FluidSynthOffline(benchmark::State& state)
	{
		const char* tmp = std::getenv("TMPDIR");
		const std::string output = std::string{ (tmp && *tmp) ? tmp : "/tmp" } + "/morvane-bench-10s.wav";
		// Building the command also writes the MIDI file, before timing starts. Reverb and chorus
		// are turned off by -R 0 and -C 0.
		const std::string command = "fluidsynth -n -i -q -F '" + output + "' -r 44100 -g 1.0 -R 0 -C 0 -T wav -O float '"
			+ SoundFontFile + "' '" + MIDIFilePath() + "' >/dev/null 2>&1";

		for (auto _ : state)
		{
			if (std::system(command.c_str()) != 0)
			{
				state.SkipWithError("fluidsynth (package fluidsynth) did not run");
				break;
			}
		}

		std::remove(output.c_str());
	}
}

BENCHMARK(FFTComponent)->Unit(benchmark::kMicrosecond);
BENCHMARK(KissFFTDirect)->Unit(benchmark::kMicrosecond);
// Wall time is used for both renders because FluidSynth works in a child process, whose CPU time
// the benchmark's own CPU clock does not include.
BENCHMARK(SoundFontRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FluidSynthOffline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
