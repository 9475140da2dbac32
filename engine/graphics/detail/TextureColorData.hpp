// The initial pixel data of a dynamic texture filled with one colour, per format, shared by every
// back end; and the half-precision conversion it uses.
#pragma once
#include "base/Array.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "graphics/TextureFormat.hpp"

namespace qrv::detail
{
	/// IEEE 754 half precision, round to nearest even; overflow gives infinity, NaN 0x7FFF (signs kept).
	[[nodiscard]]
	uint16 ToHalf(float value) noexcept;

	/// width x height x pixelSize bytes; empty for a non-positive size or a format of no pixel size.
	/// The packed 10-bit and 11-bit formats stay zero (logged as not implemented).
	[[nodiscard]]
	Array<uint8> MakeTextureColorData(Point size, const ColorF& color, const TextureFormat& format);
}
