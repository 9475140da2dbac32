// The primitive tests and every intersection pair that needs no Boost.Geometry.
#include "geometry/ShapeQuery.hpp"
#include <algorithm>
#include <cmath>
#include "geometry/Polygon.hpp"
#include "geometry/detail/ShapeQueryPrimitives.hpp"

namespace qrv
{
	namespace
	{
		// The sign tells which side of a the vector b lies on: positive for a = (1, 0), b = (0,
		// 1), negative when swapped. The result is zero for parallel vectors and whenever one of
		// them is zero.
		[[nodiscard]] double Cross(const Vec2& a, const Vec2& b) noexcept { return (a.x * b.y - a.y * b.x); }

		// Called with the same vector twice it gives the squared length, which is how the tests
		// below compare distances without a square root.
		[[nodiscard]] double Dot(const Vec2& a, const Vec2& b) noexcept { return (a.x * b.x + a.y * b.y); }

		// Resolves the three indices of t into corner positions. The indices are used as they are,
		// so t must come from the same polygon.
		[[nodiscard]] Triangle PolygonTriangle(const Polygon& polygon, const TriangleIndex& t) noexcept
		{
			const auto& v = polygon.vertices();
			return{ Vec2{ v[t.i0] }, Vec2{ v[t.i1] }, Vec2{ v[t.i2] } };
		}

		// Runs test on the polygon's triangles and stops at the first hit. A polygon without
		// triangles gives false. The polygon overloads below call this only after a test against
		// the bounding rectangle has passed.
		template <class Test>
		[[nodiscard]] bool AnyTriangle(const Polygon& polygon, Test test) noexcept
		{
			for (const auto& t : polygon.indices())
			{
				if (test(PolygonTriangle(polygon, t)))
				{
					return true;
				}
			}
			return false;
		}

		// The two end point tests are needed for a segment that lies wholly inside and crosses no
		// edge. The three edge tests find a segment that passes through with both ends outside.
		[[nodiscard]] bool SegmentIntersectsTriangle(const Vec2& b, const Vec2& e, const Triangle& t) noexcept
		{
			return detail::IsPointInTriangle(b, t.p0, t.p1, t.p2)
				|| detail::IsPointInTriangle(e, t.p0, t.p1, t.p2)
				|| detail::SegmentsIntersect(b, e, t.p0, t.p1)
				|| detail::SegmentsIntersect(b, e, t.p1, t.p2)
				|| detail::SegmentsIntersect(b, e, t.p2, t.p0);
		}

		// Same scheme as for the triangle, with four edges taken around the quad; the diagonals
		// are not tested.
		[[nodiscard]] bool SegmentIntersectsQuad(const Vec2& b, const Vec2& e, const Quad& q) noexcept
		{
			return detail::PointInQuad(b, q)
				|| detail::PointInQuad(e, q)
				|| detail::SegmentsIntersect(b, e, q.p0, q.p1)
				|| detail::SegmentsIntersect(b, e, q.p1, q.p2)
				|| detail::SegmentsIntersect(b, e, q.p2, q.p3)
				|| detail::SegmentsIntersect(b, e, q.p3, q.p0);
		}

		// Cuts the quad along the diagonal from p1 to p3. The halves cover exactly the quad only
		// if that diagonal runs inside it. Both halves keep the winding of the quad.
		[[nodiscard]] bool QuadIntersectsTriangle(const Quad& q, const Triangle& t) noexcept
		{
			return detail::TrianglesIntersect(Triangle{ q.p0, q.p1, q.p3 }, t)
				|| detail::TrianglesIntersect(Triangle{ q.p3, q.p1, q.p2 }, t);
		}

		// Uses the same p1 to p3 diagonal as QuadIntersectsTriangle, so both tests agree on the
		// area that a quad covers.
		[[nodiscard]] bool CircleIntersectsQuad(const Circle& c, const Quad& q) noexcept
		{
			return detail::CircleIntersectsTriangle(c.center, c.r, q.p0, q.p1, q.p3)
				|| detail::CircleIntersectsTriangle(c.center, c.r, q.p1, q.p2, q.p3);
		}

