/*
 * Builds, transforms and measures triangles held as three corner points. Triangles made from a
 * side length are laid out around the origin and then moved, so the given position becomes the
 * centroid. The copying scale operations work on a copy through their in-place counterparts, while
 * rotation and stretching compute new corners directly. Side order and corner order go together
 * throughout: side i starts at point i, and winding decides which way a side moves when stretched.
 * Comments on direction take y as pointing down, as on screen.
 */
#include "geometry/Triangle.hpp"
#include <cmath>
#include <numbers>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// Twice the signed area spanned by a and b; positive when the turn from a to b is
		// clockwise on screen.
		[[nodiscard]] constexpr double Cross(const Vec2& a, const Vec2& b) noexcept
		{
			return (a.x * b.y - a.y * b.x);
		}

		[[nodiscard]] constexpr Vec2 Sub(const Vec2& a, const Vec2& b) noexcept
		{
			return{ (a.x - b.x), (a.y - b.y) };
		}

		// Takes the sine and cosine ready made, so one pair serves all three corners. A positive
		// angle turns clockwise on screen: (1, 0) about the origin goes to (0, 1) after a quarter
		// turn.
		[[nodiscard]] Vec2 RotatedAbout(const Vec2& p, const Vec2& c, const double s, const double co) noexcept
		{
			const double dx = (p.x - c.x);
			const double dy = (p.y - c.y);
			return{ (c.x + (dx * co - dy * s)), (c.y + (dx * s + dy * co)) };
		}

		// Written out rather than computed: sqrt3 / 3 and the thirds of a turn differ from these in
		// the last bit, and saved shapes and scripts see the vertices.
		constexpr double CircumradiusPerSide = 0.5773502691896257;

		// A side divided by this is a third of the triangle's height, the distance from the
		// centroid down to the base.
		constexpr double TwiceSqrt3 = 3.4641016151377544;

		// The equilateral triangle of the given side length around the origin, its first point at
		// `angle` on the circumcircle.
		[[nodiscard]] Triangle Equilateral(const double sides, const double angle) noexcept
		{
			const double radius = (sides * CircumradiusPerSide);
			// Angle 0 points straight up and larger angles go clockwise, so the corners come out
			// in the same order as in the constructor without an angle.
			const auto pointAt = [radius](const double t) { return Vec2{ (std::sin(t) * radius), (-std::cos(t) * radius) }; };
			return{ pointAt(angle + 0.0), pointAt(angle + 2.0943951023931957), pointAt(angle + 4.188790204786391) };
		}

		// A side after its move, with its old length; its ends are not yet the corners of the new
		// triangle.
		struct MovedSide
		{
			Vec2 begin;
			Vec2 end;
		};

		// The side from s to e moved by d along (dy, -dx) / length; a side without length stays.
		[[nodiscard]] MovedSide MoveSide(const Vec2& s, const Vec2& e, const double d) noexcept
		{
			const Vec2 v = Sub(e, s);
			const double length = std::sqrt(v.x * v.x + v.y * v.y);

			if (length == 0.0)
			{
				return{ s, e };
			}

			// A side running right moves up for positive d. That is outwards for a triangle wound
			// clockwise on screen and inwards for the other winding.
			const Vec2 offset{ (v.y / length * d), (-v.x / length * d) };
			return{ Vec2{ (s.x + offset.x), (s.y + offset.y) }, Vec2{ (e.x + offset.x), (e.y + offset.y) } };
		}

		// The point of `side` where the line of `other` crosses it: f(X) = cross(v, X - A) is the
		// signed distance (times |v|) of X from the line through A with direction v.
		[[nodiscard]] Vec2 CrossingOn(const MovedSide& side, const MovedSide& other) noexcept
		{
			const Vec2 v = Sub(other.end, other.begin);
			const double fs = Cross(v, Sub(side.begin, other.begin));
			const double fe = Cross(v, Sub(side.end, other.begin));
			// The distance changes linearly along the side, so it is zero at this fraction: fs = 3
			// and fe = -1 give t = 0.75. Nothing limits t to [0, 1], so the crossing may lie
			// beyond the side's ends, as it does when a triangle grows. The sides must not be
			// parallel, since fs - fe is then 0.
			const double t = (fs / (fs - fe));
			return{ (side.begin.x + (side.end.x - side.begin.x) * t), (side.begin.y + (side.end.y - side.begin.y) * t) };
		}
	}

	namespace detail
	{
		bool IsPointInTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) noexcept
		{
			// The point is inside when it lies on the same side of all three edges, which works
			// for either winding. A product of 0 counts as not negative, so a point on an edge is
			// inside for a clockwise triangle and outside for a counter-clockwise one.
			const bool sideC = (Cross(Sub(p, c), Sub(b, c)) < 0.0);
			const bool sideB = (Cross(Sub(p, b), Sub(a, b)) < 0.0);
			const bool sideA = (Cross(Sub(p, a), Sub(c, a)) < 0.0);
			return ((sideC == sideB) && (sideB == sideA));
		}
	}

	// ---- Construction -------------------------------------------------------------------------------

	Triangle::Triangle(const double sides) noexcept
		: p0{ 0.0, (sides * -CircumradiusPerSide) }
		, p1{ (sides * 0.5), (sides / TwiceSqrt3) }
		, p2{ -(sides * 0.5), (sides / TwiceSqrt3) } {}

	Triangle::Triangle(const double x, const double y, const double sides) noexcept
		: Triangle{ Triangle{ sides }.movedBy(x, y) } {}

	Triangle::Triangle(const Vec2 pos, const double sides) noexcept
		: Triangle{ pos.x, pos.y, sides } {}

	Triangle::Triangle(const double sides, const double angle) noexcept
		: Triangle{ Equilateral(sides, angle) } {}

	Triangle::Triangle(const double x, const double y, const double sides, const double angle) noexcept
		: Triangle{ Equilateral(sides, angle).movedBy(x, y) } {}

	Triangle::Triangle(const Vec2 pos, const double sides, const double angle) noexcept
		: Triangle{ pos.x, pos.y, sides, angle } {}

	Triangle& Triangle::setCentroid(const double x, const double y) noexcept
	{
		// Moves all corners by the same difference, so shape and orientation stay as they are.
		const Vec2 c = centroid();
		return moveBy((x - c.x), (y - c.y));
	}

	Triangle& Triangle::setCentroid(const Vec2 pos) noexcept
	{
		return setCentroid(pos.x, pos.y);
	}

	// ---- Points -------------------------------------------------------------------------------------

	Vec2 Triangle::point(const size_t index) const
	{
		switch (index)
		{
		case 0: return p0;
		case 1: return p1;
		case 2: return p2;
		default: throw std::out_of_range{ "Triangle::point() index out of range" };
		}
	}

	Line Triangle::side(const size_t index) const
	{
		// Side 2 leads back to p0, so the three sides form a closed loop in corner order.
		switch (index)
		{
		case 0: return{ p0, p1 };
		case 1: return{ p1, p2 };
		case 2: return{ p2, p0 };
		default: throw std::out_of_range{ "Triangle::side() index out of range" };
		}
	}

	// ---- Geometry -----------------------------------------------------------------------------------

	Vec2 Triangle::centroid() const noexcept
	{
		return{ ((p0.x + p1.x + p2.x) / 3.0), ((p0.y + p1.y + p2.y) / 3.0) };
	}

	double Triangle::area() const noexcept
	{
		// Half the absolute cross product of two edges, so the winding does not matter. For (0,
		// 0), (4, 0), (0, 3) it is 12 * 0.5 = 6.
		return (std::abs((p0.x - p2.x) * (p1.y - p0.y) - (p0.x - p1.x) * (p2.y - p0.y)) * 0.5);
	}

	double Triangle::perimeter() const noexcept
	{
		return (Sub(p1, p0).length() + Sub(p2, p1).length() + Sub(p0, p2).length());
	}

	RectF Triangle::boundingRect() const noexcept
	{
		const double left = std::min({ p0.x, p1.x, p2.x });
		const double top = std::min({ p0.y, p1.y, p2.y });
		const double right = std::max({ p0.x, p1.x, p2.x });
		const double bottom = std::max({ p0.y, p1.y, p2.y });
		return{ left, top, (right - left), (bottom - top) };
	}

	Triangle Triangle::rotated(const double angle) const noexcept
	{
		// Turning about the centroid leaves the centroid in place.
		return rotatedAt(centroid(), angle);
	}

	Triangle Triangle::rotatedAt(const double x, const double y, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ x, y }, angle);
	}

	Triangle Triangle::rotatedAt(const Vec2 pos, const double angle) const noexcept
	{
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		return{ RotatedAbout(p0, pos, s, c), RotatedAbout(p1, pos, s, c), RotatedAbout(p2, pos, s, c) };
	}

	Triangle Triangle::scaled(const double s) const noexcept { return scaled(s, s); }

	Triangle Triangle::scaled(const double sx, const double sy) const noexcept { return Triangle{ *this }.scale(sx, sy); }

	Triangle Triangle::scaled(const Vec2 s) const noexcept { return scaled(s.x, s.y); }

	Triangle& Triangle::scale(const double s) noexcept { return scale(s, s); }

	Triangle& Triangle::scale(const double sx, const double sy) noexcept
	{
		// Scales about the origin, so the triangle's position changes along with its size. A
		// negative factor on just one axis mirrors it and reverses the winding.
		return set((p0.x * sx), (p0.y * sy), (p1.x * sx), (p1.y * sy), (p2.x * sx), (p2.y * sy));
	}

	Triangle& Triangle::scale(const Vec2 s) noexcept { return scale(s.x, s.y); }

	Triangle Triangle::scaledAt(const Vec2 pos, const double s) const noexcept { return scaledAt(pos, s, s); }

	Triangle Triangle::scaledAt(const Vec2 pos, const double sx, const double sy) const noexcept { return Triangle{ *this }.scaleAt(pos, sx, sy); }

	Triangle Triangle::scaledAt(const Vec2 pos, const Vec2 s) const noexcept { return scaledAt(pos, s.x, s.y); }

	Triangle& Triangle::scaleAt(const Vec2 pos, const double s) noexcept { return scaleAt(pos, s, s); }

	Triangle& Triangle::scaleAt(const Vec2 pos, const double sx, const double sy) noexcept
	{
		// Only the offset from pos is scaled, so pos itself stays fixed: with pos.x = 10 and sx =
		// 0.5, a corner at x = 14 goes to 12.
		return set((pos.x + (p0.x - pos.x) * sx), (pos.y + (p0.y - pos.y) * sy),
			(pos.x + (p1.x - pos.x) * sx), (pos.y + (p1.y - pos.y) * sy),
			(pos.x + (p2.x - pos.x) * sx), (pos.y + (p2.y - pos.y) * sy));
	}

	Triangle& Triangle::scaleAt(const Vec2 pos, const Vec2 s) noexcept { return scaleAt(pos, s.x, s.y); }

	Triangle Triangle::stretched(const double d) const noexcept
	{
		// Each side moves by d separately, and each new corner is where the two moved sides next
		// to it cross. p0 lies between sides 20 and 01, hence the order of the pairs below.
		const MovedSide s01 = MoveSide(p0, p1, d);
		const MovedSide s12 = MoveSide(p1, p2, d);
		const MovedSide s20 = MoveSide(p2, p0, d);
		return{ CrossingOn(s20, s01), CrossingOn(s01, s12), CrossingOn(s12, s20) };
	}

	Circle Triangle::getInscribedCircle() const noexcept
	{
		// Each length belongs to the side opposite the corner with the same position: a faces p0,
		// b faces p1, c faces p2. The mean of the corners weighted this way is the incentre, and
		// it needs a perimeter above 0.
		const double a = Sub(p2, p1).length();
		const double b = Sub(p0, p2).length();
		const double c = Sub(p1, p0).length();
		const double perimeter_ = (a + b + c);
		const Vec2 center{ ((a * p0.x + b * p1.x + c * p2.x) / perimeter_), ((a * p0.y + b * p1.y + c * p2.y) / perimeter_) };
		// The absolute value is twice the area, and twice the area over the perimeter is the
		// inradius. For (0, 0), (4, 0), (0, 3) that is 12 / 12 = 1, with the centre at (1, 1).
		const double radius = (std::abs((p1.y - p0.y) * (p0.x - p2.x) - (p2.y - p0.y) * (p0.x - p1.x)) / perimeter_);
		return{ center, radius };
	}

	uint64 Triangle::hash() const noexcept
	{
		// Works on the stored bytes, so the order of the corners matters, and 0.0 and -0.0 are
		// told apart although they compare equal.
		return FNV1a64(this, sizeof(Triangle));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const Triangle& value)
	{
		// Appends the form ((x, y), (x, y), (x, y)) to whatever the string already holds; the
		// numbers go through the formatter for double.
		formatData.string.append(U"((");
		Formatter(formatData, value.p0.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.p0.y);
		formatData.string.append(U"), (");
		Formatter(formatData, value.p1.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.p1.y);
		formatData.string.append(U"), (");
		Formatter(formatData, value.p2.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.p2.y);
		formatData.string.append(U"))");
	}
}
