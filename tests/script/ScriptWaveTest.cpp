// The audio enums, WaveSample's arithmetic and Wave's container rules as scripts see them: the
// sample counts of the constructors, assignment against assign, the standard vector's capacity and
// its messages, and element access that is checked even where the standard leaves it to the caller.
#include <cmath>
#include "ScriptValueTest.hpp"
#include "audio/Wave.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace AngelScript;

namespace qrv::test
{
	// Pairs the C++ type with the name scripts use for it. The specialisation has to stand before
	// the first use that would instantiate the template for WaveSample, such as the table in
	// SamplesComputeInFloats.
	template <> inline constexpr const char* ScriptTypeName<WaveSample> = "WaveSample";

	namespace
	{
		using ScriptWave = ScriptValueTest;

		// ElementAccessOutsideTheSamplesRaises searches for this text in the error, so a body that
		// merely fails to compile does not pass for one whose call threw.
		constexpr const char32* Caught = U"Caught an exception from the application";

		TEST_F(ScriptWave, EnumsHaveTheirListedValues)
		{
			// Names that sound the same share a number: F flat 4 and E4 are both 64. Numbers rise
			// by twelve per octave from C_1 at 0, so C4 is 60, A4 is 60 + 9 = 69 and G9 is 10 * 12
			// + 7 = 127.
			expectExactly<int32>({
				{ U"return GMInstrument::Gunshot;", 127 },
				{ U"return GMInstrument::PianMutedGuitaro1;", 28 },
				{ U"return GMInstrument::PiaOcarinano1;", 79 },
				{ U"return PianoKey::C_1;", 0 },
				{ U"return PianoKey::C4;", 60 },
				{ U"return PianoKey::A4;", 69 },
				{ U"return PianoKey::FF4;", 64 },
				{ U"return PianoKey::E4;", 64 },
				{ U"return PianoKey::G9;", 127 },
				{ U"return AudioFormat::Unspecified;", 0 },
				{ U"return AudioFormat::Unknown;", 0 },
				{ U"return AudioFormat::FLAC;", 8 },
				{ U"return AudioFormat::MIDI;", 9 },
				{ U"return MixBus3;", 3 },
				{ U"return MixBus::Index2;", 2 },
			});
			// The note names stop at G9, and B sharp and C flat have none.
			expectRefused({ U"int32 k = PianoKey::GS9;", U"int32 k = PianoKey::BS4;", U"int32 k = PianoKey::CF4;" });

			asIScriptEngine* engine = host.getEngine();
			// The engine is asked directly here because the count of an enum's names cannot be had
			// from evaluated script expressions.
			const asITypeInfo* keys = engine->GetTypeInfoByName("PianoKey");
			ASSERT_NE(keys, nullptr);
			// This counts names, not distinct values: 203 names fit into values up to 127 because
			// several names, like FF4 and E4, stand for one key.
			EXPECT_EQ(keys->GetEnumValueCount(), 203u);
			int largest = 0;

			for (asUINT i = 0; i < keys->GetEnumValueCount(); ++i)
			{
				// The call returns the entry's name, which is dropped, and writes the number
				// through the pointer.
				int value = 0;
				(void)keys->GetEnumValueByIndex(i, &value);
				largest = std::max(largest, value);
			}

			// Together with the refused GS9 above, this shows that no name reaches past G9.
			EXPECT_EQ(largest, 127);
			EXPECT_EQ(engine->GetTypeInfoByName("GMInstrument")->GetEnumValueCount(), 128u);
			EXPECT_EQ(engine->GetTypeInfoByName("AudioFormat")->GetEnumValueCount(), 11u);
		}