		// The edges of a Rect with integer right and bottom sums, against a segment.
		[[nodiscard]] bool SegmentIntersectsRectI(const Vec2& b, const Vec2& e, const Rect& rect) noexcept
		{
			// Settles a segment that starts, ends or lies wholly inside, since the last of these
			// meets no edge.
			if (detail::PointInRect(b, rect) || detail::PointInRect(e, rect))
			{
				return true;
			}

			// The right and bottom sums are formed by the Rect itself and converted to double
			// afterwards, unlike in SegmentIntersectsRect, which adds in double.
			const Vec2 tl{ static_cast<double>(rect.x), static_cast<double>(rect.y) };
			const Vec2 tr{ static_cast<double>(rect.rightX()), static_cast<double>(rect.y) };
			const Vec2 br{ static_cast<double>(rect.rightX()), static_cast<double>(rect.bottomY()) };
			const Vec2 bl{ static_cast<double>(rect.x), static_cast<double>(rect.bottomY()) };
			return detail::SegmentsIntersect(b, e, tl, tr) || detail::SegmentsIntersect(b, e, tr, br)
				|| detail::SegmentsIntersect(b, e, br, bl) || detail::SegmentsIntersect(b, e, bl, tl);
		}
	}

	// ---- Primitives -------------------------------------------------------------------------------------

	namespace detail
	{
		// Solves b1 + ts * d1 = b2 + tu * d2 by cross products. For (0,0)-(4,0) and (2,-1)-(2,3),
		// den is 16, s is 8 and u is 4, so ts = 0.5 and tu = 0.25, which both lie in 0 to 1: the
		// segments meet at (2,0).
		bool SegmentsIntersect(const Vec2& b1, const Vec2& e1, const Vec2& b2, const Vec2& e2) noexcept
		{
			const Vec2 d1 = (e1 - b1);
			const Vec2 d2 = (e2 - b2);
			const Vec2 m = (b2 - b1);
			const double den = Cross(d1, d2);
			const double s = Cross(m, d2);
			const double u = Cross(m, d1);

			// A den near zero means parallel segments, or one without length, and dividing by it
			// would give meaningless parameters. The bounds are inclusive, so segments that only
			// touch at an end count as intersecting.
			if (1e-10 <= std::abs(den))
			{
				const double ts = (s / den);
				const double tu = (u / den);
				return (0.0 <= ts) && (ts <= 1.0) && (0.0 <= tu) && (tu <= 1.0);
			}

			// Parallel but on different lines. Both values are needed: if the first segment is a
			// single point, d1 is zero and u says nothing, so s alone tells whether that point is
			// on the other line.
			if ((1e-10 <= std::abs(u)) || (1e-10 <= std::abs(s)))
			{
				return false;
			}

			const double l1 = Dot(d1, d1);
			const double l2 = Dot(d2, d2);

			// Both segments are points here. They count as equal when less than 1e-5 apart, as the
			// squared distance is compared with 1e-10.
			if ((std::abs(l1) < 1e-10) && (std::abs(l2) < 1e-10))
			{
				return (Dot(m, m) < 1e-10);
			}

			// Tests a projection that is still scaled by the squared length, so 0 to length stands
			// for 0 to 1 along the segment and no division is needed.
			const auto within = [](const double v, const double length) { return (0.0 <= v) && (v <= length); };

			// On a common line, the segments overlap if an end of the second falls within the
			// first.
			if (1e-10 <= std::abs(l1))
			{
				if (within(Dot(m, d1), l1) || within(Dot((e2 - b1), d1), l1))
				{
					return true;
				}

				// The second segment is a point that the test above did not find on the first.
				// Going on would compare with a length of about zero, and with d2 exactly zero the
				// last test would accept every point.
				if (std::abs(l2) < 1e-10)
				{
					return false;
				}
			}

			// Covers a first segment that is a point or is enclosed by the second. With
			// (2,0)-(3,0) inside (0,0)-(10,0) the tests above fail, but the projection 20 lies in
			// 0 to 100.
			return within(Dot((b1 - b2), d2), l2) || within(Dot((e1 - b2), d2), l2);
		}

		// Compares r squared with the squared distance from c to the nearest point of the segment.
		// For (0,0)-(10,0), c = (4,3) and r = 3, f is 40 and g becomes 25 - 1600 / 100 = 9, so the
		// circle just touches and the result is true.
		bool SegmentIntersectsCircle(const Vec2& b, const Vec2& e, const Vec2& c, const double r) noexcept
		{
			const double f = Dot((c - b), (e - b));
			double g = Dot((c - b), (c - b));

			// With f at or below zero the nearest point is b, and g already holds that distance. A
			// segment without length also ends up here with f = 0, so the division below never
			// sees a zero length.
			if (0.0 < f)
			{
				const double length = Dot((e - b), (e - b));

				// The projection reaches or passes e, so e is the nearest point.
				if (length <= f)
				{
					return ((r * r) >= Dot((c - e), (c - e)));
				}

				g -= ((f * f) / length);
			}

			return ((r * r) >= g);
		}

