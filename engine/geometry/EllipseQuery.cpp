/*
 * Tests points, segments, rectangles and ellipses against an ellipse, and finds where rims meet.
 * Segment queries solve a quadratic in t, the position along the segment, whose terms come from
 * one shared helper; ellipse pairs lead to a polynomial of degree up to 4 for the equation
 * solvers. The intersection functions use no value for a miss and an empty array for an overlap
 * that has no rim points to list.
 */
#include "geometry/detail/EllipseQuery.hpp"
#include <algorithm>
#include <cmath>
#include "geometry/EquationSolvers.hpp"
#include "geometry/Circle.hpp"
#include "geometry/ShapeQuery.hpp"

namespace qrv
{
	namespace detail
	{
		namespace
		{
			// The quadratic in the segment parameter: alpha t^2 + 2 beta t + gamma = 0, and its quarter
			// discriminant, taken as 0 when it is lost in the rounding of the coefficients.
			struct SegmentTerms
			{
				double alpha;
				double beta;
				double disc;
			};

			// Puts begin + t * (end - begin) into the ellipse equation. For radii 2 and 1 about
			// the origin and the segment (-4, 0) to (4, 0), alpha = 16, beta = -8 and gamma = 3,
			// so disc = 64 - 48 = 16 and t = (8 -+ 4) / 16, that is 0.25 and 0.75: the points (-2,
			// 0) and (2, 0). The radii must not be 0, since their squares are divisors.
			[[nodiscard]] SegmentTerms Terms(const Vec2& begin, const Vec2& end, const EllipseShape& e) noexcept
			{
				const Vec2 d = (end - begin);
				const Vec2 q{ (begin.x - e.x), (begin.y - e.y) };
				const double aa = (e.a * e.a);
				const double bb = (e.b * e.b);
				const double alpha = (d.y * d.y / bb + d.x * d.x / aa);
				const double beta = (q.y * d.y / bb + q.x * d.x / aa);
				const double gamma = (q.y * q.y / bb + q.x * q.x / aa - 1.0);
				double disc = (beta * beta - gamma * alpha);

				if ((10 * 1e-15 * std::max({ std::abs(alpha), std::abs(beta), std::abs(gamma) })) > std::abs(disc))
				{
					disc = 0.0;
				}

				return{ alpha, beta, disc };
			}

			// Moved by 1e-15 towards [0, 1] when outside.
			[[nodiscard]] double Nudged(const double t) noexcept
			{
				// Lets a root that rounding pushed just past an end of the segment still count as
				// on it; roots further out stay outside.
				if (1.0 < t)
				{
					return (t - 1e-15);
				}

				if (t < 0.0)
				{
					return (t + 1e-15);
				}

				return t;
			}

			[[nodiscard]] bool InUnit(const double t) noexcept { return (0.0 <= t) && (t <= 1.0); }

			[[nodiscard]] double EllipseValue(const Vec2& p, const EllipseShape& e) noexcept
			{
				return ((p.x - e.x) * (p.x - e.x) / (e.a * e.a) + (p.y - e.y) * (p.y - e.y) / (e.b * e.b));
			}

			// Four points inside do not by themselves prove containment. The answer is used only
			// after no rim crossing was found, when the rest of the curve cannot leave the other
			// ellipse.
			[[nodiscard]] bool ExtremesInside(const EllipseShape& of, const EllipseShape& in) noexcept
			{
				return PointInEllipse(Vec2{ of.x, (of.y - of.b) }, in) && PointInEllipse(Vec2{ (of.x + of.a), of.y }, in)
					&& PointInEllipse(Vec2{ of.x, (of.y + of.b) }, in) && PointInEllipse(Vec2{ (of.x - of.a), of.y }, in);
			}
		}

		bool PointInEllipse(const Vec2& p, const EllipseShape& e) noexcept
		{
			// Keeps the divisions below away from a zero radius. The sign of a radius has no
			// effect, as only squares are used.
			if ((e.a == 0.0) || (e.b == 0.0))
			{
				return false;
			}

			return (((e.y - p.y) * (e.y - p.y) / (e.b * e.b) + (e.x - p.x) * (e.x - p.x) / (e.a * e.a)) <= 1.0);
		}

