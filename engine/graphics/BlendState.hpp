// BlendState: a blend state as one 32-bit word (the 2D renderer records it, every back end applies it).
//
// Stored and compared as a plain value; the graphics device's state appliers turn each distinct word
// into one device object. Factor and operation values carry the Direct3D 11 numbering, which the
// OpenGL applier translates.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// How drawn colours combine with the target's, packed in one 32-bit word.
	struct BlendState
	{
		/// The packed word: bit 0 enable, 1-2 write red/green, 3-7 source colour factor, 8-12 destination colour factor,
		/// 13-15 colour operation, 16 alpha to coverage, 17-18 write blue/alpha, 19-23 source alpha
		/// factor, 24-28 destination alpha factor, 29-31 alpha operation.
		uint32 word = Default2D;

		/// Straight alpha over the destination, destination alpha kept.
		static constexpr uint32 Default2D = 0x220E262Fu;

		/// The 2D default: straight alpha over the destination.
		constexpr BlendState() noexcept = default;

		/// A state of the packed word given.
		explicit constexpr BlendState(uint32 word_) noexcept
			: word{ word_ } {}

		/// True if blending is on.
		[[nodiscard]] constexpr bool enabled() const noexcept { return (word & 1u) != 0; }

		/// The same state with blending switched on or off.
		[[nodiscard]] constexpr BlendState withEnable(bool enable) const noexcept
		{
			return BlendState{ (word & ~1u) | (enable ? 1u : 0u) };
		}

		/// Source colour factor (Direct3D 11 numbering).
		[[nodiscard]] constexpr uint32 srcColor() const noexcept { return (word >> 3) & 31u; }

		/// Destination colour factor (Direct3D 11 numbering).
		[[nodiscard]] constexpr uint32 dstColor() const noexcept { return (word >> 8) & 31u; }

		/// Colour blend operation (Direct3D 11 numbering).
		[[nodiscard]] constexpr uint32 colorOp() const noexcept { return (word >> 13) & 7u; }

		/// True if alpha to coverage is on.
		[[nodiscard]] constexpr bool alphaToCoverage() const noexcept { return ((word >> 16) & 1u) != 0; }

		/// Source alpha factor (Direct3D 11 numbering).
		[[nodiscard]] constexpr uint32 srcAlpha() const noexcept { return (word >> 19) & 31u; }

		/// Destination alpha factor (Direct3D 11 numbering).
		[[nodiscard]] constexpr uint32 dstAlpha() const noexcept { return (word >> 24) & 31u; }

		/// Alpha blend operation (Direct3D 11 numbering).
		[[nodiscard]] constexpr uint32 alphaOp() const noexcept { return (word >> 29) & 7u; }

		/// The colour write mask: red, green, blue, alpha in bits 0-3.
		[[nodiscard]] constexpr uint32 writeMask() const noexcept
		{
			return ((word >> 1) & 1u) | (((word >> 2) & 1u) << 1) | (((word >> 17) & 1u) << 2) | (((word >> 18) & 1u) << 3);
		}

		/// Compares the packed words.
		[[nodiscard]] friend constexpr bool operator ==(const BlendState&, const BlendState&) noexcept = default;
	};

	/// The 2D depth state word: byte 0 depth-test enable, byte 1 depth-write mask, byte 2 the
	// Direct3D 11 comparison function.
	struct DepthStencilState
	{
		uint32 word = Off2D; ///< The packed word.

		/// No test, no writes, comparison "always".
		static constexpr uint32 Off2D = 0x00080000u;

		/// Compares the packed words.
		[[nodiscard]] friend constexpr bool operator ==(const DepthStencilState&, const DepthStencilState&) noexcept = default;
	};
}