		// Works with the offset of c from the rectangle's centre. The absolute values fold the
		// four quadrants into one, so a single corner has to be examined. For a 10 x 6 rectangle
		// at the origin, c = (13,10) and r = 5, dx is 8 and dy is 7; the corner is 3 and 4 away,
		// 25 against 25, which is a hit.
		bool RectIntersectsCircle(const RectF& rect, const Vec2& c, const double r) noexcept
		{
			const double hw = (rect.w * 0.5);
			const double hh = (rect.h * 0.5);
			const double dx = std::abs((c.x - rect.x) - hw);
			const double dy = std::abs((c.y - rect.y) - hh);

			// The circle is too far away along one axis alone.
			if (((r + hw) < dx) || ((r + hh) < dy))
			{
				return false;
			}

			// The centre lies level with the rectangle on one axis, so an edge and not a corner is
			// nearest. The check above has already shown that the circle reaches it; without that
			// order this line would accept distant circles.
			if ((dx <= hw) || (dy <= hh))
			{
				return true;
			}

			return ((r * r) >= ((dx - hw) * (dx - hw) + (dy - hh) * (dy - hh)));
		}

		// Separating axis test: two triangles are disjoint exactly when their projections onto the
		// normal of some edge leave a gap. Only the edge directions of the two triangles need
		// trying.
		bool TrianglesIntersect(const Triangle& a, const Triangle& b) noexcept
		{
			const auto separates = [](const Triangle& x, const Triangle& y) noexcept
				{
					// Edge start, edge end, opposite vertex.
					const Vec2* edges[3][3] = { { &x.p1, &x.p2, &x.p0 }, { &x.p2, &x.p0, &x.p1 }, { &x.p0, &x.p1, &x.p2 } };

					for (const auto& edge : edges)
					{
						Vec2 d = (*edge[1] - *edge[0]);
						const double length = std::sqrt(Dot(d, d));

						// An edge without length leaves d at zero. All projections are then 0 and
						// overlap, so such an edge never separates, and the division that would
						// produce NaN is skipped.
						if (length != 0.0)
						{
							d /= length;
						}

						// Measures along the normal of the edge. Both edge ends give the same
						// value, so the start and the opposite vertex are enough for the extent of
						// x, while y needs all three corners.
						const auto project = [&d](const Vec2& v) { return (v.x * d.y - v.y * d.x); };
						const double x0 = project(*edge[0]);
						const double x1 = project(*edge[2]);
						const double xMin = std::min(x0, x1);
						const double xMax = std::max(x0, x1);
						const double y0 = project(y.p0);
						const double y1 = project(y.p1);
						const double y2 = project(y.p2);
						const double yMin = std::min({ y0, y1, y2 });
						const double yMax = std::max({ y0, y1, y2 });

						// True if an end of either interval lies in the other, which includes one
						// interval enclosing the other. Equal ends count as overlap, so touching
						// triangles intersect.
						const bool overlap = ((yMin <= xMin) && (xMin <= yMax)) || ((yMin <= xMax) && (xMax <= yMax))
							|| ((xMin <= yMin) && (yMin <= xMax)) || ((xMin <= yMax) && (yMax <= xMax));

						// One gap proves that the triangles are disjoint, so the remaining edges
						// need no look.
						if (not overlap)
						{
							return true;
						}
					}

					return false;
				};

			// Both directions are required: the gap may show only on a normal of b, which the
			// first call does not try.
			return (not separates(a, b)) && (not separates(b, a));
		}

		// Tries the cheap cases first: a corner in the circle, the centre in the triangle, then an
		// edge that cuts the circle between its corners.
		bool CircleIntersectsTriangle(const Vec2& c, const double r, const Vec2& p0, const Vec2& p1, const Vec2& p2) noexcept
		{
			const double rr = (r * r);
			const Vec2 c0 = (c - p0);
			const Vec2 c1 = (c - p1);
			const Vec2 c2 = (c - p2);
			// Squared distance from the corner minus the squared radius: zero or less means that
			// the corner is in or on the circle. The edge loop uses these values again.
			const double s0 = (Dot(c0, c0) - rr);
			const double s1 = (Dot(c1, c1) - rr);
			const double s2 = (Dot(c2, c2) - rr);

			if ((s0 <= 0.0) || (s1 <= 0.0) || (s2 <= 0.0))
			{
				return true;
			}

			const Vec2 e0 = (p1 - p0);
			const Vec2 e1 = (p2 - p1);
			const Vec2 e2 = (p0 - p2);

			// The centre is on the same side of all three edges. This sign fits one winding only,
			// for example (0,0), (0,4), (4,0) with the centre (1,1), which gives -4, -8 and -4.
			// The opposite winding falls through to the last line of the function.
			if ((Cross(e0, c0) <= 0.0) && (Cross(e1, c1) <= 0.0) && (Cross(e2, c2) <= 0.0))
			{
				return true;
			}

			const Vec2* es[3] = { &e0, &e1, &e2 };
			const Vec2* cs[3] = { &c0, &c1, &c2 };
			const double ss[3] = { s0, s1, s2 };

			for (int k = 0; k < 3; ++k)
			{
				const double f = Dot(*es[k], *cs[k]);
				const double length = Dot(*es[k], *es[k]);

				// The foot of the perpendicular must lie strictly between the corners, because the
				// corners are already tested. The last term is the distance test multiplied by
				// length to avoid a division: for the edge (0,0)-(10,0), the centre (4,-3) and r =
				// 3 it compares 100 * 16 with 40 * 40, which is a touch.
				if ((0.0 < f) && (f < length) && ((length * ss[k]) <= (f * f)))
				{
					return true;
				}
			}

			return IsPointInTriangle(c, p0, p1, p2);
		}

