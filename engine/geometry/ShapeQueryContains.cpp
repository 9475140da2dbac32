// Containment, and the polygon pairs that ask Boost.Geometry.
#include "geometry/detail/PolygonImpl.hpp"
#include <algorithm>
#include <initializer_list>
#include "geometry/ShapeQuery.hpp"
#include "geometry/detail/ShapeQueryPrimitives.hpp"

namespace bg = boost::geometry;

namespace qrv
{
	namespace
	{
		[[nodiscard]] double Dot(const Vec2& a, const Vec2& b) noexcept { return (a.x * b.x + a.y * b.y); }

		// Closed comparisons: equal edges count as inside.
		[[nodiscard]] bool RectInRect(const RectF& outer, const RectF& inner) noexcept
		{
			// Each far edge is computed as position plus size. With outer (0, 0, 10, 10) and inner
			// (5, 5, 5, 5) both far corners are at 10, so the inner rectangle is held, although
			// the point (10, 10) alone is outside under the half-open point rule.
			return (outer.x <= inner.x) && (outer.y <= inner.y)
				&& ((inner.x + inner.w) <= (outer.x + outer.w)) && ((inner.y + inner.h) <= (outer.y + outer.h));
		}

		template <class Container>
		[[nodiscard]] bool AllIn(const Container& container, std::initializer_list<Vec2> points) noexcept
		{
			// Each point is tested with the container's own point rule, so the treatment of edges
			// comes from the matching Intersects overload, and the scan stops at the first point
			// outside. Testing points settles a whole segment or shape because a convex container
			// that holds the vertices also holds everything between them.
			return std::all_of(points.begin(), points.end(), [&container](const Vec2& p) { return ShapeQuery::Intersects(p, container); });
		}

		[[nodiscard]] bool WithinCircle(const Circle& c, const Vec2& p) noexcept
		{
			return detail::PointInCircle(p, c.center, c.r);
		}

		// The DE-9IM within pattern T*F**F***: the interiors meet, and neither the content's interior
		// nor its boundary reaches the container's exterior. Boundaries may touch.
		[[nodiscard]] bool RingWithin(std::initializer_list<Vec2> ring, const Polygon& container)
		{
			detail::GPolygon content;
			content.outer().assign(ring.begin(), ring.end());
			// Closes the ring and puts it in the winding the polygon type expects, so callers may
			// list corners in either direction and need not repeat the first one.
			bg::correct(content);
			// The mask is read from the first argument's side, so the content must come first;
			// swapped, the call would ask whether the ring holds the container.
			return bg::relate(content, container._detail().polygon, bg::de9im::mask("T*F**F***"));
		}

		[[nodiscard]] bool PolygonContainsRing(const Polygon& container, std::initializer_list<Vec2> ring) noexcept
		{
			try
			{
				// Building the ring allocates and Boost.Geometry can throw, while this function is
				// noexcept, so an escaping exception would end the program. A failure is reported
				// as not contained.
				return RingWithin(ring, container);
			}
			catch (const std::exception&)
			{
				return false;
			}
		}

		[[nodiscard]] RectF ContentRect(const Rect& r) noexcept { return detail::RectWithIntegerEdges(r); }

		[[nodiscard]] RectF ContentRect(const RectF& r) noexcept { return r; }

		// The rectangle rows shared by Rect and RectF containers; `box` has the container's edges.
		template <class RectType>
		[[nodiscard]] bool BoxContainsPolygon(const RectType& container, const Polygon& polygon) noexcept
		{
			// An empty polygon has to be turned away explicitly, since all_of over no points is
			// true.
			if (polygon.isEmpty())
			{
				return false;
			}

			const RectF box = ContentRect(container);

			if (not detail::RectsOverlap(polygon.boundingRect(), box))
			{
				return false;
			}

			// The closed test goes first so that a polygon flush with the right or bottom edge is
			// accepted: in a box from 0 to 10, a vertex at x = 10 would fail the half-open point
			// test below.
			if (RectInRect(box, polygon.boundingRect()))
			{
				return true;
			}

			// Only the outer ring is scanned, because holes lie within it and cannot reach further
			// out.
			const auto& outer = polygon.outer();
			return std::all_of(outer.begin(), outer.end(), [&container](const Vec2& p) { return detail::PointInRect(p, container); });
		}

