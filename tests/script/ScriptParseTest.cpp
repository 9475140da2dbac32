/*
 * Runs the script's Parse and ParseOr functions on text and compares what they read with native
 * values. The two families differ on bad input: Parse raises a script exception whose message
 * quotes the text, while ParseOr returns the fallback it was given. The tests go from integers
 * through floats and geometry types to colours, and pin down which odd input is still accepted and
 * which is refused.
 */
#include "ScriptValueTest.hpp"
#include "geometry/Mat3x2.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptParse = ScriptValueTest;

		TEST_F(ScriptParse, IntegersTakeTheirBaseFromTheTextAndMustFitTheType)
		{
			// A leading 0 means octal, so "010" is 8, and "08" fails because 8 is not an octal
			// digit. "0x1F" is 16 + 15 = 31. The lowest int32 is written as a subtraction because
			// 2147483648 alone does not fit an int.
			expectExactly<int32>({
				{ U"return ParseInt32(\"42\");", 42 },
				{ U"return ParseInt32(\" 42 \");", 42 },
				{ U"return ParseInt32(\"+42\");", 42 },
				{ U"return ParseInt32(\"010\");", 8 },
				{ U"return ParseInt32(\"0x1F\");", 31 },
				{ U"return ParseInt32(\"-2147483648\");", -2147483647 - 1 },
				{ U"return ParseOrInt32(\"abc\", 7);", 7 },
				{ U"return ParseOrInt32(\"08\", -1);", -1 },
			});
			// 256 is one too many for a uint8 and counts as a failure, so the fallback 9 comes
			// back and not a wrapped 0.
			expectExactly<uint8>({ { U"return ParseUint8(\"255\");", 255 }, { U"return ParseOrUint8(\"256\", 9);", 9 } });
			expectExactly<int8>({ { U"return ParseInt8(\"-128\");", -128 } });
			expectExactly<int64>({ { U"return ParseInt64(\"-9000000000\");", -9000000000LL } });
			expectExactly<uint64>({ { U"return ParseUint64(\"18446744073709551615\");", 18446744073709551615ULL } });
		}

		TEST_F(ScriptParse, AFailedParseRaisesTheEnginesMessageWithTheText)
		{
			// The messages carry native type names, so int64 shows up as long long. For
			// floating-point text the leading blanks are gone from the quoted part: "  x" is
			// reported as "x". Three numbers are not enough for an HSV.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"ParseInt32(\"08\");", U"ParseInt<int32>(\"08\") failed" },
				{ U"ParseInt32(\"4 2\");", U"ParseInt<int32>(\"4 2\") failed" },
				{ U"ParseInt32(\"\");", U"ParseInt<int32>(\"\") failed" },
				{ U"ParseUint8(\"256\");", U"ParseInt<uint8>(\"256\") failed" },
				{ U"ParseUint8(\"-1\");", U"ParseInt<uint8>(\"-1\") failed" },
				{ U"ParseInt64(\"x\");", U"ParseInt<long long>(\"x\") failed" },
				{ U"ParseUint64(\"x\");", U"ParseInt<unsigned long long>(\"x\") failed" },
				{ U"ParseDouble(\"abc\");", U"ParseFloat(\"abc\") failed" },
				{ U"ParseDouble(\"  x\");", U"ParseFloat(\"x\") failed" },
				{ U"ParseBool(\"yes\");", U"ParseBool(\"yes\") failed" },
				{ U"ParseVec2(\"(1, 2\");", U"Parse<Vec2>(\"(1, 2\") failed" },
				{ U"ParseHSV(\"(120, 0.5, 1)\");", U"Parse<HSV>(\"(120, 0.5, 1)\") failed" },
			};

			for (const auto& [body, message] : cases)
			{
				EXPECT_EQ(exceptionOf(body), message) << String{ body };
			}
		}

		TEST_F(ScriptParse, AScriptCanCatchAFailedParseAndGetsTheZeroValue)
		{
			// The exception leaves the try block before the assignment, so v still holds 5 and the
			// catch returns 5 + 100 = 105.
			expectExactly<int32>({ { U"int32 v = 5; try { v = ParseInt32(\"z\"); } catch { return v + 100; } return v;", 105 } });
			expectExactly<bool>({ { U"bool caught = false; try { ParseBool(\"no\"); } catch { caught = true; } return caught;", true } });
		}

		TEST_F(ScriptParse, BoolsFloatsAndDoubles)
		{
			expectExactly<bool>({
				{ U"return ParseBool(\"TRUE\");", true },
				{ U"return ParseBool(\" false \");", false },
				{ U"return ParseOrBool(\"maybe\", true);", true },
			});
			// A double may be followed by other text, which is ignored, but an empty string is a
			// failure and gives the fallback.
			expectExactly<double>({
				{ U"return ParseDouble(\"1.5abc\");", 1.5 },
				{ U"return ParseOrDouble(\"\", 2.5);", 2.5 },
			});
			expectExactly<float>({ { U"return ParseFloat(\"0.25\");", 0.25f }, { U"return ParseOrFloat(\"q\", 3);", 3.0f } });
		}

		TEST_F(ScriptParse, ValueTypesReadAnySeparatorCharacters)
		{
			// Brackets and separators may be other characters, as in "[1;2]", and text after the
			// closing one is ignored. The closing character itself is required: "(1, 2" falls back
			// to Vec2(7, 8).
			expectExactly<Vec2>({
				{ U"return ParseVec2(\"(1, 2)\");", Vec2{ 1, 2 } },
				{ U"return ParseVec2(\"[1;2]\");", Vec2{ 1, 2 } },
				{ U"return ParseVec2(\"(1, 2) and more\");", Vec2{ 1, 2 } },
				{ U"return ParseOrVec2(\"(1, 2\", Vec2(7, 8));", Vec2{ 7, 8 } },
			});
			expectExactly<Point>({ { U"return ParsePoint(\"(-3, 4)\");", Point{ -3, 4 } } });
			// All four numbers must be there. With three, the whole fallback is returned and
			// nothing of the partial reading is kept.
			expectExactly<Rect>({
				{ U"return ParseRect(\"(1, 2, 3, 4)\");", Rect{ 1, 2, 3, 4 } },
				{ U"return ParseOrRect(\"(1, 2, 3)\", Rect(9, 9, 9, 9));", Rect{ 9, 9, 9, 9 } },
			});
			expectExactly<Vec4>({ { U"return ParseVec4(\"(1, 2, 3, 4)\");", Vec4{ 1, 2, 3, 4 } } });
			expectExactly<Circle>({ { U"return ParseCircle(\"(1, 2, 3)\");", Circle{ 1, 2, 3 } } });
			expectExactly<Line>({ { U"return ParseLine(\"((1, 2), (3, 4))\");", Line{ 1, 2, 3, 4 } } });
			expectExactly<Quad>({ { U"return ParseQuad(\"((1, 2), (3, 4), (5, 6), (7, 8))\");", Quad{ Vec2{ 1, 2 }, Vec2{ 3, 4 }, Vec2{ 5, 6 }, Vec2{ 7, 8 } } } });
			// Two points do not make a triangle, so the fallback is returned whole.
			expectExactly<Triangle>({ { U"return ParseOrTriangle(\"((1, 2), (3, 4))\", Triangle(0, 0, 1, 0, 0, 1));", Triangle{ 0, 0, 1, 0, 0, 1 } } });
		}

		TEST_F(ScriptParse, Mat3x2FillsItsSixFieldsInOrder)
		{
			// Six different numbers, each compared with its own field, so that two swapped fields
			// would be noticed.
			expectExactly<bool>({ { U"Mat3x2 m = ParseMat3x2(\"((1, 2), (3, 4), (5, 6))\");"
				U"return m._11 == 1 && m._12 == 2 && m._21 == 3 && m._22 == 4 && m._31 == 5 && m._32 == 6;", true } });
		}

		TEST_F(ScriptParse, ColoursReadAHexCodeOrThreeOrFourChannels)
		{
			// Each digit of the short form is doubled, so "#f00" is 255, 0, 0, and the last pair
			// of the eight-digit form is the alpha, 0x80 = 128. A code with five digits raises
			// nothing and gives opaque black. Channels wrap at 256, so 300 becomes 300 - 256 = 44.
			// Without a fourth number the alpha is 255.
			expectExactly<Color>({
				{ U"return ParseColor(\"#f00\");", Color{ 255, 0, 0, 255 } },
				{ U"return ParseColor(\"#ff000080\");", Color{ 255, 0, 0, 128 } },
				{ U"return ParseColor(\"#12345\");", Color{ 0, 0, 0, 255 } },
				{ U"return ParseColor(\"(10, 20, 30)\");", Color{ 10, 20, 30, 255 } },
				{ U"return ParseColor(\"(300, 0, 0, 0)\");", Color{ 44, 0, 0, 0 } },
				{ U"return ParseOrColor(\"(1, 2)\", Color(5, 6, 7, 8));", Color{ 5, 6, 7, 8 } },
			});
			// Hex channels are scaled so that 255 becomes 1, and a missing alpha becomes 1.
			expectExactly<ColorF>({
				{ U"return ParseColorF(\"#ff0000\");", ColorF{ 1, 0, 0, 1 } },
				{ U"return ParseColorF(\"(0.5, 0.25, 1)\");", ColorF{ 0.5, 0.25, 1, 1 } },
			});
		}

		TEST_F(ScriptParse, HSVNeedsFourNumbers)
		{
			// Unlike ColorF, an HSV has no default for a missing alpha: three numbers count as a
			// failure and the fallback's four fields come back.
			expectExactly<bool>({
				{ U"HSV c = ParseHSV(\"(120, 0.5, 1, 0.25)\"); return c.h == 120 && c.s == 0.5 && c.v == 1 && c.a == 0.25;", true },
				{ U"HSV c = ParseOrHSV(\"(120, 0.5, 1)\", HSV(7, 1, 1, 1)); return c.h == 7 && c.s == 1 && c.v == 1 && c.a == 1;", true },
			});
		}
	}
}
