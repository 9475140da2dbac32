// Bezier2: the quadratic Bezier curve B(t) = (1 - t)^2 p0 + 2(1 - t)t p1 + t^2 p2, t in [0, 1].
//
// Parameters outside [0, 1] are evaluated as they are. The curve is drawn as the line string it is
// sampled into.
#pragma once
#include <functional>
#include "base/Common.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Palette.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FormatData;
	struct RectF;
	class LineString;

	/// A quadratic Bezier curve from p0 to p2, pulled towards the control point p1.
	struct Bezier2
	{
		Vec2 p0; ///< Start point.
		Vec2 p1; ///< Control point.
		Vec2 p2; ///< End point.

		/// Makes an uninitialised curve.
		Bezier2() = default;

		/// A curve from its three points.
		constexpr Bezier2(const Vec2& p0_, const Vec2& p1_, const Vec2& p2_) noexcept : p0{ p0_ }, p1{ p1_ }, p2{ p2_ } {}

		/// Two curves are equal when their points are.
		[[nodiscard]] friend constexpr bool operator==(const Bezier2& a, const Bezier2& b) noexcept
		{
			return (a.p0 == b.p0) && (a.p1 == b.p1) && (a.p2 == b.p2);
		}

		/// Point i, unchecked.
		///@{
		[[nodiscard]] Vec2& p(size_t i) noexcept { return (&p0)[i]; }

		[[nodiscard]] const Vec2& p(size_t i) const noexcept { return (&p0)[i]; }
		///@}

		/// A copy of point i; any other index throws std::out_of_range.
		[[nodiscard]] Vec2 point(size_t i) const;

		/// The point of the curve at t (values outside [0, 1] are evaluated as they are).
		[[nodiscard]] Vec2 getPos(double t) const noexcept;

		/// The unit tangent at t; the zero vector where the derivative is zero.
		[[nodiscard]] Vec2 getTangent(double t) const noexcept;

		/// The curve sampled into quality + 1 points from t = 0 to t = 1 (a quality below 3 counts as 2).
		[[nodiscard]] LineString getLineString(int32 quality = 24) const;

		/// The curve sampled into quality + 1 points from t = start to t = end.
		[[nodiscard]] LineString getLineString(double start, double end, int32 quality = 24) const;

		/// The tight axis-aligned bounds: the end points and the extreme point of each axis.
		[[nodiscard]] RectF boundingRect() const noexcept;

		// ---- Tests --------------------------------------------------------------------------------------

		/// Whether the curve intersects the other shape.
		template <class Shape2DType>
		[[nodiscard]] bool intersects(const Shape2DType& other) const { return ShapeQuery::Intersects(*this, other); }

		/// A hash of the three points.
		[[nodiscard]] uint64 hash() const noexcept;

		/// Draws the curve sampled into quality segments, one pixel thick unless a thickness is given, or with the line style.
		///@{
		const Bezier2& draw(const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier2& draw(double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;

		const Bezier2& draw(const LineStyle& style, double thickness, const ColorF& color = Palette::White, int32 quality = 24) const;
		///@}
	};

	static_assert(sizeof(Bezier2) == 48);

	/// Writes "((x, y), (x, y), (x, y))", each number with the format data's decimal places.
	void Formatter(FormatData& formatData, const Bezier2& value);
}

/// \cond
template <>
struct std::hash<qrv::Bezier2>
{
	[[nodiscard]] size_t operator ()(const qrv::Bezier2& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