		// The two triangles share the diagonal from tr to bl and together cover the whole
		// rectangle, so a hit on either one is a hit on the rectangle.
		bool RectIntersectsTriangle(const RectF& rect, const Triangle& triangle) noexcept
		{
			const Vec2 tl{ rect.x, rect.y };
			const Vec2 tr{ (rect.x + rect.w), rect.y };
			const Vec2 bl{ rect.x, (rect.y + rect.h) };
			const Vec2 br{ (rect.x + rect.w), (rect.y + rect.h) };
			return TrianglesIntersect(Triangle{ tl, tr, bl }, triangle) || TrianglesIntersect(Triangle{ bl, tr, br }, triangle);
		}

		// Cuts the quad along p1 to p3 as the other quad tests do. With both shapes cut in two, up
		// to four triangle pairs are tested.
		bool RectIntersectsQuad(const RectF& rect, const Quad& quad) noexcept
		{
			return RectIntersectsTriangle(rect, Triangle{ quad.p0, quad.p1, quad.p3 })
				|| RectIntersectsTriangle(rect, Triangle{ quad.p3, quad.p1, quad.p2 });
		}

		bool SegmentIntersectsRect(const Vec2& b, const Vec2& e, const RectF& rect) noexcept
		{
			// Needed for a segment wholly inside the rectangle, which meets none of the four
			// edges.
			if (PointInRect(b, rect) || PointInRect(e, rect))
			{
				return true;
			}

			const Vec2 tl{ rect.x, rect.y };
			const Vec2 tr{ (rect.x + rect.w), rect.y };
			const Vec2 br{ (rect.x + rect.w), (rect.y + rect.h) };
			const Vec2 bl{ rect.x, (rect.y + rect.h) };
			return SegmentsIntersect(b, e, tl, tr) || SegmentsIntersect(b, e, tr, br)
				|| SegmentsIntersect(b, e, br, bl) || SegmentsIntersect(b, e, bl, tl);
		}

		// ---- RoundRectParts -------------------------------------------------------------------------

		RoundRectParts::RoundRectParts(const RoundRect& rr) noexcept
		{
			// Limits the radius to half of the shorter side, so that neither band below gets a
			// negative size from a large radius. A 100 x 40 shape with radius 30 gets r = 20:
			// fullWidth has height 0 and fullHeight has width 60.
			const double r = std::min({ (rr.w * 0.5), (rr.h * 0.5), rr.r });
			outer = RectF{ rr.x, rr.y, rr.w, rr.h };
			// The two bands form a cross that leaves out only the four corner squares. Together
			// with the discs below they cover exactly the rounded shape, so the overloads of
			// intersects can test part by part.
			fullWidth = RectF{ rr.x, (rr.y + r), rr.w, (rr.h - 2 * r) };
			fullHeight = RectF{ (rr.x + r), rr.y, (rr.w - 2 * r), rr.h };
			// The order is top left, top right, bottom right, bottom left, each centre lying r
			// inside both adjoining sides.
			corners[0] = Circle{ (rr.x + r), (rr.y + r), r };
			corners[1] = Circle{ (rr.x + rr.w - r), (rr.y + r), r };
			corners[2] = Circle{ (rr.x + rr.w - r), (rr.y + rr.h - r), r };
			corners[3] = Circle{ (rr.x + r), (rr.y + rr.h - r), r };
		}

		// In a 100 x 40 shape at the origin with radius 10, the point (1,1) is inside outer but in
		// neither band, and its squared distance 162 from the centre (10,10) exceeds 100, so it
		// misses.
		bool RoundRectParts::intersects(const Vec2& p) const noexcept
		{
			if (not PointInRect(p, outer))
			{
				return false;
			}

			if (PointInRect(p, fullWidth) || PointInRect(p, fullHeight))
			{
				return true;
			}

			for (const auto& corner : corners)
			{
				if (PointInCircle(p, corner.center, corner.r))
				{
					return true;
				}
			}

			return false;
		}

