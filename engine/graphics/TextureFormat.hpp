// TextureFormat: the pixel format of a GPU texture's storage, read from one constant property
// table that every back end translates from (adding a format means adding one row).
#pragma once
#include "base/Common.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	enum class TexturePixelFormat : uint8
	{
		Unknown,
		R8G8B8A8_Unorm,
		R8G8B8A8_Unorm_SRGB,
		R16G16_Unorm,
		R16G16_Float,
		R32_Float,
		R10G10B10A2_Unorm,
		R11G11B10_UFloat,
		R16G16B16A16_Float,
		R32G32_Float,
		R32G32B32A32_Float,
	};

	class TextureFormat
	{
	public:
		TextureFormat() = default;

		constexpr TextureFormat(const TexturePixelFormat value) noexcept
			: m_value{ value } {}

		[[nodiscard]] constexpr TexturePixelFormat value() const noexcept { return m_value; }

		/// The name messages print, such as "R8G8B8A8_Unorm".
		[[nodiscard]] StringView name() const noexcept;

		[[nodiscard]] int32 DXGIFormat() const noexcept;

		[[nodiscard]] int32 GLInternalFormat() const noexcept;

		[[nodiscard]] int32 GLFormat() const noexcept;

		[[nodiscard]] int32 GLType() const noexcept;

		[[nodiscard]] int32 WGPUFormat() const noexcept;

		/// Bytes per pixel in CPU-side data.
		[[nodiscard]] uint32 pixelSize() const noexcept;

		[[nodiscard]] uint32 num_channels() const noexcept;

		[[nodiscard]] bool isSRGB() const noexcept;

		[[nodiscard]] friend constexpr bool operator==(const TextureFormat&, const TextureFormat&) noexcept = default;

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