		bool RectIntersectsEllipse(const RectF& rect, const EllipseShape& e) noexcept
		{
			// Scaling y by a / b turns the ellipse into a circle of radius a, so the rest is a
			// circle and rectangle test. dx and dy are the distances between the two centres in
			// that scaled space, hw and hh the rectangle's half sides.
			const double k = (e.a / e.b);
			const double hw = (rect.w * 0.5);
			const double hh = (k * rect.h * 0.5);
			const double dx = std::abs((e.x - rect.x) - hw);
			const double dy = std::abs(k * (e.y - rect.y) - hh);

			if (((e.a + hw) < dx) || ((e.a + hh) < dy))
			{
				return false;
			}

			if ((dx <= hw) || (dy <= hh))
			{
				return true;
			}

			// The circle's centre is beyond a corner here, so the distance to that corner decides.
			// The rectangle (0, 0, 4, 2) and an ellipse at (5, 3) with radii 2 and 1 give k = 2,
			// dx = 3, dy = 4, and 4 >= 1 + 4 fails: no contact.
			return ((e.a * e.a) >= ((dx - hw) * (dx - hw) + (dy - hh) * (dy - hh)));
		}

		bool SegmentIntersectsEllipse(const Vec2& begin, const Vec2& end, const EllipseShape& e) noexcept
		{
			const SegmentTerms terms = Terms(begin, end, e);

			if (terms.disc < 0.0)
			{
				return false;
			}

			if (0.0 < terms.disc)
			{
				const double s = std::sqrt(terms.disc);
				const double t1 = Nudged((s - terms.beta) / terms.alpha);
				const double t2 = Nudged((-terms.beta - s) / terms.alpha);

				if (InUnit(t2))
				{
					return true;
				}

				// Both roots off the same end mean the segment stops short of the ellipse. Roots
				// off opposite ends, t2 < 0 and 1 < t1, mean it lies wholly inside, which counts
				// as intersecting.
				if ((not InUnit(t1)) && (((t1 < 0.0) && (t2 < 0.0)) || ((1.0 < t1) && (1.0 < t2))))
				{
					return false;
				}

				return true;
			}

			return InUnit(-terms.beta / terms.alpha);
		}

		Optional<Array<Vec2>> SegmentEllipseIntersection(const Vec2& begin, const Vec2& end, const EllipseShape& e)
		{
			const SegmentTerms terms = Terms(begin, end, e);
			const Vec2 d = (end - begin);

			if (terms.disc < 0.0)
			{
				return none;
			}

			if (0.0 < terms.disc)
			{
				const double s = std::sqrt(terms.disc);
				const double t1 = Nudged((s - terms.beta) / terms.alpha);
				const double t2 = Nudged((-terms.beta - s) / terms.alpha);

				if ((not InUnit(t1)) && (not InUnit(t2)))
				{
					if (((t1 < 0.0) && (t2 < 0.0)) || ((1.0 < t1) && (1.0 < t2)))
					{
						return none;
					}

					// The ends lie on either side of the segment's range, so the segment is inside
					// and never reaches the rim.
					return Array<Vec2>{};
				}

				Array<Vec2> points;

				// t2 is the smaller root because alpha is a sum of squares, so the points come out
				// in order from begin to end.
				if (InUnit(t2))
				{
					points.push_back(begin + d * t2);
				}

				if (InUnit(t1))
				{
					points.push_back(begin + d * t1);
				}

				return points;
			}

			const double t = (-terms.beta / terms.alpha);

			if (InUnit(t))
			{
				return Array<Vec2>{ (begin + d * t) };
			}

			return none;
		}

