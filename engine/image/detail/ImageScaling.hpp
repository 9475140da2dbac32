// The size and interpolation rules of Image::scale and Image::fit, shared with their tests.
#pragma once

#include "base/Common.hpp"
#include "geometry/Point.hpp"
#include "image/ImageOperations.hpp"

namespace qrv::detail
{
	// The sides clamped to [1, MaxSide].
	[[nodiscard]] Point ClampScaleSize(int64 width, int64 height) noexcept;

	// (trunc(W x s), trunc(H x s)) clamped; a NaN factor gives 1 x 1.
	[[nodiscard]] Point ScaledSizeOf(Point size, double scaling) noexcept;

	// Auto becomes Lanczos when the image keeps or grows both sides, or keeps more than half of
	// each (integer halving); Area otherwise. Any other choice stays.
	[[nodiscard]] InterpolationAlgorithm ResolveInterpolation(InterpolationAlgorithm interpolation, Point from, Point to) noexcept;

	// The target of fit(): the largest size within (width, height) with the image's aspect ratio.
	[[nodiscard]] Point FittedSizeOf(Point size, int32 width, int32 height, bool allowScaleUp) noexcept;
}
