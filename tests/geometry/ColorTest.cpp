// Colours: conversions between Color, ColorF and HSV, the sRGB curves, hexadecimal codes and text.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/Format.hpp"
#include "geometry/Palette.hpp"

using namespace qrv;

namespace
{
	// NaN compares unequal even to itself, so a channel that comes out as NaN must be checked with
	// std::isnan, not EXPECT_EQ.
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	constexpr double Inf = std::numeric_limits<double>::infinity();

	// Compares channel by channel, so a failure names the channel that is off. The default
	// tolerance only absorbs rounding in double arithmetic, and a NaN channel fails because its
	// difference is not below any tolerance.
	void ExpectNear(const ColorF& actual, const ColorF& expected, const double eps = 1e-12)
	{
		EXPECT_NEAR(actual.r, expected.r, eps);
		EXPECT_NEAR(actual.g, expected.g, eps);
		EXPECT_NEAR(actual.b, expected.b, eps);
		EXPECT_NEAR(actual.a, expected.a, eps);
	}

	// The hue is compared as a plain number of degrees: 359.999 and 0 count as almost 360 apart,
	// although they are nearly the same colour. Expected hues must therefore be written in the
	// range the conversion returns.
	void ExpectNear(const HSV& actual, const HSV& expected, const double eps = 1e-12)
	{
		EXPECT_NEAR(actual.h, expected.h, eps);
		EXPECT_NEAR(actual.s, expected.s, eps);
		EXPECT_NEAR(actual.v, expected.v, eps);
		EXPECT_NEAR(actual.a, expected.a, eps);
	}
}

TEST(HSV, FromRGB)
{
	// The six-sided hue circle starts at red and moves 60 degrees per primary or secondary colour.
	// Greys have no hue of their own and get hue 0 with saturation 0; black also takes saturation
	// 0, where dividing by its largest channel would give NaN. Alpha is carried over unchanged.
	const struct { ColorF rgb; HSV hsv; } cases[] = {
		{ { 1, 0, 0, 1 }, { 0, 1, 1, 1 } },
		{ { 0, 0, 1, 1 }, { 240, 1, 1, 1 } },
		{ { 0, 1, 0, 1 }, { 120, 1, 1, 1 } },
		{ { 1, 0, 1, 1 }, { 300, 1, 1, 1 } },
		{ { 1, 1, 0, 0.5 }, { 60, 1, 1, 0.5 } },
		{ { 0.5, 0.5, 0.5, 1 }, { 0, 0, 0.5, 1 } },
		{ { 0, 0, 0, 0.25 }, { 0, 0, 0, 0.25 } },
	};
	for (const auto& c : cases)
	{
		ExpectNear(HSV{ c.rgb }, c.hsv);
	}
	// Byte channels are divided by 255 first, so alpha 51 becomes 0.2.
	ExpectNear(HSV{ Color(0, 0, 255, 51) }, { 240, 1, 1, 0.2 });
}

TEST(HSV, ToRGB)
{
	// Hues outside one turn wrap: -120 becomes 240, and 720 becomes 0. For { 180, 0.5, 0.8 } the
	// lowest channel is 0.8 * (1 - 0.5) = 0.4. Hue 330 lies halfway between magenta at 300 and red
	// at 360, so blue has fallen to 0.5.
	const struct { HSV hsv; ColorF rgb; } cases[] = {
		{ { -120, 1, 1, 1 }, { 0, 0, 1, 1 } },
		{ { 240, 1, 1, 1 }, { 0, 0, 1, 1 } },
		{ { 720, 1, 1, 1 }, { 1, 0, 0, 1 } },
		{ { 60, 1, 1, 0.5 }, { 1, 1, 0, 0.5 } },
		{ { 180, 0.5, 0.8, 1 }, { 0.4, 0.8, 0.8, 1 } },
		{ { 330, 1, 1, 1 }, { 1, 0, 0.5, 1 } },
		{ { 0, 0, 0.3, 1 }, { 0.3, 0.3, 0.3, 1 } },
	};
	for (const auto& c : cases)
	{
		// The member function and the converting constructor must agree on every case.
		ExpectNear(c.hsv.toColorF(), c.rgb);
		ExpectNear(ColorF{ c.hsv }, c.rgb);
	}
	// An alpha passed as an argument replaces the one stored in the HSV value.
	ExpectNear(HSV(120, 1, 1, 1).toColorF(0.25), { 0, 1, 0, 0.25 });
}

