// The primitive tests that ShapeQuery composes its pairs from. Shared by the ShapeQuery sources and
// by the curve and ellipse queries built on them.
#pragma once
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::detail
{
	// A Rect with its right and bottom edges as 32-bit sums, then in double.
	[[nodiscard]] inline RectF RectWithIntegerEdges(const Rect& r) noexcept
	{
		const double left = r.x;
		const double top = r.y;
		return{ left, top, (static_cast<double>(r.rightX()) - left), (static_cast<double>(r.bottomY()) - top) };
	}

	// Each field converted on its own: right and bottom are double sums.
	[[nodiscard]] inline RectF ToRectF(const Rect& r) noexcept
	{
		return{ static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w), static_cast<double>(r.h) };
	}

	// x <= px < x + w, y <= py < y + h.
	[[nodiscard]] inline bool PointInRect(const Vec2& p, const RectF& r) noexcept
	{
		return (r.x <= p.x) && (p.x < (r.x + r.w)) && (r.y <= p.y) && (p.y < (r.y + r.h));
	}

	[[nodiscard]] inline bool PointInRect(const Vec2& p, const Rect& r) noexcept
	{
		return (r.x <= p.x) && (p.x < static_cast<double>(r.rightX())) && (r.y <= p.y) && (p.y < static_cast<double>(r.bottomY()));
	}

	[[nodiscard]] inline bool PointInCircle(const Vec2& p, const Vec2& c, const double r) noexcept
	{
		const double dx = (p.x - c.x);
		const double dy = (p.y - c.y);
		return ((dx * dx + dy * dy) <= (r * r));
	}

	[[nodiscard]] inline bool PointInQuad(const Vec2& p, const Quad& q) noexcept
	{
		return (IsPointInTriangle(p, q.p0, q.p1, q.p3) || IsPointInTriangle(p, q.p3, q.p1, q.p2));
	}

	// Open overlap: a positive overlap on both axes.
	[[nodiscard]] inline bool RectsOverlap(const RectF& a, const RectF& b) noexcept
	{
		return (a.x < (b.x + b.w)) && (b.x < (a.x + a.w)) && (a.y < (b.y + b.h)) && (b.y < (a.y + a.h));
	}

	// The segments b1 -> e1 and b2 -> e2 meet (closed), collinear overlaps included.
	[[nodiscard]] bool SegmentsIntersect(const Vec2& b1, const Vec2& e1, const Vec2& b2, const Vec2& e2) noexcept;

	// The segment comes within r of c (closed).
	[[nodiscard]] bool SegmentIntersectsCircle(const Vec2& b, const Vec2& e, const Vec2& c, double r) noexcept;

	// The rectangle and the circle touch (closed).
	[[nodiscard]] bool RectIntersectsCircle(const RectF& rect, const Vec2& c, double r) noexcept;

	// Separating axes over the six edges; touching counts.
	[[nodiscard]] bool TrianglesIntersect(const Triangle& a, const Triangle& b) noexcept;

	// Either winding.
	[[nodiscard]] bool CircleIntersectsTriangle(const Vec2& c, double r, const Vec2& p0, const Vec2& p1, const Vec2& p2) noexcept;

	// The rectangle as its two triangles ((x, y), (x + w, y), (x, y + h)) and ((x, y + h), (x + w, y), (x + w, y + h)).
	[[nodiscard]] bool RectIntersectsTriangle(const RectF& rect, const Triangle& triangle) noexcept;

	// The quad as (p0, p1, p3) and (p3, p1, p2), each against the rectangle.
	[[nodiscard]] bool RectIntersectsQuad(const RectF& rect, const Quad& quad) noexcept;

	// Begin or end in the half-open rectangle, then the four edges.
	[[nodiscard]] bool SegmentIntersectsRect(const Vec2& b, const Vec2& e, const RectF& rect) noexcept;

	// A RoundRect cut into its outer rectangle, the full-width and full-height bands and four corner
	// circles of the effective radius min(w/2, h/2, r).
	struct RoundRectParts
	{
		RectF outer;
		RectF fullWidth;
		RectF fullHeight;
		Circle corners[4];

		explicit RoundRectParts(const RoundRect& roundRect) noexcept;

		[[nodiscard]] bool intersects(const Vec2& p) const noexcept;
		[[nodiscard]] bool intersects(const Circle& circle) const noexcept;
		[[nodiscard]] bool intersects(const RectF& rect) const noexcept;
		[[nodiscard]] bool intersects(const Rect& rect) const noexcept;
		[[nodiscard]] bool intersects(const Triangle& triangle) const noexcept;
		[[nodiscard]] bool intersects(const Quad& quad) const noexcept;
		[[nodiscard]] bool intersects(const Line& line) const noexcept;
	};

	// The four straight edges top, right, bottom, left, each shortened by r as stored at both ends.
	struct RoundRectEdges
	{
		Line edges[4];

		explicit RoundRectEdges(const RoundRect& roundRect) noexcept;
	};
}
