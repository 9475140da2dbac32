// The members the two Bezier curves share: sampling into a line string, drawing it, the text form.
#pragma once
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
			throw std::length_error{ "curve sampled with too many points" };
		}

		if (quality < 3)
		{
			quality = 2;
		}

		LineString points;
		points.reserve(static_cast<size_t>(quality) + 1);

		for (int32 i = 0; i <= quality; ++i)
		{
			points.push_back(curve.getPos(start + i * (end - start) / quality));
		}

		return points;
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
