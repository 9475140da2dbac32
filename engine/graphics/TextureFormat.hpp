// TextureFormat: the pixel format of a GPU texture's storage, read from one constant property
// table that every back end translates from (adding a format means adding one row).
#pragma once
#include "base/Common.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// The pixel formats a GPU texture can be stored in.
	enum class TexturePixelFormat : uint8
	{
		Unknown, ///< No known format.
		R8G8B8A8_Unorm, ///< 8-bit RGBA, normalized.
		R8G8B8A8_Unorm_SRGB, ///< 8-bit RGBA, normalized, sampled as sRGB.
		R16G16_Unorm, ///< 16-bit red and green, normalized.
		R16G16_Float, ///< 16-bit float red and green.
		R32_Float, ///< 32-bit float red.
		R10G10B10A2_Unorm, ///< 10-bit RGB and 2-bit alpha, normalized.
		R11G11B10_UFloat, ///< 11-bit float red and green, 10-bit float blue.
		R16G16B16A16_Float, ///< 16-bit float RGBA.
		R32G32_Float, ///< 32-bit float red and green.
		R32G32B32A32_Float, ///< 32-bit float RGBA.
	};

	/// The pixel format of a texture's storage, with its properties for each back end.
	class TextureFormat
	{
	public:
		/// The unknown format.
		TextureFormat() = default;

		/// The format of the given value.
		constexpr TextureFormat(const TexturePixelFormat value) noexcept
			: m_value{ value } {}

		/// The format's value.
		[[nodiscard]] constexpr TexturePixelFormat value() const noexcept { return m_value; }

		/// The name messages print, such as "R8G8B8A8_Unorm".
		[[nodiscard]] StringView name() const noexcept;

		/// The format's Direct3D (DXGI) number.
		[[nodiscard]] int32 DXGIFormat() const noexcept;

		/// The format's OpenGL internal format.
		[[nodiscard]] int32 GLInternalFormat() const noexcept;

		/// The format's OpenGL pixel format.
		[[nodiscard]] int32 GLFormat() const noexcept;

		/// The format's OpenGL component type.
		[[nodiscard]] int32 GLType() const noexcept;

		/// The format's WebGPU number.
		[[nodiscard]] int32 WGPUFormat() const noexcept;

		/// Bytes per pixel in CPU-side data.
		[[nodiscard]] uint32 pixelSize() const noexcept;

		/// Number of colour channels.
		[[nodiscard]] uint32 num_channels() const noexcept;

		/// True if the format is sampled as sRGB.
		[[nodiscard]] bool isSRGB() const noexcept;

		/// Compares the format values.
		[[nodiscard]] friend constexpr bool operator==(const TextureFormat&, const TextureFormat&) noexcept = default;

		/// The formats, one constant each.
		///@{
		static const TextureFormat Unknown;
		static const TextureFormat R8G8B8A8_Unorm;
		static const TextureFormat R8G8B8A8_Unorm_SRGB;
		static const TextureFormat R16G16_Unorm;
		static const TextureFormat R16G16_Float;
		static const TextureFormat R32_Float;
		static const TextureFormat R10G10B10A2_Unorm;
		static const TextureFormat R11G11B10_UFloat;
		static const TextureFormat R16G16B16A16_Float;
		static const TextureFormat R32G32_Float;
		static const TextureFormat R32G32B32A32_Float;
		///@}

	private:
		TexturePixelFormat m_value = TexturePixelFormat::Unknown;
	};

	inline constexpr TextureFormat TextureFormat::Unknown{ TexturePixelFormat::Unknown };
	inline constexpr TextureFormat TextureFormat::R8G8B8A8_Unorm{ TexturePixelFormat::R8G8B8A8_Unorm };
	inline constexpr TextureFormat TextureFormat::R8G8B8A8_Unorm_SRGB{ TexturePixelFormat::R8G8B8A8_Unorm_SRGB };
	inline constexpr TextureFormat TextureFormat::R16G16_Unorm{ TexturePixelFormat::R16G16_Unorm };
	inline constexpr TextureFormat TextureFormat::R16G16_Float{ TexturePixelFormat::R16G16_Float };
	inline constexpr TextureFormat TextureFormat::R32_Float{ TexturePixelFormat::R32_Float };
	inline constexpr TextureFormat TextureFormat::R10G10B10A2_Unorm{ TexturePixelFormat::R10G10B10A2_Unorm };
	inline constexpr TextureFormat TextureFormat::R11G11B10_UFloat{ TexturePixelFormat::R11G11B10_UFloat };
	inline constexpr TextureFormat TextureFormat::R16G16B16A16_Float{ TexturePixelFormat::R16G16B16A16_Float };
	inline constexpr TextureFormat TextureFormat::R32G32_Float{ TexturePixelFormat::R32G32_Float };
	inline constexpr TextureFormat TextureFormat::R32G32B32A32_Float{ TexturePixelFormat::R32G32B32A32_Float };
}
