/*
 * Finds where Bezier curves meet points, lines and shapes by solving polynomials in the curve
 * parameter t. For a segment, the curve is put into the segment's line equation and the roots are
 * filtered by parameter, then by distance to the segment. Line strings and shape outlines repeat
 * that query edge by edge, while points use the distance to the curve. Overloads with swapped
 * arguments forward to their counterpart, so both orders agree.
 */
#include "geometry/BezierShapeQuery.hpp"
#include <cmath>
#include <limits>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/EquationSolvers.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Point.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/ShapeQueryPrimitives.hpp"

namespace qrv::ShapeQuery
{
	namespace
	{
		// Curve parameters a little outside [0, 1] still count, limited to it.
		[[nodiscard]] bool InRootWindow(const double t) noexcept
		{
			// The margin keeps a root at an end of the curve that rounding pushed just outside,
			// such as -1e-13; a NaN root is rejected.
			return ((-1e-12 < t) && (t < 1.000000000001));
		}

		[[nodiscard]] double Limited(const double t) noexcept
		{
			return ((t < 0.0) ? 0.0 : ((1.0 < t) ? 1.0 : t));
		}

		[[nodiscard]] double Dot(const Vec2& a, const Vec2& b) noexcept
		{
			return (a.x * b.x + a.y * b.y);
		}

		struct SegmentLine
		{
			Vec2 n;
			double w;
		};

		// The segment's line as n . P + w = 0.
		[[nodiscard]] SegmentLine LineOf(const Line& line) noexcept
		{
			const Vec2& b = line.begin;
			const Vec2& e = line.end;
			// n is perpendicular to the segment but not normalised, which leaves the roots
			// unchanged. For (0, 2) to (10, 2), n is (0, 10) and w is -20, so a point with y 2
			// gives 0.
			return{ Vec2{ (b.y - e.y), (e.x - b.x) }, (b.x * e.y - e.x * b.y) };
		}

		// The curve points at the roots that lie on the segment itself, not on its line beyond.
		template <class Curve>
		[[nodiscard]] Optional<Array<Vec2>> PointsOnSegment(const Curve& curve, const Line& line, const Optional<Array<double>>& roots)
		{
			if (not roots)
			{
				return none;
			}

			Array<Vec2> points;

			for (const double root : *roots)
			{
				if (not InRootWindow(root))
				{
					continue;
				}

				const Vec2 p = curve.getPos(Limited(root));

				// Points less than 1 unit away count as on the segment: for (0, 0) to (10, 0), a
				// crossing at (10.5, 0) gives 0.25 and stays, while (12, 0) gives 4 and is
				// dropped.
				if (DistanceSq(line.begin, line.end, p) < 1.0)
				{
					points.push_back(p);
				}
			}

			// An empty array is never returned, so has_value() alone tells callers whether there
			// was a crossing.
			if (points.empty())
			{
				return none;
			}

			return points;
		}

		template <class Curve>
		[[nodiscard]] Optional<Array<Vec2>> CurveWithLineString(const Curve& curve, const LineString& lineString)
		{
			Array<Vec2> points;
			bool met = false;

			// Fewer than two points form no segment and give none. A crossing at a shared vertex
			// can be found by both neighbouring segments and then appears twice.
			for (size_t i = 1; i < lineString.size(); ++i)
			{
				if (const auto found = IntersectsAt(Line{ lineString[i - 1], lineString[i] }, curve))
				{
					met = true;
					points.insert(points.end(), found->begin(), found->end());
				}
			}

			if (not met)
			{
				return none;
			}

			return points;
		}

		// The end points inside, then a crossing with one of the edges.
		template <size_t N, class Inside>
		[[nodiscard]] bool CurveMeetsCorners(const Bezier2& curve, const Vec2 (&corners)[N], Inside inside)
		{
			// A curve wholly inside need not cross an edge, so the end points have to reveal it.
			if (inside(curve.p0) || inside(curve.p2))
			{
				return true;
			}

			for (size_t i = 0; i < N; ++i)
			{
				// The modulo closes the outline: with 4 corners, i = 3 joins corner 3 to corner 0.
				// Corners must be listed around the outline, or diagonals would be tested as
				// edges.
				if (IntersectsAt(Line{ corners[i], corners[(i + 1) % N] }, curve))
				{
					return true;
				}
			}

			return false;
		}
	}

