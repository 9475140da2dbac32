/*
 * Builds a texture's starting bytes by encoding the colour once into a single pixel and copying
 * that pixel over the whole buffer. The format picks the encoding: 8-bit channels, 32-bit floats,
 * or 16-bit floats that go through ToHalf. The buffer starts zeroed, so a format without an
 * encoding returns zeros of the right size.
 */
#include "graphics/detail/TextureColorData.hpp"
#include <bit>
#include <cstring>
#include "base/Log.hpp"

namespace qrv::detail
{
	uint16 ToHalf(const float value) noexcept
	{
		const uint32 bits = std::bit_cast<uint32>(value);
		const uint16 sign = static_cast<uint16>((bits >> 16) & 0x8000);
		const uint32 exponent = ((bits >> 23) & 0xFF);
		uint32 mantissa = (bits & 0x7FFFFF);

		if (exponent == 0xFF)
		{
			return static_cast<uint16>(sign | (mantissa ? 0x7FFF : 0x7C00));
		}

		// Moves the exponent from float bias 127 to half bias 15: for 1.0f the stored 127 becomes
		// 15, and 15 << 10 gives 0x3C00.
		const int32 e = (static_cast<int32>(exponent) - 127 + 15);

		if (e >= 31)
		{
			return static_cast<uint16>(sign | 0x7C00);
		}

		if (e <= 0)
		{
			// Subnormal half (or zero): shift the full mantissa, rounding to nearest even.
			if (e < -10)
			{
				// Below 2^-25, less than half the smallest half subnormal (2^-24), so the value
				// rounds to a zero that keeps its sign.
				return sign;
			}

			mantissa |= 0x800000;
			// Runs from 14 (e = 0) to 24 (e = -10). At 24 the result before rounding is 0, and
			// exactly 2^-25 is a tie that stays at the even 0.
			const uint32 shift = static_cast<uint32>(14 - e);
			uint32 half = (mantissa >> shift);
			const uint32 rest = (mantissa & ((1u << shift) - 1));
			const uint32 halfway = (1u << (shift - 1));

			if ((rest > halfway) || ((rest == halfway) && (half & 1)))
			{
				++half;
			}

			return static_cast<uint16>(sign | half);
		}

		uint32 half = ((static_cast<uint32>(e) << 10) | (mantissa >> 13));
		const uint32 rest = (mantissa & 0x1FFF);

		// A carry out of the mantissa correctly moves into the exponent (up to infinity).
		if ((rest > 0x1000) || ((rest == 0x1000) && (half & 1)))
		{
			// For example 65520 is a tie above the odd 0x7BFF (65504), so it carries to 0x7C00,
			// infinity.
			++half;
		}

		return static_cast<uint16>(sign | half);
	}

	Array<uint8> MakeTextureColorData(const Point size, const ColorF& color, const TextureFormat& format)
	{
		if ((size.x <= 0) || (size.y <= 0) || (format.pixelSize() == 0))
		{
			return{};
		}

		const size_t pixelSize = format.pixelSize();
		// Widened before multiplying, so the product is not computed in 32-bit signed arithmetic.
		const size_t pixelCount = (static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
		Array<uint8> data(pixelCount * pixelSize, 0);

		// Sixteen bytes hold the widest case below, four 32-bit floats.
		uint8 pixel[16]{};

		const auto putFloats = [&](const std::initializer_list<double> values)
			{
				size_t offset = 0;
				for (const double v : values)
				{
					const float f = static_cast<float>(v);
					std::memcpy(pixel + offset, &f, 4);
					offset += 4;
				}
			};

		const auto putHalves = [&](const std::initializer_list<double> values)
			{
				size_t offset = 0;
				for (const double v : values)
				{
					const uint16 h = ToHalf(static_cast<float>(v));
					std::memcpy(pixel + offset, &h, 2);
					offset += 2;
				}
			};

		switch (format.value())
		{
		case TexturePixelFormat::R8G8B8A8_Unorm:
		case TexturePixelFormat::R8G8B8A8_Unorm_SRGB:
			{
				const Color c = color.toColor();
				pixel[0] = c.r; pixel[1] = c.g; pixel[2] = c.b; pixel[3] = c.a;
				break;
			}
		case TexturePixelFormat::R16G16_Float:
			putHalves({ color.r, color.g });
			break;
		case TexturePixelFormat::R32_Float:
			putFloats({ color.r });
			break;
		case TexturePixelFormat::R16G16B16A16_Float:
			putHalves({ color.r, color.g, color.b, color.a });
			break;
		case TexturePixelFormat::R32G32_Float:
			putFloats({ color.r, color.g });
			break;
		case TexturePixelFormat::R32G32B32A32_Float:
			putFloats({ color.r, color.g, color.b, color.a });
			break;
		case TexturePixelFormat::R10G10B10A2_Unorm:
			LogToEngine(LogLevel::Fail, U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented");
			return data;
		case TexturePixelFormat::R11G11B10_UFloat:
			LogToEngine(LogLevel::Fail, U"DynamicTexture color fill with TextureFormat::R11G11B10_UFloat is not yet implemented");
			return data;
		default:
			return data;
		}

		for (size_t i = 0; i < pixelCount; ++i)
		{
			std::memcpy(data.data() + i * pixelSize, pixel, pixelSize);
		}

		return data;
	}
}
