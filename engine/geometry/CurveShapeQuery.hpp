// ShapeQuery::Intersects for the pairs with an Ellipse or a LineString, in both argument orders.
//
// The rules are those of the other pairs (ShapeQuery.hpp): an ellipse is closed and a radius of 0
// holds no point; a line string is its segments i -> i + 1 in order, the first hit giving true, so
// an empty line string or one of a single point meets nothing. The pairs of an ellipse with a
// RoundRect and the pairs with the Bezier curves are not here.
#pragma once
#include "geometry/ShapeQuery.hpp"

namespace qrv
{
	struct Ellipse;
	class LineString;

	namespace ShapeQuery
	{
		[[nodiscard]] bool Intersects(const Ellipse& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Circle& b);
		[[nodiscard]] bool Intersects(const Ellipse& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const Ellipse& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const Polygon& b) noexcept;
		[[nodiscard]] bool Intersects(const Ellipse& a, const LineString& b) noexcept;

		[[nodiscard]] bool Intersects(const Point& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const Ellipse& b);
		[[nodiscard]] bool Intersects(const Triangle& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const Ellipse& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Ellipse& b) noexcept;

		[[nodiscard]] bool Intersects(const LineString& a, const Point& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Vec2& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Line& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Rect& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const RectF& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Circle& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Triangle& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Quad& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const RoundRect& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const Polygon& b) noexcept;
		[[nodiscard]] bool Intersects(const LineString& a, const LineString& b) noexcept;

		[[nodiscard]] bool Intersects(const Point& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Vec2& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Line& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Rect& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const RectF& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Circle& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Triangle& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Quad& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const RoundRect& a, const LineString& b) noexcept;
		[[nodiscard]] bool Intersects(const Polygon& a, const LineString& b) noexcept;
	}
}
