// SamplerState: the packed 24-byte sampler state. Byte 0 address modes U (bits 0-3) and V (4-7),
// byte 1 address mode W (bits 0-3), minification (bit 4), magnification (bit 5) and mipmap (bit 6)
// linear; byte 2 maximum anisotropy; bytes 4-7 the LOD bias; bytes 8-23 the border colour.
// Address modes: 0 repeat, 1 mirror, 2 clamp, 3 border colour.
#pragma once
#include <cstring>
#include <functional>
#include "base/Common.hpp"

namespace qrv
{
	struct SamplerState
	{
		uint8 addressUV = 0;

		uint8 addressWFilter = 0;

		uint8 maxAnisotropy = 1;

		uint8 unused = 0;

		float lodBias = 0.0f;

		float borderColor[4]{ 0.0f, 0.0f, 0.0f, 0.0f };

		[[nodiscard]] constexpr uint32 addressU() const noexcept { return (addressUV & 0xFu); }
		[[nodiscard]] constexpr uint32 addressV() const noexcept { return ((addressUV >> 4) & 0xFu); }
		[[nodiscard]] constexpr uint32 addressW() const noexcept { return (addressWFilter & 0xFu); }
		[[nodiscard]] constexpr bool minLinear() const noexcept { return ((addressWFilter >> 4) & 1u); }
		[[nodiscard]] constexpr bool magLinear() const noexcept { return ((addressWFilter >> 5) & 1u); }
		[[nodiscard]] constexpr bool mipLinear() const noexcept { return ((addressWFilter >> 6) & 1u); }

		/// Byte-wise, as the caches compare.
		[[nodiscard]] friend bool operator==(const SamplerState& a, const SamplerState& b) noexcept
		{
			return (std::memcmp(&a, &b, sizeof(SamplerState)) == 0);
		}

		/// One address mode on all three axes, the three filters linear or not.
		[[nodiscard]]
		static constexpr SamplerState Make(const uint8 addressMode, const bool linear) noexcept
		{
			SamplerState s;
			s.addressUV = static_cast<uint8>(addressMode | (addressMode << 4));
			s.addressWFilter = static_cast<uint8>(addressMode | (linear ? 0x70 : 0x00));
			return s;
		}

		/// A value no ordinary sampler has, so the first request of every slot applies.
		[[nodiscard]]
		static SamplerState Invalid() noexcept;
	};

	static_assert(sizeof(SamplerState) == 24);
}

template <>
struct std::hash<qrv::SamplerState>
{
	[[nodiscard]] size_t operator()(const qrv::SamplerState& s) const noexcept
	{
		uint64_t words[3];
		std::memcpy(words, &s, sizeof(words));
		return std::hash<uint64_t>{}(words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull) ^ (words[2] * 0xC2B2AE3D27D4EB4Full));
	}
};
