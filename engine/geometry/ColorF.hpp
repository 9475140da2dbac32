// ColorF: a double per channel, for computation, drawing arguments and the graphics device's colour
// factors. Channels are nominally 0 to 1; values outside are allowed and left alone. It has the
// layout of Vec4.
#pragma once

#include <cmath>

#include "base/StringView.hpp"
#include "geometry/Fwd.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	// Holds four doubles that keep whatever they are given; limits apply only when toColor() sends
	// each channel through ToUint8. The with functions, binary operators and swizzles return new
	// values, while the set functions and compound assignments change the object and return it, so
	// calls can be chained. Default construction initialises nothing, so a plain local has
	// indeterminate channels until it is set. Members that need the complete Color or HSV are only
	// declared here: ColorCross.hpp, included after the namespace, defines the inline ones, and
	// Color.cpp holds the HSV constructors.
	struct ColorF
	{
		using value_type = double;

		// The declaration order is the memory order, which hash() reads as raw bytes.
		value_type r;
		value_type g;
		value_type b;
		value_type a;

		// ---- Construction --------------------------------------------------------------------------

		ColorF() = default;

		// Not explicit, so a braced list of three or four numbers converts to a ColorF. Leaving
		// out alpha makes the colour opaque.
		constexpr ColorF(value_type _r, value_type _g, value_type _b, value_type _a = 1.0) noexcept
			: r{ _r }, g{ _g }, b{ _b }, a{ _a } {}

		// A grey: r = g = b = gray.
		explicit constexpr ColorF(value_type gray, value_type _a = 1.0) noexcept
			: r{ gray }, g{ gray }, b{ gray }, a{ _a } {}

		// Takes only r, g and b from the source; its alpha is dropped in favour of _a.
		constexpr ColorF(const ColorF& rgb, value_type _a) noexcept
			: r{ rgb.r }, g{ rgb.g }, b{ rgb.b }, a{ _a } {}

		// Explicit, so a Vec3 does not turn into a colour unnoticed; x, y, z become r, g, b.
		explicit constexpr ColorF(const Vec3& rgb, value_type _a = 1.0) noexcept
			: r{ rgb.x }, g{ rgb.y }, b{ rgb.z }, a{ _a } {}

		// w becomes alpha, which makes this the inverse of toVec4().
		explicit constexpr ColorF(const Vec4& rgba) noexcept
			: r{ rgba.x }, g{ rgba.y }, b{ rgba.z }, a{ rgba.w } {}

		// Each channel divided by 255.
		constexpr ColorF(const Color& color) noexcept;
		// _a is already on the 0 to 1 scale and is not divided: passing 128 stores 128.0, not
		// about 0.5.
		constexpr ColorF(const Color& color, value_type _a) noexcept;

		// HSV::toColorF() and HSV::toColorF(alpha).
		ColorF(const HSV& hsv) noexcept;
		// _a takes the place of hsv.a, which is not read.
		ColorF(const HSV& hsv, value_type _a) noexcept;

		// The Color of a hexadecimal code (see ParseHexColor), divided by 255.
		explicit ColorF(StringView code) noexcept;

		// ---- Named colours --------------------------------------------------------------------------

		[[nodiscard]] static constexpr ColorF Zero() noexcept { return{ 0.0, 0.0, 0.0, 0.0 }; }
		// The neutral factor of the colour product: multiplying by it leaves all four channels as
		// they were.
		[[nodiscard]] static constexpr ColorF One() noexcept { return{ 1.0, 1.0, 1.0, 1.0 }; }
		// White with the given alpha, so as a factor it scales alpha alone: (0.2, 0.4, 0.6, 0.8)
		// times AlphaF(0.5) has alpha 0.4 and the same r, g and b.
		[[nodiscard]] static constexpr ColorF AlphaF(value_type alpha) noexcept { return{ 1.0, 1.0, 1.0, alpha }; }
		// Counts the other way from AlphaF: Transparency(0.25) has alpha 0.75.
		[[nodiscard]] static constexpr ColorF Transparency(value_type transparency) noexcept { return{ 1.0, 1.0, 1.0, 1.0 - transparency }; }

		// ---- Channels -------------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			// An index above 3 gives 0.0 and reports no error.
			return (index == 0) ? r : (index == 1) ? g : (index == 2) ? b : (index == 3) ? a : 0.0;
		}

		// Leaving out _a resets alpha to 1; use setRGB to keep the present alpha.
		constexpr ColorF& set(value_type gray, value_type _a = 1.0) noexcept { return (*this = ColorF{ gray, _a }); }
		constexpr ColorF& set(value_type _r, value_type _g, value_type _b, value_type _a = 1.0) noexcept { return (*this = ColorF{ _r, _g, _b, _a }); }
		constexpr ColorF& set(const ColorF& color) noexcept { return (*this = color); }

		constexpr ColorF& setR(value_type _r) noexcept { r = _r; return *this; }
		constexpr ColorF& setG(value_type _g) noexcept { g = _g; return *this; }
		constexpr ColorF& setB(value_type _b) noexcept { b = _b; return *this; }
		constexpr ColorF& setA(value_type _a) noexcept { a = _a; return *this; }
		// Changes the three colour channels and keeps alpha, unlike set(gray).
		constexpr ColorF& setRGB(value_type gray) noexcept { r = g = b = gray; return *this; }
		constexpr ColorF& setRGB(value_type _r, value_type _g, value_type _b) noexcept { r = _r; g = _g; b = _b; return *this; }

		// Returns a changed copy and leaves this colour as it was.
		[[nodiscard]] constexpr ColorF withR(value_type _r) const noexcept { return{ _r, g, b, a }; }
		[[nodiscard]] constexpr ColorF withG(value_type _g) const noexcept { return{ r, _g, b, a }; }
		[[nodiscard]] constexpr ColorF withB(value_type _b) const noexcept { return{ r, g, _b, a }; }
		[[nodiscard]] constexpr ColorF withA(value_type _a) const noexcept { return{ r, g, b, _a }; }

		// ---- Arithmetic: sums and scaling leave alpha alone, the colour product includes it ----------

		[[nodiscard]] constexpr ColorF operator +(const ColorF& c) const noexcept { return{ r + c.r, g + c.g, b + c.b, a }; }
		// The result has the left operand's alpha, and its channels may go below 0.
		[[nodiscard]] constexpr ColorF operator -(const ColorF& c) const noexcept { return{ r - c.r, g - c.g, b - c.b, a }; }
		// Changes brightness without changing opacity; to scale alpha as well, multiply by a
		// ColorF.
		[[nodiscard]] constexpr ColorF operator *(value_type s) const noexcept { return{ r * s, g * s, b * s, a }; }
		[[nodiscard]] constexpr ColorF operator *(const ColorF& c) const noexcept { return{ r * c.r, g * c.g, b * c.b, a * c.a }; }

		// The compound forms go through the binary operators and so follow the same alpha rules.
		// The whole result is built before the assignment, so c *= c reads unchanged channels.
		constexpr ColorF& operator +=(const ColorF& c) noexcept { return (*this = *this + c); }
		constexpr ColorF& operator -=(const ColorF& c) noexcept { return (*this = *this - c); }
		constexpr ColorF& operator *=(value_type s) noexcept { return (*this = *this * s); }
		constexpr ColorF& operator *=(const ColorF& c) noexcept { return (*this = *this * c); }

		[[nodiscard]] friend constexpr ColorF operator *(value_type s, const ColorF& c) noexcept { return c * s; }

		// A NaN channel makes the colours unequal.
		[[nodiscard]] friend constexpr bool operator ==(const ColorF& x, const ColorF& y) noexcept = default;

		// All four channels, alpha included; t is not clamped.
		[[nodiscard]] constexpr ColorF lerp(const ColorF& other, value_type t) const noexcept
		{
			// With r going from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2 extrapolates to 1.0. At t
			// = 0 finite channels come back exactly, while at t = 1 rounding may leave a tiny
			// difference from other.
			return{ r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t };
		}

		// ---- Measures and conversions ---------------------------------------------------------------

		[[nodiscard]] constexpr value_type grayscale() const noexcept { return (0.299 * r) + (0.587 * g) + (0.114 * b); }

		[[nodiscard]] constexpr value_type minRGBComponent() const noexcept { return Min(Min(r, g), b); }
		[[nodiscard]] constexpr value_type maxRGBComponent() const noexcept { return Max(Max(r, g), b); }
		// Alpha takes part here, so an otherwise bright colour with alpha 0 gives 0.
		[[nodiscard]] constexpr value_type minComponent() const noexcept { return Min(minRGBComponent(), a); }
		[[nodiscard]] constexpr value_type maxComponent() const noexcept { return Max(maxRGBComponent(), a); }

		// When g <= 0, black with this alpha; otherwise pow(c, 1 / g) for r, g, b.
		[[nodiscard]] ColorF gamma(value_type gamma) const noexcept
		{
			// Catches zero before the division and sends negative exponents the same way; a NaN
			// gamma passes this test.
			if (gamma <= 0.0)
			{
				return{ 0.0, 0.0, 0.0, a };
			}
			const value_type ig = 1.0 / gamma;
			// With gamma 2, 0.25 becomes 0.5. Channels above 1 are allowed, but a negative channel
			// raised to a fractional power gives NaN.
			return{ std::pow(r, ig), std::pow(g, ig), std::pow(b, ig), a };
		}

		// Linear to sRGB-encoded (c < 0.0031308 gives 12.92 c) and back (c < 0.04045 gives c / 12.92),
		// r, g and b only; nothing is clamped.
		[[nodiscard]] ColorF applySRGBCurve() const noexcept;
		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		// Each channel by ToUint8.
		[[nodiscard]] constexpr Color toColor() const noexcept;

		[[nodiscard]] constexpr Float4 toFloat4() const noexcept
		{
			// The casts are required, because braces do not accept an implicit narrowing from
			// double to float.
			return{ static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a) };
		}

		[[nodiscard]] constexpr Vec4 toVec4() const noexcept { return{ r, g, b, a }; }
		[[nodiscard]] constexpr Vec4 rgba() const noexcept { return{ r, g, b, a }; }
		// Alpha moves to x, so building a ColorF from this Vec4 would put alpha in r.
		[[nodiscard]] constexpr Vec4 argb() const noexcept { return{ a, r, g, b }; }

		// ---- Swizzles -------------------------------------------------------------------------------

		[[nodiscard]] constexpr Vec2 rg() const noexcept { return{ r, g }; }
		[[nodiscard]] constexpr Vec2 gb() const noexcept { return{ g, b }; }
		[[nodiscard]] constexpr Vec2 ba() const noexcept { return{ b, a }; }
		[[nodiscard]] constexpr Vec3 rgb() const noexcept { return{ r, g, b }; }
		[[nodiscard]] constexpr Vec3 gba() const noexcept { return{ g, b, a }; }
		[[nodiscard]] constexpr Vec3 bgr() const noexcept { return{ b, g, r }; }
		// The last component is fixed and this colour's alpha is dropped; rgb1 does the same with
		// 1.
		[[nodiscard]] constexpr Vec4 rgb0() const noexcept { return{ r, g, b, 0.0 }; }
		[[nodiscard]] constexpr Vec4 rgb1() const noexcept { return{ r, g, b, 1.0 }; }
		// The full reversal, whereas argb() only moves alpha to the front.
		[[nodiscard]] constexpr Vec4 abgr() const noexcept { return{ a, b, g, r }; }

		// Computed over the object's bytes, so alpha counts as much as the colour channels.
		[[nodiscard]] uint64 hash() const noexcept;

	private:

		// Comparisons with NaN are false, so the first argument is kept: a NaN in r carries
		// through to the result, while a NaN in g or b is passed over.
		[[nodiscard]] static constexpr value_type Min(value_type x, value_type y) noexcept { return (y < x) ? y : x; }
		[[nodiscard]] static constexpr value_type Max(value_type x, value_type y) noexcept { return (x < y) ? y : x; }
	};

	// Stops the build if a member is added that would break the match with Vec4.
	static_assert(sizeof(ColorF) == sizeof(Vec4));

	// "(r, g, b, a)", each channel by ToString(value, decimalPlaces).
	void Formatter(FormatData& formatData, const ColorF& value);
}

#include "geometry/ColorCross.hpp"