		Optional<Array<Vec2>> EllipseEllipseIntersection(const EllipseShape& first, const EllipseShape& second)
		{
			// Equal ellipses share the whole rim, which no finite list could hold.
			if (first == second)
			{
				return Array<Vec2>{};
			}

			const RectF firstBox{ (first.x - first.a), (first.y - first.b), (2 * first.a), (2 * first.b) };
			const RectF secondBox{ (second.x - second.a), (second.y - second.b), (2 * second.a), (2 * second.b) };

			if ((not RectIntersectsEllipse(secondBox, first)) || (not RectIntersectsEllipse(firstBox, second)))
			{
				return none;
			}

			// Writes a point of the first rim as (x1 + a1 X, y1 + b1 Y) with X^2 + Y^2 = 1. The
			// second ellipse's equation then becomes d X^2 + o X + f = g Y, and squaring it
			// removes Y and leaves c4 to c0. Unit circles at (0, 0) and (1, 0) give 4 X^2 - 4 X +
			// 1 = 0, so X = 0.5.
			const auto [x1, y1, a1, b1] = first;
			const auto [x2, y2, a2, b2] = second;
			const double s = ((b1 / b2) * (b1 / b2));
			const double d = ((a1 / a2) * (a1 / a2) - s);
			const double dx = (x1 - x2);
			const double dy = (y1 - y2);
			const double o = (2 * a1 * dx / (a2 * a2));
			const double g = (-2 * b1 * dy / (b2 * b2));
			const double f = (dy * dy / (b2 * b2) + dx * dx / (a2 * a2) + s - 1.0);
			const double c4 = (d * d);
			const double c3 = (2 * d * o);
			const double c2 = (o * o + g * g + 2 * d * f);
			const double c1 = (2 * o * f);
			const double c0 = (f * f - g * g);

			Optional<Array<double>> roots;

			if ((c4 != 0.0) && ((c3 != 0.0) || (c1 != 0.0)))
			{
				roots = SolveQuartic((c3 / c4), (c2 / c4), (c1 / c4), (c0 / c4));
			}
			else if (c4 != 0.0)
			{
				roots = SolveBiquadratic(c4, c2, c0);
			}
			else if (c3 != 0.0)
			{
				roots = SolveCubic((c2 / c3), (c1 / c3), (c0 / c3));
			}
			else
			{
				// Reached when d is 0, as it is for radii in equal proportion and so for two
				// circles.
				roots = SolveQuadratic(c2, c1, c0);
			}

			Array<Vec2> points;

			if (roots)
			{
				for (const double x : *roots)
				{
					if (1.0 < std::abs(x))
					{
						continue;
					}

					const double y = std::sqrt(1.0 - x * x);

					for (const Vec2 candidate : { Vec2{ (x1 + a1 * x), (y1 + b1 * y) }, Vec2{ (x1 + a1 * x), (y1 - b1 * y) } })
					{
						// Squaring lost the sign of Y and can add false roots, so both signs are
						// tried and only points that also lie on the second rim are kept.
						if (std::abs(EllipseValue(candidate, second) - 1.0) < 1e-8)
						{
							points.push_back(candidate);
						}
					}
				}
			}

			if (not points.empty())
			{
				return points;
			}

			if (ExtremesInside(second, first) || ExtremesInside(first, second))
			{
				return Array<Vec2>{};
			}

			return none;
		}
	}

	namespace ShapeQuery
	{
		Optional<Array<Vec2>> IntersectsAt(const Circle& a, const Circle& b)
		{
			return detail::EllipseEllipseIntersection({ a.x, a.y, a.r, a.r }, { b.x, b.y, b.r, b.r });
		}

		Array<Vec2> RemoveRepeatedPoints(Array<Vec2> points)
		{
			// std::unique drops only neighbouring repeats, and the check after it treats the list
			// as a closed ring: A A B C A becomes A B C. The size test keeps a lone point from
			// being removed as its own repeat.
			points.erase(std::unique(points.begin(), points.end()), points.end());

			if ((2 <= points.size()) && (points.front() == points.back()))
			{
				points.pop_back();
			}

			return points;
		}
	}
}