		template <class RectType>
		[[nodiscard]] bool BoxContainsCircle(const RectType& container, const Circle& c) noexcept
		{
			// The rectangle shrunk by r on every side, its far edge reached from the near one in
			// doubles: no integer sum of the edges that could wrap.
			const double x = container.x;
			const double y = container.y;
			const double w = container.w;
			const double h = container.h;
			const double r = c.r;
			// The centre must lie in a half-open range. For x = 0, w = 10 and r = 2 that range is
			// [2, 8): a circle touching the left edge is held, one touching the right edge is not.
			// When the diameter equals or exceeds the width, the range is empty and the answer is
			// false.
			return ((x + r) <= c.x) && (c.x < ((x + r) + (w - 2 * r)))
				&& ((y + r) <= c.y) && (c.y < ((y + r) + (h - 2 * r)));
		}

		[[nodiscard]] Vec2 At(double x, double y) noexcept { return{ x, y }; }
	}

	namespace ShapeQuery
	{
		// ---- Polygon pairs over Boost.Geometry ----------------------------------------------------------

		bool Intersects(const RectF& a, const Polygon& b) noexcept
		{
			// Besides saving the costly test, this applies the positive-overlap rule to the
			// bounds. A polygon that merely shares an edge line with the rectangle is rejected
			// here, though disjoint below would count the touch as a meeting.
			if (b.isEmpty() || (not detail::RectsOverlap(a, b.boundingRect())))
			{
				return false;
			}

			try
			{
				// The box type takes two opposite corners, not a corner and a size. A rectangle
				// lying wholly inside a hole is disjoint from the polygon and gives false.
				const detail::GBox box{ Vec2{ a.x, a.y }, Vec2{ (a.x + a.w), (a.y + a.h) } };
				return (not bg::disjoint(b._detail().polygon, box));
			}
			catch (const std::exception&)
			{
				return false;
			}
		}

		bool Intersects(const Polygon& a, const Polygon& b) noexcept
		{
			if (a.isEmpty() || b.isEmpty() || (not detail::RectsOverlap(a.boundingRect(), b.boundingRect())))
			{
				return false;
			}

			try
			{
				// Crossing rings, or one polygon's first point inside or on the other.
				return (not bg::disjoint(a._detail().polygon, b._detail().polygon));
			}
			catch (const std::exception&)
			{
				return false;
			}
		}

		// ---- Rect and RectF -----------------------------------------------------------------------------

