// RasterizerState: the packed 8-byte rasterizer state. Byte 0: bits 0-1 fill mode (2 wireframe,
// 3 solid), bits 2-3 cull mode (1 none, 2 front, 3 back), bits 4-5 scissor, bits 6-7 antialiased
// lines; bytes 4-7 the depth bias.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	struct RasterizerState
	{
		uint32 flags = 0;

		int32 depthBias = 0;

		constexpr RasterizerState() = default;

		constexpr RasterizerState(const uint32 flags_, const int32 depthBias_ = 0) noexcept
			: flags{ flags_ }, depthBias{ depthBias_ } {}

		[[nodiscard]] constexpr uint32 fillMode() const noexcept { return (flags & 0x3u); }
		[[nodiscard]] constexpr uint32 cullMode() const noexcept { return ((flags >> 2) & 0x3u); }
		[[nodiscard]] constexpr bool scissorEnable() const noexcept { return (((flags >> 4) & 0x3u) != 0); }
		[[nodiscard]] constexpr bool antialiasedLine() const noexcept { return (((flags >> 6) & 0x3u) != 0); }

		[[nodiscard]] friend constexpr bool operator==(const RasterizerState&, const RasterizerState&) noexcept = default;

		/// Solid fill, no culling, no scissor.
		static constexpr uint32 SolidCullNone = 7;
	};

	static_assert(sizeof(RasterizerState) == 8);
}
