// Conversions between Color, ColorF and HSV, the sRGB curves, hexadecimal codes and text forms.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Format.hpp"
#include "geometry/Color.hpp"

namespace qrv
{
	namespace
	{
		// The low eight bits of trunc(x), as a 32-bit conversion on the target would keep them, but
		// without undefined behaviour for values out of range; NaN and infinities give 0.
		[[nodiscard]] uint8 WrapToUint8(double x) noexcept
		{
			// Truncation leaves NaN and infinities as they are, so the one finiteness test that
			// follows covers every input fmod could not reduce.
			const double t = std::trunc(x);
			if (!std::isfinite(t))
			{
				return 0;
			}
			// fmod keeps the sign of t, so the remainder lies strictly between -256 and 256: 300
			// gives 44, while -3 stays -3 and needs the shift below to become 253. After that m is
			// a whole number from 0 to 255, which the cast can hold.
			double m = std::fmod(t, 256.0);
			if (m < 0.0)
			{
				m += 256.0;
			}
			return static_cast<uint8>(m);
		}

		struct RGB
		{
			double r, g, b;
		};

		// The hue as a fraction of a turn picks one of six sectors. A fraction that rounds up to a
		// whole turn is sector 0 with f = 0, the colour of hue 0; a NaN or infinite hue has no sector
		// and gives NaN channels.
		[[nodiscard]] RGB HSVToRGB(double h, double s, double v) noexcept
		{
			const double turns = h / 360.0;
			// Subtracting the floor also folds negative hues and further turns into one turn: -60
			// becomes 5/6 of a turn and x = 5, and 420 lands where 60 does.
			const double x = 6.0 * (turns - std::floor(turns));
			// This test has to come before the cast to int32, because converting a NaN to an
			// integer is undefined.
			if (!std::isfinite(x))
			{
				constexpr double nan = std::numeric_limits<double>::quiet_NaN();
				return{ nan, nan, nan };
			}

			int32 sector = static_cast<int32>(x);
			double f = x - sector;
			if (5 < sector)
			{
				sector = 0;
				f = 0.0;
			}

			// p is the lowest channel, q falls and t rises as f crosses the sector, and v is the
			// highest. Hue 90 with s = v = 1 gives sector 1 and f = 0.5, so q = 0.5, p = 0 and the
			// result is (0.5, 1, 0).
			const double p = (1.0 - s) * v;
			const double q = (1.0 - s * f) * v;
			const double t = (1.0 - (1.0 - f) * s) * v;

			switch (sector)
			{
			case 0:  return{ v, t, p };
			case 1:  return{ q, v, p };
			case 2:  return{ p, v, t };
			case 3:  return{ p, q, v };
			case 4:  return{ t, p, v };
			default: return{ v, p, q };
			}
		}

		// Rounds to the nearest step and then wraps instead of clamping: 1.0 gives 255.5 and so
		// 255, but 1.01 gives 258 and so 2. NaN channels become 0. Alpha arrives ready-made and is
		// not scaled.
		[[nodiscard]] Color RGBToColor(const RGB& rgb, uint8 alpha) noexcept
		{
			return{ WrapToUint8(rgb.r * 255.0 + 0.5), WrapToUint8(rgb.g * 255.0 + 0.5), WrapToUint8(rgb.b * 255.0 + 0.5), alpha };
		}

		// The exchanges bring the largest channel to r; K remembers which sector that leaves. The
		// 1e-20 terms keep grey and black finite (hue 0, saturation 0).
		[[nodiscard]] HSV RGBToHSV(double r, double g, double b, double a) noexcept
		{
			double k = 0.0;
			// Blue (0, 0, 1) takes both exchanges: k becomes -360 and then -120 + 360 = 240, which
			// is its hue.
			if (b > g)
			{
				std::swap(g, b);
				k = -360.0;
			}
			if (g > r)
			{
				std::swap(r, g);
				k = -120.0 - k;
			}
			// Since r is the largest channel by now, the smaller of the other two is the overall
			// minimum.
			const double chroma = r - std::min(g, b);
			// In sectors where hue falls as the difference grows, k is negative and abs turns the
			// sum round: magenta (1, 0, 1) has k = -360 and a term of 60, giving -300 and so hue
			// 300.
			return{ std::abs((g - b) * 60.0 / (chroma + 1e-20) + k), chroma / (r + 1e-20), r, a };
		}

