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
	struct Ellipse;
	struct Bezier2;
	struct Bezier3;
	class LineString;

	/// Whether two 2D shapes touch or one holds the other, and the small measures these tests are built from.
	namespace ShapeQuery
	{
		// ---- Measures -----------------------------------------------------------------------------------

		/// The squared distance from `point` to the segment begin -> end (a zero-length segment is its point).
		[[nodiscard]] double DistanceSq(const Vec2& begin, const Vec2& end, const Vec2& point) noexcept;

		/// The bounding rectangle of the points: (min x, min y, max x - min x, max y - min y); (0, 0, 0, 0) for no points.
		///@{
		[[nodiscard]] RectF BoundingRect(const Vec2* points, size_t count) noexcept;

		[[nodiscard]] RectF BoundingRect(const Array<Vec2>& points) noexcept;
		///@}

		/// A copy with runs of equal points shrunk to one and a last point equal to the first removed; the order stays.
		[[nodiscard]] Array<Vec2> RemoveRepeatedPoints(Array<Vec2> points);

		// ---- Intersection points ------------------------------------------------------------------------
		/// The points where the outlines of two shapes cross. No value: the shapes do not meet. An
		/// empty array: they meet without a crossing point found (one lies inside the other, or they
		/// are equal). Otherwise the crossing points.

		///@{
		/// Circle with circle: the two as ellipses, by root of the quartic, two candidates a root.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Circle& a, const Circle& b);

		/// Line with quadratic curve, in the order of the quadratic's roots; crossings more than 1 beyond the segment's ends are
		/// left out.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier2& b);

		/// Line with cubic curve, by ascending curve parameter.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier3& b);

		/// Line with ellipse, the smaller segment parameter first; an empty array for a segment inside the ellipse.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Line& a, const Ellipse& b);

		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Ellipse& a, const Ellipse& b);

		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const Ellipse& b);

		/// Cubic curve with ellipse, by ascending curve parameter, near-equal roots merged.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const Ellipse& b);

		/// Curve with line string, segment by segment; repeated points removed. No value for fewer than 2 points.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const LineString& b);

		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const LineString& b);

		/// Ellipse with rounded rectangle, side by side: top, right, bottom, left.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Ellipse& a, const RoundRect& b);
		///@}

		/// The distance from a point to the quadratic curve.
		[[nodiscard]] double Distance(const Vec2& point, const Bezier2& curve);

		// ---- Point with shape ---------------------------------------------------------------------------

		/// Whether a point meets the other shape.
		///@{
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
		///@}

		// ---- Line with shape ----------------------------------------------------------------------------

		/// Whether a segment meets the other shape.
		///@{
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
		///@}

		// ---- Rect with shape ----------------------------------------------------------------------------

		/// Whether an integer rectangle meets the other shape.
		///@{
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
		///@}

		// ---- RectF with shape ---------------------------------------------------------------------------

		/// Whether a rectangle meets the other shape.
		///@{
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
		///@}

		// ---- Circle with shape --------------------------------------------------------------------------

		/// Whether a circle meets the other shape.
		///@{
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
		///@}

		// ---- Triangle with shape ------------------------------------------------------------------------

		/// Whether a triangle meets the other shape.
		///@{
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
		///@}

		// ---- Quad with shape ----------------------------------------------------------------------------

		/// Whether a quad meets the other shape.
		///@{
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
		///@}

		// ---- RoundRect with shape -----------------------------------------------------------------------

		/// Whether a rounded rectangle meets the other shape.
		///@{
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
		///@}

		// ---- Polygon with shape -------------------------------------------------------------------------
		/// Whether a polygon meets the other shape; all false for a polygon without points.

		///@{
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
		///@}

		// ---- Ellipses, curves and line strings ----------------------------------------------------------
		/// Whether the shapes meet, for ellipses, curves and line strings; a line string of fewer than 2 points meets nothing, its segments run from point i to i + 1.

		///@{
		[[nodiscard]] bool Intersects(const Point& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Point& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Vec2& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Line& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Line& a, const Bezier3& b);
		[[nodiscard]] bool Intersects(const Rect& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const RectF& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Circle& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const Circle& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Circle& a, const Bezier3& b);
		[[nodiscard]] bool Intersects(const Triangle& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Quad& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const RoundRect& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const RoundRect& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const LineString& b) noexcept;

		[[nodiscard]] bool Intersects(const Ellipse& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Circle& b);
		[[nodiscard]] bool Intersects(const Ellipse& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const Ellipse& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const RoundRect& b);
		[[nodiscard]] bool Intersects(const Ellipse& a, const Polygon& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Ellipse& a, const Bezier3& b);

		[[nodiscard]] bool Intersects(const LineString& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Polygon& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const LineString& a, const Bezier3& b);

		[[nodiscard]] bool Intersects(const Bezier2& a, const Point& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Vec2& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Line& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Rect& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const RectF& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Circle& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Triangle& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Quad& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const LineString& b);

		[[nodiscard]] bool Intersects(const Bezier3& a, const Line& b);
		[[nodiscard]] bool Intersects(const Bezier3& a, const Circle& b);
		[[nodiscard]] bool Intersects(const Bezier3& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const Bezier3& a, const LineString& b);
		///@}

		// ---- Containment: whether the first shape holds the second --------------------------------------
		/// Whether the rectangle holds the other shape: rectangles, round rectangles and ellipse boxes by closed comparisons, points
		/// by the half-open rule.

		///@{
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
		///@}

		/// Whether the circle holds the other shape.
		///@{
		[[nodiscard]] bool Contains(const Circle& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Circle& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Quad& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Polygon& b) noexcept;
		///@}

		/// Whether the triangle holds the other shape.
		///@{
		[[nodiscard]] bool Contains(const Triangle& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Triangle& a, const Quad& b) noexcept;
		///@}

		/// Whether the quad holds the other shape.
		///@{
		[[nodiscard]] bool Contains(const Quad& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Quad& a, const Quad& b) noexcept;
		///@}

		/// Whether the rectangle or circle holds the ellipse or line string; a line string without points is contained by a rectangle, not by a circle.
		///@{
		[[nodiscard]] bool Contains(const Rect& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Contains(const Rect& a, const LineString& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Contains(const RectF& a, const LineString& b) noexcept;
		[[nodiscard]] bool Contains(const Circle& a, const Ellipse& b);
		[[nodiscard]] bool Contains(const Circle& a, const LineString& b) noexcept;
		///@}

		/// Whether the ellipse holds the other shape; an ellipse with a zero radius contains nothing.
		///@{
		[[nodiscard]] bool Contains(const Ellipse& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Ellipse& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Ellipse& a, const Line& b) noexcept;
		[[nodiscard]] bool Contains(const Ellipse& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Ellipse& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Ellipse& a, const Circle& b);
		[[nodiscard]] bool Contains(const Ellipse& a, const Ellipse& b);
		[[nodiscard]] bool Contains(const Ellipse& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Ellipse& a, const Quad& b) noexcept;
		///@}

		/// Whether the polygon holds the other shape. An empty polygon contains nothing and is contained by nothing. Shapes lie within a polygon
		/// when their interiors meet it and neither their interior nor their boundary reaches outside;
		/// boundaries may touch.
		///@{
		[[nodiscard]] bool Contains(const Polygon& a, const Point& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Rect& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const RectF& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Circle& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Quad& b) noexcept;
		[[nodiscard]] bool Contains(const Polygon& a, const Polygon& b) noexcept;
		///@}
	}
}