		bool RoundRectParts::intersects(const Circle& circle) const noexcept
		{
			// The parts all lie within outer, so a miss here rules them all out and saves up to
			// six tests. The other overloads start the same way.
			if (not RectIntersectsCircle(outer, circle.center, circle.r))
			{
				return false;
			}

			if (RectIntersectsCircle(fullWidth, circle.center, circle.r) || RectIntersectsCircle(fullHeight, circle.center, circle.r))
			{
				return true;
			}

			for (const auto& corner : corners)
			{
				// Two discs meet when their centres are no further apart than the sum of the
				// radii. Squaring both sides spares the square root.
				const double reach = (corner.r + circle.r);
				if ((reach * reach) >= Dot((corner.center - circle.center), (corner.center - circle.center)))
				{
					return true;
				}
			}

			return false;
		}

		bool RoundRectParts::intersects(const RectF& rect) const noexcept
		{
			if (not RectsOverlap(outer, rect))
			{
				return false;
			}

			if (RectsOverlap(fullWidth, rect) || RectsOverlap(fullHeight, rect))
			{
				return true;
			}

			// Only a rectangle that stays within the corner squares gets this far, so the discs
			// decide whether it reaches the curve.
			for (const auto& corner : corners)
			{
				if (RectIntersectsCircle(rect, corner.center, corner.r))
				{
					return true;
				}
			}

			return false;
		}

		bool RoundRectParts::intersects(const Rect& rect) const noexcept
		{
			// The outer and band tests use the edges from RectWithIntegerEdges, the disc tests the
			// result of ToRectF. The Rect overloads of Intersects make the same choice for RectF
			// and for Circle.
			const RectF edges = RectWithIntegerEdges(rect);

			if (not RectsOverlap(outer, edges))
			{
				return false;
			}

			if (RectsOverlap(fullWidth, edges) || RectsOverlap(fullHeight, edges))
			{
				return true;
			}

			const RectF converted = ToRectF(rect);

			for (const auto& corner : corners)
			{
				if (RectIntersectsCircle(converted, corner.center, corner.r))
				{
					return true;
				}
			}

			return false;
		}

		// The parts may overlap one another, which does no harm because a single hit is enough.
		bool RoundRectParts::intersects(const Triangle& triangle) const noexcept
		{
			if (not RectIntersectsTriangle(outer, triangle))
			{
				return false;
			}

			if (RectIntersectsTriangle(fullWidth, triangle) || RectIntersectsTriangle(fullHeight, triangle))
			{
				return true;
			}

			for (const auto& corner : corners)
			{
				if (CircleIntersectsTriangle(corner.center, corner.r, triangle.p0, triangle.p1, triangle.p2))
				{
					return true;
				}
			}

			return false;
		}

		bool RoundRectParts::intersects(const Quad& quad) const noexcept
		{
			if (not RectIntersectsQuad(outer, quad))
			{
				return false;
			}

			if (RectIntersectsQuad(fullWidth, quad) || RectIntersectsQuad(fullHeight, quad))
			{
				return true;
			}

			// The discs are tested last because each one costs up to two circle and triangle
			// tests.
			for (const auto& corner : corners)
			{
				if (CircleIntersectsQuad(corner, quad))
				{
					return true;
				}
			}

			return false;
		}

		// A segment can cross outer and still miss the shape by cutting off a corner square
		// outside its disc, so the outer test can reject but never accept.
		bool RoundRectParts::intersects(const Line& line) const noexcept
		{
			if (not SegmentIntersectsRect(line.begin, line.end, outer))
			{
				return false;
			}

			if (SegmentIntersectsRect(line.begin, line.end, fullWidth) || SegmentIntersectsRect(line.begin, line.end, fullHeight))
			{
				return true;
			}

			for (const auto& corner : corners)
			{
				if (SegmentIntersectsCircle(line.begin, line.end, corner.center, corner.r))
				{
					return true;
				}
			}

			return false;
		}

		// The sides run top, right, bottom, left, each starting at the corner where the previous
		// one ends, before stretched(-rr.r) is applied to them.
		RoundRectEdges::RoundRectEdges(const RoundRect& rr) noexcept
			: edges{
				Line{ rr.x, rr.y, (rr.x + rr.w), rr.y }.stretched(-rr.r),
				Line{ (rr.x + rr.w), rr.y, (rr.x + rr.w), (rr.y + rr.h) }.stretched(-rr.r),
				Line{ (rr.x + rr.w), (rr.y + rr.h), rr.x, (rr.y + rr.h) }.stretched(-rr.r),
				Line{ rr.x, (rr.y + rr.h), rr.x, rr.y }.stretched(-rr.r) } {}
	}

