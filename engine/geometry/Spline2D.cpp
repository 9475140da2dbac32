/*
 * Builds a chain of cubic Bezier segments from a list of points and answers geometric queries on
 * it. The constructors do the conversion once and set the window of segments in use, given by
 * m_offset and m_count; per-segment queries go through that window and throw for an index outside
 * it. Lengths come from recursive halving of a segment, bounds from the roots of its derivative on
 * each axis. Drawing first samples the whole curve into a line string and then hands that over,
 * open or closed. Queries leave the spline unchanged, so only construction, swap and clear alter
 * the window.
 */
#include "geometry/Spline2D.hpp"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "geometry/LineString.hpp"
#include "geometry/RectF.hpp"

namespace qrv
{
	namespace
	{
		// The error length() works to when maxError is 0, negative or NaN, none of which can be met.
		constexpr double MinLengthError = 1e-6;

		// A bound on the subdivision depth, for coordinates so large that rounding keeps the control
		// polygon and the chord apart by more than the error asked for.
		constexpr int32 MaxLengthDepth = 20;

		[[nodiscard]] double Hypot(const double dx, const double dy) noexcept
		{
			return std::sqrt(dx * dx + dy * dy);
		}

		// The n - 1 segments of the Catmull-Rom spline through the points, with the end points as
		// their own missing neighbours.
		[[nodiscard]] Array<SplineSegment> CatmullRomToBezier(const Array<Vec2>& points, const double tension)
		{
			// Needs at least one point, since m - 1 would wrap around for an empty list; the
			// constructor turns away fewer than two.
			const size_t m = points.size();
			// This is (1 - tension) / 6. Tension 0 gives 1/6, tension 1 gives 0, which puts the
			// inner control points on the ends and makes the segment straight, and tension -1
			// gives 1/3.
			const double c = ((1.0 - tension) * 0.16666666666666666);
			Array<SplineSegment> segments;
			segments.reserve(m - 1);

			for (size_t k = 0; (k + 1) < m; ++k)
			{
				const Vec2& previous = points[(k == 0) ? 0 : (k - 1)];
				const Vec2& p0 = points[k];
				const Vec2& p1 = points[k + 1];
				const Vec2& next = points[((k + 2) < m) ? (k + 2) : (m - 1)];
				// The segment before this one places its second control point by the same vector
				// (p1 - previous) * c on the other side of p0, so the velocity is continuous
				// across the join. With previous (0, 0), p0 (6, 0), p1 (12, 6) and tension 0, c1
				// is (8, 1).
				const Vec2 c1 = (p0 + (p1 - previous) * c);
				const Vec2 c2 = (p1 - (next - p0) * c);
				segments.push_back(SplineSegment{ p0.x, c1.x, c2.x, p1.x, p0.y, c1.y, c2.y, p1.y });
			}

			return segments;
		}

		struct SplitSegment
		{
			SplineSegment first;
			SplineSegment second;
		};

		// One axis of both parts: a0..a3 before the cut, b0..b3 after it. a3 and b0 are the same
		// value, so the parts join without a gap.
		struct AxisSplit
		{
			double a0, a1, a2, a3;
			double b0, b1, b2, b3;
		};

		[[nodiscard]] AxisSplit SplitAxis(const double c0, const double c1, const double c2, const double c3, const double t) noexcept
		{
			// Repeated interpolation between neighbours. For 0, 0, 8, 8 at t = 0.5 the first round
			// gives 0, 4, 8, the second 2, 6 and the last 4, so the parts are 0, 0, 2, 4 and 4, 6,
			// 8, 8.
			const double p01 = (c0 + (c1 - c0) * t);
			const double p12 = (c1 + (c2 - c1) * t);
			const double p23 = (c2 + (c3 - c2) * t);
			const double p012 = (p01 + (p12 - p01) * t);
			const double p123 = (p12 + (p23 - p12) * t);
			const double p0123 = (p012 + (p123 - p012) * t);
			return{ c0, p01, p012, p0123, p0123, p123, p23, c3 };
		}

		// de Casteljau's construction on both axes: [0, t] and [t, 1], each re-parameterised.
		[[nodiscard]] SplitSegment Split(const SplineSegment& s, const double t) noexcept
		{
			const AxisSplit x = SplitAxis(s.x0, s.x1, s.x2, s.x3, t);
			const AxisSplit y = SplitAxis(s.y0, s.y1, s.y2, s.y3, t);
			return{ { x.a0, x.a1, x.a2, x.a3, y.a0, y.a1, y.a2, y.a3 }, { x.b0, x.b1, x.b2, x.b3, y.b0, y.b1, y.b2, y.b3 } };
		}