		bool Contains(const Rect& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Contains(const Rect& a, const Vec2& b) noexcept { return Intersects(b, a); }
		// Both ends follow the half-open rule, so a segment ending on the right or bottom edge is
		// not held, unlike a rectangle flush with that edge.
		bool Contains(const Rect& a, const Line& b) noexcept { return AllIn(a, { b.begin, b.end }); }
		bool Contains(const Rect& a, const Rect& b) noexcept { return RectInRect(ContentRect(a), ContentRect(b)); }
		bool Contains(const Rect& a, const RectF& b) noexcept { return RectInRect(ContentRect(a), b); }
		bool Contains(const Rect& a, const Circle& b) noexcept { return BoxContainsCircle(a, b); }
		bool Contains(const Rect& a, const Triangle& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2 }); }
		bool Contains(const Rect& a, const Quad& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2, b.p3 }); }
		// The corner radii can be ignored: rounding only removes area, and the straight sides
		// still reach the edges of b.rect.
		bool Contains(const Rect& a, const RoundRect& b) noexcept { return RectInRect(ContentRect(a), b.rect); }
		bool Contains(const Rect& a, const Polygon& b) noexcept { return BoxContainsPolygon(a, b); }

		bool Contains(const RectF& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Contains(const RectF& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Contains(const RectF& a, const Line& b) noexcept { return AllIn(a, { b.begin, b.end }); }
		bool Contains(const RectF& a, const Rect& b) noexcept { return RectInRect(a, ContentRect(b)); }
		bool Contains(const RectF& a, const RectF& b) noexcept { return RectInRect(a, b); }
		bool Contains(const RectF& a, const Circle& b) noexcept { return BoxContainsCircle(a, b); }
		bool Contains(const RectF& a, const Triangle& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2 }); }
		bool Contains(const RectF& a, const Quad& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2, b.p3 }); }
		bool Contains(const RectF& a, const RoundRect& b) noexcept { return RectInRect(a, b.rect); }
		bool Contains(const RectF& a, const Polygon& b) noexcept { return BoxContainsPolygon(a, b); }

		// ---- Circle -------------------------------------------------------------------------------------

		bool Contains(const Circle& a, const Point& b) noexcept { return WithinCircle(a, Vec2{ b }); }
		bool Contains(const Circle& a, const Vec2& b) noexcept { return WithinCircle(a, b); }
		bool Contains(const Circle& a, const Line& b) noexcept { return WithinCircle(a, b.begin) && WithinCircle(a, b.end); }

		bool Contains(const Circle& a, const Rect& b) noexcept
		{
			const RectF r = ContentRect(b);
			return AllIn(a, { At(r.x, r.y), At((r.x + r.w), (r.y + r.h)), At((r.x + r.w), r.y), At(r.x, (r.y + r.h)) });
		}

		bool Contains(const Circle& a, const RectF& b) noexcept
		{
			return AllIn(a, { At(b.x, b.y), At((b.x + b.w), (b.y + b.h)), At((b.x + b.w), b.y), At(b.x, (b.y + b.h)) });
		}

		bool Contains(const Circle& a, const Circle& b) noexcept
		{
			// The inner circle fits when the centre distance is at most the difference of the
			// radii; both sides are squared to avoid a root. With radii 5 and 2 and distance 3, 9
			// >= 9 holds, so touching from inside counts. Squaring loses the sign, so b.r <= a.r
			// must be checked as well: radii 2 and 5 would otherwise pass with the same 9.
			const double slack = (a.r - b.r);
			return (b.r <= a.r) && ((slack * slack) >= Dot((b.center - a.center), (b.center - a.center)));
		}

		bool Contains(const Circle& a, const Triangle& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2 }); }
		bool Contains(const Circle& a, const Quad& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2, b.p3 }); }

		bool Contains(const Circle& a, const Polygon& b) noexcept
		{
			if (b.isEmpty())
			{
				return false;
			}

			const RectF& r = b.boundingRect();

			// Passing here is enough, but failing proves nothing. A diamond with vertices 5 from
			// the centre fits a circle of radius 5, while its bounding corners are about 7.07
			// away, so the vertices are then tested one by one.
			if (AllIn(a, { At(r.x, r.y), At((r.x + r.w), r.y), At((r.x + r.w), (r.y + r.h)), At(r.x, (r.y + r.h)) }))
			{
				return true;
			}

			const auto& outer = b.outer();
			return std::all_of(outer.begin(), outer.end(), [&a](const Vec2& p) { return WithinCircle(a, p); });
		}

		// ---- Triangle and Quad: every vertex of the content ---------------------------------------------

		bool Contains(const Triangle& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Contains(const Triangle& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Contains(const Triangle& a, const Line& b) noexcept { return AllIn(a, { b.begin, b.end }); }

		bool Contains(const Triangle& a, const Rect& b) noexcept
		{
			const RectF r = ContentRect(b);
			return AllIn(a, { At(r.x, r.y), At((r.x + r.w), r.y), At(r.x, (r.y + r.h)), At((r.x + r.w), (r.y + r.h)) });
		}

		bool Contains(const Triangle& a, const RectF& b) noexcept
		{
			return AllIn(a, { At(b.x, b.y), At((b.x + b.w), b.y), At(b.x, (b.y + b.h)), At((b.x + b.w), (b.y + b.h)) });
		}

		bool Contains(const Triangle& a, const Triangle& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2 }); }
		bool Contains(const Triangle& a, const Quad& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2, b.p3 }); }

		bool Contains(const Quad& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Contains(const Quad& a, const Vec2& b) noexcept { return Intersects(b, a); }
		bool Contains(const Quad& a, const Line& b) noexcept { return AllIn(a, { b.begin, b.end }); }

		bool Contains(const Quad& a, const Rect& b) noexcept
		{
			const RectF r = ContentRect(b);
			return AllIn(a, { At(r.x, r.y), At((r.x + r.w), r.y), At(r.x, (r.y + r.h)), At((r.x + r.w), (r.y + r.h)) });
		}

		bool Contains(const Quad& a, const RectF& b) noexcept
		{
			return AllIn(a, { At(b.x, b.y), At((b.x + b.w), b.y), At(b.x, (b.y + b.h)), At((b.x + b.w), (b.y + b.h)) });
		}

		bool Contains(const Quad& a, const Triangle& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2 }); }
		bool Contains(const Quad& a, const Quad& b) noexcept { return AllIn(a, { b.p0, b.p1, b.p2, b.p3 }); }

		// ---- Polygon ------------------------------------------------------------------------------------

		bool Contains(const Polygon& a, const Point& b) noexcept { return Intersects(Vec2{ b }, a); }
		bool Contains(const Polygon& a, const Vec2& b) noexcept { return Intersects(b, a); }

		bool Contains(const Polygon& a, const Rect& b) noexcept { return Contains(a, detail::ToRectF(b)); }

		bool Contains(const Polygon& a, const RectF& b) noexcept
		{
			if (a.isEmpty())
			{
				return false;
			}

			// Corner order matters here, unlike in the AllIn calls: consecutive points become
			// edges, so they must run around the perimeter. A zigzag order would give a
			// self-crossing ring, which the correction step does not untangle.
			return PolygonContainsRing(a, { At(b.x, b.y), At((b.x + b.w), b.y), At((b.x + b.w), (b.y + b.h)), At(b.x, (b.y + b.h)) });
		}

		bool Contains(const Polygon& a, const Circle& b) noexcept
		{
			// The centre test is what rejects a circle lying wholly outside or in the middle of a
			// hole, because no edge comes near it there either. With the centre in the polygon and
			// every edge clear of the circle, the circle cannot reach outside.
			if (a.isEmpty() || (not detail::RectIntersectsCircle(a.boundingRect(), b.center, b.r)) || (not Intersects(b.center, a)))
			{
				return false;
			}

			// No edge of any ring, each taken as closed, may come within the circle.
			const auto ringClear = [&b](const Array<Vec2>& ring)
				{
					for (size_t i = 0; i < ring.size(); ++i)
					{
						// The modulo joins the last point back to the first: with 4 points, edge 3
						// runs from point 3 to point 0. An empty ring never enters the loop, so
						// there is no modulo by zero.
						if (detail::SegmentIntersectsCircle(ring[i], ring[(i + 1) % ring.size()], b.center, b.r))
						{
							return false;
						}
					}
					return true;
				};

			if (not ringClear(a.outer()))
			{
				return false;
			}

			// The outer ring alone is not enough, since a circle centred in the solid part can
			// still reach over the edge of a nearby hole.
			for (const auto& hole : a.inners())
			{
				if (not ringClear(hole))
				{
					return false;
				}
			}

			return true;
		}

		bool Contains(const Polygon& a, const Triangle& b) noexcept
		{
			// A triangle that misses the polygon's bounding rectangle cannot be inside it, which
			// spares building a ring.
			if (a.isEmpty() || (not detail::RectIntersectsTriangle(a.boundingRect(), b)))
			{
				return false;
			}

			return PolygonContainsRing(a, { b.p0, b.p1, b.p2 });
		}

		bool Contains(const Polygon& a, const Quad& b) noexcept
		{
			if (a.isEmpty() || (not detail::RectIntersectsQuad(a.boundingRect(), b)))
			{
				return false;
			}

			// The ring takes p0 to p3 as consecutive corners, so the quad's points must follow its
			// outline.
			return PolygonContainsRing(a, { b.p0, b.p1, b.p2, b.p3 });
		}

		bool Contains(const Polygon& a, const Polygon& b) noexcept
		{
			if (a.isEmpty() || b.isEmpty() || (not detail::RectsOverlap(a.boundingRect(), b.boundingRect())))
			{
				return false;
			}

			try
			{
				// The content b comes first, as in RingWithin, but both polygons are used as
				// stored, with no correction step. Two equal polygons contain each other, because
				// their interiors meet and nothing reaches outside.
				return bg::relate(b._detail().polygon, a._detail().polygon, bg::de9im::mask("T*F**F***"));
			}
			catch (const std::exception&)
			{
				return false;
			}
		}
	}
}
