// HSV: hue (degrees, any value, 360 a full turn), saturation and value (nominally 0 to 1) and alpha,
// for colour pickers and hue sweeps. It has the layout of Vec4.
#pragma once

#include "geometry/Fwd.hpp"
#include "geometry/Vector3D.hpp"

namespace qrv
{
	struct HSV
	{
		using value_type = double;

		value_type h;
		value_type s;
		value_type v;
		value_type a;

		// ---- Construction --------------------------------------------------------------------------

		HSV() = default;

		constexpr HSV(value_type _h, value_type _s, value_type _v, value_type _a = 1.0) noexcept
			: h{ _h }, s{ _s }, v{ _v }, a{ _a } {}

		// Hue, saturation and value of the RGB channels; the alpha is copied. A Color is divided by
		// 255 first.
		explicit HSV(const ColorF& color) noexcept;
		explicit HSV(const Color& color) noexcept;

		[[nodiscard]] static constexpr HSV Zero() noexcept { return{ 0.0, 0.0, 0.0, 0.0 }; }

		// ---- Components -----------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? h : (index == 1) ? s : (index == 2) ? v : (index == 3) ? a : 0.0;
		}

		constexpr HSV& set(value_type _h, value_type _s, value_type _v, value_type _a = 1.0) noexcept { return (*this = HSV{ _h, _s, _v, _a }); }
		constexpr HSV& set(const HSV& hsv) noexcept { return (*this = hsv); }

		[[nodiscard]] constexpr HSV withH(value_type _h) const noexcept { return{ _h, s, v, a }; }
		[[nodiscard]] constexpr HSV withS(value_type _s) const noexcept { return{ h, _s, v, a }; }
		[[nodiscard]] constexpr HSV withV(value_type _v) const noexcept { return{ h, s, _v, a }; }
		[[nodiscard]] constexpr HSV withA(value_type _a) const noexcept { return{ h, s, v, _a }; }

		[[nodiscard]] friend constexpr bool operator ==(const HSV& x, const HSV& y) noexcept = default;

		// The hue is interpolated as a plain number: from 350 to 10 it passes through 180.
		[[nodiscard]] constexpr HSV lerp(const HSV& other, value_type t) const noexcept
		{
			return{ h + (other.h - h) * t, s + (other.s - s) * t, v + (other.v - v) * t, a + (other.a - a) * t };
		}

		[[nodiscard]] constexpr Vec3 hsv() const noexcept { return{ h, s, v }; }

		// ---- Conversions ----------------------------------------------------------------------------

		// A NaN or infinite hue gives NaN channels.
		[[nodiscard]] ColorF toColorF() const noexcept;
		[[nodiscard]] ColorF toColorF(value_type alpha) const noexcept;

		// Each of r, g, b is x * 255 + 0.5 truncated and kept to its low eight bits (no clamping; a
		// NaN or infinite channel gives 0); the alpha is clamped to 0-255.
		[[nodiscard]] Color toColor() const noexcept;
		// The same with the low eight bits of the given alpha.
		[[nodiscard]] Color toColor(uint32 alpha) const noexcept;

		[[nodiscard]] ColorF applySRGBCurve() const noexcept;
		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		[[nodiscard]] uint64 hash() const noexcept;
	};

	static_assert(sizeof(HSV) == sizeof(Vec4));

	// The colour of (hue, 1, 1): the same as HSV{ hue, 1, 1, 1 }.toColor() and .toColorF().
	[[nodiscard]] Color HueToColor(double hue) noexcept;
	[[nodiscard]] ColorF HueToColorF(double hue) noexcept;

	// "(h, s, v, a)", each component by ToString(value, decimalPlaces).
	void Formatter(FormatData& formatData, const HSV& value);
}

#include "geometry/ColorCross.hpp"