	namespace ShapeQuery
	{
		// ---- Measures -----------------------------------------------------------------------------------

		double DistanceSq(const Vec2& begin, const Vec2& end, const Vec2& point) noexcept
		{
			// Projects the point onto the line and clamps the position t to the segment. For
			// (0,0)-(10,0) and the point (13,4), t is 1.3 and becomes 1, so the foot is (10,0) and
			// the result 9 + 16 = 25.
			const Vec2 d = (end - begin);
			const double length = Dot(d, d);

			// A segment without length has no direction to project on, so the distance to begin is
			// used instead of dividing by zero.
			if (length != 0.0)
			{
				double t = (Dot((point - begin), d) / length);
				t = std::min(t, 1.0);
				t = std::max(t, 0.0);
				const Vec2 foot = (begin + d * t);
				return Dot((point - foot), (point - foot));
			}

			return Dot((begin - point), (begin - point));
		}

		RectF BoundingRect(const Vec2* points, const size_t count) noexcept
		{
			// Returns before points is read, so the pointer does not matter when count is 0.
			if (count == 0)
			{
				return{ 0, 0, 0, 0 };
			}

			// Starting from the first point rather than from 0 keeps the origin out of the result.
			// A single point gives a rectangle of zero size at that point.
			double minX = points[0].x, maxX = points[0].x;
			double minY = points[0].y, maxY = points[0].y;

			for (size_t i = 1; i < count; ++i)
			{
				minX = std::min(minX, points[i].x);
				maxX = std::max(maxX, points[i].x);
				minY = std::min(minY, points[i].y);
				maxY = std::max(maxY, points[i].y);
			}

			return{ minX, minY, (maxX - minX), (maxY - minY) };
		}

		RectF BoundingRect(const Array<Vec2>& points) noexcept
		{
			return BoundingRect(points.data(), points.size());
		}

		// ---- Point --------------------------------------------------------------------------------------

		bool Intersects(const Point& a, const Point& b) noexcept { return (a == b); }
		// The integer point is widened to Vec2 here and in the overloads below, so it follows the
		// Vec2 rules. Point (3,3) hits Vec2 (3.5,3.5) with a squared distance of 0.5, while two
		// Points must be equal.
		bool Intersects(const Point& a, const Vec2& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Line& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Rect& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const RectF& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Circle& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Triangle& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Quad& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const RoundRect& b) noexcept { return Intersects(Vec2{ a }, b); }
		bool Intersects(const Point& a, const Polygon& b) noexcept { return Intersects(Vec2{ a }, b); }

		bool Intersects(const Vec2& a, const Point& b) noexcept { return Intersects(a, Vec2{ b }); }
		// Points have no area, so they count as meeting when less than one unit apart. The limit
		// is strict: (0,0) and (1,0) do not meet.
		bool Intersects(const Vec2& a, const Vec2& b) noexcept { return (Dot((a - b), (a - b)) < 1.0); }
		// Same tolerance of one unit as between two points, measured to the nearest place on the
		// segment, so the ends are rounded.
		bool Intersects(const Vec2& a, const Line& b) noexcept { return (DistanceSq(b.begin, b.end, a) < 1.0); }
		bool Intersects(const Vec2& a, const Rect& b) noexcept { return detail::PointInRect(a, b); }
		bool Intersects(const Vec2& a, const RectF& b) noexcept { return detail::PointInRect(a, b); }
		bool Intersects(const Vec2& a, const Circle& b) noexcept { return detail::PointInCircle(a, b.center, b.r); }
		bool Intersects(const Vec2& a, const Triangle& b) noexcept { return detail::IsPointInTriangle(a, b.p0, b.p1, b.p2); }
		bool Intersects(const Vec2& a, const Quad& b) noexcept { return detail::PointInQuad(a, b); }
		// The parts are built anew on each call. Code that tests one round rectangle many times
		// should keep a RoundRectParts, as the Polygon overload does.
		bool Intersects(const Vec2& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }

		bool Intersects(const Vec2& a, const Polygon& b) noexcept
		{
			// The bounding rectangle contains all triangles, so a point outside it needs no walk
			// over them.
			if (b.isEmpty() || (not detail::PointInRect(a, b.boundingRect())))
			{
				return false;
			}

			return AnyTriangle(b, [&a](const Triangle& t) { return detail::IsPointInTriangle(a, t.p0, t.p1, t.p2); });
		}