TEST(HSV, ToColorRoundsHalfUpAndClampsOnlyTheAlpha)
{
	// Hue 30 gives a green of 0.5, and 0.5 * 255 + 0.5 = 128. Plain truncation of 127.5 would give
	// 127.
	EXPECT_EQ(HSV(30, 1, 1, 1).toColor(), Color(255, 128, 0, 255));
	EXPECT_EQ(Color(HSV(30, 1, 1, 1)), Color(255, 128, 0, 255));
	EXPECT_EQ(HSV(0, 0, 1, 1.5).toColor().a, 255);
	EXPECT_EQ(HSV(0, 0, 1, -1).toColor().a, 0);
	EXPECT_EQ(HSV(0, 0, 1, 0.5).toColor().a, 128);
	// An integer alpha bypasses the clamp that a stored alpha gets: 300 keeps only its low byte,
	// 300 - 256 = 44.
	EXPECT_EQ(HSV(0, 0, 1, 1).toColor(300).a, 44);
	EXPECT_EQ(Color(HSV(0, 0, 1, 1), 300).a, 44);
	// The hue helpers use full saturation, full value and an opaque alpha.
	EXPECT_EQ(HueToColor(60), Color(255, 255, 0, 255));
	EXPECT_EQ(HueToColorF(60), ColorF(1, 1, 0, 1));
	EXPECT_EQ(HueToColor(200), HSV(200, 1, 1, 1).toColor());
	// RGB channels are not clamped: a value of 2 gives 510.5 -> 510, whose low byte is 254.
	EXPECT_EQ(HSV(0, 0, 2, 1).toColor(), Color(254, 254, 254, 255));
	EXPECT_EQ(HSV(0, 0, -1, 1).toColor(), Color(2, 2, 2, 255)); // -254.5 -> -254, low byte 2
}

TEST(HSV, HueOnTheEdgeOfATurnAndHuesWithoutASector)
{
	// A tiny negative hue makes the turn fraction round up to 1: the colour of hue 0.
	EXPECT_EQ(HSV(-1e-20, 1, 1, 1).toColorF(), ColorF(1, 0, 0, 1));
	EXPECT_EQ(HSV(-1e-20, 1, 1, 1).toColor(), Color(255, 0, 0, 255));

	// No sector can be chosen for a hue that is not finite. The floating-point result passes this
	// on as NaN in r, g and b, while the byte result turns those channels into 0. Alpha is
	// independent of the hue and survives in both.
	for (const double hue : { NaN, Inf, -Inf })
	{
		const ColorF f = HSV(hue, 1, 1, 0.5).toColorF();
		EXPECT_TRUE(std::isnan(f.r) && std::isnan(f.g) && std::isnan(f.b)) << hue;
		EXPECT_EQ(f.a, 0.5);
		EXPECT_EQ(HSV(hue, 1, 1, 1).toColor(), Color(0, 0, 0, 255)) << hue;
		EXPECT_EQ(HueToColor(hue), Color(0, 0, 0, 255));
	}
	// A NaN alpha ends as 0, so the colour becomes fully transparent rather than opaque.
	EXPECT_EQ(HSV(0, 0, 1, NaN).toColor().a, 0);
}

TEST(HSV, LerpTreatsTheHueAsAPlainNumber)
{
	// The midpoint of 350 and 10 is 180, on the far side of the circle. A caller who wants the
	// short way round has to unwrap first, for example by passing 370 instead of 10 to reach 360.
	EXPECT_EQ(HSV(350, 1, 1, 1).lerp(HSV(10, 1, 1, 1), 0.5).h, 180.0);
	EXPECT_EQ(HSV(0, 0, 0, 0).lerp(HSV(100, 1, 1, 1), 0.5), HSV(50, 0.5, 0.5, 0.5));
	EXPECT_EQ(HSV(1, 2, 3, 4).hsv(), Vec3(1, 2, 3));
	EXPECT_EQ(HSV(1, 2, 3, 4).elem(2), 3.0);
	// An index past the last component yields 0 instead of reading beyond the object.
	EXPECT_EQ(HSV(1, 2, 3, 4).elem(4), 0.0);
	EXPECT_EQ(HSV(1, 2, 3, 4).withV(9), HSV(1, 2, 9, 4));
	EXPECT_EQ(HSV::Zero(), HSV(0, 0, 0, 0));
}

