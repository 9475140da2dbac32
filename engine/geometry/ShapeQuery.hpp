// ShapeQuery: whether two 2D shapes touch, whether one holds another, and the small distance
// measures they are built from.
//
// Every shape's `intersects` and `contains` member forwards here, with the arguments swapped where
// the member's own type is the second parameter, so a result never depends on the order of the two
// shapes. Pure functions: no state, no locks, nothing thrown.
//
// Boundary rules shared by every pair: a point lies in a Rect/RectF by the half-open rule (left and
// top edges inside, right and bottom outside); rectangles overlap only with a positive overlap on
// both axes; circles are closed; a point touches a segment when its squared distance is below 1.
//
// This header only declares; the shape types may stay incomplete where it is included, so each shape
// header includes it before its own definition. Every pair is declared here and nowhere else: the
// members' templates see only the overloads declared before them, so a pair declared in a later
// header would not be found through `intersects`/`contains`.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "geometry/Fwd.hpp"

namespace qrv
{
	class Polygon;

	namespace ShapeQuery
	{
		// ---- Measures -----------------------------------------------------------------------------------

		// Squared distance from `point` to the segment begin -> end (a zero-length segment is its point).
		[[nodiscard]] double DistanceSq(const Vec2& begin, const Vec2& end, const Vec2& point) noexcept;

		// (min x, min y, max x - min x, max y - min y); (0, 0, 0, 0) for no points.
		[[nodiscard]] RectF BoundingRect(const Vec2* points, size_t count) noexcept;

		[[nodiscard]] RectF BoundingRect(const Array<Vec2>& points) noexcept;

		// Runs of equal points shrink to one, and a last point equal to the first goes; the order stays.
		[[nodiscard]] Array<Vec2> RemoveRepeatedPoints(Array<Vec2> points);

		// ---- Intersection points ------------------------------------------------------------------------
		// No value: the shapes do not meet. An empty array: they meet without a crossing point found (one
		// lies inside the other, or they are equal). Otherwise the crossing points.

		// The two circles as ellipses, by root of the quartic, two candidates a root.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Circle& a, const Circle& b);

		// ---- Point with shape ---------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const Point& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Polygon& b) noexcept;

		[[nodiscard]] bool Intersects(const Vec2& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Polygon& b) noexcept;

		// ---- Line with shape ----------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const Line& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Polygon& b) noexcept;

		// ---- Rect with shape ----------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const Rect& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Polygon& b) noexcept;

		// ---- RectF with shape ---------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const RectF& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Polygon& b) noexcept;

		// ---- Circle with shape --------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const Circle& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Polygon& b) noexcept;

		// ---- Triangle with shape ------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const Triangle& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Polygon& b) noexcept;

		// ---- Quad with shape ----------------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const Quad& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Polygon& b) noexcept;

		// ---- RoundRect with shape -----------------------------------------------------------------------

		[[nodiscard]] bool Intersects(const RoundRect& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const Polygon& b) noexcept;

		// ---- Polygon with shape -------------------------------------------------------------------------
		// All false for a polygon without points.

		[[nodiscard]] bool Intersects(const Polygon& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Polygon& b) noexcept;

		// ---- Containment: whether the first shape holds the second --------------------------------------
		// Rectangles hold rectangles, round rectangles and ellipse boxes by closed comparisons, points
		// by the half-open rule.

		[[nodiscard]] bool Contains(const Rect& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Circle& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Quad& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const Polygon& b) noexcept;

		[[nodiscard]] bool Contains(const RectF& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Circle& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Quad& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Polygon& b) noexcept;

		[[nodiscard]] bool Contains(const Circle& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Circle& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Quad& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Polygon& b) noexcept;

		[[nodiscard]] bool Contains(const Triangle& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Quad& b) noexcept;

		[[nodiscard]] bool Contains(const Quad& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Quad& b) noexcept;

		// An empty polygon contains nothing and is contained by nothing. Shapes lie within a polygon
		// when their interiors meet it and neither their interior nor their boundary reaches outside;
		// boundaries may touch.
		[[nodiscard]] bool Contains(const Polygon& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Circle& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Quad& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Polygon& b) noexcept;
	}
}