		// ---- Line ---------------------------------------------------------------------------------------

		bool Intersects(const Line& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		// Swapped arguments are forwarded to the overload that does the work, which keeps each
		// pair symmetric. The target must not forward back, or the calls would never end.
		bool Intersects(const Line& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Line& a, const Line& b) noexcept { return detail::SegmentsIntersect(a.begin, a.end, b.begin, b.end); }
		bool Intersects(const Line& a, const Rect& b) noexcept { return SegmentIntersectsRectI(a.begin, a.end, b); }
		bool Intersects(const Line& a, const RectF& b) noexcept { return detail::SegmentIntersectsRect(a.begin, a.end, b); }
		bool Intersects(const Line& a, const Circle& b) noexcept { return detail::SegmentIntersectsCircle(a.begin, a.end, b.center, b.r); }
		bool Intersects(const Line& a, const Triangle& b) noexcept { return SegmentIntersectsTriangle(a.begin, a.end, b); }
		bool Intersects(const Line& a, const Quad& b) noexcept { return SegmentIntersectsQuad(a.begin, a.end, b); }
		bool Intersects(const Line& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }

		bool Intersects(const Line& a, const Polygon& b) noexcept
		{
			// Passing the bounds is not a hit yet: the segment may run through a part of the
			// rectangle that no triangle covers.
			if (b.isEmpty() || (not detail::SegmentIntersectsRect(a.begin, a.end, b.boundingRect())))
			{
				return false;
			}

			return AnyTriangle(b, [&a](const Triangle& t) { return SegmentIntersectsTriangle(a.begin, a.end, t); });
		}

		// ---- Rect ---------------------------------------------------------------------------------------

		bool Intersects(const Rect& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Intersects(const Rect& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Rect& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Rect& a, const Rect& b) noexcept { return a.intersects(b); }
		bool Intersects(const Rect& a, const RectF& b) noexcept { return detail::RectsOverlap(detail::RectWithIntegerEdges(a), b); }
		// The centre and half size matter in this test, and it takes the rectangle from ToRectF,
		// unlike the neighbouring overloads that use RectWithIntegerEdges.
		bool Intersects(const Rect& a, const Circle& b) noexcept { return detail::RectIntersectsCircle(detail::ToRectF(a), b.center, b.r); }
		bool Intersects(const Rect& a, const Triangle& b) noexcept { return detail::RectIntersectsTriangle(detail::RectWithIntegerEdges(a), b); }
		bool Intersects(const Rect& a, const Quad& b) noexcept { return detail::RectIntersectsQuad(detail::RectWithIntegerEdges(a), b); }
		bool Intersects(const Rect& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }
		// Decided by the RectF overload after ToRectF, so here the integer edges of the triangle
		// and quad pairs do not apply.
		bool Intersects(const Rect& a, const Polygon& b) noexcept { return Intersects(detail::ToRectF(a), b); }

		// ---- RectF --------------------------------------------------------------------------------------

		bool Intersects(const RectF& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Intersects(const RectF& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RectF& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RectF& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RectF& a, const RectF& b) noexcept { return detail::RectsOverlap(a, b); }
		bool Intersects(const RectF& a, const Circle& b) noexcept { return detail::RectIntersectsCircle(a, b.center, b.r); }
		bool Intersects(const RectF& a, const Triangle& b) noexcept { return detail::RectIntersectsTriangle(a, b); }
		bool Intersects(const RectF& a, const Quad& b) noexcept { return detail::RectIntersectsQuad(a, b); }
		bool Intersects(const RectF& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }

		// ---- Circle -------------------------------------------------------------------------------------

		bool Intersects(const Circle& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Intersects(const Circle& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Circle& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Circle& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Circle& a, const RectF& b) noexcept { return Intersects(b, a); }

		bool Intersects(const Circle& a, const Circle& b) noexcept
		{
			// Inclusive: circles that touch at one point intersect, as in the disc test of
			// RoundRectParts.
			const double reach = (a.r + b.r);
			return ((reach * reach) >= Dot((a.center - b.center), (a.center - b.center)));
		}

		bool Intersects(const Circle& a, const Triangle& b) noexcept { return detail::CircleIntersectsTriangle(a.center, a.r, b.p0, b.p1, b.p2); }
		bool Intersects(const Circle& a, const Quad& b) noexcept { return CircleIntersectsQuad(a, b); }
		bool Intersects(const Circle& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }

		bool Intersects(const Circle& a, const Polygon& b) noexcept
		{
			if (b.isEmpty() || (not detail::RectIntersectsCircle(b.boundingRect(), a.center, a.r)))
			{
				return false;
			}

			return AnyTriangle(b, [&a](const Triangle& t) { return detail::CircleIntersectsTriangle(a.center, a.r, t.p0, t.p1, t.p2); });
		}

		// ---- Triangle -----------------------------------------------------------------------------------

		bool Intersects(const Triangle& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Intersects(const Triangle& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Triangle& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Triangle& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Triangle& a, const RectF& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Triangle& a, const Circle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Triangle& a, const Triangle& b) noexcept { return detail::TrianglesIntersect(a, b); }
		// QuadIntersectsTriangle takes the quad first, hence the swapped arguments.
		bool Intersects(const Triangle& a, const Quad& b) noexcept { return QuadIntersectsTriangle(b, a); }
		bool Intersects(const Triangle& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }

		bool Intersects(const Triangle& a, const Polygon& b) noexcept
		{
			if (b.isEmpty() || (not detail::RectIntersectsTriangle(b.boundingRect(), a)))
			{
				return false;
			}

			// The lambda keeps only a reference to a, which is enough because AnyTriangle has
			// finished before this function returns.
			return AnyTriangle(b, [&a](const Triangle& t) { return detail::TrianglesIntersect(a, t); });
		}

		// ---- Quad ---------------------------------------------------------------------------------------

		bool Intersects(const Quad& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Intersects(const Quad& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Quad& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Quad& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Quad& a, const RectF& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Quad& a, const Circle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Quad& a, const Triangle& b) noexcept { return Intersects(b, a); }

		bool Intersects(const Quad& a, const Quad& b) noexcept
		{
			// Splits a here, and QuadIntersectsTriangle splits b, so up to four triangle pairs are
			// compared.
			return QuadIntersectsTriangle(b, Triangle{ a.p0, a.p1, a.p3 }) || QuadIntersectsTriangle(b, Triangle{ a.p3, a.p1, a.p2 });
		}

		bool Intersects(const Quad& a, const RoundRect& b) noexcept { return detail::RoundRectParts{ b }.intersects(a); }

		bool Intersects(const Quad& a, const Polygon& b) noexcept
		{
			if (b.isEmpty() || (not detail::RectIntersectsQuad(b.boundingRect(), a)))
			{
				return false;
			}

			return AnyTriangle(b, [&a](const Triangle& t) { return QuadIntersectsTriangle(a, t); });
		}

		// ---- RoundRect ----------------------------------------------------------------------------------

		bool Intersects(const RoundRect& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Intersects(const RoundRect& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RoundRect& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RoundRect& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RoundRect& a, const RectF& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RoundRect& a, const Circle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RoundRect& a, const Triangle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const RoundRect& a, const Quad& b) noexcept { return Intersects(b, a); }

		// The second shape is the union of its bands and discs, so the shapes meet exactly when
		// one of those parts meets the first. Two 100 x 100 shapes with radius 20 at (0,0) and
		// (95,95) have overlapping rectangles, yet the disc at (115,115) is 450 in squared
		// distance from the corner (100,100), more than 400, and the result is false.
		bool Intersects(const RoundRect& a, const RoundRect& b) noexcept
		{
			if (not detail::RectsOverlap(a.rect, b.rect))
			{
				return false;
			}

			const detail::RoundRectParts first{ a };
			const detail::RoundRectParts second{ b };

			if (first.intersects(second.fullWidth) || first.intersects(second.fullHeight))
			{
				return true;
			}

			for (const auto& corner : second.corners)
			{
				if (first.intersects(corner))
				{
					return true;
				}
			}

			return false;
		}

		bool Intersects(const RoundRect& a, const Polygon& b) noexcept
		{
			if (b.isEmpty())
			{
				return false;
			}

			// Built once and shared by the bounds test and all triangle tests, so the radius limit
			// and the part layout are not worked out again for each triangle.
			const detail::RoundRectParts parts{ a };

			// Tests the rounded shape and not just its rectangle, so bounds that lie only in a
			// cut-off corner are already rejected here.
			if (not parts.intersects(b.boundingRect()))
			{
				return false;
			}

			return AnyTriangle(b, [&parts](const Triangle& t) { return parts.intersects(t); });
		}

		// ---- Polygon ------------------------------------------------------------------------------------

		bool Intersects(const Polygon& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		// The overloads with the polygon second hold the empty check and the bounds test, so
		// forwarding to them applies both here as well.
		bool Intersects(const Polygon& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const Line& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const Rect& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const RectF& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const Circle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const Triangle& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const Quad& b) noexcept { return Intersects(b, a); }
		bool Intersects(const Polygon& a, const RoundRect& b) noexcept { return Intersects(b, a); }
	}
}