TEST(ColorF, SRGBCurves)
{
	const ColorF c{ 0.5, 0.5, 0.5, 0.25 };
	// The curve applies to r, g and b only; alpha is coverage, not light, and stays as it is.
	EXPECT_EQ(c.applySRGBCurve().a, 0.25);
	ExpectNear(c.applySRGBCurve().removeSRGBCurve(), c);
	// Small values use the straight segment of the curve, a plain multiplication, so the result
	// can be compared exactly.
	EXPECT_EQ(ColorF(0.001, 0.001, 0.001).applySRGBCurve().r, 12.92 * 0.001);
	// The thresholds themselves take the power branch.
	EXPECT_EQ(ColorF(0.0031308, 0, 0).applySRGBCurve().r, 1.055 * std::pow(0.0031308, 1.0 / 2.4) - 0.055);
	EXPECT_EQ(ColorF(0.04045, 0, 0).removeSRGBCurve().r, std::pow((0.04045 + 0.055) / 1.055, 2.4));
	// Negative input stays on the straight segment. Raising a negative base to the power 2.4 would
	// give NaN.
	EXPECT_EQ(ColorF(-0.5, 0, 0).removeSRGBCurve().r, -0.5 / 12.92);
	// Values above 1 are not clamped: 2 decodes to about 4.95.
	EXPECT_EQ(ColorF(2, 0, 0).removeSRGBCurve().r, std::pow(2.055 / 1.055, 2.4));
	// The same curve functions exist on Color and HSV; they return a ColorF, so no precision is
	// lost to bytes.
	ExpectNear(Color(255, 0, 0, 255).removeSRGBCurve(), { 1, 0, 0, 1 });
	ExpectNear(HSV(0, 1, 1, 1).applySRGBCurve(), { 1, 0, 0, 1 });
}

TEST(Color, HexadecimalCodes)
{
	// The first character is skipped without being checked, which is why "X1A5" parses. After it,
	// 3, 4, 6 or 8 digits are accepted, in either case. Short forms repeat each digit, so 8
	// becomes 0x88 = 136, and a missing alpha means 255. The rows with 5, 7 or 9 digits give
	// opaque black instead of an error.
	const struct { const char32* code; Color color; } cases[] = {
		{ U"#F00", { 255, 0, 0, 255 } },
		{ U"#F008", { 255, 0, 0, 136 } },
		{ U"#00FF80", { 0, 255, 128, 255 } },
		{ U"#0000FF40", { 0, 0, 255, 64 } },
		{ U"#00ff80", { 0, 255, 128, 255 } },
		{ U"#abcdef", { 171, 205, 239, 255 } },
		{ U"", { 0, 0, 0, 255 } },
		{ U"#", { 0, 0, 0, 255 } },
		{ U"#0F08", { 0, 255, 0, 136 } },
		{ U"#00FF8", { 0, 0, 0, 255 } },
		{ U"#00FF80A", { 0, 0, 0, 255 } },
		{ U"#123456789", { 0, 0, 0, 255 } },
		{ U"X1A5", { 17, 170, 85, 255 } },
	};
	for (const auto& c : cases)
	{
		// The constructor and the free function share one table, so the two ways of parsing cannot
		// drift apart.
		EXPECT_EQ(Color(StringView{ c.code }), c.color) << String{ c.code };
		EXPECT_EQ(ParseHexColor(c.code), c.color) << String{ c.code };
	}
	EXPECT_EQ(ColorF(StringView{ U"#FF0000" }), ColorF(1, 0, 0, 1));
	EXPECT_EQ(ColorF(StringView{ U"#00000080" }).a, 128 / 255.0);
}

