// SamplerState: a texture sampler as a 24-byte record (recorded by the 2D renderer, applied by every back end).
//
// Byte 0: address U (bits 0-3) and V (bits 4-7), 0 wrap, 1 mirror, 2 clamp, 3 border. Byte 1:
// address W (bits 0-3), linear minification (bit 4), magnification (bit 5) and mip (bit 6) filters.
// Byte 2: maximum anisotropy, used when all three filters are linear and it is above 1.
#pragma once
#include <cstring>
#include "base/Common.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// How a texture is sampled: addressing, filters, anisotropy, bias and border colour, as a 24-byte record.
	struct SamplerState
	{
		uint8 addressUV = 0x22; ///< Address modes of U (bits 0-3) and V (bits 4-7): 0 wrap, 1 mirror, 2 clamp, 3 border.

		uint8 addressWFilter = 0x72; ///< Address mode of W (bits 0-3) and linear minification (bit 4), magnification (bit 5) and mip (bit 6) filters.

		uint8 maxAnisotropy = 1; ///< Maximum anisotropy, used when all three filters are linear and it is above 1.

		uint8 reserved = 0; ///< Always 0.

		float lodBias = 0.0f; ///< Mipmap level-of-detail bias.

		Float4 borderColor{ 0.0f, 0.0f, 0.0f, 0.0f }; ///< Colour outside the texture for the border address mode.

		/// The predefined samplers: address mode by filter (nearest, linear, anisotropic).
		enum Predefined : uint8
		{
			/// Wrapping (repeating) addressing, with nearest, linear or anisotropic filtering.
			///@{
			RepeatNearest, RepeatLinear, RepeatAniso,
			///@}
			/// Mirrored addressing, with nearest, linear or anisotropic filtering.
			///@{
			MirrorNearest, MirrorLinear, MirrorAniso,
			///@}
			/// Clamped addressing, with nearest, linear or anisotropic filtering.
			///@{
			ClampNearest, ClampLinear, ClampAniso,
			///@}
			/// Border-colour addressing, with nearest, linear or anisotropic filtering.
			///@{
			BorderNearest, BorderLinear, BorderAniso,
			///@}
			/// Every 2D sampler slot starts with it.
			Default2D = ClampLinear,
		};

		/// The 2D default, clamped linear sampling.
		constexpr SamplerState() noexcept = default;

		/// One of the predefined samplers.
		constexpr SamplerState(Predefined predefined) noexcept
			: addressUV{ static_cast<uint8>((predefined / 3) * 0x11) }
			, addressWFilter{ static_cast<uint8>((predefined / 3) | (((predefined % 3) == 0) ? 0x00 : 0x70)) }
			, maxAnisotropy{ static_cast<uint8>(((predefined % 3) == 2) ? 4 : 1) } {}

		/// Address mode of U.
		[[nodiscard]] constexpr uint32 addressU() const noexcept { return addressUV & 15u; }

		/// Address mode of V.
		[[nodiscard]] constexpr uint32 addressV() const noexcept { return (addressUV >> 4) & 15u; }

		/// Address mode of W.
		[[nodiscard]] constexpr uint32 addressW() const noexcept { return addressWFilter & 15u; }

		/// True if minification is linear.
		[[nodiscard]] constexpr bool minLinear() const noexcept { return (addressWFilter & 0x10) != 0; }

		/// True if magnification is linear.
		[[nodiscard]] constexpr bool magLinear() const noexcept { return (addressWFilter & 0x20) != 0; }

		/// True if mipmap filtering is linear.
		[[nodiscard]] constexpr bool mipLinear() const noexcept { return (addressWFilter & 0x40) != 0; }

		/// True if the sampler filters anisotropically.
		[[nodiscard]] constexpr bool anisotropic() const noexcept { return minLinear() && magLinear() && mipLinear() && (maxAnisotropy > 1); }

		/// The Direct3D 11 filter value: point/linear combinations, or the anisotropic filter.
		[[nodiscard]] constexpr uint32 d3d11Filter() const noexcept
		{
			constexpr uint32 Filters[8] = { 0, 1, 4, 5, 16, 17, 20, 21 };
			const uint32 filter = Filters[(minLinear() ? 4 : 0) + (magLinear() ? 2 : 0) + (mipLinear() ? 1 : 0)];
			return ((filter == 21) && (maxAnisotropy > 1)) ? 0x55u : filter;
		}

		/// Compares byte by byte, so a NaN bias or border equals itself.
		[[nodiscard]] friend bool operator ==(const SamplerState& a, const SamplerState& b) noexcept
		{
			return (std::memcmp(&a, &b, sizeof(SamplerState)) == 0);
		}
	};

	static_assert(sizeof(SamplerState) == 24);
}
