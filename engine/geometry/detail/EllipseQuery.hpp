// The ellipse tests and intersection points, over an ellipse given by its centre and radii (a
// horizontal, b vertical). Circles take part as ellipses with a = b = r; the Ellipse shape forwards
// here.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::detail
{
	struct EllipseShape
	{
		double x;
		double y;
		double a;
		double b;

		[[nodiscard]] friend constexpr bool operator==(const EllipseShape&, const EllipseShape&) noexcept = default;
	};

	// Closed; false for a zero radius.
	[[nodiscard]] bool PointInEllipse(const Vec2& p, const EllipseShape& e) noexcept;

	// The rectangle against the ellipse, in the space where the ellipse is a circle of radius a.
	[[nodiscard]] bool RectIntersectsEllipse(const RectF& rect, const EllipseShape& e) noexcept;

	// Whether the segment meets the ellipse or lies inside it; a zero-length segment never does.
	[[nodiscard]] bool SegmentIntersectsEllipse(const Vec2& begin, const Vec2& end, const EllipseShape& e) noexcept;

	// The crossing points, smaller parameter first; an empty value for a segment inside the ellipse.
	[[nodiscard]] Optional<Array<Vec2>> SegmentEllipseIntersection(const Vec2& begin, const Vec2& end, const EllipseShape& e);

	// The crossing points by root of the quartic, two candidates a root; an empty value when one
	// ellipse lies inside the other or both are equal.
	[[nodiscard]] Optional<Array<Vec2>> EllipseEllipseIntersection(const EllipseShape& first, const EllipseShape& second);
}

namespace qrv
{
	struct RoundRect;
}

namespace qrv::detail
{
	// Both ellipses' bounding boxes reach the other, an extreme point lies in the other, or their
	// outlines cross; also true when one lies inside the other.
	[[nodiscard]] bool EllipsesIntersect(const EllipseShape& first, const EllipseShape& second);

	// The triangle moved into the space where the ellipse is a circle of radius a at the origin.
	[[nodiscard]] bool EllipseIntersectsTriangle(const EllipseShape& e, const Vec2& p0, const Vec2& p1, const Vec2& p2) noexcept;

	[[nodiscard]] bool EllipseIntersectsRoundRect(const EllipseShape& e, const RoundRect& roundRect);

	// The extreme points inside, then no crossing of the outlines. False for a zero radius of the
	// container.
	[[nodiscard]] bool EllipseContainsEllipse(const EllipseShape& container, const EllipseShape& content);

	// Side by side, top, right, bottom, left: each straight edge, then the arc at the side's first
	// corner (only its points inside that corner's square). An empty value when one lies inside the
	// other.
	[[nodiscard]] Optional<Array<Vec2>> EllipseRoundRectIntersection(const EllipseShape& e, const RoundRect& roundRect);

	// ---- Curves ---------------------------------------------------------------------------------------
	// The quadratic curve p0, p1, p2 and the cubic curve p0 .. p3, for t in [0, 1].

	// The distance from p to the quadratic curve.
	[[nodiscard]] double DistanceToBezier2(const Vec2& p, const Vec2& p0, const Vec2& p1, const Vec2& p2);

	// In the order of the roots; points more than 1 away from the segment (on its line beyond the
	// ends) are left out.
	[[nodiscard]] Optional<Array<Vec2>> SegmentBezier2Intersection(const Vec2& begin, const Vec2& end, const Vec2& p0, const Vec2& p1, const Vec2& p2);

	[[nodiscard]] Optional<Array<Vec2>> SegmentBezier3Intersection(const Vec2& begin, const Vec2& end, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3);

	// An empty value when the curve lies inside the ellipse.
	[[nodiscard]] Optional<Array<Vec2>> Bezier2EllipseIntersection(const Vec2& p0, const Vec2& p1, const Vec2& p2, const EllipseShape& e);

	[[nodiscard]] Optional<Array<Vec2>> Bezier3EllipseIntersection(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, const EllipseShape& e);
}
