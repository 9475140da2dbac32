// Wave: constructors, the fades, the silence removals and the in-place deinterleave.
#include "audio/AudioTestSupport.hpp"

namespace qrv::test
{
	TEST(Wave, EmptyAndSizedConstructorsKeepTheRate)
	{
		EXPECT_TRUE(Wave{}.isEmpty());
		EXPECT_EQ(Wave{}.sampleRate(), 44100u);
		// Length is seconds times rate: 0.5 * 22050 = 11025 samples. A negative duration gives an
		// empty wave.
		EXPECT_EQ(Wave(Duration{ 0.5 }, 22050).size(), 11025u);
		EXPECT_EQ(Wave(Duration{ -1.0 }).size(), 0u);
		EXPECT_EQ(Wave(3, WaveSample{ 0.25f }, 8000)[2], WaveSample(0.25f, 0.25f));
		// The divisor is 32768 for both signs, so -32768 maps to exactly -1 while 32767 stays just
		// below 1.
		EXPECT_EQ(WaveSample::FromInt16(32767).left, 32767.0f / 32768.0f);
		EXPECT_EQ(WaveSample::FromInt16(-32768).right, -1.0f);

		const Wave missing{ U"no/such/file.wav" };
		EXPECT_TRUE(missing.isEmpty());
		EXPECT_EQ(missing.sampleRate(), 44100u);
	}

	TEST(Wave, DeinterleavePutsEveryLeftValueFirst)
	{
		Wave wave(3);
		wave[0] = { 1, 10 };
		wave[1] = { 2, 20 };
		wave[2] = { 3, 30 };
		wave.deinterleave();
		const float* f = reinterpret_cast<const float*>(wave.data());
		EXPECT_EQ(std::vector<float>(f, f + 6), (std::vector<float>{ 1, 2, 3, 10, 20, 30 }));

		for (const size_t n : { 0u, 1u, 2u, 7u, 1000u, 4097u })
		{
			Wave big(n);

			for (size_t i = 0; i < n; ++i)
			{
				// The right value -i - 1 is negative even at i = 0, so it can't pass for a left
				// value.
				big[i] = { static_cast<float>(i), -static_cast<float>(i) - 1 };
			}

			big.deinterleave();
			const float* g = reinterpret_cast<const float*>(big.data());

			for (size_t i = 0; i < n; ++i)
			{
				ASSERT_EQ(g[i], static_cast<float>(i)) << n;
				ASSERT_EQ(g[n + i], -static_cast<float>(i) - 1) << n;
			}
		}
	}

	TEST(Wave, FadesScaleOnlyTheirRange)
	{
		Wave wave(4, WaveSample{ 1.0f });
		wave.fadeIn(0).fadeOut(0);
		EXPECT_EQ(wave[0].left, 1.0f);

		// The gain at sample i is i / length, here 0 and 0.5; sample 2 lies past the fade and
		// keeps its level.
		wave.fadeIn(2);
		EXPECT_EQ(wave[0].left, 0.0f);
		EXPECT_EQ(wave[1].left, 0.5f);
		EXPECT_EQ(wave[2].left, 1.0f);

		Wave out(4, WaveSample{ 1.0f });
		// The length is cut to the wave's 4 samples, so the gains run 0.75, 0.5, 0.25, 0. With 10
		// kept as the divisor, the first would be 0.3.
		out.fadeOut(10);
		EXPECT_EQ(out[3].left, 0.0f);
		EXPECT_EQ(out[0].left, 0.75f);
	}

	TEST(Wave, SilenceRemovalKeepsOneSilentSample)
	{
		struct Case { std::vector<float> values; size_t fromBeginning; size_t fromEnd; };

		// NaN counts as sound: nothing goes from the beginning, and one of the two zeros behind it
		// goes from the end.
		const Case cases[] = {
			{ { 0, 0, 0, 0.5f }, 2, 4 },
			{ { 0, 0.5f, 0, 0 }, 4, 3 },
			{ { 0, 0, 0 }, 1, 1 },
			{ { std::nanf(""), 0, 0 }, 3, 2 },
			{ {}, 0, 0 },
		};

		for (const auto& c : cases)
		{
			Wave a;

			for (const float v : c.values)
			{
				a << WaveSample{ v };
			}

			Wave b = a;
			EXPECT_EQ(a.removeSilenceFromBeginning().size(), c.fromBeginning);
			EXPECT_EQ(b.removeSilenceFromEnd().size(), c.fromEnd);
		}
	}
}
