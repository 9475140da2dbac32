/*
 * Answers every query about a pixel format from one constant table. Each accessor passes the
 * stored value to PropertyOf, which uses it as a row index, so the rows must stay in the order of
 * the TexturePixelFormat values; a format added to one needs its row at the same position in the
 * other.
 */
#include "graphics/TextureFormat.hpp"

namespace qrv
{
	namespace
	{
		// Rows fill these fields by position, so a field moved or inserted here must be moved or
		// inserted in each row too.
		struct TextureFormatProperty
		{
			StringView name;
			int32 DXGIFormat;
			int32 GLInternalFormat;
			int32 GLFormat;
			int32 GLType;
			int32 WGPUFormat;
			// Bytes for a whole pixel. It cannot be split evenly by num_channels for packed
			// formats: R11G11B10_UFloat holds 3 channels in 4 bytes.
			uint32 pixelSize;
			uint32 num_channels;
			// RenderTextureDesc adds 1 for this flag and 2 for mipmaps, so an sRGB format with
			// mipmaps gives 3, MippedSRGB.
			bool isSRGB;
		};

		// The packed 2_10_10_10 and 10F_11F_11F transfer types match the 4-byte CPU layout of those
		// formats; the plain GL_UNSIGNED_INT_10_10_10_2 and GL_FLOAT would read the channels in the
		// wrong order or 12 bytes per pixel.
		constexpr TextureFormatProperty Properties[] =
		{
			{ U"Unknown", 0, 0, 0, 0, 0, 0, 0, false },
			{ U"R8G8B8A8_Unorm", 28, 0x8058, 0x1908, 0x1401, 18, 4, 4, false },
			{ U"R8G8B8A8_Unorm_SRGB", 29, 0x8C43, 0x1908, 0x1401, 19, 4, 4, true },
			{ U"R16G16_Unorm", 35, 0x823A, 0x8227, 0x1403, 15, 4, 2, false },
			{ U"R16G16_Float", 34, 0x822F, 0x8227, 0x140B, 17, 4, 2, false },
			{ U"R32_Float", 41, 0x822E, 0x1903, 0x1406, 12, 4, 1, false },
			{ U"R10G10B10A2_Unorm", 24, 0x8059, 0x1908, 0x8368, 25, 4, 4, false },
			{ U"R11G11B10_UFloat", 26, 0x8C3A, 0x1907, 0x8C3B, 26, 4, 3, false },
			{ U"R16G16B16A16_Float", 10, 0x881A, 0x1908, 0x140B, 33, 8, 4, false },
			{ U"R32G32_Float", 16, 0x8230, 0x8227, 0x1406, 28, 8, 2, false },
			{ U"R32G32B32A32_Float", 2, 0x8814, 0x1908, 0x1406, 34, 16, 4, false },
		};

		// A byte past the table reads as Unknown.
		[[nodiscard]]
		const TextureFormatProperty& PropertyOf(const TexturePixelFormat value) noexcept
		{
			// The index is unsigned, so one comparison bounds it; row 0 doubles as the fallback,
			// with zero sizes and codes.
			const size_t index = static_cast<uint8>(value);
			return Properties[(index < std::size(Properties)) ? index : 0];
		}
	}

	StringView TextureFormat::name() const noexcept { return PropertyOf(m_value).name; }

	int32 TextureFormat::DXGIFormat() const noexcept { return PropertyOf(m_value).DXGIFormat; }

	int32 TextureFormat::GLInternalFormat() const noexcept { return PropertyOf(m_value).GLInternalFormat; }

	int32 TextureFormat::GLFormat() const noexcept { return PropertyOf(m_value).GLFormat; }

	int32 TextureFormat::GLType() const noexcept { return PropertyOf(m_value).GLType; }

	int32 TextureFormat::WGPUFormat() const noexcept { return PropertyOf(m_value).WGPUFormat; }

	uint32 TextureFormat::pixelSize() const noexcept { return PropertyOf(m_value).pixelSize; }

	uint32 TextureFormat::num_channels() const noexcept { return PropertyOf(m_value).num_channels; }

	bool TextureFormat::isSRGB() const noexcept { return PropertyOf(m_value).isSRGB; }
}
