// The members the two Bezier curves share: sampling into a line string, drawing it, the text form.
#pragma once
#include <cmath>
#include <limits>
#include <stdexcept>
#include "base/Format.hpp"
#include "geometry/LineString.hpp"

namespace qrv::detail
{
	// quality + 1 points of curve.getPos from t = start to t = end; a quality below 3 counts as 2.
	template <class Curve>
	[[nodiscard]] LineString SampleCurve(const Curve& curve, const double start, const double end, int32 quality)
	{
		if (quality == std::numeric_limits<int32>::max())
		{
			throw std::length_error{ "vector too long" };
		}

		if (quality < 3)
		{
			quality = 2;
		}

		LineString points;
		points.reserve(static_cast<size_t>(quality) + 1);

		// The step first: start + i * step, so every sample rounds the same step.
		const double step = ((end - start) / quality);

		for (int32 i = 0; i <= quality; ++i)
		{
			points.push_back(curve.getPos(start + i * step));
		}

		return points;
	}

	// d / |d|, each component divided by the length; the zero vector comes back as it is.
	[[nodiscard]] inline Vec2 DividedByLength(const Vec2& d) noexcept
	{
		const double lsq = d.lengthSq();

		if (lsq == 0.0)
		{
			return d;
		}

		const double length = std::sqrt(lsq);
		return Vec2{ (d.x / length), (d.y / length) };
	}

	// "((x, y), (x, y), ...)" over the control points.
	inline void FormatControlPoints(FormatData& formatData, const Vec2* points, const size_t count)
	{
		formatData.string.push_back(U'(');

		for (size_t i = 0; i < count; ++i)
		{
			if (i != 0)
			{
				formatData.string.append(U", ");
			}

			Formatter(formatData, points[i]);
		}

		formatData.string.push_back(U')');
	}
}
