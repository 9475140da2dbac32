// RasterizerState: a rasterizer state as one 64-bit word (recorded by the 2D renderer, applied by every back end).
//
// Byte 0: fill mode in bits 0-1 (2 wireframe, 3 solid), cull mode in bits 2-3 (1 none, 2 front,
// 3 back), scissor test in bits 4-5 (on when not 0), antialiased lines from bit 6 on (the byte is 64
// or more); bytes 1-3 are 0; bytes 4-7 a signed depth bias.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// How triangles are filled, culled and clipped, packed in one 64-bit word.
	struct RasterizerState
	{
		uint64 word = 7; ///< The packed word: fill mode, cull mode, scissor and line antialiasing in byte 0, depth bias in bytes 4-7.

		/// The predefined states: fill mode and culled faces, with or without the scissor test.
		enum Predefined : uint8
		{
			/// Solid fill, culling back faces, front faces or none.
			///@{
			SolidCullBack, SolidCullFront, SolidCullNone,
			///@}
			/// Wireframe, culling back faces, front faces or none.
			///@{
			WireframeCullBack, WireframeCullFront, WireframeCullNone,
			///@}
			AntialiasedLine, ///< Antialiased lines.
			/// Solid fill with the scissor test, culling back faces, front faces or none.
			///@{
			SolidCullBackScissor, SolidCullFrontScissor, SolidCullNoneScissor,
			///@}
			/// Wireframe with the scissor test, culling back faces, front faces or none.
			///@{
			WireframeCullBackScissor, WireframeCullFrontScissor, WireframeCullNoneScissor,
			///@}
			AntialiasedLineScissor, ///< Antialiased lines with the scissor test.
			/// The 2D renderer's start value.
			Default2D = SolidCullNone,
		};

		/// The 2D default: solid, no culling.
		constexpr RasterizerState() noexcept = default;

		/// One of the predefined states.
		constexpr RasterizerState(Predefined predefined) noexcept
			: word{ Table[predefined] } {}

		/// A state of the packed word given.
		explicit constexpr RasterizerState(uint64 word_) noexcept
			: word{ word_ } {}

		/// Fill mode: 2 wireframe, 3 solid.
		[[nodiscard]] constexpr uint32 fillMode() const noexcept { return static_cast<uint32>(word & 3u); }

		/// Cull mode: 1 none, 2 front, 3 back.
		[[nodiscard]] constexpr uint32 cullMode() const noexcept { return static_cast<uint32>((word >> 2) & 3u); }

		/// True if the scissor test is on.
		[[nodiscard]] constexpr bool scissorEnable() const noexcept { return ((word >> 4) & 3u) != 0; }

		/// True if lines are antialiased.
		[[nodiscard]] constexpr bool antialiasedLine() const noexcept { return (word & 0xFFu) >= 64u; }

		/// Depth bias added to each fragment's depth.
		[[nodiscard]] constexpr int32 depthBias() const noexcept { return static_cast<int32>(static_cast<uint32>(word >> 32)); }

		/// Compares the packed words.
		[[nodiscard]] friend constexpr bool operator ==(const RasterizerState&, const RasterizerState&) noexcept = default;

	private:

		static constexpr uint8 Table[14] = { 15, 11, 7, 14, 10, 6, 71, 31, 27, 23, 30, 26, 22, 87 };
	};
}
