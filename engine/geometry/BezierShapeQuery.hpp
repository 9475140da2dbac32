// ShapeQuery for the Bezier curves: the distance from a point to a quadratic curve, the crossing
// points of a curve with a segment or a line string, and the Intersects pairs built on them.
//
// A point touches a quadratic curve when its distance to it is below 1. The pairs of a curve with
// a circle, an ellipse or another curve are not here, nor any pair of a cubic curve other than with
// a Line or a LineString.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "geometry/ShapeQuery.hpp"

namespace qrv
{
	struct Bezier2;
	struct Bezier3;
	class LineString;

	namespace ShapeQuery
	{
		[[nodiscard]] double Distance(const Vec2& point, const Bezier2& curve);

		// The points where the curve crosses the segment, by parameter; no value when there are none.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier2& b);
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const Line& b);
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Line& a, const Bezier3& b);
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const Line& b);

		// Segment by segment, in order, as for a line.
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier2& a, const LineString& b);
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const LineString& a, const Bezier2& b);
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const Bezier3& a, const LineString& b);
		[[nodiscard]] Optional<Array<Vec2>> IntersectsAt(const LineString& a, const Bezier3& b);

		[[nodiscard]] bool Intersects(const Bezier2& a, const Point& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Vec2& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Line& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Rect& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const RectF& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Triangle& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const Quad& b);
		[[nodiscard]] bool Intersects(const Bezier2& a, const LineString& b);

		[[nodiscard]] bool Intersects(const Point& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Vec2& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Line& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Rect& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const RectF& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Triangle& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const Quad& a, const Bezier2& b);
		[[nodiscard]] bool Intersects(const LineString& a, const Bezier2& b);

		[[nodiscard]] bool Intersects(const Bezier3& a, const Line& b);
		[[nodiscard]] bool Intersects(const Bezier3& a, const LineString& b);
		[[nodiscard]] bool Intersects(const Line& a, const Bezier3& b);
		[[nodiscard]] bool Intersects(const LineString& a, const Bezier3& b);
	}
}
