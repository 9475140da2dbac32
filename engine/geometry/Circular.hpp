// Circular and OffsetCircular: polar coordinates, a radius and an angle around the origin or around
// a centre. The angle is in radians from straight up, clockwise on the screen, so the position is
// (r sin theta, -r cos theta). Angles a member computes are normalised into (-pi, pi]; rotate and
// rotated add to theta without normalising; r is never checked.
#pragma once
#include <cmath>
#include "geometry/FastSinCos.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	namespace detail
	{
		/// An angle at or below -pi has 2 pi added.
		[[nodiscard]]
		inline double NormalizedPolarAngle(const double theta) noexcept
		{
			return (theta <= -3.141592653589793) ? (theta + 6.283185307179586) : theta;
		}
	}

	/// A polar position: a radius and an angle (radians, clockwise from straight up) about the origin.
	struct Circular
	{
		double r; ///< Radius.

		double theta; ///< Angle, in radians clockwise from straight up.

		/// Makes an uninitialised value.
		Circular() = default;

		/// From a radius and an angle.
		constexpr Circular(double _r, double _theta) noexcept
			: r{ _r }, theta{ _theta } {}

		/// From a position; the zero vector gives r 0 and theta pi.
		explicit Circular(const Vec2& v) noexcept
			: r{ std::sqrt(v.x * v.x + v.y * v.y) }, theta{ detail::NormalizedPolarAngle(std::atan2(v.x, -v.y)) } {}

		/// The position (r sin theta, -r cos theta) in double.
		[[nodiscard]] Vec2 toVec2() const noexcept { return{ (std::sin(theta) * r), (-std::cos(theta) * r) }; }

		/// The position in float.
		[[nodiscard]] Float2 toFloat2() const noexcept { const Vec2 v = toVec2(); return{ static_cast<float>(v.x), static_cast<float>(v.y) }; }

		/// The position, with the faster FastSinCos.
		[[nodiscard]] Vec2 fastToVec2() const noexcept
		{
			const Float2 sc = FastSinCos(theta);
			return{ (static_cast<double>(sc.x) * r), (-static_cast<double>(sc.y) * r) };
		}

		/// The position in float, with the faster FastSinCos.
		[[nodiscard]] Float2 fastToFloat2() const noexcept { const Vec2 v = fastToVec2(); return{ static_cast<float>(v.x), static_cast<float>(v.y) }; }

		/// The position, as toVec2().
		[[nodiscard]] Vec2 toPosition() const noexcept { return toVec2(); }

		/// A copy with another radius.
		[[nodiscard]] constexpr Circular withR(double _r) const noexcept { return{ _r, theta }; }

		/// A copy with another angle.
		[[nodiscard]] constexpr Circular withTheta(double _theta) const noexcept { return{ r, _theta }; }

		/// A copy with the angle added to theta (not normalised).
		[[nodiscard]] constexpr Circular rotated(double angle) const noexcept { return{ r, (theta + angle) }; }

		/// Adds the angle to theta (not normalised); returns *this.
		constexpr Circular& rotate(double angle) noexcept { theta += angle; return *this; }

		/// The negated position, which is also the position of (r, theta - pi).
		[[nodiscard]] Vec2 operator -() const noexcept { return -toVec2(); }

		/// The position plus v.
		[[nodiscard]] Vec2 operator +(const Vec2& v) const noexcept { return toVec2() + v; }

		/// The position minus v.
		[[nodiscard]] Vec2 operator -(const Vec2& v) const noexcept { return toVec2() - v; }

		/// A hash of r and theta.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	/// A polar position about a centre: a radius and an angle (radians, clockwise from straight up).
	struct OffsetCircular
	{
		Vec2 center; ///< The centre.

		double r; ///< Radius.

		double theta; ///< Angle, in radians clockwise from straight up.

		/// Makes an uninitialised value.
		OffsetCircular() = default;

		/// About the centre, at the radius and angle.
		constexpr OffsetCircular(const Vec2& _center, double _r = 0.0, double _theta = 0.0) noexcept
			: center{ _center }, r{ _r }, theta{ _theta } {}

		/// Around center, reaching target.
		OffsetCircular(const Vec2& _center, const Vec2& target) noexcept
			: center{ _center }, r{ 0.0 }, theta{ 0.0 }
		{
			setTarget(target);
		}

		/// The position in double.
		[[nodiscard]] Vec2 toVec2() const noexcept { return{ (center.x + std::sin(theta) * r), (center.y - std::cos(theta) * r) }; }

		/// The position in float.
		[[nodiscard]] Float2 toFloat2() const noexcept { const Vec2 v = toVec2(); return{ static_cast<float>(v.x), static_cast<float>(v.y) }; }

		/// The position, with the faster FastSinCos.
		[[nodiscard]] Vec2 fastToVec2() const noexcept
		{
			const Float2 sc = FastSinCos(theta);
			return{ (center.x + static_cast<double>(sc.x) * r), (center.y - static_cast<double>(sc.y) * r) };
		}

		/// The position in float, with the faster FastSinCos.
		[[nodiscard]] Float2 fastToFloat2() const noexcept { const Vec2 v = fastToVec2(); return{ static_cast<float>(v.x), static_cast<float>(v.y) }; }

		/// The position, as toVec2().
		[[nodiscard]] Vec2 toPosition() const noexcept { return toVec2(); }

		/// A copy about another centre.
		///@{
		[[nodiscard]] OffsetCircular withCenter(double x, double y) const noexcept { return{ Vec2{ x, y }, r, theta }; }

		[[nodiscard]] OffsetCircular withCenter(const Vec2& c) const noexcept { return{ c, r, theta }; }
		///@}

		/// A copy with another radius.
		[[nodiscard]] OffsetCircular withR(double _r) const noexcept { return{ center, _r, theta }; }

		/// A copy with another angle.
		[[nodiscard]] OffsetCircular withTheta(double _theta) const noexcept { return{ center, r, _theta }; }

		/// A copy with the centre moved by (x, y) or by v.
		///@{
		[[nodiscard]] OffsetCircular movedBy(double x, double y) const noexcept { return{ center.movedBy(x, y), r, theta }; }

		[[nodiscard]] OffsetCircular movedBy(const Vec2& v) const noexcept { return{ (center + v), r, theta }; }
		///@}

		/// Moves the centre by (x, y) or by v; returns *this.
		///@{
		OffsetCircular& moveBy(double x, double y) noexcept { center.moveBy(x, y); return *this; }

		OffsetCircular& moveBy(const Vec2& v) noexcept { center += v; return *this; }
		///@}

		/// Sets the centre, keeping radius and angle; returns *this.
		///@{
		OffsetCircular& setCenter(double x, double y) noexcept { center.set(x, y); return *this; }

		OffsetCircular& setCenter(const Vec2& c) noexcept { center = c; return *this; }
		///@}

		/// Sets radius and angle so that the position is the target, keeping the centre; returns *this.
		///@{
		OffsetCircular& setTarget(double x, double y) noexcept { return setTarget(Vec2{ x, y }); }

		OffsetCircular& setTarget(const Vec2& target) noexcept
		{
			const Vec2 d = (target - center);
			r = std::sqrt(d.x * d.x + d.y * d.y);
			theta = detail::NormalizedPolarAngle(std::atan2(d.x, -d.y));
			return *this;
		}
		///@}

		/// A copy with the angle added to theta (not normalised).
		[[nodiscard]] OffsetCircular rotated(double angle) const noexcept { return{ center, r, (theta + angle) }; }

		/// Adds the angle to theta (not normalised); returns *this.
		OffsetCircular& rotate(double angle) noexcept { theta += angle; return *this; }

		/// A copy with the centre moved by v.
		[[nodiscard]] OffsetCircular operator +(const Vec2& v) const noexcept { return movedBy(v); }

		/// A copy with the centre moved by -v.
		[[nodiscard]] OffsetCircular operator -(const Vec2& v) const noexcept { return movedBy(-v); }

		/// Moves the centre by v; returns *this.
		OffsetCircular& operator +=(const Vec2& v) noexcept { return moveBy(v); }

		/// Moves the centre by -v; returns *this.
		OffsetCircular& operator -=(const Vec2& v) noexcept { return moveBy(-v); }

		/// A hash of centre, radius and angle.
		[[nodiscard]] uint64 hash() const noexcept;
	};
}
