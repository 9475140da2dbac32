// HSV: hue (degrees, any value, 360 a full turn), saturation and value (nominally 0 to 1) and alpha,
// for colour pickers and hue sweeps. It has the layout of Vec4.
#pragma once

#include "geometry/Fwd.hpp"
#include "geometry/Vector3D.hpp"

namespace qrv
{
	/// A colour as hue (degrees, 360 a full turn), saturation, value (nominally 0 to 1) and alpha.
	struct HSV
	{
		/// The component type.
		using value_type = double;

		value_type h; ///< Hue in degrees; any value, 360 is a full turn.
		value_type s; ///< Saturation.
		value_type v; ///< Value (brightness).
		value_type a; ///< Alpha (1 is opaque).

		// ---- Construction --------------------------------------------------------------------------

		/// Makes an uninitialised colour.
		HSV() = default;

		/// A colour from its components; alpha defaults to opaque.
		constexpr HSV(value_type _h, value_type _s, value_type _v, value_type _a = 1.0) noexcept
			: h{ _h }, s{ _s }, v{ _v }, a{ _a } {}

		/// Converts the RGB channels to hue, saturation and value; the alpha is copied. A Color is divided by
		/// 255 first.
		///@{
		explicit HSV(const ColorF& color) noexcept;
		explicit HSV(const Color& color) noexcept;
		///@}

		/// (0, 0, 0, 0).
		[[nodiscard]] static constexpr HSV Zero() noexcept { return{ 0.0, 0.0, 0.0, 0.0 }; }

		// ---- Components -----------------------------------------------------------------------------

		/// The component at the index (0 h, 1 s, 2 v, 3 a); 0 for any other index.
		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? h : (index == 1) ? s : (index == 2) ? v : (index == 3) ? a : 0.0;
		}

		/// Sets the components; returns *this.
		///@{
		constexpr HSV& set(value_type _h, value_type _s, value_type _v, value_type _a = 1.0) noexcept { return (*this = HSV{ _h, _s, _v, _a }); }
		constexpr HSV& set(const HSV& hsv) noexcept { return (*this = hsv); }
		///@}

		/// A copy with one component replaced.
		///@{
		[[nodiscard]] constexpr HSV withH(value_type _h) const noexcept { return{ _h, s, v, a }; }
		[[nodiscard]] constexpr HSV withS(value_type _s) const noexcept { return{ h, _s, v, a }; }
		[[nodiscard]] constexpr HSV withV(value_type _v) const noexcept { return{ h, s, _v, a }; }
		[[nodiscard]] constexpr HSV withA(value_type _a) const noexcept { return{ h, s, v, _a }; }
		///@}

		/// Two colours are equal when all components compare equal.
		[[nodiscard]] friend constexpr bool operator ==(const HSV& x, const HSV& y) noexcept = default;

		/// Interpolates all four components; the hue as a plain number, so from 350 to 10 it passes through 180.
		[[nodiscard]] constexpr HSV lerp(const HSV& other, value_type t) const noexcept
		{
			return{ h + (other.h - h) * t, s + (other.s - s) * t, v + (other.v - v) * t, a + (other.a - a) * t };
		}

		/// (h, s, v) as a Vec3.
		[[nodiscard]] constexpr Vec3 hsv() const noexcept { return{ h, s, v }; }

		// ---- Conversions ----------------------------------------------------------------------------

		/// Converts to a ColorF (the second form with that alpha); a NaN or infinite hue gives NaN channels.
		///@{
		[[nodiscard]] ColorF toColorF() const noexcept;
		[[nodiscard]] ColorF toColorF(value_type alpha) const noexcept;
		///@}

		/// Converts to a Color: each of r, g, b is x * 255 + 0.5 truncated and kept to its low eight bits (no clamping; a
		/// NaN or infinite channel gives 0); the alpha is clamped to 0-255.
		[[nodiscard]] Color toColor() const noexcept;
		/// The same with the low eight bits of the given alpha.
		[[nodiscard]] Color toColor(uint32 alpha) const noexcept;

		/// The RGB colour with the sRGB transfer curve applied (linear to sRGB).
		[[nodiscard]] ColorF applySRGBCurve() const noexcept;
		/// The RGB colour with the sRGB transfer curve removed (sRGB to linear).
		[[nodiscard]] ColorF removeSRGBCurve() const noexcept;

		/// A hash of the four components.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	static_assert(sizeof(HSV) == sizeof(Vec4));

	/// The colour of (hue, 1, 1): the same as HSV{ hue, 1, 1, 1 }.toColor() and .toColorF().
	///@{
	[[nodiscard]] Color HueToColor(double hue) noexcept;
	[[nodiscard]] ColorF HueToColorF(double hue) noexcept;
	///@}

	/// Writes "(h, s, v, a)", each component by ToString(value, decimalPlaces).
	void Formatter(FormatData& formatData, const HSV& value);
}

#include "geometry/ColorCross.hpp"
