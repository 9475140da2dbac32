// Bezier2: the quadratic Bezier curve B(t) = (1 - t)^2 p0 + 2(1 - t)t p1 + t^2 p2, t in [0, 1].
//
// Parameters outside [0, 1] are evaluated as they are. The curve is drawn as the line string it is
// sampled into.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/BezierShapeQuery.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct RectF;
	class LineString;

	struct Bezier2
	{
		Vec2 p0;
		Vec2 p1;
		Vec2 p2;

		Bezier2() = default;

		constexpr Bezier2(const Vec2& p0_, const Vec2& p1_, const Vec2& p2_) noexcept : p0{ p0_ }, p1{ p1_ }, p2{ p2_ } {}

		[[nodiscard]] friend constexpr bool operator==(const Bezier2& a, const Bezier2& b) noexcept
		{
			return (a.p0 == b.p0) && (a.p1 == b.p1) && (a.p2 == b.p2);
		}

		// Point i, unchecked.
		[[nodiscard]] Vec2& p(size_t i) noexcept { return (&p0)[i]; }

		[[nodiscard]] const Vec2& p(size_t i) const noexcept { return (&p0)[i]; }

		// A copy of point i; any other index throws std::out_of_range.
		[[nodiscard]] Vec2 point(size_t i) const;

		[[nodiscard]] Vec2 getPos(double t) const noexcept;

		// The unit tangent; the zero vector where the derivative is zero.
		[[nodiscard]] Vec2 getTangent(double t) const noexcept;

		// quality + 1 points from t = 0 to t = 1 (a quality below 3 counts as 2).
		[[nodiscard]] LineString getLineString(int32 quality = 24) const;

		// quality + 1 points from t = start to t = end.
		[[nodiscard]] LineString getLineString(double start, double end, int32 quality = 24) const;

		// The tight axis-aligned bounds: the end points and the extreme point of each axis.
		[[nodiscard]] RectF boundingRect() const noexcept;

		[[nodiscard]] uint64 hash() const noexcept;

		// ShapeQuery::Intersects with this curve first (BezierShapeQuery.hpp).
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		const Bezier2& draw(const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier2& draw(double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier2& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;
	};

	static_assert(sizeof(Bezier2) == 48);

	// "((x, y), (x, y), (x, y))", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Bezier2& value);
}

template <>
struct std::hash<qrv::Bezier2>
{
	[[nodiscard]] size_t operator ()(const qrv::Bezier2& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