		// The arc is at least as long as its chord and at most as long as its control polygon, so
		// their mean is off by no more than half their difference. Both halves get the same
		// maxError, so the limit holds per piece and not for the sum.
		[[nodiscard]] double SegmentLength(const SplineSegment& s, const double maxError, const int32 depth) noexcept
		{
			const double polygon = (Hypot((s.x1 - s.x0), (s.y1 - s.y0)) + Hypot((s.x2 - s.x1), (s.y2 - s.y1)) + Hypot((s.x3 - s.x2), (s.y3 - s.y2)));
			const double chord = Hypot((s.x3 - s.x0), (s.y3 - s.y0));
			const double estimate = ((polygon + chord) / 2.0);
			const double error = ((polygon - chord) / 2.0);

			// Control points (0, 0), (0, 3), (4, 3), (4, 0) give polygon 10 and chord 4, so
			// estimate 7 and error 3, and the segment is split. The NaN tests are needed because a
			// NaN error never compares as small enough and would otherwise recurse down to the
			// depth limit.
			if ((error <= maxError) || std::isnan(estimate) || std::isnan(error) || (MaxLengthDepth <= depth))
			{
				return estimate;
			}

			const SplitSegment halves = Split(s, 0.5);
			return (SegmentLength(halves.first, maxError, (depth + 1)) + SegmentLength(halves.second, maxError, (depth + 1)));
		}

		[[nodiscard]] double EffectiveError(const double maxError) noexcept
		{
			return (maxError > 0.0) ? maxError : MinLengthError;
		}

		struct AxisRange
		{
			double lo;
			double hi;
		};

		// Starts from the two end values and widens the range by the curve's values where its
		// derivative is zero.
		[[nodiscard]] AxisRange BoundAxis(const double c0, const double c1, const double c2, const double c3) noexcept
		{
			AxisRange range{ std::min(c0, c3), std::max(c0, c3) };
			// The coefficients of the power form h t^3 + f t^2 + g t + c0, whose derivative is 3h
			// t^2 + 2f t + g.
			const double f = (3.0 * c0 - 6.0 * c1 + 3.0 * c2);
			const double g = (3.0 * c1 - 3.0 * c0);
			const double h = (3.0 * c1 - c0 - 3.0 * c2 + c3);
			const double discriminant = (f * f - 3.0 * h * g);

			// Without a real root the axis runs in one direction only, so the ends are already its
			// limits.
			if (discriminant < 0.0)
			{
				return range;
			}

			// With h == 0 the division gives infinite or NaN roots, none of them inside (0, 1).
			const double m = (1.0 / (3.0 * h));
			// The roots are (-f ± root) / (3h). For 0, 1, 0, 0 we have f = -6, g = 3, h = 3 and
			// discriminant 9, so the roots are 1 and 1/3; the first is an end point, the second
			// raises hi from 0 to 4/9.
			const double o = (-f * m);
			const double root = std::sqrt(discriminant);

			for (const double t : { (o + root * m), (o - root * m) })
			{
				if ((0.0 < t) && (t < 1.0))
				{
					const double value = (((h * t + f) * t + g) * t + c0);

					if (value < range.lo)
					{
						range.lo = value;
					}
					else if (range.hi < value)
					{
						range.hi = value;
					}
				}
			}

			return range;
		}
	}

	Spline2D::Spline2D(const Array<Vec2>& points, const double tension)
		: Spline2D{ points, false, tension } {}

	Spline2D::Spline2D(const Array<Vec2>& points, const bool closeRing, double tension)
	{
		const size_t n = points.size();

		// Fewer than two points make no segment; the members keep their defaults and the spline is
		// empty.
		if (n < 2)
		{
			return;
		}

		tension = std::clamp(tension, -1.0, 1.0);

		if (not closeRing)
		{
			m_segments = CatmullRomToBezier(points, tension);
			m_offset = 0;
			m_count = (n - 1);
			m_closed = false;
			return;
		}

		// The ring is padded so that the segments at the seam see their real neighbours. Points A,
		// B, C become C, A, B, C, A, B, which makes five segments; offset 1 and count 3 then
		// select AB, BC and CA.
		Array<Vec2> ring;
		ring.reserve(n + 3);
		ring.push_back(points[n - 1]);
		ring.insert(ring.end(), points.begin(), points.end());
		ring.push_back(points[0]);
		ring.push_back(points[1]);

		m_segments = CatmullRomToBezier(ring, tension);
		m_offset = 1;
		m_count = n;
		m_closed = true;
	}

