/*
 * Builds a sampler record unequal to every predefined one: those have an anisotropy of 1 or 4,
 * never 0.
 */
#include "graphics/SamplerState.hpp"
#include <bit>

namespace qrv
{
	SamplerState SamplerState::Invalid() noexcept
	{
		SamplerState s;
		s.addressUV = 0x00;
		s.addressWFilter = 0x70;
		s.maxAnisotropy = 0;
		s.unused = 0;
		s.lodBias = -1.0f;

		for (float& c : s.borderColor)
		{
			c = std::bit_cast<float>(uint32{ 0x00800000 });
		}

		return s;
	}
}
