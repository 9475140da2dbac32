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