TEST(Color, ChannelConversions)
{
	EXPECT_EQ(ToUint8(1.0), 255);
	EXPECT_EQ(ToUint8(2.0), 255);
	EXPECT_EQ(ToUint8(0.0), 0);
	EXPECT_EQ(ToUint8(-1.0), 0);
	// Rounding is half up: 0.5 * 255 = 127.5 becomes 128. Input outside 0 to 1 is clamped before
	// it becomes a byte.
	EXPECT_EQ(ToUint8(0.5), 128);
	EXPECT_EQ(ToUint8(0.1f), 26);
	// Converting NaN to an integer is undefined in C++, so it must be mapped to 0 before the cast.
	EXPECT_EQ(ToUint8(NaN), 0);
	EXPECT_EQ(ToColor(0.5), Color(128, 128, 128, 255));
	// All four channels are clamped here, unlike the RGB channels of an HSV conversion: -1 gives 0
	// and alpha 2 gives 255.
	EXPECT_EQ(Color(ColorF(1, 0.5, -1, 2)), Color(255, 128, 0, 255));
	EXPECT_EQ(Color(ColorF(1, 0.5, 0), 7), Color(255, 128, 0, 7));
	EXPECT_EQ(ColorF(1, 0.5, 0).toColor(), Color(255, 128, 0, 255));
	EXPECT_EQ(ColorF(Color(255, 0, 51, 102)), ColorF(1, 0, 0.2, 0.4));
	EXPECT_EQ(ColorF(Color(255, 0, 51), 0.5), ColorF(1, 0, 0.2, 0.5));
}

TEST(Color, Members)
{
	const Color c{ 255, 128, 0, 255 };
	// The text has neither a '#' nor the alpha. To parse it back, a leading character must be
	// added; otherwise the first F is skipped and the five digits left over give black.
	EXPECT_EQ(c.toHex(), U"FF8000");
	EXPECT_EQ(Color(1, 2, 3).toHex(), U"010203");
	// Inversion takes 255 minus each RGB channel and keeps the alpha.
	EXPECT_EQ(~Color(255, 128, 0, 7), Color(0, 127, 255, 7));
	// Red sits in the lowest byte and alpha in the highest, so FromABGR reverses asUint32;
	// FromRGBA would swap the channels.
	EXPECT_EQ(c.asUint32(), 0xFF0080FFu);
	EXPECT_EQ(Color::FromRGBA(0x11223344), Color(0x11, 0x22, 0x33, 0x44));
	EXPECT_EQ(Color::FromABGR(0x11223344), Color(0x44, 0x33, 0x22, 0x11));
	EXPECT_EQ(Color::FromABGR(c.asUint32()), c);
	EXPECT_EQ(Color::Alpha(9), Color(255, 255, 255, 9));
	EXPECT_EQ(Color::Zero(), Color(0, 0, 0, 0));
	EXPECT_EQ(Color(77), Color(77, 77, 77, 255));
	EXPECT_EQ(Color(77, 5), Color(77, 77, 77, 5));
	EXPECT_EQ(Color(c, 5), Color(255, 128, 0, 5));
	// The channels are weighted by brightness; a plain average of 255, 128 and 0 would be about
	// 127.7.
	EXPECT_EQ(c.grayscale0_255(), 151);
	EXPECT_DOUBLE_EQ(Color(255, 255, 255).grayscale(), 1.0);
	// The names without RGB include alpha, which is the smallest value here.
	EXPECT_EQ(Color(10, 20, 30, 5).minComponent(), 5);
	EXPECT_EQ(Color(10, 20, 30, 5).minRGBComponent(), 10);
	EXPECT_EQ(Color(10, 20, 30, 5).maxRGBComponent(), 30);
	EXPECT_EQ(Color(10, 20, 30, 250).maxComponent(), 250);
	// Interpolation truncates, unlike the conversion from ColorF: 127.5 becomes 127.
	EXPECT_EQ(Color(0, 0, 0, 0).lerp(Color(255, 100, 10, 255), 0.5), Color(127, 50, 5, 127));
	EXPECT_EQ(Color(0, 0, 0, 0).lerp(Color(200, 0, 0, 0), 1.5), Color(44, 0, 0, 0)); // 300 keeps its low byte
	// A gamma of 0 gives black and keeps alpha, since the exponent 1 / gamma would not exist.
	EXPECT_EQ(Color(64, 255, 0, 9).gamma(0), Color(0, 0, 0, 9));
	EXPECT_EQ(Color(64, 255, 0, 9).gamma(1), Color(64, 255, 0, 9));
	// Gamma 0.5 means exponent 2: (64 / 255)^2 * 255 is about 16.06, truncated to 16.
	EXPECT_EQ(Color(64, 255, 0, 9).gamma(0.5).r, static_cast<uint8>(std::pow(64 / 255.0, 2.0) * 255));

	Color d{ 0, 0, 0 };
	// Setters change d in place and can be chained. The checks below build on the state left by
	// the one before, so their order matters.
	EXPECT_EQ(d.setR(1).setG(2).setB(3).setA(4), Color(1, 2, 3, 4));
	EXPECT_EQ(d.setRGB(9), Color(9, 9, 9, 4));
	EXPECT_EQ(d.setRGB(1, 2, 3), Color(1, 2, 3, 4));
	EXPECT_EQ(d.set(5, 6), Color(5, 5, 5, 6));
	// set without an alpha makes the colour opaque again, whereas setRGB keeps the alpha it finds.
	EXPECT_EQ(d.set(1, 2, 3), Color(1, 2, 3, 255));
	EXPECT_EQ(d.withG(100), Color(1, 100, 3, 255));
	EXPECT_NE(Color(1, 2, 3).hash(), Color(3, 2, 1).hash());
}

