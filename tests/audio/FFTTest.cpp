// The FFT component: magnitudes of known signals, the sizes, and the three inputs (a block, the
// ring of 16-bit frames, a stretch of a wave), with the bad sizes that give an empty result.
#include <cmath>
#include <random>
#include <gtest/gtest.h>
#include "audio/fft/detail/CFFT.hpp"

namespace qrv::test
{
	namespace
	{
		CFFT& Component()
		{
			static CFFT fft;
			static const bool initialised = (fft.init(), true);
			(void)initialised;
			return fft;
		}

		std::vector<float> RandomBlock(const size_t count, const uint32 seed)
		{
			std::mt19937 random{ seed };
			std::uniform_real_distribution<float> value{ -1.0f, 1.0f };
			std::vector<float> block(count);

			for (float& v : block)
			{
				v = value(random);
			}

			return block;
		}

		void ExpectSameMagnitudes(const FFTResult& a, const FFTResult& b)
		{
			ASSERT_EQ(a.buffer.size(), b.buffer.size());

			for (size_t k = 0; k < a.buffer.size(); ++k)
			{
				ASSERT_NEAR(a.buffer[k], b.buffer[k], 1e-5f) << "bin " << k;
			}
		}
	}

	TEST(FFTComponent, ConstantBlockHasOnlyTheDCTerm)
	{
		const std::vector<float> ones(256, 1.0f);
		FFTResult result;
		EXPECT_EQ(Component().analyze(result, ones.data(), ones.size(), 48000, FFTSampleLength::SL256), 256u);
		ASSERT_EQ(result.buffer.size(), 128u);
		EXPECT_FLOAT_EQ(result.buffer[0], 2.0f);

		for (size_t k = 1; k < 128; ++k)
		{
			EXPECT_NEAR(result.buffer[k], 0.0f, 1e-6f) << "bin " << k;
		}

		EXPECT_EQ(result.sampleRate, 48000u);
		EXPECT_DOUBLE_EQ(result.resolution, 48000.0 / 256.0);
	}

	TEST(FFTComponent, EverySizeGivesHalfAsManyBins)
	{
		for (uint8 n = 0; n <= 6; ++n)
		{
			const size_t N = (size_t{ 256 } << n);
			const std::vector<float> block = RandomBlock(N, n);
			FFTResult result;
			EXPECT_EQ(Component().analyze(result, block.data(), N, 44100, FFTSampleLength{ n }), N);
			EXPECT_EQ(result.buffer.size(), N / 2);
			EXPECT_DOUBLE_EQ(result.resolution, 44100.0 / N);
		}
	}

	TEST(FFTComponent, SineAndNyquistLandInTheirBins)
	{
		constexpr size_t N = 1024;
		std::vector<float> sine(N), alternating(N);

		for (size_t i = 0; i < N; ++i)
		{
			sine[i] = static_cast<float>(0.5 * std::cos(2.0 * 3.14159265358979 * 10.0 * i / N) + 0.25 * std::sin(2.0 * 3.14159265358979 * 37.0 * i / N));
			alternating[i] = ((i % 2) ? -1.0f : 1.0f);
		}

		FFTResult result;
		Component().analyze(result, sine.data(), N, 44100, FFTSampleLength::SL1K);
		EXPECT_NEAR(result.buffer[10], 0.5f, 1e-4f);
		EXPECT_NEAR(result.buffer[37], 0.25f, 1e-4f);
		EXPECT_NEAR(result.buffer[0], 0.0f, 1e-4f);
		EXPECT_NEAR(result.buffer[11], 0.0f, 1e-4f);

		// The Nyquist term shares bin 0 with the DC term.
		Component().analyze(result, alternating.data(), N, 44100, FFTSampleLength::SL1K);
		EXPECT_NEAR(result.buffer[0], 2.0f, 1e-4f);
		EXPECT_NEAR(result.buffer[N / 4], 0.0f, 1e-4f);
	}