	double Distance(const Vec2& point, const Bezier2& curve)
	{
		const Vec2 A = (curve.p0 - curve.p1 * 2.0 + curve.p2);
		const Vec2 G = (curve.p1 - curve.p0);
		const Vec2 D = (point - curve.p0);
		// With curve(t) = A t^2 + 2 G t + p0, the offset to the nearest interior point is
		// perpendicular to the tangent, which gives aa t^3 + 3 ag t^2 + linear t + constant = 0.
		const double aa = Dot(A, A);
		const double ag = Dot(A, G);
		const double linear = (2.0 * Dot(G, G) - Dot(D, A));
		const double constant = -Dot(D, G);

		// The cubic is divided by aa, so a zero A needs the other branch: p0 (0, 0), p1 (1, 0), p2
		// (2, 0) and point (1, 3) leave 2 t - 1 = 0, so t is 0.5 and the distance 3.
		const Optional<Array<double>> roots = (aa != 0.0)
			? SolveCubic((3.0 * ag / aa), (linear / aa), (constant / aa))
			: SolveQuadratic((3.0 * ag), linear, constant);

		double nearest = std::numeric_limits<double>::infinity();

		if (roots)
		{
			for (const double root : *roots)
			{
				if (InRootWindow(root))
				{
					nearest = std::min(nearest, (curve.getPos(Limited(root)) - point).length());
				}
			}
		}

		// The nearest point may be an end where the derivative is not 0; the ends also keep the
		// result finite when no root is accepted.
		return std::min({ nearest, (point - curve.p0).length(), (point - curve.p2).length() });
	}

	Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier2& b)
	{
		const SegmentLine line = LineOf(a);
		const Vec2 A = (b.p0 - b.p1 * 2.0 + b.p2);
		const Vec2 E = ((b.p1 - b.p0) * 2.0);
		const double constant = std::fma(line.n.x, b.p0.x, std::fma(line.n.y, b.p0.y, line.w));
		// For p0 (0, 0), p1 (1, 2), p2 (2, 0) and the segment (0, 0.75) to (2, 0.75), this solves
		// -8 t^2 + 8 t - 1.5 = 0, whose roots are 0.25 and 0.75.
		return PointsOnSegment(b, a, SolveQuadratic(Dot(line.n, A), Dot(line.n, E), constant));
	}

	Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const Line& b) { return IntersectsAt(b, a); }

	Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier3& b)
	{
		const SegmentLine line = LineOf(a);
		const Vec2 K = (b.p0 * -1.0 + b.p1 * 3.0 - b.p2 * 3.0 + b.p3);
		const Vec2 L = (b.p0 * 3.0 - b.p1 * 6.0 + b.p2 * 3.0);
		const Vec2 M = (b.p0 * -3.0 + b.p1 * 3.0);
		const double c3 = Dot(line.n, K);
		const double c2 = Dot(line.n, L);
		const double c1 = Dot(line.n, M);
		const double c0 = (Dot(line.n, b.p0) + line.w);
		// Dividing by c3 needs it nonzero; it is 0 when the cubic term has no part along n.
		const Optional<Array<double>> roots = (c3 != 0.0) ? SolveCubic((c2 / c3), (c1 / c3), (c0 / c3)) : SolveQuadratic(c2, c1, c0);
		return PointsOnSegment(b, a, roots);
	}

	Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const Line& b) { return IntersectsAt(b, a); }

	Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const LineString& b) { return CurveWithLineString(a, b); }

	Optional<Array<Vec2>> IntersectsAt(const LineString& a, const Bezier2& b) { return CurveWithLineString(b, a); }

	Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const LineString& b) { return CurveWithLineString(a, b); }

	Optional<Array<Vec2>> IntersectsAt(const LineString& a, const Bezier3& b) { return CurveWithLineString(b, a); }

	// ---- Bezier2 with shape -----------------------------------------------------------------------------

	bool Intersects(const Bezier2& a, const Point& b) { return Intersects(a, Vec2{ static_cast<double>(b.x), static_cast<double>(b.y) }); }

	bool Intersects(const Bezier2& a, const Vec2& b) { return (Distance(b, a) < 1.0); }

	bool Intersects(const Bezier2& a, const Line& b) { return IntersectsAt(b, a).has_value(); }

	bool Intersects(const Bezier2& a, const Rect& b) { return Intersects(a, detail::ToRectF(b)); }

	bool Intersects(const Bezier2& a, const RectF& b)
	{
		const Vec2 corners[4] = { b.tl(), b.tr(), b.br(), b.bl() };
		return CurveMeetsCorners(a, corners, [&](const Vec2& p) { return detail::PointInRect(p, b); });
	}

	bool Intersects(const Bezier2& a, const Triangle& b)
	{
		const Vec2 corners[3] = { b.p0, b.p1, b.p2 };
		return CurveMeetsCorners(a, corners, [&](const Vec2& p) { return b.intersects(p); });
	}

	bool Intersects(const Bezier2& a, const Quad& b)
	{
		const Vec2 corners[4] = { b.p0, b.p1, b.p2, b.p3 };
		return CurveMeetsCorners(a, corners, [&](const Vec2& p) { return detail::PointInQuad(p, b); });
	}

	bool Intersects(const Bezier2& a, const LineString& b) { return IntersectsAt(a, b).has_value(); }

	bool Intersects(const Point& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const Vec2& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const Line& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const Rect& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const RectF& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const Triangle& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const Quad& a, const Bezier2& b) { return Intersects(b, a); }

	bool Intersects(const LineString& a, const Bezier2& b) { return Intersects(b, a); }

	// ---- Bezier3 with shape -----------------------------------------------------------------------------

	bool Intersects(const Bezier3& a, const Line& b) { return IntersectsAt(b, a).has_value(); }

	bool Intersects(const Bezier3& a, const LineString& b) { return IntersectsAt(a, b).has_value(); }

	bool Intersects(const Line& a, const Bezier3& b) { return Intersects(b, a); }

	bool Intersects(const LineString& a, const Bezier3& b) { return Intersects(b, a); }
}
