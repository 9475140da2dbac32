// The blend state a 2D replay applies for a recorded one. A state that keeps the destination's alpha
// (source factor zero, destination factor one, added) is drawn with its colour factors on all four
// channels and alpha left out of the writes: the same stored pixels, but a rasterizer blends the
// four channels as one (a software one then takes a single interpolation per channel instead of two
// products and a sum). The colour write mask also masks clears, so a replay puts the recorded state
// back before it returns.
#pragma once
#include "graphics/BlendState.hpp"

namespace qrv::detail
{
	/// Whether a factor (Direct3D 11 numbering) is also one that the alpha channel may use.
	[[nodiscard]]
	constexpr bool IsAlphaBlendFactor(const uint32 factor) noexcept
	{
		switch (factor)
		{
		case 1: case 2: case 5: case 6: case 7: case 8: case 14: case 15: case 18: case 19:
			return true;
		default:
			return false;
		}
	}

	[[nodiscard]]
	constexpr BlendState DrawBlendState(const BlendState& state) noexcept
	{
		constexpr uint32 Zero = 1, One = 2, Add = 1;
		constexpr uint32 AlphaWrite = (1u << 18);

		if ((not state.enabled()) || (state.srcAlpha() != Zero) || (state.dstAlpha() != One) || (state.alphaOp() != Add)
			|| (not IsAlphaBlendFactor(state.srcColor())) || (not IsAlphaBlendFactor(state.dstColor())))
		{
			return state;
		}

		const uint32 alphaBits = ((state.srcColor() << 19) | (state.dstColor() << 24) | (state.colorOp() << 29));
		return BlendState{ ((state.word & 0x0007FFFFu) & ~AlphaWrite) | alphaBits };
	}
}

namespace qrv::detail
{
	/// Applies the recorded blend states of one replay in their drawn form (through apply, a
	/// callable taking a BlendState) and, when it goes out of scope, the last recorded one as it
	/// stands, so that what follows the replay (clears included) sees the recorded state.
	template <class Apply>
	class ReplayBlendState
	{
	public:

		explicit ReplayBlendState(Apply apply)
			: m_apply{ apply } {}

		ReplayBlendState(const ReplayBlendState&) = delete;

		ReplayBlendState& operator =(const ReplayBlendState&) = delete;

		~ReplayBlendState()
		{
			if (m_drawn != m_recorded)
			{
				m_apply(m_recorded);
			}
		}

		void set(const BlendState& recorded)
		{
			m_recorded = recorded;
			m_drawn = DrawBlendState(recorded);
			m_apply(m_drawn);
		}

	private:

		Apply m_apply;

		BlendState m_recorded;

		BlendState m_drawn;
	};
}
