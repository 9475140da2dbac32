// Color: eight bits per channel, as stored in images. Packed into 32 bits, r is the lowest byte and a
// the highest. Nothing clamps on assignment; only the conversions from ColorF and HSV say how
// out-of-range values are treated.
#pragma once

#include "base/String.hpp"
#include "base/StringView.hpp"
#include "geometry/Fwd.hpp"

namespace qrv
{
	// The channel conversion from a real value: 255 from 1 upwards, 0 from 0 downwards (and for NaN),
	// otherwise x * 255 + 0.5 truncated. The float form computes in double.
	[[nodiscard]] constexpr uint8 ToUint8(double x) noexcept
	{
		if (x >= 1.0)
		{
			return 255;
		}
		if (!(x > 0.0)) // also NaN, which would make the conversion below undefined
		{
			return 0;
		}
		return static_cast<uint8>(x * 255.0 + 0.5);
	}

	[[nodiscard]] constexpr uint8 ToUint8(float x) noexcept { return ToUint8(static_cast<double>(x)); }

	struct Color
	{
		using value_type = uint8;

		value_type r;
		value_type g;
		value_type b;
		value_type a;

		// ---- Construction --------------------------------------------------------------------------

		Color() = default;

		constexpr Color(value_type _r, value_type _g, value_type _b, value_type _a = 255) noexcept
			: r{ _r }, g{ _g }, b{ _b }, a{ _a } {}

		// A grey: r = g = b = gray.
		explicit constexpr Color(value_type gray, value_type _a = 255) noexcept
			: r{ gray }, g{ gray }, b{ gray }, a{ _a } {}

		constexpr Color(const Color& rgb, value_type _a) noexcept
			: r{ rgb.r }, g{ rgb.g }, b{ rgb.b }, a{ _a } {}

		// Each channel by ToUint8.
		constexpr Color(const ColorF& color) noexcept;
		constexpr Color(const ColorF& color, value_type _a) noexcept;

		// HSV::toColor() and HSV::toColor(alpha).
		Color(const HSV& hsv) noexcept;
		Color(const HSV& hsv, uint32 _a) noexcept;

		// A hexadecimal code "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; see ParseHexColor.
		explicit Color(StringView code) noexcept;

		// ---- Named colours --------------------------------------------------------------------------

		[[nodiscard]] static constexpr Color Zero() noexcept { return{ 0, 0, 0, 0 }; }

		[[nodiscard]] static constexpr Color Alpha(value_type alpha) noexcept { return{ 255, 255, 255, alpha }; }

		// r from bits 24-31, g from 16-23, b from 8-15, a from 0-7.
		[[nodiscard]] static constexpr Color FromRGBA(uint32 rgba) noexcept
		{
			return{ static_cast<value_type>(rgba >> 24), static_cast<value_type>(rgba >> 16),
				static_cast<value_type>(rgba >> 8), static_cast<value_type>(rgba) };
		}

		// r from bits 0-7, g from 8-15, b from 16-23, a from 24-31.
		[[nodiscard]] static constexpr Color FromABGR(uint32 abgr) noexcept
		{
			return{ static_cast<value_type>(abgr), static_cast<value_type>(abgr >> 8),
				static_cast<value_type>(abgr >> 16), static_cast<value_type>(abgr >> 24) };
		}

		// ---- Channels -------------------------------------------------------------------------------

		constexpr Color& set(value_type gray, value_type _a = 255) noexcept { return (*this = Color{ gray, _a }); }
		constexpr Color& set(value_type _r, value_type _g, value_type _b, value_type _a = 255) noexcept { return (*this = Color{ _r, _g, _b, _a }); }
		constexpr Color& set(const Color& color) noexcept { return (*this = color); }

		constexpr Color& setR(value_type _r) noexcept { r = _r; return *this; }
		constexpr Color& setG(value_type _g) noexcept { g = _g; return *this; }
		constexpr Color& setB(value_type _b) noexcept { b = _b; return *this; }
		constexpr Color& setA(value_type _a) noexcept { a = _a; return *this; }
		constexpr Color& setRGB(value_type gray) noexcept { r = g = b = gray; return *this; }
		constexpr Color& setRGB(value_type _r, value_type _g, value_type _b) noexcept { r = _r; g = _g; b = _b; return *this; }

