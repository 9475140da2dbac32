/*
 * Evaluates, bounds, hashes, draws and formats a quadratic curve straight from its three control
 * points, with nothing cached between calls. Both getLineString overloads end in
 * detail::SampleCurve, and each draw overload strokes the line string that comes back, so quality
 * sets how closely a drawing follows the curve. boundingRect doesn't sample; it solves each axis
 * exactly.
 */
#include "geometry/Bezier2.hpp"
#include <algorithm>
#include <cmath>
#include "base/Unicode.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/CurveSampling.hpp"

namespace qrv
{
	namespace
	{
		struct AxisRange
		{
			double lo;
			double hi;
		};

		// Rewrites one coordinate as g*t^2 + k*t + c0, whose derivative is zero at t = -k / (2g).
		// For 0, 10, 0 that gives g = -20, k = 20, t = 0.5 and value 5, so the range is 0 to 5 and
		// never reaches the control value 10.
		[[nodiscard]] AxisRange BoundAxis(const double c0, const double c1, const double c2) noexcept
		{
			AxisRange range{ std::min(c0, c2), std::max(c0, c2) };
			const double g = (c0 - 2.0 * c1 + c2);

			// With g zero the coordinate is linear in t, so the ends already bound it and the
			// division is avoided.
			if (g != 0.0)
			{
				const double k = (2.0 * (c1 - c0));
				const double t = (-k * 0.5 / g);

				if ((0.0 <= t) && (t <= 1.0))
				{
					const double value = std::fma(std::fma(g, t, k), t, c0);
					range.lo = std::min(range.lo, value);
					range.hi = std::max(range.hi, value);
				}
			}

			return range;
		}
	}

	Vec2 Bezier2::point(const size_t i) const
	{
		if (2 < i)
		{
			throw std::out_of_range{ "Bezier2::point() index out of range" };
		}

		return p(i);
	}

	Vec2 Bezier2::getPos(const double t) const noexcept
	{
		const double u = (1.0 - t);
		return (p0 * (u * u) + p1 * (2.0 * u * t) + p2 * (t * t));
	}

	Vec2 Bezier2::getTangent(const double t) const noexcept
	{
		return detail::DividedByLength((p1 - p0) * (2.0 * (1.0 - t)) + (p2 - p1) * (2.0 * t));
	}

	LineString Bezier2::getLineString(const int32 quality) const
	{
		return getLineString(0.0, 1.0, quality);
	}

	LineString Bezier2::getLineString(const double start, const double end, const int32 quality) const
	{
		return detail::SampleCurve(*this, start, end, quality);
	}

	RectF Bezier2::boundingRect() const noexcept
	{
		const AxisRange x = BoundAxis(p0.x, p1.x, p2.x);
		const AxisRange y = BoundAxis(p0.y, p1.y, p2.y);
		return RectF{ x.lo, y.lo, (x.hi - x.lo), (y.hi - y.lo) };
	}

	uint64 Bezier2::hash() const noexcept
	{
		// Hashes the raw bytes, which relies on the struct being three Vec2 without padding (48
		// bytes, asserted in the header).
		return FNV1a64(this, sizeof(Bezier2));
	}

	const Bezier2& Bezier2::draw(const ColorF& color, const int32 quality) const
	{
		getLineString(quality).draw(1.0, color);
		return *this;
	}

	const Bezier2& Bezier2::draw(const double thickness, const ColorF& color, const int32 quality) const
	{
		getLineString(quality).draw(thickness, color);
		return *this;
	}

	const Bezier2& Bezier2::draw(const LineStyle& style, const double thickness, const ColorF& color, const int32 quality) const
	{
		getLineString(quality).draw(style, thickness, color);
		return *this;
	}

	void Formatter(FormatData& formatData, const Bezier2& value)
	{
		detail::FormatControlPoints(formatData, &value.p0, 3);
	}
}