		[[nodiscard]] double ApplySRGB(double c) noexcept
		{
			// The linear branch also takes every negative value, so pow is not given a negative
			// base. As an example of the curved branch, 0.5 becomes about 0.735.
			return (c < 0.0031308) ? (12.92 * c) : (1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
		}

		[[nodiscard]] double RemoveSRGB(double c) noexcept
		{
			// The inverse curve, again with negatives on the linear branch; 0.5 becomes about
			// 0.214.
			return (c < 0.04045) ? (c / 12.92) : std::pow((c + 0.055) / 1.055, 2.4);
		}

		// Bit 6 tells letters from digits, so 'A'-'F' and 'a'-'f' both give 10-15.
		[[nodiscard]] constexpr uint32 HexDigit(char32 c) noexcept
		{
			// 'A' is 65, so 65 & 15 = 1 and adding 9 gives 10. Other characters can exceed 15, as
			// 'G' gives 16, and the uint8 casts in ParseHexColor then keep the low eight bits.
			return (c & 64) ? ((c & 15) + 9) : (c & 15);
		}

		// Shared by the ColorF and HSV formatters. It appends to what the string already holds,
		// with the caller's decimalPlaces for all four numbers.
		void AppendFloats(FormatData& formatData, double c0, double c1, double c2, double c3)
		{
			String& s = formatData.string;
			s.push_back(U'(');
			s.append(ToString(c0, formatData.decimalPlaces));
			s.append(U", ");
			s.append(ToString(c1, formatData.decimalPlaces));
			s.append(U", ");
			s.append(ToString(c2, formatData.decimalPlaces));
			s.append(U", ");
			s.append(ToString(c3, formatData.decimalPlaces));
			s.push_back(U')');
		}
	}

	// ---- Color --------------------------------------------------------------------------------------

	Color::Color(const HSV& hsv) noexcept
		: Color{ hsv.toColor() } {}

	// The given alpha replaces hsv.a, and only its low eight bits are kept.
	Color::Color(const HSV& hsv, const uint32 _a) noexcept
		: Color{ hsv.toColor(_a) } {}

	Color::Color(const StringView code) noexcept
		: Color{ ParseHexColor(code) } {}

	Color Color::lerp(const Color& other, const double t) const noexcept
	{
		// The uint8 operands are promoted to int, so to - from may be negative. The result is
		// truncated: 0 to 255 at t = 0.5 gives 127, and 200 to 255 at t = 2 gives 310, which wraps
		// to 54.
		const auto channel = [t](const uint8 from, const uint8 to) { return WrapToUint8((to - from) * t + from); };
		return{ channel(r, other.r), channel(g, other.g), channel(b, other.b), channel(a, other.a) };
	}

	Color Color::gamma(const double gamma) const noexcept
	{
		// Keeps zero away from the division below.
		if (gamma <= 0.0)
		{
			return{ 0, 0, 0, a };
		}
		const double ig = 1.0 / gamma;
		// For a positive gamma both the base and the power lie in 0 to 1, so nothing wraps here.
		// With gamma 2, channel 64 gives about 127.7 and is truncated to 127.
		const auto channel = [ig](const uint8 c) { return WrapToUint8(std::pow(c / 255.0, ig) * 255.0); };
		return{ channel(r), channel(g), channel(b), a };
	}

	// The curve is applied in ColorF, so the result keeps fractions that eight bits would lose.
	ColorF Color::applySRGBCurve() const noexcept { return ColorF{ *this }.applySRGBCurve(); }

	ColorF Color::removeSRGBCurve() const noexcept { return ColorF{ *this }.removeSRGBCurve(); }

	String Color::toHex() const
	{
		constexpr char32 digits[] = U"0123456789ABCDEF";
		const uint32 rgb = (static_cast<uint32>(r) << 16) | (static_cast<uint32>(g) << 8) | b;
		String hex(6, U'0');
		for (size_t i = 0; i < 6; ++i)
		{
			// Fills from the right, the lowest four bits going to index 5: (255, 128, 0) gives
			// "FF8000".
			hex[5 - i] = digits[(rgb >> (4 * i)) & 15];
		}
		return hex;
	}

