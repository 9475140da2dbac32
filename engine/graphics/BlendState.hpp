// BlendState: the packed 4-byte blend state the renderers compare as a plain word.
//   byte 0: bit 0 enable, bits 1-2 write red/green, bits 3-7 source factor
//   byte 1: bits 0-4 destination factor, bits 5-7 operation
//   byte 2: bit 0 alpha to coverage, bits 1-2 write blue/alpha, bits 3-7 source alpha factor
//   byte 3: bits 0-4 destination alpha factor, bits 5-7 alpha operation
// Factors and operations carry the Direct3D 11 numbering (factor 5 source alpha, operation 1 add).
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	struct BlendState
	{
		uint32 value = 0;

		constexpr BlendState() = default;

		constexpr explicit BlendState(const uint32 value_) noexcept
			: value{ value_ } {}

		[[nodiscard]] constexpr bool enable() const noexcept { return (value & 1u); }
		[[nodiscard]] constexpr bool writeR() const noexcept { return ((value >> 1) & 1u); }
		[[nodiscard]] constexpr bool writeG() const noexcept { return ((value >> 2) & 1u); }
		[[nodiscard]] constexpr uint32 src() const noexcept { return ((value >> 3) & 0x1Fu); }
		[[nodiscard]] constexpr uint32 dst() const noexcept { return ((value >> 8) & 0x1Fu); }
		[[nodiscard]] constexpr uint32 op() const noexcept { return ((value >> 13) & 0x7u); }
		[[nodiscard]] constexpr bool alphaToCoverageEnable() const noexcept { return ((value >> 16) & 1u); }
		[[nodiscard]] constexpr bool writeB() const noexcept { return ((value >> 17) & 1u); }
		[[nodiscard]] constexpr bool writeA() const noexcept { return ((value >> 18) & 1u); }
		[[nodiscard]] constexpr uint32 srcAlpha() const noexcept { return ((value >> 19) & 0x1Fu); }
		[[nodiscard]] constexpr uint32 dstAlpha() const noexcept { return ((value >> 24) & 0x1Fu); }
		[[nodiscard]] constexpr uint32 opAlpha() const noexcept { return ((value >> 29) & 0x7u); }

		[[nodiscard]] friend constexpr bool operator==(const BlendState&, const BlendState&) noexcept = default;

		/// Source alpha over the destination; the destination's alpha is kept.
		static constexpr uint32 Default2D = 0x220E262F;

		/// The same with blending off (the full-screen scene copy).
		static constexpr uint32 Opaque = 0x220E262E;
	};
}