	TEST(FFTComponent, WaveIsReadFromBeforeThePositionAndZeroPadded)
	{
		constexpr size_t N = 256;
		const std::vector<float> values = RandomBlock(3 * N, 7);
		Wave wave(values.size(), 22050);

		for (size_t i = 0; i < values.size(); ++i)
		{
			// Left and right differ: the block holds their mean.
			wave[i] = WaveSample{ values[i] + 0.25f, values[i] - 0.25f };
		}

		FFTResult fromWave, expected;

		// Position N + 10 starts at sample 9.
		EXPECT_EQ(Component().analyzeWave(fromWave, wave, N + 10, FFTSampleLength::SL256), N);
		Component().analyze(expected, values.data() + 9, N, 22050, FFTSampleLength::SL256);
		ExpectSameMagnitudes(fromWave, expected);
		EXPECT_EQ(fromWave.sampleRate, 22050u);

		Component().analyzeWave(fromWave, wave, 0, FFTSampleLength::SL256);
		Component().analyze(expected, values.data(), N, 22050, FFTSampleLength::SL256);
		ExpectSameMagnitudes(fromWave, expected);

		// A wave shorter than the block is zero-padded.
		Wave shortWave(100, 22050);
		std::vector<float> padded(N, 0.0f);

		for (size_t i = 0; i < 100; ++i)
		{
			shortWave[i] = WaveSample{ values[i] };
			padded[i] = values[i];
		}

		Component().analyzeWave(fromWave, shortWave, 0, FFTSampleLength::SL256);
		Component().analyze(expected, padded.data(), N, 22050, FFTSampleLength::SL256);
		ExpectSameMagnitudes(fromWave, expected);
	}

	TEST(FFTComponent, StreamReadsTheNewestFramesOfTheRing)
	{
		constexpr size_t N = 256;
		std::mt19937 random{ 3 };
		std::uniform_int_distribution<int> value{ -32768, 32767 };
		Array<WaveSampleS16> ring(2 * N);
		std::vector<float> older(N), newer(N);

		for (size_t i = 0; i < ring.size(); ++i)
		{
			ring[i] = { static_cast<int16>(value(random)), static_cast<int16>(value(random)) };
			const float mono = (ring[i].left + ring[i].right) / 65536.0f;
			((i < N) ? older[i] : newer[i - N]) = mono;
		}

		FFTResult stream, expected;

		// Write position 0: the block ends with the ring's last frame (reverse order keeps the
		// magnitudes).
		Component().analyzeStream(stream, ring, 0, 44100, FFTSampleLength::SL256);
		Component().analyze(expected, newer.data(), N, 44100, FFTSampleLength::SL256);
		ExpectSameMagnitudes(stream, expected);

		Component().analyzeStream(stream, ring, static_cast<int32>(N), 44100, FFTSampleLength::SL256);
		Component().analyze(expected, older.data(), N, 44100, FFTSampleLength::SL256);
		ExpectSameMagnitudes(stream, expected);

		// A write position outside the ring is taken modulo its size instead of indexing past it.
		for (const int32 outside : { static_cast<int32>(3 * N), -static_cast<int32>(N) })
		{
			Component().analyzeStream(stream, ring, outside, 44100, FFTSampleLength::SL256);
			ExpectSameMagnitudes(stream, expected);
		}

		// A ring shorter than the block is read round more than once: a constant stays constant.
		const Array<WaveSampleS16> shortRing(10, WaveSampleS16{ 16384, 16384 });
		Component().analyzeStream(stream, shortRing, 3, 44100, FFTSampleLength::SL256);
		ASSERT_EQ(stream.buffer.size(), N / 2);
		EXPECT_FLOAT_EQ(stream.buffer[0], 1.0f);
		EXPECT_NEAR(stream.buffer[5], 0.0f, 1e-6f);
	}

	TEST(FFTComponent, BadSizesGiveAnEmptyResult)
	{
		const std::vector<float> block(512, 0.5f);
		FFTResult result;
		result.buffer.assign(4, 1.0f);

		// A count other than N and an index past the seven sizes would read or index out of range.
		EXPECT_EQ(Component().analyze(result, block.data(), 512, 44100, FFTSampleLength::SL256), 0u);
		EXPECT_TRUE(result.buffer.empty());
		EXPECT_EQ(result.sampleRate, 0u);
		EXPECT_EQ(Component().analyze(result, block.data(), 512, 44100, FFTSampleLength{ 7 }), 0u);
		EXPECT_TRUE(result.buffer.empty());
		EXPECT_EQ(Component().analyzeWave(result, Wave(100), 0, FFTSampleLength{ 200 }), 0u);
		EXPECT_TRUE(result.buffer.empty());
		Component().analyzeStream(result, Array<WaveSampleS16>{}, 0, 44100, FFTSampleLength::SL256);
		EXPECT_TRUE(result.buffer.empty());

		// Before init nothing is analysed either.
		CFFT fresh;
		EXPECT_EQ(fresh.analyze(result, block.data(), 256, 44100, FFTSampleLength::SL256), 0u);
		EXPECT_TRUE(result.buffer.empty());
	}
}
