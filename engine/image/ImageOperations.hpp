// The argument types of Image's filters, resampling and outline operations.
#pragma once

#include "base/Common.hpp"

namespace qrv
{
	/// Whether a threshold operation swaps black and white.
	/// Off by default: threshold operations write white where the value is above the threshold.
	using InvertColor = YesNo<struct InvertColor_tag>;

	/// Whether fit() may enlarge the image.
	/// On by default: fit() may enlarge the image.
	using AllowScaleUp = YesNo<struct AllowScaleUp_tag>;

	/// Whether outline polygons keep their holes.
	/// On by default: outline polygons keep their holes.
	using AllowHoles = YesNo<struct AllowHoles_tag>;

	/// How a filter reads beyond the edge of the image.
	enum class BorderType : uint8
	{
		Replicate = 0, ///< The edge pixel repeats: aaa|abcd|ddd.

		Reflect = 1, ///< Mirrored with the edge pixel: cba|abcd|dcb.

		Reflect_101 = 2, ///< Mirrored without the edge pixel: dcb|abcd|cba.

		Default = Reflect_101, ///< Reflect_101.
	};

	/// How resampling computes a pixel.
	enum class InterpolationAlgorithm : uint8
	{
		Nearest = 0, ///< The nearest source pixel.

		Linear = 1, ///< Bilinear.

		Cubic = 2, ///< Bicubic.

		Area = 3, ///< The mean of the covered source pixels, best for shrinking.

		Lanczos = 4, ///< Lanczos over 8 x 8 pixels.

		/// Lanczos unless the image shrinks to half its size or below on a side, then Area.
		Auto = 5,
	};

	/// How adaptiveThreshold() averages the neighbourhood.
	enum class AdaptiveThresholdMethod : uint8
	{
		Mean = 0, ///< The plain mean.

		Gaussian = 1, ///< A Gaussian-weighted mean.
	};

	/// Which neighbours a flood fill spreads to.
	enum class FloodFillConnectivity : uint8
	{
		Value4 = 4, ///< The four sharing an edge.

		Value8 = 8, ///< The eight sharing an edge or a corner.
	};
}
