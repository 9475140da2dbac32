// Small helpers shared by the shape tests.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include <ostream>
#include "base/Array.hpp"
#include "base/Format.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	// Failure messages show shapes in their text form.
	inline void PrintTo(const Rect& value, std::ostream* os) { *os << Format(value); }
	// GoogleTest finds PrintTo through argument-dependent lookup, so the overloads stand in qrv
	// beside the shapes. Moved into qrv::testing, they would no longer be picked up for failure
	// messages.
	inline void PrintTo(const RectF& value, std::ostream* os) { *os << Format(value); }
	inline void PrintTo(const Line& value, std::ostream* os) { *os << Format(value); }
	inline void PrintTo(const Circle& value, std::ostream* os) { *os << Format(value); }
	inline void PrintTo(const Triangle& value, std::ostream* os) { *os << Format(value); }
	inline void PrintTo(const Quad& value, std::ostream* os) { *os << Format(value); }
	inline void PrintTo(const RoundRect& value, std::ostream* os) { *os << Format(value); }
}

namespace qrv::testing
{
	// The tolerance applies to each axis, not to the distance: with 1e-9 an offset of 1e-9 on both
	// axes still passes. Returning an AssertionResult lets EXPECT_TRUE print both points when they
	// differ.
	inline ::testing::AssertionResult Vec2Near(const Vec2& actual, const Vec2& expected, const double tolerance = 1e-9)
	{
		// Both tests are written as "<=", so a NaN on either side makes the comparison false and
		// the points count as different.
		if ((std::abs(actual.x - expected.x) <= tolerance) && (std::abs(actual.y - expected.y) <= tolerance))
		{
			return ::testing::AssertionSuccess();
		}

		return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
			<< " of (" << expected.x << ", " << expected.y << ")";
	}

	inline ::testing::AssertionResult PointsNear(const Array<Vec2>& actual, const std::vector<Vec2>& expected, const double tolerance = 1e-9)
	{
		// The sizes have to match before the loop, which indexes expected by the positions of
		// actual.
		if (actual.size() != expected.size())
		{
			return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
		}

		for (size_t i = 0; i < actual.size(); ++i)
		{
			// The failure from Vec2Near is kept and the index of the point added to it; the first
			// mismatch ends the comparison.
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
			// Negating "<=" instead of writing ">" makes a NaN fail, since every ordered
			// comparison with NaN is false.
			if (not (std::abs(actual[i] - expected[i]) <= tolerance))
			{
				return ::testing::AssertionFailure() << "number " << i << " is " << actual[i] << ", expected " << expected[i];
			}
		}

		return ::testing::AssertionSuccess();
	}
}
