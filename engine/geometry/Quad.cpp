/*
 * Computes the geometry of a four-cornered shape from its corners, returning results by value and
 * leaving the quad unchanged. Small vector helpers in the unnamed namespace carry the arithmetic.
 * Growing a quad takes two stages: each side is first moved along its normal, then each new corner
 * is found where two neighbouring moved sides meet. Corner order matters throughout, since it
 * fixes the sides, the two triangles and the direction in which sides move.
 */
#include "geometry/Quad.hpp"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/Line.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// Positive when b is turned clockwise from a on screen: (1, 0) and (0, 1) give 1. The size
		// is twice the area of the triangle the two vectors span.
		[[nodiscard]] constexpr double Cross(const Vec2& a, const Vec2& b) noexcept
		{
			return (a.x * b.y - a.y * b.x);
		}

		[[nodiscard]] constexpr Vec2 Sub(const Vec2& a, const Vec2& b) noexcept
		{
			return{ (a.x - b.x), (a.y - b.y) };
		}

		[[nodiscard]] double Distance(const Vec2& a, const Vec2& b) noexcept
		{
			return Sub(b, a).length();
		}

		[[nodiscard]] Vec2 RotatedAbout(const Vec2& p, const Vec2& c, const double s, const double co) noexcept
		{
			const Vec2 d = Sub(p, c);
			// With y pointing down this matrix turns clockwise: an offset of (1, 0) at a quarter
			// turn (s = 1, co = 0) becomes (0, 1), straight below the centre.
			return{ (c.x + d.x * co - d.y * s), (c.y + d.x * s + d.y * co) };
		}

		struct MovedSide
		{
			Vec2 a;
			Vec2 b;
		};

		// The side from `begin` to `end` moved by (d.y, -d.x) with d its direction scaled to `size`.
		[[nodiscard]] MovedSide MoveSide(const Vec2& begin, const Vec2& end, const double size) noexcept
		{
			Vec2 d = Sub(end, begin);
			const double length = d.length();

			// A side without length has no direction to scale, so it is returned unmoved instead
			// of dividing by zero.
			if (length == 0.0)
			{
				return{ begin, end };
			}

			d = Vec2{ (d.x * size / length), (d.y * size / length) };
			// For the side (0, 0) to (10, 0) and size 2, d is (2, 0) and both ends move by (0,
			// -2), which is up on screen. A negative size moves them the other way.
			return{ Vec2{ (begin.x + d.y), (begin.y - d.x) }, Vec2{ (end.x + d.y), (end.y - d.x) } };
		}

		// Where the moved side a-b meets the line of the moved side c-e, found along a-b.
		[[nodiscard]] Vec2 MeetingPoint(const MovedSide& side, const MovedSide& other) noexcept
		{
			const Vec2 direction = Sub(other.b, other.a);
			const double n = Cross(direction, Sub(side.a, other.a));
			const double m = Cross(direction, Sub(side.b, other.a));
			// n and m are proportional to the signed distances of the side's two ends from the
			// other line, so t marks where that distance reaches zero. It may lie outside 0..1:
			// stretching a 10 by 10 square at the origin by 2 gives n = 120, m = 20 and t = 1.2
			// for the top right corner, hence (12, -2). Parallel lines make n equal m, and the
			// division is then not finite.
			const double t = (n / (n - m));
			return{ (side.a.x + (side.b.x - side.a.x) * t), (side.a.y + (side.b.y - side.a.y) * t) };
		}
	}

	// ---- Construction -------------------------------------------------------------------------------

	Quad::Quad(const Rect& rect) noexcept
		: p0{ static_cast<double>(rect.x), static_cast<double>(rect.y) }
		, p1{ static_cast<double>(rect.rightX()), static_cast<double>(rect.y) }
		, p2{ static_cast<double>(rect.rightX()), static_cast<double>(rect.bottomY()) }
		, p3{ static_cast<double>(rect.x), static_cast<double>(rect.bottomY()) } {}

	Quad::Quad(const RectF& rect) noexcept
		: p0{ rect.x, rect.y }
		, p1{ (rect.x + rect.w), rect.y }
		, p2{ (rect.x + rect.w), (rect.y + rect.h) }
		, p3{ rect.x, (rect.y + rect.h) } {}

	// ---- Points -------------------------------------------------------------------------------------

	Vec2 Quad::point(const size_t index) const
	{
		// The check has to come first because p() returns p3 for every index above 2.
		if (3 < index)
		{
			throw std::out_of_range{ "Quad::point() index out of range" };
		}

		return p(index);
	}

	Line Quad::side(const size_t index) const
	{
		switch (index)
		{
		case 0: return{ p0, p1 };
		case 1: return{ p1, p2 };
		case 2: return{ p2, p3 };
		case 3: return{ p3, p0 };
		default: throw std::out_of_range{ "Quad::side() index out of range" };
		}
	}

	Triangle Quad::triangle(const size_t index) const
	{
		switch (index)
		{
		case 0: return{ p0, p1, p3 };
		// Starts from p3 so that both triangles share the diagonal p1-p3 and, in a convex quad,
		// wind the same way.
		case 1: return{ p3, p1, p2 };
		default: throw std::out_of_range{ "Quad::triangle() index out of range" };
		}
	}

	// ---- Geometry -----------------------------------------------------------------------------------

	double Quad::area() const noexcept
	{
		// Each cross product is twice a signed triangle area, hence the 0.5; the absolute values
		// make the result independent of the winding. A 10 by 10 square gives (100 + 100) * 0.5 =
		// 100. The split relies on the diagonal p0-p2 lying inside the quad.
		return ((std::abs(Cross(Sub(p1, p0), Sub(p2, p0))) + std::abs(Cross(Sub(p3, p2), Sub(p0, p2)))) * 0.5);
	}

	double Quad::perimeter() const noexcept
	{
		return (Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3) + Distance(p3, p0));
	}

	RectF Quad::boundingRect() const noexcept
	{
		const double left = std::min({ p0.x, p1.x, p2.x, p3.x });
		const double top = std::min({ p0.y, p1.y, p2.y, p3.y });
		const double right = std::max({ p0.x, p1.x, p2.x, p3.x });
		const double bottom = std::max({ p0.y, p1.y, p2.y, p3.y });
		return{ left, top, (right - left), (bottom - top) };
	}

	Quad Quad::rotatedAt(const double x, const double y, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ x, y }, angle);
	}

	Quad Quad::rotatedAt(const Vec2& pos, const double angle) const noexcept
	{
		// The angle is in radians. Sine and cosine are computed once and shared by the four
		// corners.
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		return{ RotatedAbout(p0, pos, s, c), RotatedAbout(p1, pos, s, c), RotatedAbout(p2, pos, s, c), RotatedAbout(p3, pos, s, c) };
	}

	Quad Quad::stretched(const double size) const noexcept
	{
		const MovedSide s0 = MoveSide(p0, p1, size);
		const MovedSide s1 = MoveSide(p1, p2, size);
		const MovedSide s2 = MoveSide(p2, p3, size);
		const MovedSide s3 = MoveSide(p3, p0, size);
		// Corner k is where side k - 1 meets side k, so the list starts with s3 and s0; this keeps
		// the corner order of the original.
		return{ MeetingPoint(s3, s0), MeetingPoint(s0, s1), MeetingPoint(s1, s2), MeetingPoint(s2, s3) };
	}

	uint64 Quad::hash() const noexcept
	{
		// Hashes the raw bytes, which requires a struct without padding; the size assertion in the
		// header (64 bytes, eight doubles) guards that.
		return FNV1a64(this, sizeof(Quad));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const Quad& value)
	{
		formatData.string.append(U"((");

		for (size_t i = 0; i < 4; ++i)
		{
			// The separator closes one corner's bracket and opens the next, so it is skipped
			// before the first corner.
			if (i != 0)
			{
				formatData.string.append(U"), (");
			}

			Formatter(formatData, value.p(i).x);
			formatData.string.append(U", ");
			Formatter(formatData, value.p(i).y);
		}

		formatData.string.append(U"))");
	}
}