TEST(ColorF, Members)
{
	// These fractions are exact in binary, so the arithmetic below can be compared without a
	// tolerance.
	const ColorF c{ 0.5, 0.25, 1.0, 0.5 };
	EXPECT_EQ(c + ColorF(0.25, 0.25, 0, 0), ColorF(0.75, 0.5, 1, 0.5));
	EXPECT_EQ(c - ColorF(0.25, 0.25, 0, 0), ColorF(0.25, 0, 1, 0.5));
	// A scalar factor leaves alpha alone, but a product of two colours multiplies it too: 0.5 * 2
	// = 1 two lines below.
	EXPECT_EQ(c * 2.0, ColorF(1, 0.5, 2, 0.5));
	EXPECT_EQ(2.0 * c, ColorF(1, 0.5, 2, 0.5));
	EXPECT_EQ(c * ColorF(2, 2, 2, 2), ColorF(1, 0.5, 2, 1));
	EXPECT_NE(ColorF(NaN, 0, 0, 1), ColorF(NaN, 0, 0, 1));
	EXPECT_EQ(c.lerp(ColorF(1, 1, 1, 1), 0.5), ColorF(0.75, 0.625, 1, 0.75));
	EXPECT_DOUBLE_EQ(ColorF(1, 1, 1).grayscale(), 1.0);
	EXPECT_EQ(c.minRGBComponent(), 0.25);
	EXPECT_EQ(c.maxRGBComponent(), 1.0);
	EXPECT_EQ(ColorF(0.5, 0.6, 0.7, 0.1).minComponent(), 0.1);
	EXPECT_EQ(ColorF(0.25, 1, 0.5, 1).gamma(0.5), ColorF(0.0625, 1, 0.25, 1));
	// A gamma that is not positive gives black with the alpha kept.
	EXPECT_EQ(ColorF(0.25, 1, 0.5, 0.5).gamma(-1), ColorF(0, 0, 0, 0.5));
	EXPECT_EQ(c.toFloat4(), Float4(0.5f, 0.25f, 1.0f, 0.5f));
	EXPECT_EQ(c.toVec4(), Vec4(0.5, 0.25, 1, 0.5));
	EXPECT_EQ(c.rgba(), c.toVec4());
	EXPECT_EQ(c.argb(), Vec4(0.5, 0.5, 0.25, 1));
	EXPECT_EQ(c.rgb(), Vec3(0.5, 0.25, 1));
	EXPECT_EQ(c.bgr(), Vec3(1, 0.25, 0.5));
	EXPECT_EQ(c.abgr(), Vec4(0.5, 1, 0.25, 0.5));
	EXPECT_EQ(c.rgb1(), Vec4(0.5, 0.25, 1, 1));
	EXPECT_EQ(c.ba(), Vec2(1, 0.5));
	EXPECT_EQ(ColorF::AlphaF(0.3), ColorF(1, 1, 1, 0.3));
	// Transparency is the complement of alpha: 1 - 0.25 = 0.75.
	EXPECT_EQ(ColorF::Transparency(0.25), ColorF(1, 1, 1, 0.75));
	EXPECT_EQ(ColorF::Zero(), ColorF(0, 0, 0, 0));
	EXPECT_EQ(ColorF::One(), ColorF(1, 1, 1, 1));
	EXPECT_EQ(ColorF(0.5), ColorF(0.5, 0.5, 0.5, 1));
	EXPECT_EQ(ColorF(Vec3(1, 2, 3)), ColorF(1, 2, 3, 1));
	EXPECT_EQ(ColorF(Vec4(1, 2, 3, 4)), ColorF(1, 2, 3, 4));
	EXPECT_EQ(ColorF(c, 1.0), ColorF(0.5, 0.25, 1, 1));
	EXPECT_EQ(c.elem(3), 0.5);
	EXPECT_EQ(c.elem(4), 0.0);

	ColorF d{ 0, 0, 0 };
	EXPECT_EQ(d.set(0.5), ColorF(0.5, 0.5, 0.5, 1));
	EXPECT_EQ(d.setRGB(0.25).setA(0), ColorF(0.25, 0.25, 0.25, 0));
	// Adding leaves the alpha of the left operand untouched, so d keeps alpha 0 although 1 is
	// added.
	d += ColorF(0.25, 0.25, 0.25, 1);
	EXPECT_EQ(d, ColorF(0.5, 0.5, 0.5, 0));
	d *= 2.0;
	EXPECT_EQ(d, ColorF(1, 1, 1, 0));
	EXPECT_NE(ColorF(1, 2, 3, 4).hash(), ColorF(4, 3, 2, 1).hash());
}

