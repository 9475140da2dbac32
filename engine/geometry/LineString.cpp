/*
 * Measures, samples and transforms a run of 2D points that is stored open, with the closing
 * segment of a ring derived from a flag whenever it is needed. The distance queries walk the
 * segments in order while keeping a running sum of the lengths passed, then interpolate inside the
 * segment that holds the wanted distance. Extraction and smoothing build a new line string and
 * leave the source alone, while the transforms edit the points in place and return the same object
 * for chaining. Nothing is cached, so each query sees the current points.
 */
#include "geometry/LineString.hpp"
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "base/Format.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Spline2D.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// The value of a Vec2 result that has none.
		[[nodiscard]] Vec2 NaNVector() noexcept
		{
			const double nan = std::bit_cast<double>(uint64{ 0x7ff0000000000001 });
			return{ nan, nan };
		}

		[[nodiscard]] double Distance(const Vec2& a, const Vec2& b) noexcept
		{
			const double dx = (b.x - a.x);
			const double dy = (b.y - a.y);
			return std::sqrt(dx * dx + dy * dy);
		}

		// The point at `t` on the segment a-b of length `length` that starts at distance `before`.
		[[nodiscard]] Vec2 PointOnSegment(const Vec2& a, const Vec2& b, const double length, const double before, const double t) noexcept
		{
			// Duplicate points give a segment of length 0, and dividing by it would put NaN in the
			// result. Otherwise t = 12 with before = 10 and length 5 lands 2/5 of the way from a
			// to b.
			if (length == 0.0)
			{
				return b;
			}

			return (a + (b - a) * ((t - before) / length));
		}
	}

	LineString& LineString::operator=(const Array<Point>& points)
	{
		// Converted into a separate array first, so a failed allocation leaves the old points
		// untouched.
		Array<Vec2> converted;
		converted.reserve(points.size());

		for (const Point& point : points)
		{
			converted.push_back(Vec2{ static_cast<double>(point.x), static_cast<double>(point.y) });
		}

		m_points = std::move(converted);
		return *this;
	}

	void LineString::pop_front_N(const size_type n)
	{
		// The count is clamped before the iterator is formed, since stepping past end() is
		// undefined; an n beyond the size just empties the line.
		m_points.erase(m_points.begin(), (m_points.begin() + static_cast<std::ptrdiff_t>(std::min(n, m_points.size()))));
	}

	void LineString::pop_back_N(const size_type n)
	{
		m_points.erase((m_points.end() - static_cast<std::ptrdiff_t>(std::min(n, m_points.size()))), m_points.end());
	}

	void LineString::release()
	{
		// The temporary takes over the buffer and frees it at the end of the statement; clear()
		// would not have to give up the capacity.
		Array<Vec2>{}.swap(m_points);
	}

	// ---- Queries ------------------------------------------------------------------------------------

	size_t LineString::num_lines(const CloseRing closeRing) const noexcept
	{
		const size_t n = m_points.size();

		if (n < 2)
		{
			return 0;
		}

		// Two points closed count as 2 segments, there and back.
		return (n - 1 + (closeRing ? 1 : 0));
	}

	Line LineString::line(const size_t index, const CloseRing closeRing) const
	{
		if (num_lines(closeRing) <= index)
		{
			throw std::out_of_range{ "LineString::line() index out of range" };
		}

		// After the check above, index + 1 reaches the size only for the closing segment, which
		// wraps to point 0.
		const size_t next = ((index + 1) == m_points.size()) ? 0 : (index + 1);
		return{ m_points[index], m_points[next] };
	}

	Vec2 LineString::normalAtLine(const size_t index, const CloseRing closeRing) const
	{
		const size_t n = m_points.size();

		// Tested before the index, so a line with fewer than 2 points yields NaN for any index and
		// does not throw.
		if (n < 2)
		{
			return NaNVector();
		}

		if (num_lines(closeRing) <= index)
		{
			throw std::out_of_range{ "LineString::normalAtLine() index out of range" };
		}

		const Vec2& next = ((index + 1) == n) ? m_points[0] : m_points[index + 1];
		Vec2 d = (next - m_points[index]);
		const double lengthSq = d.dot(d);

		// A zero-length segment skips the division and stays a zero vector.
		if (lengthSq != 0.0)
		{
			d *= (1.0 / std::sqrt(lengthSq));
		}

		return{ d.y, -d.x };
	}

	Vec2 LineString::normalAtPoint(const size_t index, const CloseRing closeRing) const
	{
		const size_t n = m_points.size();

		if (n < 2)
		{
			return NaNVector();
		}

		if (n <= index)
		{
			throw std::out_of_range{ "LineString::normalAtPoint() index out of range" };
		}

		const Vec2& p = m_points[index];
		const Vec2& previous = (index == 0) ? (closeRing ? m_points[n - 1] : p) : m_points[index - 1];
		const Vec2& next = ((index + 1) == n) ? (closeRing ? m_points[0] : p) : m_points[index + 1];

		constexpr double TwoPi = (2.0 * std::numbers::pi);
		const double a0 = (p - previous).getAngle();
		const double a1 = (next - p).getAngle();
		// g - f is the signed turn from a0 to a1 brought into half a turn either way, so that its
		// half gives the bisector on the short side. In degrees, a0 = 350 and a1 = 10 give f =
		// -340, g = -320 and a turn of 20, so the bisector is at 360, not at the plain average of
		// 180. Subtracting a quarter turn then makes it the normal.
		const double f = std::fmod((a1 - a0), TwoPi);
		const double g = std::fmod((2.0 * f), TwoPi);
		const double h = (a0 + (g - f) / 2.0 - (std::numbers::pi / 2.0));
		return{ std::sin(h), -std::cos(h) };
	}

	RectF LineString::computeBoundingRect() const noexcept
	{
		return ShapeQuery::BoundingRect(m_points);
	}

	double LineString::calculateLength(const CloseRing closeRing) const noexcept
	{
		const size_t n = m_points.size();

		if (n < 2)
		{
			return 0.0;
		}

		double length = 0.0;

		for (size_t i = 1; i < n; ++i)
		{
			length += Distance(m_points[i - 1], m_points[i]);
		}

		if (closeRing)
		{
			length += Distance(m_points.back(), m_points.front());
		}

		return length;
	}

	Vec2 LineString::calculatePointFromOrigin(const double distance, const CloseRing closeRing) const
	{
		if (m_points.empty())
		{
			throw std::out_of_range{ "LineString::calculatePointFromOrigin() line is empty" };
		}

		if (distance <= 0.0)
		{
			return m_points.front();
		}

		const size_t n = m_points.size();
		double before = 0.0;

		for (size_t i = 0; (i + 1) < n; ++i)
		{
			const double length = Distance(m_points[i], m_points[i + 1]);

			// Getting here means distance > before, so a zero-length segment can't pass this test
			// and withLength is not asked to stretch a zero vector. For (0, 0), (10, 0), (10, 5)
			// and distance 12, the first segment fails (12 > 10) and the second gives (10, 2).
			if (distance <= (before + length))
			{
				return (m_points[i] + (m_points[i + 1] - m_points[i]).withLength(distance - before));
			}

			before += length;
		}

		if (not closeRing)
		{
			return m_points.back();
		}

		const Vec2& last = m_points.back();
		const Vec2& first = m_points.front();

		if (distance <= (before + Distance(last, first)))
		{
			return (last + (first - last).withLength(distance - before));
		}

		return first;
	}

	LineString LineString::extractLineString(const double distanceFromOrigin, const double length, const CloseRing closeRing) const
	{
		const size_t n = m_points.size();

		if (n < 2)
		{
			return{};
		}

		const size_t segmentCount = num_lines(closeRing);
		Array<double> lengths(segmentCount);
		double total = 0.0;

		for (size_t i = 0; i < segmentCount; ++i)
		{
			lengths[i] = Distance(m_points[i], m_points[(i + 1) % n]);
			total += lengths[i];
		}

		double start = distanceFromOrigin;
		double end = (distanceFromOrigin + length);

		// A negative length reaches backwards from the origin; swapping keeps start <= end, and
		// the piece still comes out in path order.
		if (length < 0.0)
		{
			std::swap(start, end);
		}

		if (closeRing)
		{
			// A ring whose points all coincide has no length to wrap by, and fmod by 0 would give
			// NaN.
			if (total == 0.0)
			{
				return{};
			}

			const auto wrap = [total](const double value)
			{
				const double r = std::fmod(value, total);
				return (r < 0.0) ? (r + total) : r;
			};

			start = wrap(start);
			end = wrap(end);

			// The piece crosses the first point, so its end is moved to the next lap. With a total
			// of 40, origin 35 and length 10, the end 45 wraps to 5 and becomes 45 again.
			if (start > end)
			{
				end += total;
			}
		}
		else
		{
			start = std::clamp(start, 0.0, total);
			end = std::clamp(end, 0.0, total);
		}

		// A ring may need a second lap because end can lie past total, though below twice total.
		const size_t walk = (closeRing ? (2 * segmentCount) : segmentCount);
		LineString result;
		double before = 0.0;

		for (size_t k = 0; k < walk; ++k)
		{
			const size_t i = (k % segmentCount);
			const Vec2& a = m_points[i];
			const Vec2& b = m_points[(i + 1) % n];
			const double after = (before + lengths[i]);

			// An empty result means the start has not been reached yet; pushing the start point
			// switches the loop to collecting vertices until end.
			if (result.isEmpty())
			{
				if (after < start)
				{
					before = after;
					continue;
				}

				const Vec2 startPoint = PointOnSegment(a, b, lengths[i], before, start);
				result.push_back(startPoint);

				if (end <= after)
				{
					result.push_back(PointOnSegment(a, b, lengths[i], before, end));
					break;
				}

				// When start falls exactly on the vertex b, it is already in the result and must
				// not be added twice.
				if (b != startPoint)
				{
					result.push_back(b);
				}
			}
			else
			{
				if (end <= after)
				{
					result.push_back(PointOnSegment(a, b, lengths[i], before, end));
					break;
				}

				result.push_back(b);
			}

			before = after;
		}

		return result;
	}

	LineString LineString::catmullRom(const int32 interpolation) const
	{
		return catmullRom(CloseRing::No, interpolation);
	}

	LineString LineString::catmullRom(const CloseRing closeRing, const int32 interpolation) const
	{
		const size_t n = m_points.size();

		// Too few points or samples to smooth, so the points come back unchanged.
		if ((n < 2) || (interpolation < 2))
		{
			return *this;
		}

		// Each segment needs a neighbour on both sides. A ring borrows them from its other end,
		// plus one more for the closing segment; an open path repeats its end points, which halves
		// the tangent there.
		Array<Vec2> padded;
		padded.reserve(n + 3);

		if (closeRing)
		{
			padded.push_back(m_points.back());
			padded.insert(padded.end(), m_points.begin(), m_points.end());
			padded.push_back(m_points[0]);
			padded.push_back(m_points[1]);
		}
		else
		{
			padded.push_back(m_points.front());
			padded.insert(padded.end(), m_points.begin(), m_points.end());
			padded.push_back(m_points.back());
		}

		LineString result;
		// The padding leaves size - 3 segments. Three points at 24 samples give 2 * 24 + 1 = 49
		// points open and 3 * 24 + 1 = 73 closed.
		result.reserve(static_cast<size_t>(interpolation) * (padded.size() - 3) + 1);

		for (size_t i = 1; (i + 2) < padded.size(); ++i)
		{
			const Vec2& p0 = padded[i - 1];
			const Vec2& p1 = padded[i];
			const Vec2& p2 = padded[i + 1];
			const Vec2& p3 = padded[i + 2];
			// The tangent at a point is half the vector between its neighbours. One segment's m2
			// equals the next one's m1, which keeps the curve's direction continuous across the
			// joint.
			const Vec2 m1 = ((p1 - p0) * 0.5 + (p2 - p1) * 0.5);
			const Vec2 m2 = ((p2 - p1) * 0.5 + (p3 - p2) * 0.5);
			const bool last = ((i + 3) == padded.size());
			// A segment stops short of t = 1 because the next one starts with that point; only the
			// last adds it. A closed result therefore ends on its first point again.
			const int32 samples = (last ? (interpolation + 1) : interpolation);

			for (int32 j = 0; j < samples; ++j)
			{
				const double t = (static_cast<double>(j) / interpolation);
				const double t2 = (t * t);
				const double t3 = (t2 * t);
				// Cubic Hermite weights: t = 0 gives exactly p1 and t = 1 gives p2, so the curve
				// passes through the original points.
				result.push_back(p1 * (2 * t3 - 3 * t2 + 1) + m1 * (t3 - 2 * t2 + t) + m2 * (t3 - t2) + p2 * (3 * t2 - 2 * t3));
			}
		}

		return result;
	}

	Spline2D LineString::asSpline(const CloseRing closeRing) const
	{
		return Spline2D{ m_points, closeRing.getBool(), 0.0 };
	}

	// ---- Transforms ---------------------------------------------------------------------------------

	LineString& LineString::moveBy(const double x, const double y) noexcept
	{
		for (Vec2& p : m_points)
		{
			p.x += x;
			p.y += y;
		}

		return *this;
	}

	LineString& LineString::scale(const double sx, const double sy) noexcept
	{
		for (Vec2& p : m_points)
		{
			p.x *= sx;
			p.y *= sy;
		}

		return *this;
	}

	LineString& LineString::scaleAt(const Vec2 pos, const double sx, const double sy) noexcept
	{
		for (Vec2& p : m_points)
		{
			// The offset from pos is scaled, so a point at pos stays put; x = 14 about 10 by 0.5
			// becomes 12.
			p.x = (pos.x + (p.x - pos.x) * sx);
			p.y = (pos.y + (p.y - pos.y) * sy);
		}

		return *this;
	}

	LineString& LineString::fill(const Vec2& value) noexcept
	{
		std::fill(m_points.begin(), m_points.end(), value);
		return *this;
	}

	// ---- Free functions -----------------------------------------------------------------------------

	void RemoveConsecutiveDuplicates(LineString& lineString)
	{
		// unique moves the kept points forward and leaves leftovers behind, which the resize cuts
		// off. Only neighbours are compared: A A B A becomes A B A, and a last point equal to the
		// first stays.
		const auto newEnd = std::unique(lineString.begin(), lineString.end());
		lineString.resize(static_cast<size_t>(newEnd - lineString.begin()));
	}

	void Formatter(FormatData& formatData, const LineString& value)
	{
		formatData.string.push_back(U'{');
		bool first = true;

		for (const Vec2& p : value)
		{
			// The separator goes before every point but the first, so an empty line string is
			// written as {}.
			if (not first)
			{
				formatData.string.append(U", ");
			}

			Formatter(formatData, p);
			first = false;
		}

		formatData.string.push_back(U'}');
	}
}
