// Small helpers shared by the shape tests.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "base/Array.hpp"
#include "geometry/PointVector.hpp"

namespace qrv::testing
{
	inline ::testing::AssertionResult Vec2Near(const Vec2& actual, const Vec2& expected, const double tolerance = 1e-9)
	{
		if ((std::abs(actual.x - expected.x) <= tolerance) && (std::abs(actual.y - expected.y) <= tolerance))
		{
			return ::testing::AssertionSuccess();
		}

		return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
			<< " of (" << expected.x << ", " << expected.y << ")";
	}

	inline ::testing::AssertionResult PointsNear(const Array<Vec2>& actual, const std::vector<Vec2>& expected, const double tolerance = 1e-9)
	{
		if (actual.size() != expected.size())
		{
			return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
		}

		for (size_t i = 0; i < actual.size(); ++i)
		{
			if (auto result = Vec2Near(actual[i], expected[i], tolerance); not result)
			{
				return result << " at point " << i;
			}
		}

		return ::testing::AssertionSuccess();
	}

	inline ::testing::AssertionResult FloatsNear(const std::vector<float>& actual, const std::vector<float>& expected, const float tolerance = 1e-5f)
	{
		if (actual.size() != expected.size())
		{
			return ::testing::AssertionFailure() << actual.size() << " numbers, expected " << expected.size();
		}

		for (size_t i = 0; i < actual.size(); ++i)
		{
			if (not (std::abs(actual[i] - expected[i]) <= tolerance))
			{
				return ::testing::AssertionFailure() << "number " << i << " is " << actual[i] << ", expected " << expected[i];
			}
		}

		return ::testing::AssertionSuccess();
	}
}
