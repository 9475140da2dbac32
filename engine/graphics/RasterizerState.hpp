// RasterizerState: a rasterizer state as one 64-bit word (recorded by the 2D renderer, applied by every back end).
//
// Byte 0: fill mode in bits 0-1 (2 wireframe, 3 solid), cull mode in bits 2-3 (1 none, 2 front,
// 3 back), scissor test in bits 4-5 (on when not 0), antialiased lines from bit 6 on (the byte is 64
// or more); bytes 1-3 are 0; bytes 4-7 a signed depth bias.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	struct RasterizerState
	{
		uint64 word = 7;

		enum Predefined : uint8
		{
			SolidCullBack, SolidCullFront, SolidCullNone,
			WireframeCullBack, WireframeCullFront, WireframeCullNone,
			AntialiasedLine,
			SolidCullBackScissor, SolidCullFrontScissor, SolidCullNoneScissor,
			WireframeCullBackScissor, WireframeCullFrontScissor, WireframeCullNoneScissor,
			AntialiasedLineScissor,
			// The 2D renderer's start value.
			Default2D = SolidCullNone,
		};

		constexpr RasterizerState() noexcept = default;

		// Index below 14.
		constexpr RasterizerState(Predefined predefined) noexcept
			: word{ Table[predefined] } {}

		explicit constexpr RasterizerState(uint64 word_) noexcept
			: word{ word_ } {}

		[[nodiscard]] constexpr uint32 fillMode() const noexcept { return static_cast<uint32>(word & 3u); }

		[[nodiscard]] constexpr uint32 cullMode() const noexcept { return static_cast<uint32>((word >> 2) & 3u); }

		[[nodiscard]] constexpr bool scissorEnable() const noexcept { return ((word >> 4) & 3u) != 0; }

		[[nodiscard]] constexpr bool antialiasedLine() const noexcept { return (word & 0xFFu) >= 64u; }

		[[nodiscard]] constexpr int32 depthBias() const noexcept { return static_cast<int32>(static_cast<uint32>(word >> 32)); }

		[[nodiscard]] friend constexpr bool operator ==(const RasterizerState&, const RasterizerState&) noexcept = default;

	private:

		static constexpr uint8 Table[14] = { 15, 11, 7, 14, 10, 6, 71, 31, 27, 23, 30, 26, 22, 87 };
	};
}
