/*
 * Checks that random draws made in a script come from the calling thread's C++ generator, stay in
 * their ranges, and give a defined value when the range is empty. The generator is state that both
 * sides share, so a comparison reseeds before each side draws, and the order of the draws is part
 * of what is compared. For the sequence test, C++ first works out the expected values with Abseil
 * on a copy of the engine and writes them into the script text as conditions. The script then
 * draws for itself and counts the conditions that hold.
 */
#include "ScriptValueTest.hpp"
#include <bit>
#include <cstdio>
#include <functional>
#include <absl/random/discrete_distribution.h>
#include <absl/random/distributions.h>
#include "base/Random.hpp"
#include "base/Unicode.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptRandom = ScriptValueTest;

		TEST_F(ScriptRandom, ReseedingRepeatsTheSequence)
		{
			// The && chain evaluates from left to right, so the second round draws in the same
			// order as the declarations of the first. Reordering either side would compare values
			// from different places in the sequence.
			const auto result = eval<bool>(U"Reseed(42); double a = Random(); int32 b = Random(0, 1000000); Vec2 c = RandomVec2(); uint64 d = RandomUint64();"
				U"Reseed(42); return a == Random() && b == Random(0, 1000000) && c == RandomVec2() && d == RandomUint64();");
			EXPECT_EQ(result.value, true) << result.error;
		}

		TEST_F(ScriptRandom, ScriptsShareTheThreadsGenerator)
		{
			// The expected values are taken before a script runs, because the scripts reseed and
			// advance this same generator.
			Reseed(7);
			const double first = Random();
			const uint64 second = GetThreadRandomEngine()();
			const auto canonical = eval<double>(U"Reseed(7); return Random();");
			EXPECT_EQ(canonical.value, first) << canonical.error;

			// One draw each: the script's canonical double and its full-range integer follow the engine's.
			const auto script = eval<uint64>(U"Reseed(7); Random(); return RandomUint64();");
			EXPECT_EQ(script.value, second) << script.error;
		}

		TEST_F(ScriptRandom, EmptyRangesGiveTheirMinimum)
		{
			// An empty or reversed range returns its first argument: Random(6, 5) gives 6, and
			// RandomOpen(5, 6), with no integer strictly between its bounds, gives 5. The
			// one-argument form starts at 0, so a negative maximum gives 0.
			expectExactly<int32>({
				{ U"return Random(5, 5);", 5 },
				{ U"return Random(6, 5);", 6 },
				{ U"return RandomOpen(5, 6);", 5 },
				{ U"return RandomClosed(9, 3);", 9 },
				{ U"return RandomOpenClosed(4, 4);", 4 },
				{ U"return RandomClosedOpen(4, 4);", 4 },
				{ U"return Random(int32(-3));", 0 },
			});
			// These bounds sit where narrowing an open end wraps around. For RandomOpen(255, 0) in
			// uint8, 255 + 1 is 0 and 0 - 1 is 255, which would look like the full range 0 to 255
			// if the emptiness were tested after the adjustment.
			expectExactly<uint8>({ { U"return RandomClosedOpen(uint8(0), uint8(0));", 0 }, { U"return RandomOpen(uint8(255), uint8(0));", 255 } });
			// The same trap in signed form: -1 + 1 is 0 and 0 - 1 is -1, so the adjusted bounds
			// are reversed and the first argument comes back.
			expectExactly<int64>({ { U"return RandomOpen(int64(-1), int64(0));", -1 } });
			// Real ranges follow the same rule, and a maximum that is infinite or not a number
			// also gives the minimum. The last row shows that a Duration range behaves like its
			// number of seconds.
			expectExactly<double>({
				{ U"return Random(1.0, 1.0);", 1.0 },
				{ U"return Random(2.0, 1.0);", 2.0 },
				{ U"return RandomClosed(3.0, 3.0);", 3.0 },
				{ U"return RandomOpen(3.0, 3.0);", 3.0 },
				{ U"return Random(-1.0);", 0.0 },
				{ U"return Random(Math::Inf);", 0.0 },
				{ U"return Random(Math::NaN);", 0.0 },
				{ U"return RandomClosed(0.0, Math::Inf);", 0.0 },
				{ U"return Random(SecondsF(-2)).count();", 0.0 },
			});
			expectExactly<float>({ { U"return Random(-1.0f);", 0.0f } });
		}

		TEST_F(ScriptRandom, OneDrawGivesTheLowByteOfAFullByteRange)
		{
			// Each uint8 uses up one whole 64-bit output: a must match the low byte of the first
			// output and b that of the second. If the two bytes were cut from one output, b would
			// be compared with the wrong number.
			const auto result = eval<bool>(U"Reseed(3); uint8 a = Random(uint8(0), uint8(255)); uint8 b = RandomUint8(); Reseed(3); uint64 x = RandomUint64(); uint64 y = RandomUint64();"
				U"return a == uint8(x & 0xFF) && b == uint8(y & 0xFF);");
			EXPECT_EQ(result.value, true) << result.error;
		}

		TEST_F(ScriptRandom, DrawsStayInsideTheirRanges)
		{
			// Each body returns false at the first value outside its range and true after the
			// loop. RandomOpen(0, 3) may give only 1 and 2, and RectF(1, 2, 3, 4) is a position
			// and a size, so x ends before 4 and y before 6. Limits such as 25.000001, for a
			// circle of radius 5, leave room for rounding in the squared distance.
			const char32* bodies[] = {
				U"for (int i = 0; i < 1000; ++i) { int8 v = Random(int8(-3), int8(3)); if (v < -3 || v > 3) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { int32 v = RandomOpen(0, 3); if (v < 1 || v > 2) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { uint16 v = RandomClosedOpen(uint16(10), uint16(12)); if (v < 10 || v > 11) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { int64 v = RandomOpenClosed(int64(-2), int64(0)); if (v < -1 || v > 0) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { double v = RandomOpen(0.0, 1.0); if (v <= 0 || v >= 1) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { float v = Random(1.0f, 2.0f); if (v < 1 || v >= 2) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { if (RandomBool(0) || not RandomBool(1)) return false; } return true;",
				U"for (int i = 0; i < 10000; ++i) { Vec3 v = RandomVec3insideUnitSphere(); if (v.x*v.x + v.y*v.y + v.z*v.z >= 1) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { Vec3 v = RandomVec3(); double l = v.x*v.x + v.y*v.y + v.z*v.z; if (l < 0.999999 || l > 1.000001) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { Vec2 v = RandomVec2(Circle(10, 20, 5)); if ((v.x-10)*(v.x-10) + (v.y-20)*(v.y-20) > 25.000001) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { Vec2 v = RandomVec2(RectF(1, 2, 3, 4)); if (v.x < 1 || v.x >= 4 || v.y < 2 || v.y >= 6) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { Vec2 v = RandomVec2(Triangle(0, 0, 10, 0, 0, 10)); if (v.x < 0 || v.y < 0 || v.x + v.y > 10.000001) return false; } return true;",
				U"for (int i = 0; i < 1000; ++i) { Duration d = Random(SecondsF(1), SecondsF(2)); if (d.count() < 1 || d.count() >= 2) return false; } return true;",
				U"for (int i = 0; i < 200; ++i) { Color c = RandomColor(Point(0, 300), Point(7, 7), Point(255, 255)); if (c.g != 7 || c.b != 255 || c.a != 255) return false; } return true;",
				U"for (int i = 0; i < 200; ++i) { Point p = RandomPoint(Point(-2, 2), Point(5, 5)); if (p.x < -2 || p.x > 2 || p.y != 5) return false; } return true;",
				U"for (int i = 0; i < 200; ++i) { Vec4 v = RandomVec4(1, 2, 3, 4); if (v.x < 0 || v.x > 1 || v.w < 0 || v.w > 4) return false; } return true;",
			};

			for (const char32* body : bodies)
			{
				const auto result = eval<bool>(body);
				// The body is printed because the rows share this one expectation, and the line
				// number alone would not tell which of them failed.
				EXPECT_EQ(result.value, true) << String{ body } << result.error;
			}
		}

		TEST_F(ScriptRandom, ColoursAndPointsOfDegenerateRanges)
		{
			// A Point here holds the lowest and highest value of one channel, and alpha is 255
			// when no range is given for it. The reversed range 10 to 5 gives 10, and 300 is cut
			// down to a byte, 300 - 256 = 44.
			expectExactly<Color>({
				{ U"return RandomColor(Point(255, 255), Point(255, 255), Point(255, 255));", Color{ 255, 255, 255, 255 } },
				{ U"Color c = RandomColor(Point(10, 5), Point(255, 255), Point(255, 255)); return c;", Color{ 10, 255, 255, 255 } },
				{ U"return RandomColor(Point(300, 300), Point(0, 0), Point(0, 0));", Color{ 44, 0, 0, 255 } },
			});
			// A width of 1 leaves one possible x, and a width of 0 gives the left edge too. In the
			// last row 2147483647 + 1 does not fit in int32, yet the point must still be the left
			// edge.
			expectExactly<Point>({
				{ U"return RandomPoint(Rect(3, 4, 1, 1));", Point{ 3, 4 } },
				{ U"Point p = RandomPoint(Rect(3, 4, 0, 1)); return p;", Point{ 3, 4 } },
				{ U"return RandomPoint(-5, 0);", Point{ 0, 0 } },
				{ U"return RandomPoint(Rect(2147483647, 0, 1, 1));", Point{ 2147483647, 0 } },
			});
			// A circle of radius 0 gives its centre, a plain number in place of a range fixes that
			// coordinate, and negative maxima give 0.
			expectExactly<Vec2>({
				{ U"return RandomVec2(Circle(3, 4, 0));", Vec2{ 3, 4 } },
				{ U"return RandomVec2(7, Vec2(2, 2));", Vec2{ 7, 2 } },
				{ U"return RandomVec2(-1.0, -2.0);", Vec2{ 0, 0 } },
			});
		}

		TEST_F(ScriptRandom, TheBlueChannelTakesTheFirstDraw)
		{
			// After the same seed, the first draw over 4 to 5 must equal c.b, so blue, the last
			// argument, is drawn before the others. Green and red are checked only against their
			// ranges, which do not overlap, so swapped channels would show.
			const auto result = eval<bool>(U"Reseed(11); ColorF c = RandomColorF(Vec2(0, 1), Vec2(2, 3), Vec2(4, 5)); Reseed(11); double first = Random(4.0, 5.0);"
				U"return c.b == first && c.g >= 2 && c.g < 3 && c.r >= 0 && c.r < 1 && c.a == 1;");
			EXPECT_EQ(result.value, true) << result.error;
		}

		// The limit x + y <= 2 is the long side of T1, from (2,0) to (0,2), with a little slack
		// for rounding.
		TEST_F(ScriptRandom, AQuadWithoutAreaInItsFirstTriangleGivesPointsOfTheSecond)
		{
			// T0 = (p0, p1, p3) is flat on the x axis; T1 = (p3, p1, p2) is the triangle (2,0), (0,0), (0,2).
			const auto result = eval<bool>(U"Quad q(Vec2(1, 0), Vec2(0, 0), Vec2(0, 2), Vec2(2, 0));"
				U"for (int i = 0; i < 500; ++i) { Vec2 v = RandomVec2(q); if (v.x < 0 || v.y < 0 || v.x + v.y > 2.000001) return false; } return true;");
			EXPECT_EQ(result.value, true) << result.error;
		}

		/// A script condition that holds when the variable v has exactly this value (the bits of a
		/// floating-point value: the script's own decimal literals need not round as C++ does).
		template <class Type>
		String Literal(const Type value)
		{
			// The longest text is the Vec2 form, 74 characters and the terminator when both halves
			// need 16 hex digits.
			char text[96];

			if constexpr (std::is_same_v<Type, float>)
			{
				// Comparing bits also tells 0.0 from -0.0, which == would not. The value 1.0f
				// becomes AsUint32(v) == 0x3f800000.
				std::snprintf(text, sizeof(text), "AsUint32(v) == 0x%x", static_cast<unsigned>(std::bit_cast<uint32>(value)));
			}
			else if constexpr (std::is_same_v<Type, double>)
			{
				std::snprintf(text, sizeof(text), "AsUint64(v) == 0x%llx", static_cast<unsigned long long>(std::bit_cast<uint64>(value)));
			}
			else if constexpr (std::is_same_v<Type, Vec2>)
			{
				// Both halves refer to the members of v, so the script variable has to be a Vec2
				// as well.
				std::snprintf(text, sizeof(text), "AsUint64(v.x) == 0x%llx && AsUint64(v.y) == 0x%llx",
					static_cast<unsigned long long>(std::bit_cast<uint64>(value.x)), static_cast<unsigned long long>(std::bit_cast<uint64>(value.y)));
			}
			else if constexpr (std::is_signed_v<Type>)
			{
				// Signed values are written in decimal, so -3 becomes v == -3. Callers pass int32
				// for the narrow integer types, which keeps one form for them.
				std::snprintf(text, sizeof(text), "v == %lld", static_cast<long long>(value));
			}
			else
			{
				// Unsigned values are written in hex after widening to 64 bits, so 10 becomes v ==
				// 0xa.
				std::snprintf(text, sizeof(text), "v == 0x%llx", static_cast<unsigned long long>(value));
			}

			return Unicode::Widen(text);
		}

		/// The text of a uint64 constant.
		String Hex(const uint64 value)
		{
			// The prefix, at most 16 hex digits and the terminator take 19 bytes.
			char text[32];
			std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
			return Unicode::Widen(text);
		}

		// One row of the comparison table: script text for a draw beside the C++ code that
		// predicts it. The predictor takes the engine by reference because it has to advance it by
		// as many outputs as the script's draw uses.
		struct Sequence
		{
			/// Statements before the reseed (values that draw nothing).
			const char32* setup;

			/// The draw, compared with each expected value in turn.
			const char32* draw;

			/// The condition on v that the next draw must meet, from Abseil over the engine.
			std::function<String(SFMTEngine64&)> expected;
		};

		// The uniform point of a triangle, from two canonical doubles.
		Vec2 InTriangle(SFMTEngine64& e, const Vec2& p0, const Vec2& p1, const Vec2& p2)
		{
			// The two draws are separate statements so that u surely gets the first output and v
			// the second. Inside one expression their order could be left to the compiler.
			double u = detail::UniformDoubleFromBits(e());
			double v = detail::UniformDoubleFromBits(e());
			// A pair beyond the diagonal is folded back into the triangle: (0.75, 0.5) adds up to
			// 1.25 and becomes (0.25, 0.5).
			if ((u + v) > 1.0)
			{
				u = (1.0 - u);
				v = (1.0 - v);
			}
			// The result is compared bit by bit, so the grouping of these sums matters and must
			// not be simplified. For corners (0,0), (10,0), (0,3) with u = 0.25 and v = 0.5 it
			// gives (2.5, 1.5).
			return Vec2{ (((p1.x - p0.x) * u + p0.x) + (p2.x - p0.x) * v), (((p1.y - p0.y) * u + p0.y) + (p2.y - p0.y) * v) };
		}

		// For each row the expected values are computed first and built into one script, which
		// reseeds and repeats the draws. A final raw draw then checks that both sides used the
		// same number of engine outputs, which matching values alone would not prove.
		TEST_F(ScriptRandom, SequencesAreAbseilsOverTheThreadsEngine)
		{
			constexpr uint64 Seed = 20240917;
			constexpr int32 Draws = 24;
			// The rows cover integer widths, open and closed ends, real ranges and a quad. When
			// adding one, give the same bounds and types in the script text and in the Abseil
			// call, since the type decides how an output is turned into a value.
			const Sequence cases[] = {
				{ U"", U"Random(uint8(0), uint8(2))", [](SFMTEngine64& e) { return Literal<int32>(absl::uniform_int_distribution<uint8>(0, 2)(e)); } },
				{ U"", U"Random(uint8(10), uint8(200))", [](SFMTEngine64& e) { return Literal<int32>(absl::uniform_int_distribution<uint8>(10, 200)(e)); } },
				{ U"", U"Random(int8(-100), int8(27))", [](SFMTEngine64& e) { return Literal<int32>(absl::uniform_int_distribution<int8>(-100, 27)(e)); } },
				{ U"", U"RandomOpen(int8(-128), int8(127))", [](SFMTEngine64& e) { return Literal<int32>(absl::Uniform(absl::IntervalOpen, e, int8{ -128 }, int8{ 127 })); } },
				{ U"", U"RandomClosedOpen(uint16(7), uint16(40000))", [](SFMTEngine64& e) { return Literal<int32>(absl::Uniform(absl::IntervalClosedOpen, e, uint16{ 7 }, uint16{ 40000 })); } },
				{ U"", U"Random(int16(-1000), int16(1000))", [](SFMTEngine64& e) { return Literal<int32>(absl::uniform_int_distribution<int16>(-1000, 1000)(e)); } },
				{ U"", U"RandomOpenClosed(int16(-3), int16(3))", [](SFMTEngine64& e) { return Literal<int32>(absl::Uniform(absl::IntervalOpenClosed, e, int16{ -3 }, int16{ 3 })); } },
				{ U"", U"Random(0, 999999)", [](SFMTEngine64& e) { return Literal<int32>(absl::uniform_int_distribution<int32>(0, 999999)(e)); } },
				{ U"", U"Random(uint64(3), uint64(0x7000000000000001))", [](SFMTEngine64& e) { return Literal<uint64>(absl::uniform_int_distribution<uint64>(3, 0x7000000000000001)(e)); } },
				{ U"", U"RandomInt8()", [](SFMTEngine64& e) { return Literal<int32>(absl::Uniform(absl::IntervalClosed, e, int8{ -128 }, int8{ 127 })); } },
				{ U"", U"RandomUint16()", [](SFMTEngine64& e) { return Literal<uint64>(absl::Uniform<uint16>(e)); } },
				{ U"", U"Random(0.25, 10.0)", [](SFMTEngine64& e) { return Literal<double>(absl::Uniform(absl::IntervalClosedOpen, e, 0.25, 10.0)); } },
				{ U"", U"Random(0.25f, 10.0f)", [](SFMTEngine64& e) { return Literal<float>(absl::Uniform(absl::IntervalClosedOpen, e, 0.25f, 10.0f)); } },
				{ U"", U"RandomClosed(-1.0f, 1.0f)", [](SFMTEngine64& e) { return Literal<float>(absl::Uniform(absl::IntervalClosed, e, -1.0f, 1.0f)); } },
				{ U"", U"RandomOpen(0.0, 1.0)", [](SFMTEngine64& e) { return Literal<double>(absl::Uniform(absl::IntervalOpen, e, 0.0, 1.0)); } },
				{ U"", U"RandomOpenClosed(-5.0, 5.0)", [](SFMTEngine64& e) { return Literal<double>(absl::Uniform(absl::IntervalOpenClosed, e, -5.0, 5.0)); } },
				{ U"", U"Random(3.5f)", [](SFMTEngine64& e) { return Literal<float>(absl::Uniform(absl::IntervalClosedOpen, e, 0.0f, 3.5f)); } },
				// A zero-width real range is accepted at once: one draw, its value the bound.
				{ U"", U"Random(1.0, 1.0)", [](SFMTEngine64& e) { return Literal<double>(absl::Uniform(absl::IntervalClosedOpen, e, 1.0, 1.0)); } },
				{ U"Quad q(Vec2(0, 0), Vec2(10, 0), Vec2(12, 9), Vec2(0, 3));", U"RandomVec2(q)", [](SFMTEngine64& e)
					{
						const Vec2 p0{ 0, 0 }, p1{ 10, 0 }, p2{ 12, 9 }, p3{ 0, 3 };
						// Half the absolute cross product is the area of a triangle. Here a0 = |0
						// - (-10 * 3)| / 2 = 15 and a1 = |36 + 60| / 2 = 48, so the second
						// triangle is chosen about three times as often.
						const double a0 = (std::abs((p0.x - p3.x) * (p1.y - p0.y) - (p0.x - p1.x) * (p3.y - p0.y)) * 0.5);
						const double a1 = (std::abs((p3.x - p2.x) * (p1.y - p3.y) - (p3.x - p1.x) * (p2.y - p3.y)) * 0.5);
						absl::discrete_distribution<size_t> choice{ a0, a1 };
						// The choice is drawn before the two doubles of the point; the other way
						// round, both would come from different outputs.
						const size_t index = choice(e);
						return Literal<Vec2>((index == 0) ? InTriangle(e, p0, p1, p3) : InTriangle(e, p3, p1, p2));
					} },
			};

			for (const Sequence& c : cases)
			{
				Reseed(Seed);
				// e is an object of its own, so the predictions advance it without touching the
				// thread's generator. It has to be taken straight after the reseed.
				SFMTEngine64 e = GetThreadRandomEngine();
				// The setup stands before the reseed in the script, so whatever it does cannot
				// shift the sequence. The counter n starts at 0 after it.
				String body = String{ c.setup } + U"Reseed(" + Hex(Seed) + U"); int32 n = 0;";

				for (int32 i = 0; i < Draws; ++i)
				{
					// expected(e) runs now, while the text is being built, and leaves a fixed
					// number in the script. The braces give each v its own scope, so 24 variables
					// of the same name do not clash.
					body += U" { auto v = " + String{ c.draw } + U"; if (" + c.expected(e) + U") { ++n; } }";
				}

				// The same number of draws as Abseil made: the next output is the engine's next.
				body += U" if (RandomUint64() == " + Hex(e()) + U") { ++n; } return n;";
				const auto result = eval<int32>(body);
				// 24 matching draws and the matching raw output after them make 25. A smaller
				// count tells how many conditions failed, and the printed body shows which values
				// were expected.
				EXPECT_EQ(result.value, Draws + 1) << String{ c.draw } << "\n" << body << "\n" << result.error;
			}
		}

		// The first raw output after the reseed must still be unused once the range has been asked
		// for. Despite the name, the list also has real ranges that are reversed or infinite. The
		// zero-width real range Random(1.0, 1.0) is not among them, since it does take one draw.
		TEST_F(ScriptRandom, EmptyIntegerRangesMakeNoDraw)
		{
			const char32* bodies[] = {
				U"RandomClosedOpen(uint8(0), uint8(0))",
				U"RandomOpenClosed(uint8(255), uint8(255))",
				U"RandomOpen(int16(5), int16(6))",
				U"Random(6, 5)",
				U"RandomOpen(2.0, 1.0)",
				U"Random(Math::Inf)",
				U"RandomClosed(0.0, Math::Inf)",
			};

			for (const char32* draw : bodies)
			{
				Reseed(5);
				// This is the output the script must see from RandomUint64() if its draw left the
				// generator alone.
				const uint64 first = GetThreadRandomEngine()();
				const auto result = eval<bool>(String{ U"Reseed(5); " } + draw + U"; return RandomUint64() == " + Hex(first) + U";");
				EXPECT_EQ(result.value, true) << String{ draw } << result.error;
			}
		}
	}
}
