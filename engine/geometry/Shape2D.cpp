/*
 * Computes the outline points of each shape and pairs them with a triangle list that fits that
 * exact point order. Each list names vertices by position, so reordering, adding or dropping a
 * point means changing the triangles with it. Ngon, Heart and Squircle share the fan from vertex
 * 0, while the other outlines get lists of their own. Pentagon, Hexagon, Star, Cross and the Line
 * overloads only adapt their arguments and hand over to a more general factory. The y axis points
 * down, so a positive angle turns a shape clockwise on the screen.
 */
#include "geometry/Shape2D.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "geometry/FastSinCos.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// 16-bit triangle indices address at most this many vertices.
		constexpr size_t MaxVertices = 65536;

		[[nodiscard]] Float2 ToFloat2(const Vec2& v) noexcept
		{
			return{ static_cast<float>(v.x), static_cast<float>(v.y) };
		}

		// The casts drop high bits without notice, so callers must keep every index below
		// MaxVertices; the factories with a variable vertex count check that before they build
		// anything.
		[[nodiscard]] TriangleIndex Tri(const size_t i0, const size_t i1, const size_t i2) noexcept
		{
			return{ static_cast<uint16>(i0), static_cast<uint16>(i1), static_cast<uint16>(i2) };
		}

		// (0, k - 1, k) for k = 2 ... n - 1.
		[[nodiscard]] Array<TriangleIndex> Fan(const size_t n)
		{
			Array<TriangleIndex> indices;

			// Besides having nothing to fill, a count below 2 would make the unsigned n - 2 below
			// wrap to a huge reserve. For n = 5 the result is (0, 1, 2), (0, 2, 3), (0, 3, 4).
			if (n < 3)
			{
				return indices;
			}

			indices.reserve(n - 2);

			for (size_t k = 2; k < n; ++k)
			{
				indices.push_back(Tri(0, (k - 1), k));
			}

			return indices;
		}

		// (x, y) turned by the angle whose sine and cosine are s and c, then moved to the centre.
		[[nodiscard]] Float2 Place(const float x, const float y, const float s, const float c, const Float2& center) noexcept
		{
			return{ (x * c - y * s + center.x), (x * s + y * c + center.y) };
		}
	}

	// ---- Regular shapes -----------------------------------------------------------------------------

	Shape2D Shape2D::Ngon(const uint32 n, const double r, const Vec2& center, const double angle)
	{
		// Written as not (r > 0.0) rather than r <= 0.0 so that a NaN radius is rejected too; the
		// same form guards sizes in the other factories.
		if ((n < 3) || (not (r > 0.0)) || (MaxVertices < n))
		{
			return{};
		}

		const double step = (2.0 * std::numbers::pi / n);
		Array<Float2> vertices(n);

		for (uint32 i = 0; i < n; ++i)
		{
			const double theta = (i * step + angle);
			// Sine goes to x and minus cosine to y, which puts point 0 straight up and runs
			// clockwise as theta grows.
			vertices[i] = ToFloat2(Vec2{ (center.x + r * std::sin(theta)), (center.y - r * std::cos(theta)) });
		}

		return{ std::move(vertices), Fan(n) };
	}

	Shape2D Shape2D::Pentagon(const double r, const Vec2& center, const double angle)
	{
		return Ngon(5, r, center, angle);
	}

	Shape2D Shape2D::Hexagon(const double r, const Vec2& center, const double angle)
	{
		return Ngon(6, r, center, angle);
	}

	// Tips and valleys alternate around the centre, tips at even indices and valleys at odd ones.
	// The radii are not checked, only n, whose upper limit is halved because each tip brings two
	// vertices.
	Shape2D Shape2D::NStar(const uint32 n, const double rOuter, const double rInner, const Vec2& center, const double angle)
	{
		if ((n < 2) || ((MaxVertices / 2) < n))
		{
			return{};
		}

		const size_t count = (2 * static_cast<size_t>(n));
		const double step = (std::numbers::pi / n);
		const Float2 c = ToFloat2(center);
		const float outer = static_cast<float>(rOuter);
		const float inner = static_cast<float>(rInner);
		Array<Float2> vertices(count);

		for (size_t i = 0; i < count; ++i)
		{
			// FastSinCos gives the sine in x and the cosine in y, the order that the next lines
			// and Heart rely on.
			const Float2 sc = FastSinCos(i * step + angle);
			const float radius = ((i % 2) == 0) ? outer : inner;
			vertices[i] = Float2{ (c.x + radius * sc.x), (c.y - radius * sc.y) };
		}

		Array<TriangleIndex> indices;
		indices.reserve(n + (n - 2));

		for (size_t j = 0; j < n; ++j)
		{
			// One triangle per tip, from the valley before it to the valley after it. The modulo
			// closes the ring: with n = 5 the last triangle is (9, 0, 1).
			indices.push_back(Tri((2 * j + 1), ((2 * j + 2) % count), ((2 * j + 3) % count)));
		}

		// Fills the core, the polygon of the n valleys, as a fan from valley 1; n = 5 gives (1, 3,
		// 5), (1, 5, 7), (1, 7, 9). Writing the test as k + 2 < n yields no triangles for n = 2,
		// where the two tip triangles already cover the shape.
		for (size_t k = 0; (k + 2) < n; ++k)
		{
			indices.push_back(Tri(1, (2 * k + 3), (2 * k + 5)));
		}

		return{ std::move(vertices), std::move(indices) };
	}

	Shape2D Shape2D::Star(const double r, const Vec2& center, const double angle)
	{
		// The factor is (3 - sqrt 5) / 2, the valley radius at which the edges of a five-pointed
		// star line up across the core as straight lines.
		return NStar(5, r, (r * 0.38196601125010515), center, angle);
	}

	Shape2D Shape2D::Plus(const double r, const double width, const Vec2& center, const double angle)
	{
		if ((not (r > 0.0)) || (not (width > 0.0)))
		{
			return{};
		}

		const float R = static_cast<float>(r);
		const float e = static_cast<float>(width / 2.0);
		const float a = static_cast<float>(angle);
		const float s = std::sin(a);
		const float c = std::cos(a);
		const Float2 center_ = ToFloat2(center);
		// Clockwise from the lower corner of the right arm's end. Indices 1, 4, 7 and 10 are the
		// inner corners where the arms meet.
		const Float2 local[12] = {
			{ R, e }, { e, e }, { e, R }, { -e, R }, { -e, e }, { -R, e },
			{ -R, -e }, { -e, -e }, { -e, -R }, { e, -R }, { e, -e }, { R, -e } };
		Array<Float2> vertices;
		vertices.reserve(12);

		for (const Float2& p : local)
		{
			vertices.push_back(Place(p.x, p.y, s, c, center_));
		}

		// The first pair is the full horizontal bar, the second the upper arm and the third the
		// lower arm. The arms stop at the bar, so no area is filled twice, which would show with a
		// translucent colour.
		return{ std::move(vertices), { Tri(6, 11, 5), Tri(5, 11, 0), Tri(8, 9, 7), Tri(7, 9, 10), Tri(4, 1, 3), Tri(3, 1, 2) } };
	}

	Shape2D Shape2D::Cross(const double r, const double width, const Vec2& center, const double angle)
	{
		return Plus(r, width, center, (angle + std::numbers::pi / 4.0));
	}

	Shape2D Shape2D::Rhombus(const double w, const double h, const Vec2& center, const double angle)
	{
		if ((not (w > 0.0)) || (not (h > 0.0)))
		{
			return{};
		}

		const float hw = static_cast<float>(w / 2.0);
		const float hh = static_cast<float>(h / 2.0);
		const float a = static_cast<float>(angle);
		const float s = std::sin(a);
		const float c = std::cos(a);
		const Float2 center_ = ToFloat2(center);
		Array<Float2> vertices = {
			Place(0.0f, -hh, s, c, center_), Place(hw, 0.0f, s, c, center_),
			Place(0.0f, hh, s, c, center_), Place(-hw, 0.0f, s, c, center_) };
		// The two halves share the horizontal diagonal from vertex 1 to vertex 3.
		return{ std::move(vertices), { Tri(0, 1, 3), Tri(2, 3, 1) } };
	}

	// ---- Arrows -------------------------------------------------------------------------------------

	Shape2D Shape2D::Arrow(const Vec2& from, const Vec2& to, const double width, const Vec2& headSize)
	{
		const double length = (to - from).length();

		if ((not (length != 0.0)) || (not (width > 0.0)) || (not (headSize.x > 0.0)) || (not (headSize.y > 0.0)))
		{
			return{};
		}

		// Scales the head's length and overhang together, so a short arrow keeps the head's
		// proportions. With a length of 10 and a headSize of (20, 40), s is 0.25, hl is 10 and hh
		// is 2.5: the neck falls on from and the shaft has no length left.
		const double s = (std::min(length, headSize.y) / headSize.y);
		const Vec2 dir = ((to - from) / length);
		// Unit normal to the left of the direction of travel; for an arrow pointing right it
		// points up on the screen.
		const Vec2 n{ dir.y, -dir.x };
		const double hw = (width / 2.0);
		const double hl = (headSize.y * s);
		// The overhang on each side beyond the shaft's edge, not half the head's full width: the
		// barbs lie hw + hh from the axis.
		const double hh = (headSize.x * s / 2.0);
		const Vec2 neck = (to - dir * hl);
		Array<Float2> vertices = {
			ToFloat2(from + n * hw), ToFloat2(neck + n * hw), ToFloat2(neck + n * (hw + hh)), ToFloat2(to),
			ToFloat2(neck - n * (hw + hh)), ToFloat2(neck - n * hw), ToFloat2(from - n * hw) };
		// Two triangles for the shaft, then the head from tip to barbs. The neck points 1 and 5
		// lie on the head's base edge, so shaft and head touch without overlapping.
		return{ std::move(vertices), { Tri(1, 5, 0), Tri(0, 5, 6), Tri(3, 4, 2) } };
	}

	Shape2D Shape2D::Arrow(const Line& line, const double width, const Vec2& headSize)
	{
		return Arrow(line.begin, line.end, width, headSize);
	}

	Shape2D Shape2D::DoubleHeadedArrow(const Vec2& from, const Vec2& to, const double width, const Vec2& headSize)
	{
		const double length = (to - from).length();

		if ((not (length != 0.0)) || (not (width > 0.0)) || (not (headSize.x > 0.0)) || (not (headSize.y > 0.0)))
		{
			return{};
		}

		// Both heads must fit into the length, so the limit is twice the head length. With a
		// length of 40 and a head length of 40, s is 0.5, each head is 20 long and the two necks
		// coincide.
		const double s = (std::min(length, (2.0 * headSize.y)) / (2.0 * headSize.y));
		const Vec2 dir = ((to - from) / length);
		const Vec2 n{ dir.y, -dir.x };
		const double hw = (width / 2.0);
		const double hl = (headSize.y * s);
		const double hh = (headSize.x * s / 2.0);
		const Vec2 frontNeck = (to - dir * hl);
		const Vec2 backNeck = (from + dir * hl);
		Array<Float2> vertices = {
			ToFloat2(backNeck + n * hw), ToFloat2(frontNeck + n * hw), ToFloat2(frontNeck + n * (hw + hh)), ToFloat2(to),
			ToFloat2(frontNeck - n * (hw + hh)), ToFloat2(frontNeck - n * hw), ToFloat2(backNeck - n * hw),
			ToFloat2(backNeck - n * (hw + hh)), ToFloat2(from), ToFloat2(backNeck + n * (hw + hh)) };
		// In order: the head at from, the two halves of the shaft, the head at to.
		return{ std::move(vertices), { Tri(8, 9, 7), Tri(0, 1, 6), Tri(6, 1, 5), Tri(3, 4, 2) } };
	}

	Shape2D Shape2D::DoubleHeadedArrow(const Line& line, const double width, const Vec2& headSize)
	{
		return DoubleHeadedArrow(line.begin, line.end, width, headSize);
	}

	// ---- Balloon and stairs -------------------------------------------------------------------------

	Shape2D Shape2D::RectBalloon(const RectF& rect, const Vec2& target, const double pointingRootRatio)
	{
		constexpr float Pi = std::numbers::pi_v<float>;
		constexpr float HalfPi = (Pi / 2.0f);
		constexpr float TwoPi = (Pi * 2.0f);

		const float W = static_cast<float>(rect.w);
		const float H = static_cast<float>(rect.h);
		const Float2 c{ static_cast<float>(rect.x + rect.w / 2.0), static_cast<float>(rect.y + rect.h / 2.0) };
		const Float2 t = ToFloat2(target);
		const float rho = static_cast<float>(pointingRootRatio);

		const float u = std::atan2(H, W);
		// Adding a full turn before fmod brings the angle from atan2's range of -pi to pi into 0
		// to 2 pi, measured clockwise on the screen from the right.
		const float v = std::fmod((std::atan2((t.y - c.y), (t.x - c.x)) + TwoPi), TwoPi);
		const float f = std::fmod((v + HalfPi), HalfPi);
		float quadrant = std::trunc(v / HalfPi);

		// Rounding can put v / (pi/2) on 4, and a NaN target gives NaN: both count as quadrant 0.
		if (not ((0.0f <= quadrant) && (quadrant <= 3.0f)))
		{
			quadrant = 0.0f;
		}

		const int32 q = static_cast<int32>(quadrant);
		// The diagonal to the corner lies u past the horizontal axis. Even quadrants start at a
		// horizontal axis and odd ones at a vertical axis, hence pi/2 - u for the latter.
		const bool upper = ((q % 2) == 0) ? (f > u) : (f > (HalfPi - u));
		const int32 octant = (2 * q + (upper ? 1 : 0));
		// Two neighbouring octants share a side: 7 and 0 the right, 1 and 2 the bottom, 3 and 4
		// the left, 5 and 6 the top. The modulo brings octant 7 back to side 0.
		const size_t side = static_cast<size_t>(((octant + 1) / 2) % 4);

		struct Root
		{
			Float2 d;
			Float2 r;
		};

		// d leads from the centre to the middle of the half side, and r is half the root, pointing
		// clockwise along the outline so that the pointer's three points follow the ring's
		// direction. At a ratio of 1 the root fills the whole half side.
		const Root roots[8] = {
			{ { W / 2, H / 4 }, { 0, rho * H / 4 } },
			{ { W / 4, H / 2 }, { -rho * W / 4, 0 } },
			{ { -W / 4, H / 2 }, { -rho * W / 4, 0 } },
			{ { -W / 2, H / 4 }, { 0, -rho * H / 4 } },
			{ { -W / 2, -H / 4 }, { 0, -rho * H / 4 } },
			{ { -W / 4, -H / 2 }, { rho * W / 4, 0 } },
			{ { W / 4, -H / 2 }, { rho * W / 4, 0 } },
			{ { W / 2, -H / 4 }, { 0, rho * H / 4 } } };
		const Root& root = roots[octant];

		const Float2 pointer[3] = { (c + root.d - root.r), t, (c + root.d + root.r) };
		const Float2 corners[4] = { (c + Float2{ W / 2, H / 2 }), (c + Float2{ -W / 2, H / 2 }), (c + Float2{ -W / 2, -H / 2 }), (c + Float2{ W / 2, -H / 2 }) };

		// The pointer goes in before the corner that starts its side, so it sits at index `side`.
		Array<Float2> vertices;
		vertices.reserve(7);
		size_t cornerIndex[4] = {};

		for (size_t i = 0; i < 4; ++i)
		{
			if (i == side)
			{
				vertices.insert(vertices.end(), std::begin(pointer), std::end(pointer));
			}

			// Corner positions shift by three once the pointer is in, so they are recorded for the
			// triangles. With side 2 the corners land on 0, 1, 5 and 6 and the pointer on 2, 3 and
			// 4.
			cornerIndex[i] = vertices.size();
			vertices.push_back(corners[i]);
		}

		const size_t br = cornerIndex[0];
		const size_t bl = cornerIndex[1];
		const size_t tl = cornerIndex[2];
		const size_t tr = cornerIndex[3];

		return{ std::move(vertices), { Tri(side, (side + 1), (side + 2)), Tri(br, bl, tl), Tri(br, tl, tr) } };
	}

	Shape2D Shape2D::Stairs(const Vec2& base, const double w, const double h, const int32 steps, const bool upStairs)
	{
		// The test for steps <= 0 must come before the cast to size_t, which would turn a negative
		// count into a huge one. The largest count, 32767, uses exactly 65536 vertices.
		if ((steps <= 0) || (not (w > 0.0)) || (not (h > 0.0)) || (((MaxVertices - 2) / 2) < static_cast<size_t>(steps)))
		{
			return{};
		}

		const float sw = static_cast<float>(w / steps);
		const float sh = static_cast<float>(h / steps);
		const Float2 b = ToFloat2(base);
		const float sign = (upStairs ? 1.0f : -1.0f);
		const Float2 p1{ static_cast<float>(upStairs ? (base.x - w) : (base.x + w)), b.y };

		Array<Float2> vertices;
		vertices.reserve(2 * static_cast<size_t>(steps) + 2);
		vertices.push_back(b);
		vertices.push_back(p1);

		// Each step adds the top of its riser and the far end of its tread. With upStairs, base
		// (30, 30), w = h = 30 and 3 steps, p1 is (0, 30) and the points are (0, 20), (10, 20),
		// (10, 10), (20, 10), (20, 0), (30, 0).
		for (int32 i = 0; i < steps; ++i)
		{
			const float y = (b.y - (i + 1) * sh);
			vertices.push_back(Float2{ (p1.x + sign * (i * sw)), y });
			vertices.push_back(Float2{ (p1.x + sign * ((i + 1) * sw)), y });
		}

		// The highest step ends straight above base, whatever the rounding of the step width.
		vertices.back() = Float2{ b.x, static_cast<float>(base.y - h) };

		Array<TriangleIndex> indices;
		indices.reserve(2 * static_cast<size_t>(steps));

		for (size_t i = 0; i < static_cast<size_t>(steps); ++i)
		{
			// Index of the step's riser top; r - 1 is the end of the previous tread, or p1 for the
			// first step. Every triangle starts at base, from which the whole staircase outline
			// can be reached in a straight line.
			const size_t r = (2 + 2 * i);

			if (upStairs)
			{
				indices.push_back(Tri(0, (r - 1), r));
				indices.push_back(Tri(0, r, (r + 1)));
			}
			else
			{
				// The mirrored staircase lists its points counter-clockwise, so the last two
				// indices are swapped to keep the triangles clockwise.
				indices.push_back(Tri(0, r, (r - 1)));
				indices.push_back(Tri(0, (r + 1), r));
			}
		}

		return{ std::move(vertices), std::move(indices) };
	}

	// ---- Heart and squircle -------------------------------------------------------------------------

	Shape2D Shape2D::Heart(const double r, const Vec2& center, const double angle)
	{
		if (not (r > 0.0))
		{
			return{};
		}

		// Detail grows by two for every 14 units of radius. The cap is applied before the cast, so
		// a huge radius cannot overflow the integer. For r = 140, d is 28, n is 40 and m is 18.
		const int32 d = (static_cast<int32>(std::min((2.0 * std::trunc(r / 14.0)), 100.0)) + 8);
		const int32 n = (d + 12);
		const int32 m = (n / 2 - 2);
		const float e = static_cast<float>(r * 1.1213202);
		const float g = static_cast<float>(n + 2 * (d / 20) - 4);
		const float step = (2.0f * std::numbers::pi_v<float> / g);

		Array<Float2> local;
		local.reserve(static_cast<size_t>(n));
		local.push_back(Float2{ 0.0f, 0.0f });
		local.push_back(Float2{ (-0.64700276f * e), (-0.6363961f * e) });

		// The left lobe: m points on a circle of radius e / 2, running clockwise from the lower
		// left towards the notch.
		for (int32 i = 0; i < m; ++i)
		{
			const Float2 sc = FastSinCos(static_cast<float>(i * step + 4.101524f));
			local.push_back(Float2{ (0.5f * e * sc.x - 0.35355338f * e), (-1.0606602f * e - 0.5f * e * sc.y) });
		}

		local.push_back(Float2{ 0.0f, (-1.4142135f * e) });

		// Mirrors the left half in reverse order to carry on clockwise. Vertex 0, the tip, and the
		// notch lie on the axis and are not repeated, which makes 2m + 4 = n points.
		for (int32 i = (m + 1); i >= 1; --i)
		{
			local.push_back(Float2{ -local[static_cast<size_t>(i)].x, local[static_cast<size_t>(i)].y });
		}

		const Float2 sc = FastSinCos(angle);
		const Float2 c = ToFloat2(center);
		const float down = static_cast<float>(r);

		for (Float2& p : local)
		{
			// The shift by r comes before the turn, so the heart rotates about center and not
			// about its tip.
			p = Place(p.x, (p.y + down), sc.x, sc.y, c);
		}

		return{ std::move(local), Fan(static_cast<size_t>(n)) };
	}

	Shape2D Shape2D::Squircle(const double r, const Vec2& center, const uint32 quality)
	{
		if ((not (r > 0.0)) || (quality == 0) || (MaxVertices < quality))
		{
			return{};
		}

		// Rounds up to a multiple of 8, one share per eighth of the curve: 1 gives 8 and 20 gives
		// 24. The limit checked above is itself such a multiple, so rounding cannot pass it.
		const size_t n = ((quality + 7) & ~uint32{ 7 });
		const size_t q = (n / 8);
		Array<Vec2> points;
		points.reserve(n);

		// The first eighth, from the top to the diagonal, for r = 1. Putting x = m - f and y = -(m
		// + f) into x^4 + y^4 = 1 and solving for m gives the nested roots. At j = 0, f is 0.5 and
		// m is 0.5, the point (0, -1); at j = q, f is 0 and x equals -y, about 0.841.
		for (size_t j = 0; j <= q; ++j)
		{
			const double f = (static_cast<double>(q - j) * 4.0 / static_cast<double>(n));
			const double f2 = (f * f);
			const double m = std::sqrt(std::sqrt(8.0 * f2 * f2 + 0.5) - 3.0 * f2);
			points.push_back(Vec2{ (m - f), (-f - m) });
		}

		// Reflects the eighth across the diagonal to complete the quarter. It leaves out the
		// diagonal point, already present, and the mirror of point 0, which is (1, 0) and opens
		// the next quarter.
		for (size_t j = (q - 1); j >= 1; --j)
		{
			points.push_back(Vec2{ -points[j].y, -points[j].x });
		}

		// Turns the first quarter by 90 degrees clockwise, and the loop after it negates that half
		// to get the other.
		for (size_t i = 0; i < (n / 4); ++i)
		{
			points.push_back(Vec2{ -points[i].y, points[i].x });
		}

		for (size_t i = 0; i < (n / 2); ++i)
		{
			points.push_back(Vec2{ -points[i].x, -points[i].y });
		}

		Array<Float2> vertices;
		vertices.reserve(n);

		for (const Vec2& p : points)
		{
			vertices.push_back(ToFloat2(center + p * r));
		}

		return{ std::move(vertices), Fan(n) };
	}
}