	Spline2D::Spline2D(const LineString& points, const double tension)
		: Spline2D{ points.asArray(), false, tension } {}

	Spline2D::Spline2D(const LineString& points, const bool closeRing, const double tension)
		: Spline2D{ points.asArray(), closeRing, tension } {}

	void Spline2D::swap(Spline2D& other) noexcept
	{
		// The window only fits the segments it was made for, so all four members have to travel
		// together.
		m_segments.swap(other.m_segments);
		std::swap(m_offset, other.m_offset);
		std::swap(m_count, other.m_count);
		std::swap(m_closed, other.m_closed);
	}

	void Spline2D::clear() noexcept
	{
		m_segments.clear();
		m_offset = 0;
		m_count = 0;
		m_closed = false;
	}

	const SplineSegment& Spline2D::checked(const size_t i, const char* message) const
	{
		// Compared with m_count and not with the array's size, because a ring stores a spare
		// segment at each end that must stay out of reach.
		if (m_count <= i)
		{
			throw std::out_of_range{ message };
		}

		return m_segments[m_offset + i];
	}

	const SplineSegment& Spline2D::segment(const size_t i) const
	{
		return checked(i, "Spline2D::segment() index out of range");
	}

	// ---- Per segment --------------------------------------------------------------------------------

	Vec2 Spline2D::position(const size_t i, const double t) const
	{
		const SplineSegment& s = checked(i, "Spline2D::position() index out of range");
		// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8, 1/8. t is not checked, and
		// a value outside [0, 1] continues the cubic beyond its ends.
		const double u = (1.0 - t);
		const double w0 = (u * u * u);
		const double w1 = (3.0 * u * u * t);
		const double w2 = (3.0 * u * t * t);
		const double w3 = (t * t * t);
		return{ (w0 * s.x0 + w1 * s.x1 + w2 * s.x2 + w3 * s.x3), (w0 * s.y0 + w1 * s.y1 + w2 * s.y2 + w3 * s.y3) };
	}

	// The derivatives are taken over the differences of the control points, so that a segment whose
	// points coincide has a velocity of exactly zero for every t.
	Vec2 Spline2D::velocity(const size_t i, const double t) const
	{
		const SplineSegment& s = checked(i, "Spline2D::velocity() index out of range");
		// The result is per unit of t, not per unit of length: at t = 0 it is three times the step
		// from the start to the first inner control point.
		const double u = (1.0 - t);
		const double w0 = (3.0 * u * u);
		const double w1 = (6.0 * u * t);
		const double w2 = (3.0 * t * t);
		return{ (w0 * (s.x1 - s.x0) + w1 * (s.x2 - s.x1) + w2 * (s.x3 - s.x2)), (w0 * (s.y1 - s.y0) + w1 * (s.y2 - s.y1) + w2 * (s.y3 - s.y2)) };
	}

	Vec2 Spline2D::acceleration(const size_t i, const double t) const
	{
		const SplineSegment& s = checked(i, "Spline2D::acceleration() index out of range");
		// Blends the second differences at the two inner control points. Unlike the velocity, it
		// need not match between neighbouring segments.
		const double w0 = (6.0 * (1.0 - t));
		const double w1 = (6.0 * t);
		return{ (w0 * ((s.x2 - s.x1) - (s.x1 - s.x0)) + w1 * ((s.x3 - s.x2) - (s.x2 - s.x1))),
			(w0 * ((s.y2 - s.y1) - (s.y1 - s.y0)) + w1 * ((s.y3 - s.y2) - (s.y2 - s.y1))) };
	}

	double Spline2D::curvature(const size_t i, const double t) const
	{
		// Checked here as well, so that the message names curvature() instead of velocity().
		if (m_count <= i)
		{
			throw std::out_of_range{ "Spline2D::curvature() index out of range" };
		}

		const Vec2 v = velocity(i, t);
		const Vec2 a = acceleration(i, t);
		const double speed = v.length();

		// Guards the division. With tension 1 the inner control points sit on the ends, so even a
		// straight segment takes this branch at t = 0 and t = 1.
		if (speed == 0.0)
		{
			return 1e10;
		}

		return (std::abs(v.x * a.y - v.y * a.x) / (speed * speed * speed));
	}