		TEST_F(ScriptWave, SamplesComputeInFloats)
		{
			// FromInt16 divides by 32768, so -32768 gives exactly -1 but 32767 only
			// 0.999969482421875. The factor of lerp is not clamped: from 0.25 towards 1 by 2.0
			// gives 0.25 + 0.75 * 2 = 1.75, and from 0.25 towards -1 gives 0.25 - 1.25 * 2 =
			// -2.25. A single float sets both channels.
			expectExactly<WaveSample>({
				{ U"return WaveSample::FromInt16(-32768);", WaveSample{ -1.0f } },
				{ U"return WaveSample::FromInt16(32767);", WaveSample{ 0.999969482421875f } },
				{ U"return WaveSample::FromInt16(16384, -16384);", WaveSample{ 0.5f, -0.5f } },
				{ U"return WaveSample(0.25f, 0.25f).lerp(WaveSample(1, -1), 0.5f);", WaveSample{ 0.625f, -0.375f } },
				{ U"return WaveSample(0.25f, 0.25f).lerp(WaveSample(1, -1), 2.0f);", WaveSample{ 1.75f, -2.25f } },
				{ U"return 2.0f * WaveSample(0.25f, -0.5f);", WaveSample{ 0.5f, -1.0f } },
				{ U"WaveSample s(0.25f, 1); s *= 4; s.swapChannel(); return s;", WaveSample{ 4.0f, 1.0f } },
				{ U"WaveSample s(1, 2); s = 0.5f; return s;", WaveSample{ 0.5f } },
				{ U"WaveSample s(1, 2); s.clear(); return s.set(3, 4).set(WaveSample::Min());", WaveSample::Min() },
				{ U"return WaveSample::Zero();", WaveSample{ 0.0f } },
				{ U"WaveSample s = WaveSample::Max(); return s;", WaveSample{ 1.0f } },
			});
		}

		TEST_F(ScriptWave, ConstructorsCountSamplesAtTheirRate)
		{
			// A duration becomes a count at the wave's own rate: 1.5 * 44100 = 66150, and 0.1 *
			// 8000 = 800. A negative duration gives no samples instead of wrapping to a huge
			// unsigned count. A sample is two 4-byte floats, so two samples take 16 bytes.
			expectExactly<uint64>({
				{ U"return Wave(SecondsF(1.5)).size();", 66150 },
				{ U"return Wave(SecondsF(-1)).size();", 0 },
				{ U"return Wave(SecondsF(0)).size();", 0 },
				{ U"return Wave(SecondsF(0.1), Arg::sampleRate = 8000).size();", 800 },
				{ U"return Wave(SecondsF(0.1), Arg::sampleRate = 8000).sampleRate();", 8000 },
				{ U"return Wave(5, WaveSample(0.5f)).samples();", 5 },
				{ U"return Wave().sampleRate();", 44100 },
				{ U"return Wave(Array<WaveSample> = { WaveSample(1), WaveSample(2) }).size_bytes();", 16 },
				{ U"return Wave::MinSampleRate + Wave::DefaultSampleRate + Wave::MaxSampleRate;", 4000 + 44100 + 192000 },
			});
			// The expected values are exact in binary, so a float widened to double can be
			// compared without a tolerance.
			expectExactly<double>({
				{ U"return Wave(22050).lengthSec();", 0.5 },
				{ U"Wave w(3, WaveSample(0.25f, 0.75f)); return w[2].right;", 0.75 },
				{ U"Wave w(SecondsF(0.5), WaveSample(0.5f)); w.fillZero(); return w.back().left;", 0.0 },
			});
		}

		TEST_F(ScriptWave, AssignmentTakesTheRateAssignKeepsItsOwn)
		{
			// Rate and size are packed into one number so that one row checks both: assign keeps
			// 44100 and takes 10 samples, 44100 * 100 + 10 = 4410010. Assigning an array leaves
			// the rate too, 8000 * 10 + 1 = 80001. In the last row the copy grows to 3 while its
			// source stays at 2, giving 23.
			expectExactly<uint64>({
				{ U"Wave a(10, Arg::sampleRate = 8000); Wave b(3); b = a; return b.sampleRate();", 8000 },
				{ U"Wave a(10, Arg::sampleRate = 8000); Wave b(3); b.assign(a); return b.sampleRate() * 100 + b.size();", 4410010 },
				{ U"Wave w(3, Arg::sampleRate = 8000); w = Array<WaveSample> = { WaveSample(1) }; return w.sampleRate() * 10 + w.size();", 80001 },
				{ U"Wave a(2); Wave b = a; b.push_back(WaveSample(1)); return a.size() * 10 + b.size();", 23 },
			});
		}

