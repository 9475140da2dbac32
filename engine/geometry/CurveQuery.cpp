// The ellipse pairs that build on the crossing points, and the curve queries.
#include <algorithm>
#include <cmath>
#include <limits>
#include "geometry/EquationSolvers.hpp"
#include "geometry/Polynomial.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/detail/EllipseQuery.hpp"
#include "geometry/detail/ShapeQueryPrimitives.hpp"

namespace qrv::detail
{
	namespace
	{
		[[nodiscard]] double Dot(const Vec2& a, const Vec2& b) noexcept { return (a.x * b.x + a.y * b.y); }

		// Slightly wider than 0 to 1, so that a root at a curve end survives rounding. Callers
		// pass accepted roots through Unit, so the curve is not evaluated outside its range.
		[[nodiscard]] bool InRootWindow(const double t) noexcept { return (-1e-12 < t) && (t < 1.000000000001); }

		[[nodiscard]] double Unit(const double t) noexcept { return std::clamp(t, 0.0, 1.0); }

		[[nodiscard]] Vec2 Bezier2At(const Vec2& p0, const Vec2& p1, const Vec2& p2, const double t) noexcept
		{
			// The three weights add up to 1; t = 0 gives p0, t = 1 gives p2, and t = 0.5 uses
			// 0.25, 0.5 and 0.25.
			const double u = (1.0 - t);
			return (p0 * (u * u) + p1 * (2.0 * u * t) + p2 * (t * t));
		}

		[[nodiscard]] Vec2 Bezier3At(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, const double t) noexcept
		{
			const double u = (1.0 - t);
			return (p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t));
		}

		[[nodiscard]] RectF BoxOf(const EllipseShape& e) noexcept
		{
			// a and b are half-widths, so an ellipse at (5, 5) with a = 3 and b = 2 has its box at
			// (2, 3) with size 6 by 4.
			return{ (e.x - e.a), (e.y - e.b), (2 * e.a), (2 * e.b) };
		}

		// The segment's line n . P + w = 0.
		struct LineEquation
		{
			// The direction of the segment turned by a right angle and not normalised, so n . P +
			// w is the signed distance from the line times the segment's length.
			Vec2 n;
			double w;
		};

		// For (0, 0) to (4, 0) this gives n = (0, 4) and w = 0; the point (1, 2) then gives 8, its
		// distance 2 times the length 4.
		[[nodiscard]] LineEquation EquationOf(const Vec2& begin, const Vec2& end) noexcept
		{
			return{ Vec2{ (begin.y - end.y), (end.x - begin.x) }, (begin.x * end.y - end.x * begin.y) };
		}

		// Turns curve parameters where the endless line is met into points on the segment. A
		// missing root list and a list with no surviving point both give none, so a returned array
		// is not empty.
		[[nodiscard]] Optional<Array<Vec2>> NearSegment(const Optional<Array<double>>& roots, const Vec2& begin, const Vec2& end, auto pointAt)
		{
			if (not roots)
			{
				return none;
			}

			Array<Vec2> points;

			for (const double root : *roots)
			{
				if (InRootWindow(root))
				{
					const Vec2 p = pointAt(Unit(root));

					// The roots belong to the whole line, so points beyond the segment must be
					// dropped. The limit is a squared distance: with an end at (10, 0), a crossing
					// at (10.5, 0) is kept and one at (11, 0) is not.
					if (ShapeQuery::DistanceSq(begin, end, p) < 1.0)
					{
						points.push_back(p);
					}
				}
			}

			if (points.empty())
			{
				return none;
			}

			return points;
		}

