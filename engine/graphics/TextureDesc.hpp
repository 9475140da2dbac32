// TextureDesc: whether a texture carries mipmaps and whether an image texture is sampled as sRGB,
// and the rules every back end derives from it.
#pragma once
#include "base/Common.hpp"
#include "graphics/TextureFormat.hpp"

namespace qrv
{
	/// Whether a texture has mipmaps and whether an image texture is sampled as sRGB.
	enum class TextureDesc : uint8
	{
		Unmipped, ///< No mipmaps.
		UnmippedSRGB, ///< No mipmaps, sampled as sRGB.
		Mipped, ///< With mipmaps.
		MippedSRGB, ///< With mipmaps, sampled as sRGB.
		/// Distance-field glyph textures: treated exactly like Unmipped.
		SDF,
	};

	namespace detail
	{
		[[nodiscard]]
		constexpr bool IsMipped(const TextureDesc desc) noexcept
		{
			return (static_cast<uint8>(static_cast<uint8>(desc) - 2) < 2);
		}

		[[nodiscard]]
		constexpr bool IsSRGB(const TextureDesc desc) noexcept
		{
			return ((desc == TextureDesc::UnmippedSRGB) || (desc == TextureDesc::MippedSRGB));
		}

		/// The storage format of a texture made from an Image.
		[[nodiscard]]
		constexpr TextureFormat ImageTextureFormat(const TextureDesc desc) noexcept
		{
			return IsSRGB(desc) ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm;
		}

		/// The description of a render texture made from a size and a format.
		[[nodiscard]]
		inline TextureDesc RenderTextureDesc(const TextureFormat& format, const bool hasMipMap) noexcept
		{
			return static_cast<TextureDesc>((format.isSRGB() ? 1 : 0) + (hasMipMap ? 2 : 0));
		}

		/// The description of a render texture made from an Image or a Grid (never sRGB).
		[[nodiscard]]
		constexpr TextureDesc RenderTextureContentDesc(const bool hasMipMap) noexcept
		{
			return (hasMipMap ? TextureDesc::Mipped : TextureDesc::Unmipped);
		}

		/// The level count of a mipmapped texture: the chain ends at the first level whose smaller
		/// side is 1.
		[[nodiscard]]
		constexpr uint32 CalculateMipCount(uint32 width, uint32 height) noexcept
		{
			uint32 levels = 1;

			while ((width > 1) && (height > 1))
			{
				width = ((width / 2) > 1) ? (width / 2) : 1;
				height = ((height / 2) > 1) ? (height / 2) : 1;
				++levels;
			}

			return levels;
		}
	}
}
