// The argument types of Image's filters, resampling and outline operations.
#pragma once

#include "base/Common.hpp"

namespace qrv
{
	// Off by default: threshold operations write white where the value is above the threshold.
	using InvertColor = YesNo<struct InvertColor_tag>;

	// On by default: fit() may enlarge the image.
	using AllowScaleUp = YesNo<struct AllowScaleUp_tag>;

	// On by default: outline polygons keep their holes.
	using AllowHoles = YesNo<struct AllowHoles_tag>;

	// How a filter reads beyond the edge of the image.
	enum class BorderType : uint8
	{
		Replicate = 0,

		Reflect = 1,

		Reflect_101 = 2,

		Default = Reflect_101,
	};

	enum class InterpolationAlgorithm : uint8
	{
		Nearest = 0,

		Linear = 1,

		Cubic = 2,

		Area = 3,

		Lanczos = 4,

		// Lanczos unless the image shrinks to half its size or below on a side, then Area.
		Auto = 5,
	};

	enum class AdaptiveThresholdMethod : uint8
	{
		Mean = 0,

		Gaussian = 1,
	};

	enum class FloodFillConnectivity : uint8
	{
		Value4 = 4,

		Value8 = 8,
	};
}
