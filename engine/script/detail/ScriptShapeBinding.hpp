// What the shape families (Bezier curves, Line, Rect, RectF, Circle, Ellipse, Triangle, Quad) share:
// the checked point references behind p(i), and the forwarding of intersects and contains to the
// free shape tests with the operands in the order the tests take them.
#pragma once
#include <stdexcept>
#include "geometry/RectF.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::detail
{
	/// The text of the out-of-range error of a shape's p(i).
	template <class Shape>
	inline constexpr const char* PointReferenceError = nullptr;

	/// p(i) of a shape made of consecutive Vec2 points: a reference to point i. The engine member
	/// trusts its caller; a script's index is checked, since a reference outside the value would let
	/// the script write past it.
	template <class Shape>
	[[nodiscard]]
	Vec2& Vec2ElementRef(const size_t index, Shape& self)
	{
		static_assert((sizeof(Shape) % sizeof(Vec2)) == 0);
		static_assert(PointReferenceError<Shape> != nullptr);

		if ((sizeof(Shape) / sizeof(Vec2)) <= index)
		{
			throw std::out_of_range{ PointReferenceError<Shape> };
		}

		return reinterpret_cast<Vec2*>(&self)[index];
	}

	/// The common part of two RectFs for a script. Each edge takes the other rectangle's value only
	/// when it lies strictly inside, so a NaN edge of the other rectangle is passed over while a NaN
	/// edge of this one carries into the extent; a negative or NaN extent gives RectF(0, 0, 0, 0).
	[[nodiscard]]
	inline RectF RectFOverlap(const RectF& self, const RectF& other) noexcept
	{
		const double left = ((self.x < other.x) ? other.x : self.x);
		const double top = ((self.y < other.y) ? other.y : self.y);
		const double right = (((other.x + other.w) < (self.x + self.w)) ? (other.x + other.w) : (self.x + self.w));
		const double bottom = (((other.y + other.h) < (self.y + self.h)) ? (other.y + other.h) : (self.y + self.h));
		const double w = (right - left);
		const double h = (bottom - top);

		if ((not (0.0 <= w)) || (not (0.0 <= h)))
		{
			return RectF{ 0.0, 0.0, 0.0, 0.0 };
		}

		return RectF{ left, top, w, h };
	}

	/// ShapeQuery::Intersects with the shape first.
	template <class Shape, class Other>
	[[nodiscard]]
	bool ShapeIntersects(const Other& other, const Shape& self) { return ShapeQuery::Intersects(self, other); }

	/// ShapeQuery::Intersects with the other shape first.
	template <class Shape, class Other>
	[[nodiscard]]
	bool ShapeIntersectedBy(const Other& other, const Shape& self) { return ShapeQuery::Intersects(other, self); }

	/// ShapeQuery::Contains with the shape first.
	template <class Shape, class Other>
	[[nodiscard]]
	bool ShapeContains(const Other& other, const Shape& self) { return ShapeQuery::Contains(self, other); }
}
