/*
 * Runs short AngelScript bodies that use the color types and compares what they return with values
 * written out or computed in C++. The first test counts what the engine has registered, and the
 * others hand tables of script text and expected value to expectExactly, or scripts that must not
 * be accepted to expectRefused. All of them work through the ScriptValueTest fixture, and each row
 * builds the values it needs, so rows can be added or moved freely. Where a row packs two results
 * into one number, the first is multiplied by 1000 so that both can be read back from a failure.
 */
#include <angelscript.h>
#include <cmath>
#include <string>
#include "ScriptValueTest.hpp"
#include "base/Unicode.hpp"
#include "geometry/Palette.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		using ScriptColor = ScriptValueTest;

		// The counts are exact, so registering or removing a member or a palette entry has to be
		// matched here.
		TEST_F(ScriptColor, EveryDeclarationIsRegistered)
		{
			asIScriptEngine* engine = host.getEngine();
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			// Each row holds a type name, its property count and its method count. Constructors
			// are not methods to AngelScript; they are counted as behaviours further down.
			const std::tuple<const char*, asUINT, asUINT> types[] = {
				{ "Color", 4, 31 },
				{ "ColorF", 4, 51 },
				{ "HSV", 4, 25 },
			};

			for (const auto& [name, properties, methods] : types)
			{
				const asITypeInfo* type = engine->GetTypeInfoByName(name);
				// Stops the whole test on an unknown name, which is also why the behaviour checks
				// after the loop can use their lookups directly.
				ASSERT_NE(type, nullptr) << name;
				EXPECT_EQ(type->GetPropertyCount(), properties) << name;
				EXPECT_EQ(type->GetMethodCount(), methods) << name;
			}

			EXPECT_EQ(engine->GetTypeInfoByName("Color")->GetBehaviourCount(), 9u);
			EXPECT_EQ(engine->GetTypeInfoByName("ColorF")->GetBehaviourCount(), 11u);
			EXPECT_EQ(engine->GetTypeInfoByName("HSV")->GetBehaviourCount(), 7u);

			size_t palette = 0;
			size_t linear = 0;

			for (asUINT i = 0; i < engine->GetGlobalPropertyCount(); ++i)
			{
				const char* nameSpace = nullptr;
				engine->GetGlobalPropertyByIndex(i, nullptr, &nameSpace);
				// The names are compared as strings because two const char pointers would compare
				// by address. The whole namespace has to match, so an entry of Linear::Palette is
				// not counted under Palette too. Each comparison adds 0 or 1.
				palette += (std::string{ nameSpace } == "Palette");
				linear += (std::string{ nameSpace } == "Linear::Palette");
			}

			EXPECT_EQ(palette, 149u);
			EXPECT_EQ(linear, 149u);
		}

		// Two conversion rules meet in this type. Integer arguments keep their low eight bits, so
		// 300 becomes 300 - 256 = 44, while floating-point channels are clamped to 0..1 and
		// rounded, so 1.2 gives 255, -0.1 gives 0 and 0.998 * 255 = 254.49 gives 254. NaN becomes
		// 0.
		TEST_F(ScriptColor, Color)
		{
			// A three-digit hex text doubles each digit, so 8 becomes 0x88 = 136, and text of an
			// unsupported length gives opaque black. lerp truncates, so 127.5 becomes 127 in both
			// directions, and it does not clamp: a factor of 2 reaches 510, whose low byte is 254.
			// A gamma of zero or less blackens the color but keeps its alpha. FromRGBA reads red
			// from the highest byte and FromABGR from the lowest, which makes FromABGR the inverse
			// of asUint32.
			expectExactly<Color>({
				{ U"return Color(\"#F80\");", Color{ 255, 136, 0, 255 } },
				{ U"return Color(\"#FF800080\");", Color{ 255, 128, 0, 128 } },
				{ U"return Color(\"\");", Color{ 0, 0, 0, 255 } },
				{ U"return Color(\"#12345\");", Color{ 0, 0, 0, 255 } },
				{ U"return Color(1, 2, 3);", Color{ 1, 2, 3, 255 } },
				{ U"return Color(7);", Color{ 7, 7, 7, 255 } },
				{ U"return Color(Color(1, 2, 3, 4), 9);", Color{ 1, 2, 3, 9 } },
				{ U"return Color(ColorF(0.5, 0.5, 0.5, 1.0));", Color{ 128, 128, 128, 255 } },
				{ U"return Color(ColorF(1.2, -0.1, 0.998, 0.999));", Color{ 255, 0, 254, 255 } },
				{ U"return Color(ColorF(Math::NaN, 1, 1, 1), 7);", Color{ 0, 255, 255, 7 } },
				{ U"return Color(HSV(120));", Color{ 0, 255, 0, 255 } },
				{ U"return Color(HSV(120), 300);", Color{ 0, 255, 0, 44 } },
				{ U"Color c(1, 2, 3); c = ColorF(1, 0, 0, 0.5); return c;", Color{ 255, 0, 0, 128 } },
				{ U"Color c(1, 2, 3); c = HSV(240); return c;", Color{ 0, 0, 255, 255 } },
				{ U"Color c(1, 2, 3); Color d(4, 5, 6, 7); c = d; return c;", Color{ 4, 5, 6, 7 } },
				{ U"return ~Color(10, 20, 30, 40);", Color{ 245, 235, 225, 40 } },
				{ U"return Color(1, 2, 3, 4).withR(300).withG(5).withB(6).withA(7);", Color{ 44, 5, 6, 7 } },
				{ U"Color c(0, 0, 0, 0); c.setR(300).setG(1).setB(2).setA(3); return c;", Color{ 44, 1, 2, 3 } },
				{ U"Color c(1, 2, 3, 4); c.setRGB(9); return c;", Color{ 9, 9, 9, 4 } },
				{ U"Color c(1, 2, 3, 4); c.setRGB(7, 8, 9); return c;", Color{ 7, 8, 9, 4 } },
				{ U"Color c(1, 2, 3, 4); c.set(9); return c;", Color{ 9, 9, 9, 255 } },
				{ U"Color c(1, 2, 3, 4); c.set(5, 6, 7, 8); return c;", Color{ 5, 6, 7, 8 } },
				{ U"Color c(1, 2, 3, 4); c.set(Color(11, 12, 13, 14)); return c;", Color{ 11, 12, 13, 14 } },
				{ U"return Color(0, 0, 0, 0).lerp(Color(255, 255, 255, 255), 0.5);", Color{ 127, 127, 127, 127 } },
				{ U"return Color(255, 255, 255, 255).lerp(Color(0, 0, 0, 0), 0.5);", Color{ 127, 127, 127, 127 } },
				{ U"return Color(0, 0, 0, 0).lerp(Color(255, 255, 255, 255), 2.0);", Color{ 254, 254, 254, 254 } },
				{ U"return Color(10, 20, 30, 40).gamma(0.0);", Color{ 0, 0, 0, 40 } },
				{ U"return Color(10, 20, 30, 40).gamma(-1.0);", Color{ 0, 0, 0, 40 } },
				{ U"return Color(10, 20, 30, 40).gamma(1.0);", Color{ 10, 20, 30, 40 } },
				{ U"return Color::Zero();", Color{ 0, 0, 0, 0 } },
				{ U"return Color::FromRGBA(0x11223344);", Color{ 17, 34, 51, 68 } },
				{ U"return Color::FromABGR(0x11223344);", Color{ 68, 51, 34, 17 } },
				{ U"return Color::FromABGR(Color(1, 2, 3, 4).asUint32());", Color{ 1, 2, 3, 4 } },
				{ U"return Alpha(511);", Color{ 255, 255, 255, 255 } },
				{ U"return ToColor(1.5);", Color{ 255, 255, 255, 255 } },
				{ U"return ToColor(-2.0);", Color{ 0, 0, 0, 255 } },
				{ U"return ToColor(0.5f);", Color{ 128, 128, 128, 255 } },
			});

			// ToUint8 rounds, 0.3 * 255 = 76.5 to 77, but grayscale0_255 truncates: pure green is
			// 0.587 * 255 = 149.685 and gives 149. The same truncation turns gray 128 into 127,
			// since its weighted sum falls just short of 128 in floating point. The RGB variants
			// of the minimum and maximum skip alpha; the plain ones include it, hence 1 * 1000 +
			// 200.
			expectExactly<int64>({
				{ U"return Color::ToUint8(0.3f);", 77 },
				{ U"return Color::ToUint8(0.3);", 77 },
				{ U"return Color::ToUint8(Math::NaN);", 0 },
				{ U"return Color(128, 128, 128).grayscale0_255();", 127 },
				{ U"return Color(100, 100, 100).grayscale0_255();", 100 },
				{ U"return Color(255, 255, 255).grayscale0_255();", 255 },
				{ U"return Color(0, 255, 0).grayscale0_255();", 149 },
				{ U"return Color(5, 9, 3, 1).minRGBComponent() * 1000 + Color(5, 9, 3, 1).maxRGBComponent();", 3009 },
				{ U"return Color(5, 9, 3, 1).minComponent() * 1000 + Color(5, 9, 3, 200).maxComponent();", 1200 },
				{ U"return Color(1, 2, 3, 4).asUint32();", 0x04030201 },
				{ U"return (Color(1, 2, 3, 4) == Color(1, 2, 3, 4) && Color(1, 2, 3, 4) != Color(1, 2, 3, 5)) ? 1 : 0;", 1 },
			});

			// White is not exactly 1 here because the rounded weighted sum ends one step below it;
			// reordering the arithmetic could change that last digit. The curve functions convert
			// alpha by plain division, 51 / 255 = 0.2, without applying the curve to it.
			expectExactly<double>({
				{ U"return Color(255, 255, 255).grayscale();", 0.9999999999999999 },
				{ U"return Color(255, 128, 0).removeSRGBCurve().g;", Color{ 255, 128, 0 }.removeSRGBCurve().g },
				{ U"return Color(255, 128, 0, 51).applySRGBCurve().a;", 0.2 },
			});

			// Alpha is left out of the text, and each channel is padded to two digits, so 10
			// becomes 0A.
			expectExactly<String>({
				{ U"return Color(255, 128, 0, 7).toHex();", U"FF8000" },
				{ U"return Color(0, 0, 10, 255).toHex();", U"00000A" },
			});

			// The hash covers the color's four bytes in memory order, so a named C++ object is
			// needed to take the address of the same bytes.
			const Color color{ 1, 2, 3, 4 };
			expectExactly<uint64>({
				{ U"return Color(1, 2, 3, 4).hash();", FNV1a64(&color, 4) },
			});
		}

		// Channels are doubles here and are stored without clamping, so values such as 2 or 4
		// survive construction, assignment and arithmetic. Clamping happens only on the way to
		// Color.
		TEST_F(ScriptColor, ColorF)
		{
			// Alpha follows the kind of operation. Adding, subtracting and scaling by a number
			// keep the left color's alpha, while multiplying two colors multiplies it as well: 0.5
			// * 0.5 = 0.25. gamma raises each channel to 1 / gamma, so 0.5 squares 0.25 to 0.0625.
			// A Vec4 is read as r, g, b, a whatever it came from, so passing argb() puts the old
			// alpha, 4, into red. Transparency is the complement of alpha: 0.25 gives 0.75.
			expectExactly<ColorF>({
				{ U"return ColorF(Color(255, 128, 0, 255));", ColorF{ 1.0, 128 / 255.0, 0.0, 1.0 } },
				{ U"return ColorF(Color(255, 128, 0, 0), 0.5);", ColorF{ 1.0, 128 / 255.0, 0.0, 0.5 } },
				{ U"return ColorF(0.25);", ColorF{ 0.25, 0.25, 0.25, 1.0 } },
				{ U"return ColorF(0.25, 0.5);", ColorF{ 0.25, 0.25, 0.25, 0.5 } },
				{ U"return ColorF(1, 2, 3);", ColorF{ 1, 2, 3, 1 } },
				{ U"return ColorF(ColorF(1, 2, 3, 4), 0.5);", ColorF{ 1, 2, 3, 0.5 } },
				{ U"return ColorF(ColorF(1, 2, 3, 4).rgb());", ColorF{ 1, 2, 3, 1 } },
				{ U"return ColorF(ColorF(1, 2, 3, 4).rgb(), 0.5);", ColorF{ 1, 2, 3, 0.5 } },
				{ U"return ColorF(ColorF(1, 2, 3, 4).argb());", ColorF{ 4, 1, 2, 3 } },
				{ U"return ColorF(HSV(240), 0.5);", ColorF{ 0, 0, 1, 0.5 } },
				{ U"return ColorF(HSV(0, 0, 1, 0.25));", ColorF{ 1, 1, 1, 0.25 } },
				{ U"return ColorF(\"#FF0000\");", ColorF{ 1, 0, 0, 1 } },
				{ U"return ColorF(\"#F0\");", ColorF{ 0, 0, 0, 1 } },
				{ U"ColorF c(0); c = Color(255, 0, 0, 0); return c;", ColorF{ 1, 0, 0, 0 } },
				{ U"ColorF c(0); c = HSV(120, 0.5); return c;", ColorF{ 0, 1, 0, 0.5 } },
				{ U"ColorF c(0); ColorF d(1, 2, 3, 4); c = d; return c;", ColorF{ 1, 2, 3, 4 } },
				{ U"return ColorF(0.25, 0.5, 0.75, 0.5) + ColorF(0.25, 0.25, 0.25, 0.25);", ColorF{ 0.5, 0.75, 1.0, 0.5 } },
				{ U"return ColorF(0.25, 0.5, 1, 0.5) - ColorF(0.25, 0.25, 0.25, 0.25);", ColorF{ 0.0, 0.25, 0.75, 0.5 } },
				{ U"ColorF c(1, 2, 3, 0.5); c += ColorF(1, 1, 1, 1); c -= ColorF(0.5, 0.5, 0.5, 1); return c;", ColorF{ 1.5, 2.5, 3.5, 0.5 } },
				{ U"return ColorF(1, 1, 1, 0.5) * 2.0;", ColorF{ 2, 2, 2, 0.5 } },
				{ U"return 2.0 * ColorF(1, 1, 1, 0.5);", ColorF{ 2, 2, 2, 0.5 } },
				{ U"return ColorF(1, 1, 1, 0.5) * ColorF(1, 1, 1, 0.5);", ColorF{ 1, 1, 1, 0.25 } },
				{ U"ColorF c(1, 2, 3, 0.5); c *= 2.0; return c;", ColorF{ 2, 4, 6, 0.5 } },
				{ U"ColorF c(1, 2, 3, 0.5); c *= ColorF(2, 2, 2, 0.5); return c;", ColorF{ 2, 4, 6, 0.25 } },
				{ U"return ColorF(1, 2, 3, 4).withR(5).withG(6).withB(7).withA(8);", ColorF{ 5, 6, 7, 8 } },
				{ U"ColorF c(0, 0, 0, 0); c.setR(1).setG(2).setB(3).setA(4); return c;", ColorF{ 1, 2, 3, 4 } },
				{ U"ColorF c(1, 2, 3, 4); c.setRGB(9); return c;", ColorF{ 9, 9, 9, 4 } },
				{ U"ColorF c(1, 2, 3, 4); c.setRGB(7, 8, 9); return c;", ColorF{ 7, 8, 9, 4 } },
				{ U"ColorF c(1, 2, 3, 4); c.set(9); return c;", ColorF{ 9, 9, 9, 1 } },
				{ U"ColorF c(1, 2, 3, 4); c.set(5, 6, 7, 8); return c;", ColorF{ 5, 6, 7, 8 } },
				{ U"ColorF c(1, 2, 3, 4); c.set(ColorF(0.5)); return c;", ColorF{ 0.5, 0.5, 0.5, 1 } },
				{ U"return ColorF(0, 1, 2, 3).lerp(ColorF(2, 3, 4, 5), 0.5);", ColorF{ 1, 2, 3, 4 } },
				{ U"return ColorF(0.25, 0.5, 1, 0.5).gamma(0.0);", ColorF{ 0, 0, 0, 0.5 } },
				{ U"return ColorF(0.25, 0.5, 1, 0.5).gamma(0.5);", ColorF{ 0.0625, 0.25, 1, 0.5 } },
				{ U"return ColorF(0.5, 0.5, 0.5, 0.5).removeSRGBCurve();", ColorF{ 0.5, 0.5, 0.5, 0.5 }.removeSRGBCurve() },
				{ U"return ColorF(0.5, 0.5, 0.5, 0.5).applySRGBCurve();", ColorF{ 0.5, 0.5, 0.5, 0.5 }.applySRGBCurve() },
				{ U"return ColorF::Zero();", ColorF{ 0, 0, 0, 0 } },
				{ U"return ColorF::One();", ColorF{ 1, 1, 1, 1 } },
				{ U"return AlphaF(0.25);", ColorF{ 1, 1, 1, 0.25 } },
				{ U"return Transparency(0.25);", ColorF{ 1, 1, 1, 0.75 } },
			});

			// Out-of-range channels saturate, -1 to 0 and 2 to 255, and 0.5 * 255 = 127.5 rounds
			// up to 128. An alpha given separately replaces the color's own.
			expectExactly<Color>({
				{ U"return ColorF(1.0, 0.5, -1.0, 2.0).toColor();", Color{ 255, 128, 0, 255 } },
				{ U"return Color(ColorF(1.0, 0.5, -1.0, 2.0), 9);", Color{ 255, 128, 0, 9 } },
			});

			// Values of more than 16 bytes come back through memory, those of 16 in two SSE registers.
			expectExactly<Vec2>({
				{ U"return ColorF(1, 2, 3, 4).rg();", Vec2{ 1, 2 } },
				{ U"return ColorF(1, 2, 3, 4).gb();", Vec2{ 2, 3 } },
				{ U"return ColorF(1, 2, 3, 4).ba();", Vec2{ 3, 4 } },
			});

			expectExactly<Vec3>({
				{ U"return ColorF(1, 2, 3, 4).rgb();", Vec3{ 1, 2, 3 } },
				{ U"return ColorF(1, 2, 3, 4).gba();", Vec3{ 2, 3, 4 } },
				{ U"return ColorF(1, 2, 3, 4).bgr();", Vec3{ 3, 2, 1 } },
			});

			expectExactly<Vec4>({
				{ U"return ColorF(1, 2, 3, 4).toVec4();", Vec4{ 1, 2, 3, 4 } },
				{ U"return ColorF(1, 2, 3, 4).rgba();", Vec4{ 1, 2, 3, 4 } },
				{ U"return ColorF(1, 2, 3, 4).rgb0();", Vec4{ 1, 2, 3, 0 } },
				{ U"return ColorF(1, 2, 3, 4).rgb1();", Vec4{ 1, 2, 3, 1 } },
				{ U"return ColorF(1, 2, 3, 4).argb();", Vec4{ 4, 1, 2, 3 } },
				{ U"return ColorF(1, 2, 3, 4).abgr();", Vec4{ 4, 3, 2, 1 } },
			});

			// Narrowing to float overflows to an infinity of the same sign and underflows to 0.
			// The expected third is cast from double to go through the same single rounding.
			expectExactly<Float4>({
				{ U"return ColorF(1, 2, 3, 4).toFloat4();", Float4{ 1, 2, 3, 4 } },
				{ U"return ColorF(1.0 / 3, 1e300, -1e300, 1e-50).toFloat4();", Float4{ static_cast<float>(1.0 / 3), INFINITY, -INFINITY, 0.0f } },
			});

			// An index past the last channel yields 0. The expected gray adds green and red before
			// blue, because floating-point addition depends on its order and the comparison is
			// exact.
			expectExactly<double>({
				{ U"return ColorF(1, 2, 3, 4).elem(0) + ColorF(1, 2, 3, 4).elem(3) * 10;", 41.0 },
				{ U"return ColorF(1, 2, 3, 4).elem(4);", 0.0 },
				{ U"return ColorF(0.25, 0.5, 1, 1).grayscale();", (0.5 * 0.587 + 0.25 * 0.299) + 1.0 * 0.114 },
				{ U"return ColorF(5, 9, 3, 1).minRGBComponent() * 1000 + ColorF(5, 9, 3, 1).maxRGBComponent();", 3009.0 },
				{ U"return ColorF(5, 9, 3, 1).minComponent() * 1000 + ColorF(5, 9, 3, 200).maxComponent();", 1200.0 },
			});

			// Equality follows the floating-point rules: NaN differs from itself, and -0.0 equals
			// 0.0. The hash works on the bytes, where the two zeros differ by their sign bit, so
			// equal colors can have different hashes.
			expectExactly<int32>({
				{ U"ColorF c(Math::NaN); return (c == c) ? 1 : 0;", 0 },
				{ U"return (ColorF(-0.0, 0, 0, 0) == ColorF(0, 0, 0, 0)) ? 1 : 0;", 1 },
				{ U"return (ColorF(-0.0, 0, 0, 0).hash() != ColorF(0, 0, 0, 0).hash()) ? 1 : 0;", 1 },
				{ U"return (ColorF(1, 2, 3, 4) != ColorF(1, 2, 3, 5)) ? 1 : 0;", 1 },
			});

			// Four doubles make up the 32 bytes that are hashed.
			const ColorF color{ 1, 2, 3, 4 };
			expectExactly<uint64>({
				{ U"return ColorF(1, 2, 3, 4).hash();", FNV1a64(&color, 32) },
			});
		}

		TEST_F(ScriptColor, HSV)
		{
			// Hues wrap by whole turns, so -30 and 330 give the same color. Alpha taken from the
			// HSV value is clamped, 2 to 255 and -1 to 0, unlike the channels, while an integer
			// alpha argument keeps its low byte. The rows that go through toColorF take a separate
			// conversion path and have to agree.
			expectExactly<Color>({
				{ U"return HSV(-30, 1, 1).toColor();", Color{ 255, 0, 128, 255 } },
				{ U"return HSV(330, 1, 1).toColor();", Color{ 255, 0, 128, 255 } },
				{ U"return HSV(120).toColor();", Color{ 0, 255, 0, 255 } },
				{ U"return HSV(120).toColor(300);", Color{ 0, 255, 0, 44 } },
				{ U"return HueToColor(240);", Color{ 0, 0, 255, 255 } },
				// A hue just below a whole turn whose fraction rounds up to it is the hue 0.
				{ U"return HSV(-1e-15, 1, 1).toColor();", Color{ 255, 0, 0, 255 } },
				{ U"return HSV(-1e-15, 1, 1, 0.5).toColorF().toColor();", Color{ 255, 0, 0, 128 } },
				// A hue that is not a number stays inside the sector table: every channel is 0.
				{ U"return HSV(Math::NaN, 1, 1).toColor();", Color{ 0, 0, 0, 255 } },
				{ U"return HSV(Math::Inf, 1, 1).toColor();", Color{ 0, 0, 0, 255 } },
				{ U"return HSV(-Math::Inf, 0.5, 0.5, 0.5).toColor();", Color{ 0, 0, 0, 128 } },
				{ U"return HSV(Math::NaN, 1, 1).toColorF().toColor();", Color{ 0, 0, 0, 255 } },
				{ U"return Color(HSV(Math::NaN, 1, 1));", Color{ 0, 0, 0, 255 } },
				// Channels past 1 keep the low eight bits of their byte value, whatever their size.
				{ U"return HSV(0, 1, 2).toColor();", Color{ 254, 0, 0, 255 } },
				{ U"return HSV(0, 1, 1e300, 2).toColor();", Color{ 0, 0, 0, 255 } },
				{ U"return HSV(0, 1, -1e300, -1).toColor();", Color{ 0, 0, 0, 0 } },
			});

			// With two arguments the second is alpha, not saturation, and saturation and value
			// become 1. Sums leave the hue unwrapped, 350 + 20 = 370, but clamp saturation and
			// value to 0..1, and keep the left alpha. lerp is linear in the hue: halfway from 350
			// to 10 is 180, not 0 by the shorter way round.
			expectExactly<HSV>({
				{ U"return HSV();", HSV{ 0, 0, 0, 1 } },
				{ U"return HSV::Zero();", HSV{ 0, 0, 0, 0 } },
				{ U"return HSV(120);", HSV{ 120, 1, 1, 1 } },
				{ U"return HSV(120, 0.5);", HSV{ 120, 1, 1, 0.5 } },
				{ U"return HSV(1, 0.5, 0.25);", HSV{ 1, 0.5, 0.25, 1 } },
				{ U"return HSV(HSV(1, 0.5, 0.25), 0.5);", HSV{ 1, 0.5, 0.25, 0.5 } },
				{ U"HSV h(1, 2, 3, 4); HSV c(h); return c;", HSV{ 1, 2, 3, 4 } },
				{ U"return HSV(Color(255, 0, 0, 255));", HSV{ Color{ 255, 0, 0, 255 } } },
				{ U"return HSV(350, 0.5, 0.5, 1) + HSV(20, 0.7, 0.7, 1);", HSV{ 370, 1, 1, 1 } },
				{ U"return HSV(10, 0.25, 0.25, 1) - HSV(20, 0.75, 0.75, 0.5);", HSV{ -10, 0, 0, 1 } },
				{ U"return HSV(1, 2, 3, 4).withH(5).withS(6).withV(7).withA(8);", HSV{ 5, 6, 7, 8 } },
				{ U"HSV h; h.setH(1).setS(2).setV(3).setA(4); return h;", HSV{ 1, 2, 3, 4 } },
				{ U"HSV h(1, 2, 3, 4); h.setHSV(5, 6, 7); return h;", HSV{ 5, 6, 7, 4 } },
				{ U"HSV h(1, 2, 3, 4); h.set(5, 6, 7); return h;", HSV{ 5, 6, 7, 1 } },
				{ U"HSV h(1, 2, 3, 4); h.set(HSV(9)); return h;", HSV{ 9, 1, 1, 1 } },
				{ U"return HSV(350, 0, 0, 0).lerp(HSV(10, 1, 1, 1), 0.5);", HSV{ 180, 0.5, 0.5, 0.5 } },
			});

			// A gray has no hue, and both its hue and saturation come out as 0 instead of the NaN
			// that dividing by a zero channel range would give. For (1, 0.5, 0) the hue is 60 *
			// 0.5 = 30.
			expectExactly<double>({
				{ U"return HSV(Color(255, 0, 0, 255)).h;", 0.0 },
				{ U"return HSV(ColorF(0, 0, 1, 1)).h;", 240.0 },
				{ U"return HSV(ColorF(1, 0.5, 0, 1)).h;", 30.0 },
				{ U"return HSV(Color(77, 77, 77)).h;", 0.0 },
				{ U"return HSV(Color(77, 77, 77)).s;", 0.0 },
				{ U"return HSV(1, 2, 3, 4).elem(2);", 3.0 },
				{ U"return HSV(1, 2, 3, 4).elem(4);", 0.0 },
			});

			// Without an argument the HSV value's own alpha is carried over; an argument replaces
			// it. The curve rows expect whatever the C++ call returns, so they check the binding
			// and not the curve itself.
			expectExactly<ColorF>({
				{ U"return HSV(120, 0.5).toColorF();", ColorF{ 0, 1, 0, 0.5 } },
				{ U"return HSV(120, 0.5).toColorF(0.25);", ColorF{ 0, 1, 0, 0.25 } },
				{ U"return HueToColorF(120);", ColorF{ 0, 1, 0, 1 } },
				{ U"return HSV(60, 0.5, 0.5).removeSRGBCurve();", HSV{ 60, 0.5, 0.5 }.removeSRGBCurve() },
				{ U"return HSV(60, 0.5, 0.5).applySRGBCurve();", HSV{ 60, 0.5, 0.5 }.applySRGBCurve() },
			});

			expectExactly<Vec3>({
				{ U"return HSV(1, 2, 3, 4).hsv();", Vec3{ 1, 2, 3 } },
			});

			expectExactly<Vec4>({
				{ U"return HSV(1, 2, 3, 4).hsva();", Vec4{ 1, 2, 3, 4 } },
			});

			expectExactly<int32>({
				{ U"return (HSV(1, 2, 3, 4) == HSV(1, 2, 3, 4) && HSV(1, 2, 3, 4) != HSV(1, 2, 3, 5)) ? 1 : 0;", 1 },
				{ U"HSV h(Math::NaN); return (h == h) ? 1 : 0;", 0 },
			});

			const HSV hsv{ 1, 2, 3, 4 };
			expectExactly<uint64>({
				{ U"return HSV(1, 2, 3, 4).hash();", FNV1a64(&hsv, 32) },
			});

			// A bare number does not convert implicitly to a color, although the explicit forms
			// HSV(120), ColorF(0.25) and Color(7) are accepted.
			expectRefused({
				U"HSV h = 120.0;",
				U"ColorF c = 0.5;",
				U"Color c = 7;",
			});
		}

		TEST_F(ScriptColor, Palette)
		{
			// Green is the half-bright one and Lime the full one, which is easy to mix up when
			// editing the table. The last row applies an operator to a constant and takes its
			// expectation from the C++ palette.
			expectExactly<Color>({
				{ U"return Palette::Gray;", Color{ 128, 128, 128, 255 } },
				{ U"return Palette::Grey;", Color{ 128, 128, 128, 255 } },
				{ U"return Palette::Green;", Color{ 0, 128, 0, 255 } },
				{ U"return Palette::Lime;", Color{ 0, 255, 0, 255 } },
				{ U"return Palette::Orange;", Color{ 255, 165, 0, 255 } },
				{ U"return Palette::Lightgoldenrodyellow;", Color{ 250, 250, 210, 255 } },
				{ U"return Palette::DefaultLetterbox;", Color{ 1, 2, 3, 255 } },
				{ U"return Palette::DefaultBackground;", Color{ 11, 22, 33, 255 } },
				{ U"return ~Palette::Mediumslateblue;", ~Palette::Mediumslateblue },
			});

			// The linear palette holds constants rounded to five decimals, not values computed
			// from the sRGB palette. Scaling therefore starts from the rounded number, 0.21586 * 2
			// = 0.43172, and leaves alpha at 1.
			expectExactly<ColorF>({
				{ U"return Linear::Palette::White;", ColorF{ 1, 1, 1, 1 } },
				{ U"return Linear::Palette::Black;", ColorF{ 0, 0, 0, 1 } },
				{ U"return Linear::Palette::Orange;", ColorF{ 1.0, 0.37626, 0.0, 1.0 } },
				{ U"return Linear::Palette::DefaultBackground;", ColorF{ 0.00335, 0.00802, 0.01521, 1.0 } },
				{ U"return Linear::Palette::Gray * 2.0;", ColorF{ 0.43172, 0.43172, 0.43172, 1.0 } },
			});

			// The first two rows show the difference between the stored constant and the computed
			// one. Replacing either by the other would break exact comparisons.
			expectExactly<double>({
				{ U"return Linear::Palette::Gray.r;", 0.21586 },
				{ U"return Palette::Gray.removeSRGBCurve().r;", 0.21586050011389926 },
				{ U"return Linear::Palette::Dimgray.g;", 0.14126 },
			});

			expectExactly<int32>({
				{ U"return Palette::Orange.grayscale0_255();", Palette::Orange.grayscale0_255() },
				{ U"return (Palette::Cyan == Palette::Aqua && Palette::Magenta == Palette::Fuchsia) ? 1 : 0;", 1 },
			});

			// Palette entries are read-only to scripts, whether through a member, a setter or an
			// assignment. Even withR is refused on them, though the Color test calls it on a
			// temporary.
			expectRefused({
				U"Palette::Red.r = 0;",
				U"Palette::Red.setR(1);",
				U"Palette::Red = Color(1, 2, 3);",
				U"Palette::Red.withR(1);",
				U"Linear::Palette::Red.a = 0;",
				U"Linear::Palette::Red *= 2.0;",
			});
		}
	}
}