	double Spline2D::length(const size_t i, const double maxError) const
	{
		return SegmentLength(checked(i, "Spline2D::length() index out of range"), EffectiveError(maxError), 0);
	}

	double Spline2D::length(const size_t i, const double t0, const double t1, const double maxError) const
	{
		const SplineSegment& s = checked(i, "Spline2D::length() index out of range");
		const double error = EffectiveError(maxError);

		// The exact comparisons skip splits that would change nothing; other values of t0 and t1
		// cut the segment first and measure the piece.
		if ((t0 == 0.0) && (t1 == 1.0))
		{
			return SegmentLength(s, error, 0);
		}

		if (t0 == 0.0)
		{
			return SegmentLength(Split(s, t1).first, error, 0);
		}

		const SplineSegment tail = Split(s, t0).second;

		if (t1 == 1.0)
		{
			return SegmentLength(tail, error, 0);
		}

		// The tail has its own parameter from 0 to 1, so t1 must be converted: from t0 = 0.5, t1 =
		// 0.75 becomes 0.5 on the tail.
		return SegmentLength(Split(tail, ((t1 - t0) / (1.0 - t0))).first, error, 0);
	}

	RectF Spline2D::boundingRect(const size_t i) const
	{
		const SplineSegment& s = checked(i, "Spline2D::boundingRect() index out of range");
		const AxisRange x = BoundAxis(s.x0, s.x1, s.x2, s.x3);
		const AxisRange y = BoundAxis(s.y0, s.y1, s.y2, s.y3);
		return RectF{ x.lo, y.lo, (x.hi - x.lo), (y.hi - y.lo) };
	}

	RectF Spline2D::fastBoundingRect(const size_t i) const
	{
		const SplineSegment& s = checked(i, "Spline2D::fastBoundingRect() index out of range");
		// For t in [0, 1] a Bezier curve stays within the convex hull of its control points, so
		// their extremes enclose it without solving for roots.
		const double minX = std::min({ s.x0, s.x1, s.x2, s.x3 });
		const double maxX = std::max({ s.x0, s.x1, s.x2, s.x3 });
		const double minY = std::min({ s.y0, s.y1, s.y2, s.y3 });
		const double maxY = std::max({ s.y0, s.y1, s.y2, s.y3 });
		return RectF{ minX, minY, (maxX - minX), (maxY - minY) };
	}

	// ---- Whole curve --------------------------------------------------------------------------------

	LineString Spline2D::asLineString(const int32 quality) const
	{
		if (m_count == 0)
		{
			return{};
		}

		// A quality below 2 is raised to 2, which also keeps the division for the step valid.
		const int32 q = std::max(quality, 2);
		const double step = (1.0 / q);
		LineString result;
		result.reserve(m_count * static_cast<size_t>(q) + 1);

		for (size_t i = 0; i < m_count; ++i)
		{
			const SplineSegment& s = m_segments[m_offset + i];
			// The start is copied from the segment and not evaluated, so the samples hit the input
			// points exactly. The end is left out, as the next segment starts there; three
			// segments at quality 4 give 13 points.
			result.push_back(Vec2{ s.x0, s.y0 });

			for (int32 j = 1; j < q; ++j)
			{
				result.push_back(position(i, (j * step)));
			}
		}

		const SplineSegment& last = m_segments[m_offset + m_count - 1];
		result.push_back(Vec2{ last.x3, last.y3 });
		return result;
	}

	const Spline2D& Spline2D::draw(const ColorF& color, const int32 quality) const
	{
		return draw(LineStyleParameters::SquareCap, 1.0, color, quality);
	}

	const Spline2D& Spline2D::draw(const double thickness, const ColorF& color, const int32 quality) const
	{
		return draw(LineStyleParameters::SquareCap, thickness, color, quality);
	}

	const Spline2D& Spline2D::draw(const LineStyle& style, const double thickness, const ColorF& color, const int32 quality) const
	{
		if (m_count == 0)
		{
			return *this;
		}

		LineString points = asLineString(quality);

		if (points.isEmpty())
		{
			return *this;
		}

		if (m_closed)
		{
			// A ring's last sample equals its first, so it is dropped before the outline is drawn
			// closed; otherwise the seam would hold the same point twice.
			points.pop_back();
			points.drawClosed(style, thickness, color);
		}
		else
		{
			points.draw(style, thickness, color);
		}

		return *this;
	}
}
