// The members of Color, ColorF and HSV that need more than one of these types complete. Each of
// Color.hpp, ColorF.hpp and HSV.hpp ends by including this file, so including any one gives all three.
#pragma once

#include <functional>

#include "base/Unicode.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/HSV.hpp"

namespace qrv
{
	constexpr Color::Color(const ColorF& color) noexcept
		: r{ ToUint8(color.r) }, g{ ToUint8(color.g) }, b{ ToUint8(color.b) }, a{ ToUint8(color.a) } {}

	constexpr Color::Color(const ColorF& color, value_type _a) noexcept
		: r{ ToUint8(color.r) }, g{ ToUint8(color.g) }, b{ ToUint8(color.b) }, a{ _a } {}

	inline uint64 Color::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }

	constexpr ColorF::ColorF(const Color& color) noexcept
		: r{ color.r / 255.0 }, g{ color.g / 255.0 }, b{ color.b / 255.0 }, a{ color.a / 255.0 } {}

	constexpr ColorF::ColorF(const Color& color, value_type _a) noexcept
		: r{ color.r / 255.0 }, g{ color.g / 255.0 }, b{ color.b / 255.0 }, a{ _a } {}

	constexpr Color ColorF::toColor() const noexcept { return Color{ *this }; }

	inline uint64 ColorF::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }

	inline uint64 HSV::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }
}

template <>
struct std::hash<qrv::Color>
{
	[[nodiscard]] size_t operator ()(const qrv::Color& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

template <>
struct std::hash<qrv::ColorF>
{
	[[nodiscard]] size_t operator ()(const qrv::ColorF& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

template <>
struct std::hash<qrv::HSV>
{
	[[nodiscard]] size_t operator ()(const qrv::HSV& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
