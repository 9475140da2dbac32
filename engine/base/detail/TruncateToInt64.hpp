// Double to int64 by truncation toward zero, defined for every input: NaN gives 0 and values beyond
// the int64 range saturate (a plain cast of those is undefined).
#pragma once
#include <cmath>
#include <limits>
#include "base/Common.hpp"

namespace qrv::detail
{
	[[nodiscard]] inline int64 TruncateToInt64(const double value) noexcept
	{
		const double t = std::trunc(value);
		if (std::isnan(t))
		{
			return 0;
		}
		if (t >= 9223372036854775807.0)
		{
			return std::numeric_limits<int64>::max();
		}
		if (t <= -9223372036854775808.0)
		{
			return std::numeric_limits<int64>::min();
		}
		return static_cast<int64>(t);
	}
}
