// ShapeTriangulation: a shape's outline with its triangles, computed by the shape itself.
//
// Every shape knows how its outline is cut into triangles (fans and strips, no general
// triangulation), so it builds the ring, the indices and the bounds once, here. The shapes' asPolygon
// members hand the result to the Polygon constructor that takes precomputed indices, with validation
// skipped.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/RectF.hpp"
#include "geometry/TriangleIndex.hpp"

namespace qrv
{
	struct Rect;
	struct Circle;
	struct Triangle;
	struct Quad;
	struct RoundRect;

	/// A shape's outline with its triangles and bounds, as the shape itself cuts it.
	struct ShapeTriangulation
	{
		/// The outline, clockwise on screen, open (the first point is not repeated).
		Array<Vec2> outer;

		/// Triangles over the points of `outer`.
		Array<TriangleIndex> indices;

		/// The bounds of `outer`.
		RectF boundingRect = RectF::Empty();

		/// Whether the outline has no points; a shape without extent gives none, and its polygon is the empty polygon.
		[[nodiscard]] bool isEmpty() const noexcept { return outer.empty(); }
	};

	namespace detail
	{
		// Corners 0..3, triangles (0, 1, 3) and (3, 1, 2); empty unless w > 0 and h > 0.
		[[nodiscard]] ShapeTriangulation TriangulateRect(const Rect& rect);

		[[nodiscard]] ShapeTriangulation TriangulateRect(const RectF& rect);

		// p0, p1, p2 and the one triangle (0, 1, 2), whatever the size or winding.
		[[nodiscard]] ShapeTriangulation TriangulateTriangle(const Triangle& triangle);

		// p0..p3, triangles (0, 1, 3) and (3, 1, 2).
		[[nodiscard]] ShapeTriangulation TriangulateQuad(const Quad& quad);

		// max(quality, 3) points from the top, clockwise, and a fan from point 0. Empty for a radius
		// of 0, and for more points than 16-bit indices can address.
		[[nodiscard]] ShapeTriangulation TriangulateCircle(const Circle& circle, uint32 quality);

		// The centre, then ArcQuality points along the arc, walking clockwise; a fan from the centre.
		// Empty for a radius or sweep of 0.
		[[nodiscard]] ShapeTriangulation TriangulateCirclePie(const Circle& circle, double startAngle, double angle, uint32 quality);

		// A band from r - innerThickness to r + outerThickness over the sweep: the outer edge, then
		// back along the inner edge; a strip of triangles. Empty for a radius or sweep of 0.
		[[nodiscard]] ShapeTriangulation TriangulateCircleArc(const Circle& circle, double startAngle, double angle, double innerThickness, double outerThickness, uint32 quality);

		// RoundRectRing at quality scale max(quality, 3) / 24 and a fan from point 0; bounds (x, y, w, h)
		// as stored. Empty when min(w/2, h/2, r) is 0 or less.
		[[nodiscard]] ShapeTriangulation TriangulateRoundRect(const RoundRect& roundRect, uint32 quality);

		// The outline of a rectangle whose corners have their own radii (top-left, top-right,
		// bottom-right, bottom-left): radii below 0 become 0, all four shrink by one factor where a side
		// is too short for its two corners, each rounded corner gets CornerQuality points of its
		// radius times the 2D renderer's current maximum scaling, and points closer than 0.001
		// (squared) to the one before are dropped. The ring still needs validation.
		[[nodiscard]] Array<Vec2> RoundedRectRing(const RectF& rect, double tl, double tr, double br, double bl);
	}
}