	Color ParseHexColor(const StringView code) noexcept
	{
		// This start value is also the result for unsupported lengths, and supplies alpha 255 to
		// the forms without an alpha digit.
		Color color{ 0, 0, 0, 255 };
		const size_t n = code.size();

		if ((n == 4) || (n == 5))
		{
			// Multiplying by 17 repeats the digit, as 0x11 is 17: F gives 255 and 8 gives 136, the
			// same as "FF" and "88".
			color.r = static_cast<uint8>(HexDigit(code[1]) * 17);
			color.g = static_cast<uint8>(HexDigit(code[2]) * 17);
			color.b = static_cast<uint8>(HexDigit(code[3]) * 17);
			if (n == 5)
			{
				color.a = static_cast<uint8>(HexDigit(code[4]) * 17);
			}
		}
		else if ((n == 7) || (n == 9))
		{
			// Reads positions i and i + 1, so pair(7) needs the ninth character and is called only
			// when n is 9.
			const auto pair = [&code](const size_t i) { return static_cast<uint8>(HexDigit(code[i]) * 16 + HexDigit(code[i + 1])); };
			color.r = pair(1);
			color.g = pair(3);
			color.b = pair(5);
			if (n == 9)
			{
				color.a = pair(7);
			}
		}

		return color;
	}

	void Formatter(FormatData& formatData, const Color& value)
	{
		String& s = formatData.string;
		s.push_back(U'(');
		s.append(ToString(static_cast<int32>(value.r)));
		s.append(U", ");
		s.append(ToString(static_cast<int32>(value.g)));
		s.append(U", ");
		s.append(ToString(static_cast<int32>(value.b)));
		s.append(U", ");
		s.append(ToString(static_cast<int32>(value.a)));
		s.push_back(U')');
	}

	// ---- ColorF -------------------------------------------------------------------------------------

	ColorF::ColorF(const HSV& hsv) noexcept
		: ColorF{ hsv.toColorF() } {}

	ColorF::ColorF(const HSV& hsv, const value_type _a) noexcept
		: ColorF{ hsv.toColorF(_a) } {}

	ColorF::ColorF(const StringView code) noexcept
		: ColorF{ ParseHexColor(code) } {}

	ColorF ColorF::applySRGBCurve() const noexcept { return{ ApplySRGB(r), ApplySRGB(g), ApplySRGB(b), a }; }

	ColorF ColorF::removeSRGBCurve() const noexcept { return{ RemoveSRGB(r), RemoveSRGB(g), RemoveSRGB(b), a }; }

	void Formatter(FormatData& formatData, const ColorF& value)
	{
		AppendFloats(formatData, value.r, value.g, value.b, value.a);
	}

	// ---- HSV ----------------------------------------------------------------------------------------

	HSV::HSV(const ColorF& color) noexcept
		: HSV{ RGBToHSV(color.r, color.g, color.b, color.a) } {}

	// RGBToHSV returns the largest channel as v, so dividing by 255 first is what puts v and alpha
	// on the 0 to 1 scale.
	HSV::HSV(const Color& color) noexcept
		: HSV{ RGBToHSV(color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0) } {}

	ColorF HSV::toColorF() const noexcept { return toColorF(a); }

	// hsv's own alpha is ignored and nothing is clamped; a non-finite hue gives NaN colour
	// channels with the alpha intact.
	ColorF HSV::toColorF(const value_type alpha) const noexcept
	{
		const RGB rgb = HSVToRGB(h, s, v);
		return{ rgb.r, rgb.g, rgb.b, alpha };
	}

	Color HSV::toColor() const noexcept
	{
		// Alpha is clamped here, unlike the colour channels, which RGBToColor wraps. An alpha of
		// 0.5 gives 128.
		uint8 alpha = 0;
		if (a >= 1.0)
		{
			alpha = 255;
		}
		else if (a > 0.0) // NaN stays 0
		{
			alpha = static_cast<uint8>(a * 255.0 + 0.5);
		}
		return RGBToColor(HSVToRGB(h, s, v), alpha);
	}

	Color HSV::toColor(const uint32 alpha) const noexcept
	{
		return RGBToColor(HSVToRGB(h, s, v), static_cast<uint8>(alpha));
	}

	ColorF HSV::applySRGBCurve() const noexcept { return toColorF().applySRGBCurve(); }

	ColorF HSV::removeSRGBCurve() const noexcept { return toColorF().removeSRGBCurve(); }

	// Full saturation and value, opaque. Hue is in degrees and repeats every 360; a NaN hue ends
	// as opaque black, since its channels wrap to 0.
	Color HueToColor(const double hue) noexcept { return HSV{ hue, 1.0, 1.0, 1.0 }.toColor(); }

	ColorF HueToColorF(const double hue) noexcept { return HSV{ hue, 1.0, 1.0, 1.0 }.toColorF(); }

	void Formatter(FormatData& formatData, const HSV& value)
	{
		AppendFloats(formatData, value.h, value.s, value.v, value.a);
	}
}
