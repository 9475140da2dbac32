/*
 * The cubic counterpart of the quadratic curve code, working from four control points and keeping
 * no derived state. Sampling goes through detail::SampleCurve, and the draw overloads stroke its
 * result. boundingRect instead finds the turning points of each axis with SolveQuadratic, so its
 * result doesn't depend on a sampling quality.
 */
#include "geometry/Bezier3.hpp"
#include <algorithm>
#include <cmath>
#include "base/Unicode.hpp"
#include "geometry/EquationSolvers.hpp"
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

		// Expands one coordinate to a3*t^3 + a2*t^2 + a1*t + a0 and tests the roots of its
		// derivative. For 0, 10, -10, 0 the coefficients are 60, -90, 30, 0, the roots about 0.21
		// and 0.79, and the range about -2.89 to 2.89 although both ends are 0.
		[[nodiscard]] AxisRange BoundAxis(const double c0, const double c1, const double c2, const double c3)
		{
			const double a3 = (3.0 * c1 - c0 - 3.0 * c2 + c3);
			const double a2 = (3.0 * c0 - 6.0 * c1 + 3.0 * c2);
			const double a1 = (-3.0 * c0 + 3.0 * c1);
			const double a0 = c0;
			AxisRange range{ std::min(c0, c3), std::max(c0, c3) };
			const Optional<Array<double>> roots = SolveQuadratic((3.0 * a3), (2.0 * a2), a1);

			if (not roots)
			{
				return range;
			}

			for (const double t : *roots)
			{
				// A root outside [0, 1] is a turning point beyond the drawn part of the curve and
				// would widen the box wrongly.
				if ((0.0 <= t) && (t <= 1.0))
				{
					const double value = std::fma(std::fma(std::fma(a3, t, a2), t, a1), t, a0);
					range.lo = std::min(range.lo, value);
					range.hi = std::max(range.hi, value);
				}
			}

			return range;
		}
	}

	Vec2 Bezier3::point(const size_t i) const
	{
		if (3 < i)
		{
			throw std::out_of_range{ "Bezier3::point() index out of range" };
		}

		return p(i);
	}

	Vec2 Bezier3::getPos(const double t) const noexcept
	{
		const double u = (1.0 - t);
		return (p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t));
	}

	Vec2 Bezier3::getTangent(const double t) const noexcept
	{
		const double u = (1.0 - t);
		// The derivative with its terms gathered per control point. At t = 0 it reduces to 3(p1 -
		// p0) and at t = 1 to 3(p3 - p2), so it vanishes at an end whose control point coincides
		// with it.
		const Vec2 derivative = (p0 * (-3.0 * u * u) + p1 * (3.0 * u * u - 6.0 * u * t) + p2 * (6.0 * u * t - 3.0 * t * t) + p3 * (3.0 * t * t));
		return detail::DividedByLength(derivative);
	}

	LineString Bezier3::getLineString(const int32 quality) const
	{
		return getLineString(0.0, 1.0, quality);
	}

	LineString Bezier3::getLineString(const double start, const double end, const int32 quality) const
	{
		return detail::SampleCurve(*this, start, end, quality);
	}

	RectF Bezier3::boundingRect() const
	{
		const AxisRange x = BoundAxis(p0.x, p1.x, p2.x, p3.x);
		const AxisRange y = BoundAxis(p0.y, p1.y, p2.y, p3.y);
		return RectF{ x.lo, y.lo, (x.hi - x.lo), (y.hi - y.lo) };
	}

	uint64 Bezier3::hash() const noexcept
	{
		return FNV1a64(this, sizeof(Bezier3));
	}

	const Bezier3& Bezier3::draw(const ColorF& color, const int32 quality) const
	{
		getLineString(quality).draw(1.0, color);
		return *this;
	}

	const Bezier3& Bezier3::draw(const double thickness, const ColorF& color, const int32 quality) const
	{
		getLineString(quality).draw(thickness, color);
		return *this;
	}

	const Bezier3& Bezier3::draw(const LineStyle& style, const double thickness, const ColorF& color, const int32 quality) const
	{
		getLineString(quality).draw(style, thickness, color);
		return *this;
	}

	void Formatter(FormatData& formatData, const Bezier3& value)
	{
		// Passes the address of p0 and a count of 4, so p0 to p3 must stay adjacent and in this
		// order.
		detail::FormatControlPoints(formatData, &value.p0, 4);
	}
}