		// Nothing crossed: an empty value when the curve starts or ends inside the ellipse.
		[[nodiscard]] Optional<Array<Vec2>> CurveInside(Array<Vec2> points, const Vec2& first, const Vec2& last, const EllipseShape& e)
		{
			if (not points.empty())
			{
				return points;
			}

			// Both half-axes must be non-zero before the ends are tested, so a flattened ellipse
			// is not reported as holding the curve.
			if ((e.a != 0.0) && (e.b != 0.0) && (PointInEllipse(first, e) || PointInEllipse(last, e)))
			{
				return Array<Vec2>{};
			}

			return none;
		}
	}

	bool EllipsesIntersect(const EllipseShape& first, const EllipseShape& second)
	{
		// Each ellipse must meet the other's bounding box; failing either test rules out an
		// overlap before any equation is solved.
		if ((not RectIntersectsEllipse(BoxOf(second), first)) || (not RectIntersectsEllipse(BoxOf(first), second)))
		{
			return false;
		}

		const Vec2 offsets[4] = { { 0, 1 }, { 1, 0 }, { 0, -1 }, { -1, 0 } };

		for (const auto& o : offsets)
		{
			// Tests the ends of the axes, which settles most nested and deep overlaps early. With
			// circles of radius 5 at (0, 0) and radius 2 at (1, 0), the first offset gives (1, 2),
			// which is inside the larger.
			if ((first.a != 0.0) && (first.b != 0.0) && PointInEllipse(Vec2{ (second.x + second.a * o.x), (second.y + second.b * o.y) }, first))
			{
				return true;
			}

			if ((second.a != 0.0) && (second.b != 0.0) && PointInEllipse(Vec2{ (first.x + first.a * o.x), (first.y + first.b * o.y) }, second))
			{
				return true;
			}
		}

		// Shallow overlaps can leave every axis end outside the other ellipse, so the boundaries
		// decide. An empty array still counts as a hit here.
		return EllipseEllipseIntersection(first, second).has_value();
	}

	bool EllipseIntersectsTriangle(const EllipseShape& e, const Vec2& p0, const Vec2& p1, const Vec2& p2) noexcept
	{
		// Stretching y by a / b about the centre turns the ellipse into a circle of radius a and
		// keeps the triangle a triangle, so overlap is unchanged. With a = 4 and b = 2, k is 2 and
		// the rim point (0, 2) moves to (0, 4). The scale requires a non-zero b.
		const double k = (e.a / e.b);
		const auto toCircle = [&](const Vec2& p) { return Vec2{ (p.x - e.x), ((p.y - e.y) * k) }; };
		return CircleIntersectsTriangle(Vec2{ 0, 0 }, e.a, toCircle(p0), toCircle(p1), toCircle(p2));
	}

	bool EllipseIntersectsRoundRect(const EllipseShape& e, const RoundRect& rr)
	{
		const RoundRectParts parts{ rr };

		// The tests run from cheap to costly: the ellipse's axis ends, the straight edges, the
		// corner circles, and then the full intersection.
		for (const Vec2 p : { Vec2{ (e.x + e.a), e.y }, Vec2{ e.x, (e.y + e.b) }, Vec2{ (e.x - e.a), e.y }, Vec2{ e.x, (e.y - e.b) } })
		{
			if (parts.intersects(p))
			{
				return true;
			}
		}

		for (const auto& edge : RoundRectEdges{ rr }.edges)
		{
			if (SegmentIntersectsEllipse(edge.begin, edge.end, e))
			{
				return true;
			}
		}

		const double r = rr.r;
		const Vec2 centres[4] = { { (rr.x + r), (rr.y + r) }, { (rr.x + rr.w - r), (rr.y + r) }, { (rr.x + rr.w - r), (rr.y + rr.h - r) }, { (rr.x + r), (rr.y + rr.h - r) } };

		for (const auto& c : centres)
		{
			// The whole circle is tested, not just its corner arc. That is enough for a yes or no
			// answer, because when r fits the sides the circle lies within the rounded rectangle.
			if (EllipseEllipseIntersection({ c.x, c.y, r, r }, e))
			{
				return true;
			}
		}

		return EllipseRoundRectIntersection(e, rr).has_value();
	}

	bool EllipseContainsEllipse(const EllipseShape& container, const EllipseShape& content)
	{
		if ((container.a == 0.0) || (container.b == 0.0))
		{
			return false;
		}

		// A necessary test but not a sufficient one: in a unit circle at the origin, a circle of
		// radius 0.5 at (0.4, 0.4) has all four axis ends inside, yet reaches about 1.07 from the
		// origin along the diagonal.
		for (const Vec2 p : { Vec2{ content.x, (content.y - content.b) }, Vec2{ content.x, (content.y + content.b) },
			Vec2{ (content.x - content.a), content.y }, Vec2{ (content.x + content.a), content.y } })
		{
			if (not PointInEllipse(p, container))
			{
				return false;
			}
		}

		const auto crossing = EllipseEllipseIntersection(container, content);
		// A value with no points means one ellipse lies within the other without crossing, and the
		// axis ends above have settled which one. Any crossing point makes the answer false.
		return (crossing && crossing->empty());
	}

	Optional<Array<Vec2>> EllipseRoundRectIntersection(const EllipseShape& e, const RoundRect& rr)
	{
		const double x = rr.x, y = rr.y, w = rr.w, h = rr.h, r = rr.r;
		// The sides, shortened by r at both ends, run top, right, bottom, left. centres and
		// corners start at the top left and go round the same way, so one index selects a matching
		// arc centre and corner.
		const Line sides[4] = { { (x + r), y, (x + w - r), y }, { (x + w), (y + r), (x + w), (y + h - r) },
			{ (x + w - r), (y + h), (x + r), (y + h) }, { x, (y + h - r), x, (y + r) } };
		const Vec2 centres[4] = { { (x + r), (y + r) }, { (x + w - r), (y + r) }, { (x + w - r), (y + h - r) }, { (x + r), (y + h - r) } };
		const Vec2 corners[4] = { { x, y }, { (x + w), y }, { (x + w), (y + h) }, { x, (y + h) } };

		Array<Vec2> points;

		for (int side = 0; side < 4; ++side)
		{
			if (const auto crossing = SegmentEllipseIntersection(sides[side].begin, sides[side].end, e))
			{
				points.append(*crossing);
			}

			if (const auto arc = EllipseEllipseIntersection({ centres[side].x, centres[side].y, r, r }, e))
			{
				// The middle of the r by r square between the outer corner and the arc's centre.
				// With the corner at (0, 0) and r = 4, the centre is (4, 4) and m is (2, 2).
				const Vec2 m = ((corners[side] + centres[side]) * 0.5);

				for (const auto& p : *arc)
				{
					// Keeps only the quarter of the circle that forms the corner. The window is
					// half-open: for the corner above it covers 0 up to but not including 4,
					// leaving (4, 0) to the top side that starts there. With r = 0 it is empty.
					if (((m.x - r / 2) <= p.x) && (p.x < (m.x + r / 2)) && ((m.y - r / 2) <= p.y) && (p.y < (m.y + r / 2)))
					{
						points.push_back(p);
					}
				}
			}
		}

		if (not points.empty())
		{
			// A point where a side meets an arc can be found by both, hence the pass over repeated
			// points.
			return ShapeQuery::RemoveRepeatedPoints(std::move(points));
		}

		const RoundRectParts parts{ rr };

		// No boundary was crossed, so the shapes are nested or apart. All four axis ends inside
		// the rounded rectangle mean the ellipse is the inner one, reported as an empty array.
		if (parts.intersects(Vec2{ (e.x + e.a), e.y }) && parts.intersects(Vec2{ e.x, (e.y + e.b) })
			&& parts.intersects(Vec2{ (e.x - e.a), e.y }) && parts.intersects(Vec2{ e.x, (e.y - e.b) }))
		{
			return Array<Vec2>{};
		}

		// The rounded rectangle inside the ellipse.
		for (const auto& edge : RoundRectEdges{ rr }.edges)
		{
			// An edge whose ends coincide is passed over, so it cannot turn the answer into none
			// by itself.
			if ((edge.begin != edge.end) && (not SegmentIntersectsEllipse(edge.begin, edge.end, e)))
			{
				return none;
			}
		}

		for (const auto& c : centres)
		{
			if (not EllipseEllipseIntersection({ c.x, c.y, r, r }, e))
			{
				return none;
			}
		}

		return Array<Vec2>{};
	}

	double DistanceToBezier2(const Vec2& p, const Vec2& p0, const Vec2& p1, const Vec2& p2)
	{
		// With these terms the curve is p0 + 2gt + at². At the nearest interior point the vector
		// to p is perpendicular to the tangent, and expanding that product gives the cubic with
		// coefficients aa, c2, c1 and c0.
		const Vec2 a = (p0 - p1 * 2.0 + p2);
		const Vec2 g = (p1 - p0);
		const Vec2 d = (p - p0);
		const double aa = Dot(a, a);
		const double c2 = (3.0 * Dot(a, g));
		const double c1 = (2.0 * Dot(g, g) - Dot(d, a));
		const double c0 = -Dot(d, g);

		// SolveCubic takes the coefficients divided by the leading one, which requires aa to be
		// non-zero. When a is zero the control points are evenly spaced on a line, c2 vanishes
		// too, and the equation is really linear.
		const Optional<Array<double>> roots = ((aa != 0.0) ? SolveCubic((c2 / aa), (c1 / aa), (c0 / aa)) : SolveQuadratic(c2, c1, c0));
		double nearest = std::numeric_limits<double>::infinity();

		if (roots)
		{
			for (const double t : *roots)
			{
				if (InRootWindow(t))
				{
					nearest = std::min(nearest, Bezier2At(p0, p1, p2, Unit(t)).distanceFrom(p));
				}
			}
		}

		// The nearest point may be an end, where the tangent condition need not hold. For (0, 0),
		// (1, 0), (2, 0) and p = (3, 1) the only root is t = 1.5, which is rejected, and the end
		// (2, 0) gives about 1.414.
		return std::min({ nearest, p.distanceFrom(p0), p.distanceFrom(p2) });
	}

	Optional<Array<Vec2>> SegmentBezier2Intersection(const Vec2& begin, const Vec2& end, const Vec2& p0, const Vec2& p1, const Vec2& p2)
	{
		// Putting the curve at² + et + p0 into the line equation leaves a quadratic in t. For the
		// segment (0, 0) to (4, 0) and the curve (0, -1), (1, 0), (2, 1) it reduces to 8t - 4 = 0,
		// so t = 0.5 and the point is (1, 0).
		const LineEquation line = EquationOf(begin, end);
		const Vec2 a = (p0 - p1 * 2.0 + p2);
		const Vec2 e = ((p1 - p0) * 2.0);
		// The nested fma calls skip the separate rounding of each product, which helps when the
		// terms nearly cancel.
		const double c0 = std::fma(line.n.x, p0.x, std::fma(line.n.y, p0.y, line.w));
		return NearSegment(SolveQuadratic(Dot(line.n, a), Dot(line.n, e), c0), begin, end,
			[&](const double t) { return Bezier2At(p0, p1, p2, t); });
	}

	Optional<Array<Vec2>> SegmentBezier3Intersection(const Vec2& begin, const Vec2& end, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3)
	{
		const LineEquation line = EquationOf(begin, end);
		const Vec2 k = (-p0 + p1 * 3.0 - p2 * 3.0 + p3);
		const Vec2 l = (p0 * 3.0 - p1 * 6.0 + p2 * 3.0);
		const Vec2 m = (p0 * -3.0 + p1 * 3.0);
		const double c3 = Dot(line.n, k);
		const double c2 = Dot(line.n, l);
		const double c1 = Dot(line.n, m);
		const double c0 = (Dot(line.n, p0) + line.w);
		// c3 is zero when the curve's cubic term vanishes or runs parallel to the line; dividing
		// by it would fail, so the lower terms go to the quadratic solver.
		const Optional<Array<double>> roots = ((c3 != 0.0) ? SolveCubic((c2 / c3), (c1 / c3), (c0 / c3)) : SolveQuadratic(c2, c1, c0));
		return NearSegment(roots, begin, end, [&](const double t) { return Bezier3At(p0, p1, p2, p3, t); });
	}

	Optional<Array<Vec2>> Bezier2EllipseIntersection(const Vec2& p0, const Vec2& p1, const Vec2& p2, const EllipseShape& el)
	{
		// A Bézier curve stays within the hull of its control points, so if their box misses the
		// ellipse's box there is nothing to find.
		if (not RectsOverlap(ShapeQuery::BoundingRect(Array<Vec2>{ p0, p1, p2 }), BoxOf(el)))
		{
			return none;
		}

		const Vec2 A = (p0 - p1 * 2.0 + p2);
		const Vec2 E = ((p1 - p0) * 2.0);
		const double ex = el.x, ey = el.y;
		const double aa = (el.a * el.a), bb = (el.b * el.b);

		// The coefficients run from t⁴ down to the constant. They come from bb(x - ex)² + aa(y -
		// ey)² - aa·bb = 0 with the curve At² + Et + p0 put in; multiplying through by aa·bb
		// avoids dividing by either half-axis.
		Polynomial polynomial{ {
			(A.x * A.x * bb + A.y * A.y * aa),
			(2 * (A.y * E.y * aa + A.x * E.x * bb)),
			((2 * A.y * p0.y + E.y * E.y) * aa + (2 * A.x * p0.x + E.x * E.x) * bb - 2 * (A.y * ey * aa + A.x * ex * bb)),
			(2 * (E.y * aa * (p0.y - ey) + E.x * bb * (p0.x - ex))),
			((ex * ex + p0.x * p0.x) * bb + (ey * ey + p0.y * p0.y) * aa - 2 * (ex * p0.x * bb + ey * p0.y * aa) - aa * bb) } };

		Array<Vec2> points;

		for (const double t : polynomial.roots())
		{
			// The range is exact here, without the small margin of InRootWindow.
			if ((0.0 <= t) && (t <= 1.0))
			{
				points.push_back(A * (t * t) + E * t + p0);
			}
		}

		return CurveInside(std::move(points), p0, p2, el);
	}

	Optional<Array<Vec2>> Bezier3EllipseIntersection(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, const EllipseShape& el)
	{
		if (not RectsOverlap(ShapeQuery::BoundingRect(Array<Vec2>{ p0, p1, p2, p3 }), BoxOf(el)))
		{
			return none;
		}

		const Vec2 K = (-p0 + p1 * 3.0 - p2 * 3.0 + p3);
		const Vec2 L = (p0 * 3.0 - p1 * 6.0 + p2 * 3.0);
		const Vec2 M = (p0 * -3.0 + p1 * 3.0);
		const double ex = el.x, ey = el.y;
		const double aa = (el.a * el.a), bb = (el.b * el.b);

		// The same substitution with the cubic Kt³ + Lt² + Mt + p0, which gives degree six, again
		// with the highest power first.
		const Polynomial polynomial{ {
			(K.y * K.y * aa + K.x * K.x * bb),
			(2 * (L.y * K.y * aa + L.x * K.x * bb)),
			(L.x * L.x * bb + 2 * (M.y * K.y * aa + M.x * K.x * bb) + L.y * L.y * aa),
			(2 * K.x * bb * (p0.x - ex) + 2 * K.y * aa * (p0.y - ey) + 2 * (M.y * L.y * aa + M.x * L.x * bb)),
			(2 * L.x * bb * (p0.x - ex) + 2 * L.y * aa * (p0.y - ey) + M.x * M.x * bb + M.y * M.y * aa),
			(2 * M.x * bb * (p0.x - ex) + 2 * M.y * aa * (p0.y - ey)),
			(p0.x * p0.x * bb - 2 * p0.y * ey * aa - 2 * p0.x * ex * bb + p0.y * p0.y * aa + ex * ex * bb + ey * ey * aa - aa * bb) } };

		Array<double> roots = polynomial.rootsInInterval(0.0, 1.0);
		// Sorting brings nearly equal roots together, so the loop below need only compare each one
		// with the last root kept.
		std::sort(roots.begin(), roots.end());

		Array<double> merged;
		for (const double t : roots)
		{
			// A root less than 1e-15 from the last kept one is treated as the same crossing, so it
			// does not add a second point.
			if (merged.empty() || (1e-15 <= std::abs(t - merged.back())))
			{
				merged.push_back(t);
			}
		}

		Array<Vec2> points;
		for (const double t : merged)
		{
			points.push_back(K * (t * t * t) + L * (t * t) + M * t + p0);
		}

		return CurveInside(std::move(points), p0, p3, el);
	}
}