		[[nodiscard]] constexpr Color withR(value_type _r) const noexcept { return{ _r, g, b, a }; }
		[[nodiscard]] constexpr Color withG(value_type _g) const noexcept { return{ r, _g, b, a }; }
		[[nodiscard]] constexpr Color withB(value_type _b) const noexcept { return{ r, g, _b, a }; }
		[[nodiscard]] constexpr Color withA(value_type _a) const noexcept { return{ r, g, b, _a }; }

		// The complement of r, g and b; alpha unchanged.
		[[nodiscard]] constexpr Color operator ~() const noexcept
		{
			return{ static_cast<value_type>(255 - r), static_cast<value_type>(255 - g), static_cast<value_type>(255 - b), a };
		}

		[[nodiscard]] friend constexpr bool operator ==(const Color& x, const Color& y) noexcept = default;

		// ---- Measures and conversions ---------------------------------------------------------------

		[[nodiscard]] constexpr value_type grayscale0_255() const noexcept
		{
			return static_cast<value_type>(0.299 * r + 0.587 * g + 0.114 * b);
		}

		// The same weights divided by 255.
		[[nodiscard]] constexpr double grayscale() const noexcept
		{
			return (0.001172549019607843 * r) + (0.0023019607843137255 * g) + (0.0004470588235294118 * b);
		}

		[[nodiscard]] constexpr value_type minRGBComponent() const noexcept { return Min(Min(r, g), b); }
		[[nodiscard]] constexpr value_type maxRGBComponent() const noexcept { return Max(Max(r, g), b); }
		[[nodiscard]] constexpr value_type minComponent() const noexcept { return Min(minRGBComponent(), a); }
		[[nodiscard]] constexpr value_type maxComponent() const noexcept { return Max(maxRGBComponent(), a); }

		[[nodiscard]] constexpr uint32 asUint32() const noexcept
		{
			return static_cast<uint32>(r) | (static_cast<uint32>(g) << 8) | (static_cast<uint32>(b) << 16) | (static_cast<uint32>(a) << 24);
		}

		// Each channel trunc((other - this) * t + this), alpha included; t is not clamped, and a
		// result outside 0-255 keeps its low eight bits.
		[[nodiscard]] Color lerp(const Color& other, double t) const noexcept;

		// When g <= 0, black with this alpha; otherwise trunc(pow(c / 255, 1 / g) * 255) for r, g, b.
		[[nodiscard]] Color gamma(double gamma) const noexcept;

		[[nodiscard]] ColorF applySRGBCurve() const noexcept;
		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		// Six upper-case hexadecimal digits of r, g, b: no '#', no alpha.
		[[nodiscard]] String toHex() const;

		[[nodiscard]] uint64 hash() const noexcept;

	private:

		[[nodiscard]] static constexpr value_type Min(value_type x, value_type y) noexcept { return (y < x) ? y : x; }
		[[nodiscard]] static constexpr value_type Max(value_type x, value_type y) noexcept { return (x < y) ? y : x; }
	};

	static_assert(sizeof(Color) == 4);

	// Reads a hexadecimal colour code. The first character (the '#') is not examined; a digit's value
	// is (c & 15) + 9 when bit 6 of c is set, else (c & 15), so other characters are not rejected.
	// Lengths 4 and 5 give one digit per channel (times 17), lengths 7 and 9 two; any other length
	// gives opaque black.
	[[nodiscard]] Color ParseHexColor(StringView code) noexcept;

	// The gray (v, v, v, 255) with v = ToUint8(value).
	[[nodiscard]] constexpr Color ToColor(double value) noexcept { const uint8 v = ToUint8(value); return{ v, v, v, 255 }; }
	[[nodiscard]] constexpr Color ToColor(float value) noexcept { return ToColor(static_cast<double>(value)); }

	// "(r, g, b, a)" as decimal integers.
	void Formatter(FormatData& formatData, const Color& value);
}

#include "geometry/ColorCross.hpp"