		TEST_F(ScriptWave, TheEndsAndTheCapacityFollowTheStandardVector)
		{
			// The pop_N calls stop at the size, so taking 10 of 3 leaves 0. clear keeps the
			// storage (capacity 10), while release gives it up (capacity 0). The max_size row is
			// 2^61 - 1, the largest 64-bit count of bytes divided by the 8 bytes of a sample.
			expectExactly<uint64>({
				{ U"Wave w(3); w.pop_front_N(10); return w.size();", 0 },
				{ U"Wave w; w << WaveSample(1) << WaveSample(2) << WaveSample(3); w.pop_back_N(1); return uint64(w.back().left * 10 + w.size());", 22 },
				{ U"Wave w; w.push_back(WaveSample(2)); w.push_front(WaveSample(1)); w.pop_front(); return uint64(w.front().left);", 2 },
				{ U"Wave w; w.reserve(1000); return w.capacity();", 1000 },
				{ U"Wave w(10); w.reserve(5); return w.capacity();", 10 },
				{ U"Wave w(10); w.clear(); return w.capacity();", 10 },
				{ U"Wave w(10); w.clear(); w.shrink_to_fit(); return w.capacity();", 0 },
				{ U"Wave w(10); w.reserve(100); w.shrink_to_fit(); return w.capacity() * 100 + w.size();", 1010 },
				{ U"Wave w(10); w.release(); return w.capacity();", 0 },
				{ U"return Wave().max_size();", 2305843009213693951ull },
			});
			expectExactly<bool>({
				{ U"Wave w; return w.empty() && w.isEmpty() && !w;", true },
				{ U"Wave w(1); if (w) { return !w.isEmpty(); } return false;", true },
			});
		}

		TEST_F(ScriptWave, ElementAccessOutsideTheSamplesRaises)
		{
			// The reserve row asks for 2^61 samples, one more than the max_size checked above, so
			// the vector throws before it allocates. Bodies with nothing to return end in 0,
			// because eval needs a value of its type from each.
			for (const char32* body : {
				U"Wave w(3); return w.at(3).left;",
				U"Wave w(3); return w[3].left;",
				U"Wave w; return w.front().left;",
				U"Wave w; return w.back().left;",
				U"Wave w; w.pop_back(); return 0;",
				U"Wave w; w.pop_front(); return 0;",
				U"Wave w; w.reserve(2305843009213693952); return 0;",
			})
			{
				const Evaluated<float> result = eval<float>(body);
				EXPECT_FALSE(result.value.has_value()) << String{ body };
				EXPECT_TRUE(result.error.includes(Caught)) << String{ body } << ": " << result.error;
			}

			// The counterpart: an index inside the samples still gives its value, so the checks do
			// not refuse everything.
			EXPECT_EQ(eval<float>(U"Wave w(3, WaveSample(0.5f)); return w[0].left;").value, 0.5f);
		}

		TEST_F(ScriptWave, SavesAndReadsBackAFile)
		{
			const TemporaryDirectory dir;
			const String path = (dir / U"tone.wav");
			// The 0 returned on a failed save cannot be mistaken for success, which gives 22050 *
			// 1000 + 441 = 22050441. The rate differs from the default 44100, so it must have come
			// from the file.
			const Evaluated<uint64> saved = eval<uint64>(U"Wave w(441, WaveSample(0.5f, -0.5f), Arg::sampleRate = 22050);"
				U" if (!w.save(\"" + path + U"\")) { return 0; } Wave back(\"" + path + U"\"); return back.sampleRate() * 1000 + back.size();");
			EXPECT_EQ(saved.value, (22050u * 1000 + 441)) << saved.error;
			// A file that is not there raises nothing: the wave is empty at the default rate,
			// 44100 * 10 + 0.
			EXPECT_EQ(eval<uint64>(U"Wave w(\"" + (dir / U"missing.wav") + U"\"); return w.sampleRate() * 10 + w.size();").value, 441000u);
		}
	}
}
