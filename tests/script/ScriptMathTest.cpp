/*
 * Evaluates short script snippets that call the registered maths, easing and periodic functions,
 * and compares the results with fixed values, by bit pattern where == would hide a difference.
 * Registration is checked first, by counting what each namespace holds. Most tests run on the
 * engine of the shared fixture, and one adds a helper function to it before its snippets are
 * built. The last test instead starts a whole engine run with a clock it controls, because there
 * the scene time supplies the missing argument.
 */
#include <angelscript.h>
#include <bit>
#include <cmath>
#include <string>
#include "ScriptValueTest.hpp"
#include "base/Error.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/scene/detail/CScene.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "script/Script.hpp"
#include "support/EngineRunner.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		using ScriptMath = ScriptValueTest;

		// Walks the engine's whole list of global functions. Each overload is an entry of its own
		// and counts separately. The namespace must match in full, so functions in a nested
		// namespace would not be counted. Building a std::string makes the comparison one of text,
		// not of pointers.
		[[nodiscard]]
		size_t CountFunctionsIn(asIScriptEngine* engine, const char* nameSpace)
		{
			size_t count = 0;

			for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
			{
				if (std::string{ engine->GetGlobalFunctionByIndex(i)->GetNamespace() } == nameSpace)
				{
					++count;
				}
			}

			return count;
		}

		[[nodiscard]]
		size_t CountPropertiesIn(asIScriptEngine* engine, const char* nameSpace)
		{
			size_t count = 0;

			for (asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
			{
				// The engine hands the namespace back through this pointer, and the property's
				// name is not asked for. The index stays below the count, so the pointer is filled
				// before a std::string, which cannot be made from null, is built from it.
				const char* propertyNamespace = nullptr;
				engine->GetGlobalPropertyByIndex(i, nullptr, &propertyNamespace);

				if (std::string{ propertyNamespace } == nameSpace)
				{
					++count;
				}
			}

			return count;
		}

		TEST_F(ScriptMath, EveryDeclarationIsAccepted)
		{
			asIScriptEngine* engine = host.getEngine();
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			EXPECT_EQ(CountFunctionsIn(engine, "std"), 10u);
			// Math also holds the 32 interpolation functions, counted with their own family.
			EXPECT_EQ(CountFunctionsIn(engine, "Math"), (45u + 32u));
			// Ten function names with two overloads each, the period given as a Duration or in
			// seconds.
			EXPECT_EQ(CountFunctionsIn(engine, "Periodic"), 20u);
			EXPECT_EQ(CountPropertiesIn(engine, "Math"), 35u);
		}

		TEST_F(ScriptMath, UtilityFunctionsWorkInTheDeclaredWidth)
		{
			// Results stay in the argument's type and wrap there. AbsDiff(int8(-128), int8(127))
			// is a distance of 255, which reads as -1 in eight signed bits, and Abs(int8(-128))
			// stays -128. Max(uint8(200), uint8(100)) would give 100 if the bytes were taken as
			// signed, since 200 would then be -56. In the swap of doubles, a becomes -2 and b 1.5,
			// so -18.5 is cut to -18.
			expectExactly<int32>({
				{ U"return Max(uint8(200), uint8(100));", 200 },
				{ U"return Max(int8(-1), int8(0));", 0 },
				{ U"return Min(uint64(3), uint64(2));", 2 },
				{ U"return Clamp(5, 10, 0);", 10 },
				{ U"return Clamp(-5, 0, 10);", 0 },
				{ U"return Clamp(15, 0, 10);", 10 },
				{ U"return InRange(5, 5, 5) ? 1 : 0;", 1 },
				{ U"return InOpenRange(5, 5, 5) ? 1 : 0;", 0 },
				{ U"return InRange(Math::NaN, 0.0, 1.0) ? 1 : 0;", 0 },
				{ U"return InOpenRange(0.5, 0.0, Math::NaN) ? 1 : 0;", 0 },
				{ U"return Abs(int8(-128));", -128 },
				{ U"return Abs(int32(-2147483648));", INT32_MIN },
				{ U"return AbsDiff(uint8(3), uint8(250));", 247 },
				{ U"return AbsDiff(int8(-128), int8(127));", -1 },
				{ U"return AbsDiff(int32(-2147483648), int32(2147483647));", -1 },
				{ U"return IsOdd(int8(-3)) ? 1 : 0;", 1 },
				{ U"return IsEven(0) ? 1 : 0;", 1 },
				{ U"return IsEven(uint64(0x8000000000000001)) ? 1 : 0;", 0 },
				{ U"int64 a = 1; int64 b = -2; std::swap(a, b); return int32(a * 10 + b);", -19 },
				{ U"uint8 a = 1; uint8 b = 2; std::swap(a, b); return a * 10 + b;", 21 },
				{ U"double a = 1.5; double b = -2; std::swap(a, b); return int32(a * 10 + b);", -18 },
				{ U"return IsNaN(Math::NaN) && IsNaN(Math::QNaNF) && !IsNaN(1.0) ? 1 : 0;", 1 },
				{ U"return !IsFinite(Math::NaN) && !IsFinite(Math::InfF) && !IsFinite(-Math::Inf) && IsFinite(1e308) ? 1 : 0;", 1 },
				{ U"return IsInfinity(-Math::Inf) && IsInfinity(Math::InfF) && !IsInfinity(Math::NaN) && !IsInfinity(1e308) ? 1 : 0;", 1 },
			});

			// With the bounds reversed the two clamps part ways. 5.0 is both below 10 and above 0:
			// Clamp answers with the lower bound, 10, and Math::Clamp with the upper one, 0. 20.0
			// and -5.0 each break only one bound, so both functions agree on them. Max and Min
			// give back their first argument when the second is a NaN.
			expectExactly<double>({
				{ U"return Clamp(5.0, 10.0, 0.0);", 10.0 },
				{ U"return Math::Clamp(5.0, 10.0, 0.0);", 0.0 },
				{ U"return Clamp(20.0, 10.0, 0.0);", 0.0 },
				{ U"return Math::Clamp(20.0, 10.0, 0.0);", 0.0 },
				{ U"return Clamp(-5.0, 10.0, 0.0);", 10.0 },
				{ U"return Math::Clamp(-5.0, 10.0, 0.0);", 10.0 },
				{ U"return Abs(-0.0);", -0.0 },
				{ U"return Abs(-2.5);", 2.5 },
				{ U"return Max(1.0, Math::NaN);", 1.0 },
				{ U"return Min(1.0, Math::NaN);", 1.0 },
				{ U"return AbsDiff(1.0, 3.5);", 2.5 },
			});

			// Comparing bits shows what == cannot: the sign of a zero and the payload of a NaN. In
			// the last row the NaN comes first, and Max must return it unchanged, payload
			// included.
			expectExactly<uint64>({
				{ U"return AsUint32(1.0f);", 0x3F800000u },
				{ U"return AsUint64(-0.0);", 0x8000000000000000u },
				{ U"return AsUint32(Max(Math::NaNF, 1.0f));", 0x7FC00001u },
			});
		}

		TEST_F(ScriptMath, ConstantsHoldTheirExactBits)
		{
			// NaN and QNaN are different bit patterns. The double NaN has its top mantissa bit
			// clear, which makes it a signalling NaN, while NaNF has that bit set and a payload of
			// 1. Arithmetic on a signalling NaN may set the quiet bit, so the constant has to
			// reach AsUint64 without any.
			expectExactly<uint64>({
				{ U"return AsUint64(Math::NaN);", 0x7FF0000000000001u },
				{ U"return AsUint64(Math::QNaN);", 0x7FF8000000000000u },
				{ U"return AsUint32(Math::NaNF);", 0x7FC00001u },
				{ U"return AsUint32(Math::QNaNF);", 0x7FC00000u },
				{ U"return AsUint32(Math::PiF);", 0x40490FDBu },
				{ U"return AsUint64(Math::Pi);", 0x400921FB54442D18u },
				{ U"return AsUint32(Math::OneThirdPiF);", 0x3F860A92u },
				{ U"return AsUint64(Math::InvSqrtPi);", 0x3FE20DD750429B6Du },
				{ U"return AsUint64(Math::EGamma);", 0x3FE2788CFC6FB619u },
				{ U"return AsUint64(Math::Phi);", 0x3FF9E3779B97F4A8u },
				{ U"return AsUint32(Math::TauF);", 0x40C90FDBu },
				{ U"return AsUint32(Math::InfF);", 0x7F800000u },
				{ U"return AsUint64(Math::Inf);", 0x7FF0000000000000u },
			});

			expectExactly<int32>({
				{ U"return (Math::NaN != Math::NaN) ? 1 : 0;", 1 },
				{ U"return (Math::TauF == Math::TwoPiF && Math::Tau == Math::TwoPi) ? 1 : 0;", 1 },
				{ U"return (_pi(0.5) == Math::HalfPi) ? 1 : 0;", 1 },
			});

			// The functions ending in F work in float and their result is then widened, which is
			// why _piF(1.0) differs from pi in the eighth decimal. The expected _degF value is
			// likewise multiplied as float before the cast; multiplying as double could round
			// differently.
			expectExactly<double>({
				{ U"return _piF(1.0);", 3.1415927410125732 },
				{ U"return _deg(180.0);", 3.141592653589793 },
				{ U"return _tau(0.5);", 3.141592653589793 },
				{ U"return _degF(180.0);", static_cast<double>(180.0f * std::bit_cast<float>(0x3C8EFA35u)) },
				{ U"return _tauF(1.0);", static_cast<double>(std::bit_cast<float>(0x40C90FDBu)) },
			});
		}

		TEST_F(ScriptMath, MathFunctions)
		{
			// Functions with two results fold them into one number. Frexp splits 8 into 0.5 * 2^4,
			// giving 50 + 4 = 54, and Modf splits -2.75 into -0.75 and -2, giving -75 - 2 = -77.
			// Fraction measures from the floor, so -1.25 lies 0.75 above -2, whereas Fmod keeps
			// the sign of the dividend. Round takes halves away from zero.
			expectExactly<double>({
				{ U"return Math::Fraction(-1.25);", 0.75 },
				{ U"double e = 0; double m = Math::Frexp(8.0, e); return m * 100 + e;", 54.0 },
				{ U"double i = 0; double f = Math::Modf(-2.75, i); return f * 100 + i;", -77.0 },
				{ U"return Math::Ldexp(3.0, 0.5);", 3.0 * std::pow(2.0, 0.5) },
				{ U"return Math::Round(2.5);", 3.0 },
				{ U"return Math::Round(-2.5);", -3.0 },
				{ U"return Math::Fmod(-7.0, 3.0);", -1.0 },
				{ U"return Math::ToDegrees(Math::Pi);", 180.0 },
				{ U"return Math::Rsqrt(0.0);", INFINITY },
				{ U"return Math::Saturate(1.5);", 1.0 },
				{ U"return Math::Saturate(-0.5);", 0.0 },
				{ U"return Math::Normalize(-2.0);", 1.0 },
				{ U"return Math::Normalize(-0.0);", 0.0 },
				{ U"return Math::Normalize(Math::NaN);", 1.0 },
				{ U"return Math::Smoothstep(0.5);", 0.5 },
				{ U"return Math::Smoothstep(0.0, 10.0, 5.0);", 0.5 },
				{ U"return Math::Smoothstep(10.0, 0.0, 5.0);", 0.0 },
				{ U"return Math::Smoothstep(2.0);", 1.0 },
				{ U"return Math::Atan2(1.0, 0.0);", std::atan2(1.0, 0.0) },
				{ U"return Math::Square(-3.0);", 9.0 },
			});

			// Unlike the global Abs, Math::Abs gives a result wide enough for the lowest int8 and
			// int16, so int8(-128) becomes 128. An int32 is not widened and its lowest value comes
			// back unchanged. GCD and LCM drop the signs of their arguments, and a zero argument
			// gives GCD(0, -7) = 7 and LCM(0, 5) = 0.
			expectExactly<int64>({
				{ U"return Math::Sign(-0.0);", 0 },
				{ U"return Math::Sign(Math::NaN);", 0 },
				{ U"return Math::Sign(-3.5);", -1 },
				{ U"return Math::Sign(1e-300);", 1 },
				{ U"return Math::Abs(int8(-128));", 128 },
				{ U"return Math::Abs(int16(-32768));", 32768 },
				{ U"return Math::Abs(int32(-2147483648));", INT32_MIN },
				{ U"return Math::Abs(int64(-5));", 5 },
				{ U"return Math::GCD(-12, 18);", 6 },
				{ U"return Math::GCD(0, 0);", 0 },
				{ U"return Math::GCD(0, -7);", 7 },
				{ U"return Math::GCD(48, 180);", 12 },
				{ U"return Math::LCM(4, 6);", 12 },
				{ U"return Math::LCM(0, 5);", 0 },
				{ U"return Math::LCM(-4, 6);", 12 },
			});

			expectExactly<float>({
				{ U"return Math::Abs(-1.5f);", 1.5f },
			});
		}

		TEST_F(ScriptMath, EasingCurves)
		{
			// The ends are not all exact, and the rounding is part of what is expected. Ease-out
			// mirrors ease-in as 1 - in(1 - t), so EaseInSine(1.0), one step of 2^-53 short of 1,
			// leaves 2^-53 at EaseOutSine(0.0). Back does the same with 2^-52.
			expectExactly<double>({
				{ U"return EaseInBounce(0.5);", 0.234375 },
				{ U"return EaseInSine(1.0);", 0.9999999999999999 },
				{ U"return EaseOutSine(0.0);", 0x1p-53 },
				{ U"return EaseInBack(1.0);", 0.9999999999999998 },
				{ U"return EaseOutBack(0.0);", 0x1p-52 },
				{ U"return EaseInQuad(0.5);", 0.25 },
				{ U"return EaseOutQuad(0.5);", 0.75 },
				{ U"return EaseInOutQuad(0.25);", 0.125 },
				{ U"return EaseInOutQuad(3.0 / 4.0);", 0.875 },
				{ U"return EaseInExpo(0.5);", 0.03125 },
				{ U"return EaseInExpo(0.0);", 0.0 },
				{ U"return EaseOutExpo(1.0);", 1.0 },
				{ U"return EaseInElastic(0.0);", 0.0 },
				{ U"return EaseInElastic(1.0);", 1.0 },
				{ U"return EaseInLinear(0.25);", 0.25 },
				{ U"return EaseInOutLinear(0.25);", 0.25 },
				{ U"return EaseInCubic(0.5);", 0.125 },
				{ U"return EaseInQuart(0.5);", 0.0625 },
				{ U"return EaseInQuint(0.5);", 0.03125 },
			});

			// These values are compared with a tolerance because rounding may touch their last
			// digits. EaseInCirc(0.6) is 1 - sqrt(1 - 0.36) = 0.2, and EaseInOutBack(0.25) is half
			// of EaseInBack(0.5).
			const std::pair<const char32*, double> near[] = {
				{ U"return EaseInBack(0.5);", -0.0876975 },
				{ U"return EaseInOutBack(0.25);", -0.04384875 },
				{ U"return EaseInElastic(0.5);", -0.015625 },
				{ U"return EaseOutBounce(0.5);", 0.765625 },
				{ U"return EaseInOutBounce(0.5);", 0.5 },
				{ U"return EaseInCirc(0.6);", 0.2 },
				{ U"return EaseInOutSine(0.5);", 0.5 },
			};

			for (const auto& [body, expected] : near)
			{
				const auto result = eval<double>(body);
				ASSERT_TRUE(result.value) << String{ body } << " " << result.error;
				EXPECT_NEAR(*result.value, expected, 1e-12) << String{ body };
			}

			// Every curve reaches both ends (within rounding); a NaN gives NaN from every curve.
			for (const char* kind : { "Linear", "Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce" })
			{
				for (const char* prefix : { "EaseIn", "EaseOut", "EaseInOut" })
				{
					// Joins the two parts into a name such as EaseInOutBounce, so every
					// combination of prefix and kind must exist as a global script function.
					const String name = Unicode::Widen(std::string{ prefix } + kind);
					const auto start = eval<double>(U"return " + name + U"(0.0);");
					const auto end = eval<double>(U"return " + name + U"(1.0);");
					const auto nan = eval<double>(U"return " + name + U"(Math::NaN);");
					ASSERT_TRUE(start.value && end.value && nan.value) << name << start.error;
					// The tolerance of 1e-15 lets through the largest leftover pinned above, 2^-52
					// or about 2.2e-16.
					EXPECT_NEAR(*start.value, 0.0, 1e-15) << name;
					EXPECT_NEAR(*end.value, 1.0, 1e-15) << name;
					EXPECT_TRUE(std::isnan(*nan.value)) << name;
				}
			}
		}

		TEST_F(ScriptMath, PeriodicFunctionsAndPrimality)
		{
			// The square wave falls exactly at half the period: with period 2 it is 1 at 0.5 and
			// already 0 at 1.0. Negative times keep their sign, so the sawtooth at -1 of 2 is
			// -0.5. Jump is a parabola, 4x(1 - x): a quarter of the way through, 4 * 0.25 * 0.75 =
			// 0.75. A period of zero gives the square waves their low value.
			expectExactly<double>({
				{ U"return Periodic::Square0_1(2.0, 0.5);", 1.0 },
				{ U"return Periodic::Square0_1(2.0, 1.5);", 0.0 },
				{ U"return Periodic::Square0_1(2.0, 1.0);", 0.0 },
				{ U"return Periodic::Sawtooth0_1(2.0, 3.0);", 0.5 },
				{ U"return Periodic::Sawtooth0_1(2.0, -1.0);", -0.5 },
				{ U"return Periodic::Square1_1(0.0, 1.0);", -1.0 },
				{ U"return Periodic::Square0_1(0.0, 1.0);", 0.0 },
				{ U"return Periodic::Sine0_1(1.0, 0.0);", 0.5 },
				{ U"return Periodic::Triangle1_1(1.0, 0.0);", -1.0 },
				{ U"return Periodic::Jump1_1(1.0, 0.0);", -1.0 },
				{ U"return Periodic::Sawtooth1_1(1.0, 0.0);", -1.0 },
				{ U"return Periodic::Jump0_1(2.0, 0.5);", 0.75 },
				{ U"return Periodic::Triangle0_1(2.0, 0.5);", 0.5 },
				{ U"return Periodic::Triangle0_1(2.0, 1.0);", 1.0 },
				{ U"return Periodic::Triangle0_1(2.0, 1.5);", 0.5 },
				{ U"return Periodic::Triangle0_1(1.0, -0.25);", -0.5 },
				{ U"return Periodic::Jump0_1(2.0, 1.0);", 1.0 },
				{ U"return Periodic::Jump1_1(2.0, 1.5);", 0.5 },
				{ U"return Periodic::Sine1_1(4.0, 1.0);", 1.0 },
			});

			const auto nan = eval<double>(U"return Periodic::Sine0_1(0.0, 1.0);");
			ASSERT_TRUE(nan.value) << nan.error;
			// A NaN compares unequal even to itself, so this result is tested with isnan and not
			// by equality.
			EXPECT_TRUE(std::isnan(*nan.value));

			// The large prime lies just below 2^64 and does not fit a signed 64-bit integer, so
			// the argument must stay unsigned all the way. Its neighbour two below ends in 5 and
			// is divisible by 5.
			expectExactly<int32>({
				{ U"return Math::IsPrime(2) ? 1 : 0;", 1 },
				{ U"return Math::IsPrime(18446744073709551557) ? 1 : 0;", 1 },
				{ U"return Math::IsPrime(18446744073709551555) ? 1 : 0;", 0 },
				{ U"return Math::IsPrime(1) ? 1 : 0;", 0 },
				{ U"return Math::IsPrime(0) ? 1 : 0;", 0 },
			});
		}

		// A Duration cannot be made by a script before its own family lands; a test function
		// makes one for the overloads that take it.
		Duration SecondsForTest(const double seconds) noexcept { return Duration{ seconds }; }

		TEST_F(ScriptMath, TheDurationOverloadsGiveTheValuesOfTheSecondOverloads)
		{
			asIScriptEngine* engine = host.getEngine();
			// Has to come before the first snippet, which cannot be built until the name is known.
			// A negative return means the engine refused the declaration.
			ASSERT_GE(engine->RegisterGlobalFunction("Duration SecondsForTest(double)", asFUNCTION(SecondsForTest), asCALL_CDECL), 0);

			for (const char* name : { "Sine0_1", "Square0_1", "Triangle0_1", "Sawtooth0_1", "Jump0_1", "Sine1_1", "Square1_1", "Triangle1_1", "Sawtooth1_1", "Jump1_1" })
			{
				const String function = (U"Periodic::" + Unicode::Widen(name));
				const auto byDuration = eval<double>(U"return " + function + U"(SecondsForTest(2.0), 0.7);");
				const auto bySeconds = eval<double>(U"return " + function + U"(2.0, 0.7);");
				ASSERT_TRUE(byDuration.value && bySeconds.value) << function << byDuration.error;
				// Exact equality is intended: both overloads must arrive at the same double for a
				// period of 2 seconds at time 0.7.
				EXPECT_EQ(*byDuration.value, *bySeconds.value) << function;
			}
		}

		TEST(ScriptPeriodic, TheTimeDefaultsToTheSceneTime)
		{
			double sawtooth = -1.0;
			double square = -1.0;
			double sceneTime = -1.0;
			String error;

			// Results are copied out to the variables above and checked once the run is over. An
			// ASSERT in the lambda leaves only the lambda, in which case sceneTime may still be
			// -1.0 and fails its check below.
			const int exitCode = RunEngineWith([&]
				{
					uint64 now = 1'000'000'000;
					// The scene reads its time from now, so the test alone moves it. The Update
					// that follows takes the starting reading, which is why the initial
					// 1'000'000'000 does not count towards the scene time.
					static_cast<CScene*>(MORVANE_ENGINE(Scene))->setClockForTesting([&now] { return now; });
					ASSERT_TRUE(System::Update());

					for (int frame = 0; frame < 3; ++frame)
					{
						// The clock moves on before each Update, so three frames of 100'000'000
						// nanoseconds add up to 0.3 seconds.
						now += 100'000'000;
						ASSERT_TRUE(System::Update());
					}

					// Read with no Update between here and the script calls, so both see the same
					// scene time.
					sceneTime = Scene::Time();

					try
					{
						const Script script = Script::FromCode(U"double saw() { return Periodic::Sawtooth0_1(1.0); }\ndouble square() { return Periodic::Square1_1(0.5); }");
						sawtooth = script.call<double>(U"saw");
						square = script.call<double>(U"square");
					}
					catch (const Error& e)
					{
						error = e.what();
					}
				});

			EXPECT_EQ(exitCode, 0);
			EXPECT_EQ(error, U"");
			EXPECT_NEAR(sceneTime, 0.3, 1e-12);
			// With a period of 1 the division cannot round, so the sawtooth equals the remainder
			// exactly. For the square wave, 0.3 is past the half of its 0.5 period, hence -1.
			EXPECT_EQ(sawtooth, std::fmod(sceneTime, 1.0));
			EXPECT_EQ(square, -1.0);
		}
	}
}
