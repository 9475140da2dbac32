/*
 * Computes the measurements of a segment that need a square root or case distinctions, plus its
 * hash and text form. Projection by Dot tells how far along a segment a point lies, and Cross
 * tells whether two directions are parallel. closest() limits a projection to the two ends, while
 * intersectsAt() first separates crossing from parallel segments by Cross and then settles
 * collinear ones by projection. The segment itself is left unchanged throughout.
 */
#include "geometry/Line.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] constexpr double Cross(const Vec2& a, const Vec2& b) noexcept
		{
			return (a.x * b.y - a.y * b.x);
		}

		[[nodiscard]] constexpr double Dot(const Vec2& a, const Vec2& b) noexcept
		{
			return (a.x * b.x + a.y * b.y);
		}

		[[nodiscard]] constexpr Vec2 Sub(const Vec2& a, const Vec2& b) noexcept
		{
			return{ (a.x - b.x), (a.y - b.y) };
		}

		// Whether a projection onto a segment of squared length `lengthSq` falls within it.
		[[nodiscard]] constexpr bool WithinSegment(const double projection, const double lengthSq) noexcept
		{
			return ((0.0 <= projection) && (projection <= lengthSq));
		}
	}

	Vec2 Line::point(const size_t index) const
	{
		switch (index)
		{
		case 0: return begin;
		case 1: return end;
		default: throw std::out_of_range{ "Line::point() index out of range" };
		}
	}

	Vec2 Line::normal() const noexcept
	{
		// The direction turned a quarter: (0, 0)-(10, 0) gives (0, -1), which points up on a
		// y-down screen.
		return Vec2{ (end.y - begin.y), (begin.x - end.x) }.normalized();
	}

	double Line::length() const noexcept
	{
		return std::sqrt(lengthSq());
	}

	Vec2 Line::closest(const Vec2 pos) const noexcept
	{
		const Vec2 d = vector();
		const double length_ = d.length();

		if (length_ == 0.0)
		{
			return begin;
		}

		const Vec2 unit{ (d.x / length_), (d.y / length_) };
		// With a unit direction the projection is a distance from begin, so it compares directly
		// with 0 and length_.
		const double f = Dot(unit, Sub(pos, begin));

		if (f < 0.0)
		{
			return begin;
		}

		if (length_ < f)
		{
			return end;
		}

		return{ (begin.x + unit.x * f), (begin.y + unit.y * f) };
	}

	RectF Line::boundingRect() const noexcept
	{
		// Ordering the ends on each axis keeps width and height from going negative: (3, 5)-(1, 9)
		// gives x 1, y 5, width 2, height 4.
		const double left = ((begin.x < end.x) ? begin.x : end.x);
		const double right = ((begin.x < end.x) ? end.x : begin.x);
		const double top = ((begin.y < end.y) ? begin.y : end.y);
		const double bottom = ((begin.y < end.y) ? end.y : begin.y);
		return{ left, top, (right - left), (bottom - top) };
	}

	Line Line::extractLine(double t, double length_) const noexcept
	{
		if (length_ <= 0.0)
		{
			// t must move before the sign flips. For t = 0.75 and length -0.5 the range becomes
			// 0.25 to 0.75, so the result still points from begin towards end.
			t += length_;
			length_ = -length_;
		}

		const double a = std::clamp(t, 0.0, 1.0);
		const double b = std::clamp((t + length_), 0.0, 1.0);
		return{ position(a), position(b) };
	}

	Line Line::stretched(const double d) const noexcept
	{
		return stretched(d, d);
	}

	Line Line::stretched(const double dBegin, const double dEnd) const noexcept
	{
		if (not hasLength())
		{
			return *this;
		}

		const Vec2 unit = vector().normalized();
		// Negative distances shorten the segment; beyond its length in total they swap the ends'
		// order, as -6 at both ends of a length of 10 does.
		return{ (begin.x - unit.x * dBegin), (begin.y - unit.y * dBegin), (end.x + unit.x * dEnd), (end.y + unit.y * dEnd) };
	}

	Optional<Vec2> Line::intersectsAt(const Line& other) const noexcept
	{
		constexpr double Epsilon = 1e-10;
		constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

		const Vec2 d = vector();
		const Vec2 e = other.vector();
		const Vec2 w = Sub(other.begin, begin);

		// Solves begin + d * t = other.begin + e * u; crossing both sides with e or d eliminates
		// one unknown. For (0, 0)-(4, 4) and (0, 4)-(4, 0) the denominator is -32 and tn and un
		// are -16, so t = u = 0.5 and the point is (2, 2).
		const double denominator = Cross(d, e);
		const double tn = Cross(w, e);
		const double un = Cross(w, d);

		if (Epsilon <= std::abs(denominator))
		{
			const double t = (tn / denominator);
			const double u = (un / denominator);

			if ((0.0 <= t) && (t <= 1.0) && (0.0 <= u) && (u <= 1.0))
			{
				return Vec2{ (begin.x + d.x * t), (begin.y + d.y * t) };
			}

			return none;
		}

		// Parallel: apart unless both lie on one line.
		if (not ((std::abs(un) < Epsilon) && (std::abs(tn) < Epsilon)))
		{
			return none;
		}

		const double dd = Dot(d, d);
		const double ee = Dot(e, e);
		const bool thisHasLength = (Epsilon <= dd);
		const bool otherHasLength = (Epsilon <= ee);

		if (thisHasLength)
		{
			// The projections are not divided by the length, so the far end lies at dd, not 1:
			// along d = (4, 0), x = 2 projects to 8 of 16.
			if (WithinSegment(Dot(Sub(other.begin, begin), d), dd) || WithinSegment(Dot(Sub(other.end, begin), d), dd))
			{
				return (otherHasLength ? Vec2{ NaN, NaN } : other.begin);
			}

			if (not otherHasLength)
			{
				return none;
			}
		}

		if (otherHasLength)
		{
			// Repeats the test with the roles swapped, for a segment lying wholly inside the
			// other: with 1 to 2 inside 0 to 4, neither outer end falls within the inner one.
			if (WithinSegment(Dot(Sub(begin, other.begin), e), ee) || WithinSegment(Dot(Sub(end, other.begin), e), ee))
			{
				return (thisHasLength ? Vec2{ NaN, NaN } : begin);
			}

			return none;
		}

		// Two points.
		if (Dot(w, w) < Epsilon)
		{
			return begin;
		}

		return none;
	}

	uint64 Line::hash() const noexcept
	{
		// Hashes the raw bytes, so the struct must stay free of padding and of fields that
		// equality ignores.
		return FNV1a64(this, sizeof(Line));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const Line& value)
	{
		formatData.string.append(U"((");
		Formatter(formatData, value.begin.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.begin.y);
		formatData.string.append(U"), (");
		Formatter(formatData, value.end.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.end.y);
		formatData.string.append(U"))");
	}
}