TEST(Colours, TextForms)
{
	EXPECT_EQ(Format(Color(255, 128, 0, 255)), U"(255, 128, 0, 255)");
	EXPECT_EQ(Format(ColorF(1, 0.5, 0.125, 1)), U"(1, 0.5, 0.125, 1)");
	EXPECT_EQ(Format(HSV(300, 1, 0.5, 1)), U"(300, 1, 0.5, 1)");
	FormatData twoPlaces;
	twoPlaces.decimalPlaces = 2;
	// Formatter appends to the string in the FormatData it is given and obeys its decimal places.
	// Trailing zeros are dropped, so 0 is not written as 0.00.
	Formatter(twoPlaces, ColorF(1.0 / 3, 0, 0, 1));
	EXPECT_EQ(twoPlaces.string, U"(0.33, 0, 0, 1)");
}

TEST(Palette, NamedColoursAndTheirLinearForms)
{
	EXPECT_EQ(Palette::White, Color(255, 255, 255, 255));
	EXPECT_EQ(Palette::Orange, Color(255, 165, 0, 255));
	EXPECT_EQ(Palette::Gray, Palette::Grey);
	EXPECT_EQ(Palette::Cyan, Palette::Aqua);
	EXPECT_EQ(Palette::Magenta, Palette::Fuchsia);
	EXPECT_EQ(Palette::DefaultLetterbox, Color(1, 2, 3, 255));
	EXPECT_EQ(Palette::DefaultBackground, Color(11, 22, 33, 255));
	EXPECT_EQ(Linear::Palette::Orange, ColorF(1.0, 0.37626, 0.0, 1.0));
	EXPECT_EQ(Linear::Palette::Dimgray, ColorF(0.14126, 0.14126, 0.14126, 1.0));
	EXPECT_EQ(Linear::Palette::DefaultBackground, ColorF(0.00335, 0.00802, 0.01521, 1.0));

	// Every linear entry is its colour decoded by removeSRGBCurve, rounded to five places.
	const struct { Color color; ColorF linear; } pairs[] = {
		{ Palette::Black, Linear::Palette::Black }, { Palette::White, Linear::Palette::White },
		{ Palette::Red, Linear::Palette::Red }, { Palette::Silver, Linear::Palette::Silver },
		{ Palette::Darkgray, Linear::Palette::Darkgray }, { Palette::Cornflowerblue, Linear::Palette::Cornflowerblue },
		{ Palette::Lightgoldenrodyellow, Linear::Palette::Lightgoldenrodyellow }, { Palette::Mediumslateblue, Linear::Palette::Mediumslateblue },
		{ Palette::DefaultLetterbox, Linear::Palette::DefaultLetterbox },
	};
	// The table holds five decimals, so it can differ from the exact decoded value by up to 5e-6.
	// Rounding the decoded value the same way lets the check use a tight tolerance.
	const auto round5 = [](const double x) { return std::round(x * 1e5) / 1e5; };
	for (const auto& p : pairs)
	{
		const ColorF decoded = p.color.removeSRGBCurve();
		EXPECT_NEAR(p.linear.r, round5(decoded.r), 1e-12);
		EXPECT_NEAR(p.linear.g, round5(decoded.g), 1e-12);
		EXPECT_NEAR(p.linear.b, round5(decoded.b), 1e-12);
		EXPECT_EQ(p.linear.a, 1.0);
	}
}
