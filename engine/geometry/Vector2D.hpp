// Vector2D<T>: the 2D vector of the engine, as Vec2 (double) and Float2 (float).
//
// Screen conventions shared by all 2D geometry: x grows to the right, y grows downwards; an angle is
// in radians, clockwise from straight up, so the direction of angle a is (sin a, -cos a).
// Members compute in T: Float2 uses the single-precision square root, sine, cosine and arc tangent.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>

#include "geometry/Fwd.hpp"

namespace qrv
{
	template <class Type>
	struct Vector2D
	{
		using value_type = Type;

		static constexpr size_t Dimension = 2;

		value_type x;
		value_type y;

		// ---- Construction --------------------------------------------------------------------------

		Vector2D() = default;

		constexpr Vector2D(value_type _x, value_type _y) noexcept
			: x{ _x }, y{ _y } {}

		// Between the two precisions, and from an integer Point.
		template <class U>
		constexpr Vector2D(const Vector2D<U>& v) noexcept
			: x{ static_cast<value_type>(v.x) }, y{ static_cast<value_type>(v.y) } {}

		constexpr Vector2D(const Point& p) noexcept;

		// ---- Named vectors --------------------------------------------------------------------------

		[[nodiscard]] static constexpr Vector2D Zero() noexcept { return{ 0, 0 }; }
		[[nodiscard]] static constexpr Vector2D One() noexcept { return{ 1, 1 }; }
		[[nodiscard]] static constexpr Vector2D All(value_type value = 1) noexcept { return{ value, value }; }
		[[nodiscard]] static constexpr Vector2D UnitX() noexcept { return{ 1, 0 }; }
		[[nodiscard]] static constexpr Vector2D UnitY() noexcept { return{ 0, 1 }; }
		[[nodiscard]] static constexpr Vector2D Left(value_type length = 1) noexcept { return{ -length, 0 }; }
		[[nodiscard]] static constexpr Vector2D Right(value_type length = 1) noexcept { return{ length, 0 }; }
		[[nodiscard]] static constexpr Vector2D Up(value_type length = 1) noexcept { return{ 0, -length }; }
		[[nodiscard]] static constexpr Vector2D Down(value_type length = 1) noexcept { return{ 0, length }; }

		// Relative positions in a box from (0, 0) at the top left to (1, 1) at the bottom right.
		[[nodiscard]] static constexpr Vector2D AnchorTopLeft() noexcept { return{ 0, 0 }; }
		[[nodiscard]] static constexpr Vector2D AnchorTopCenter() noexcept { return{ 0.5, 0 }; }
		[[nodiscard]] static constexpr Vector2D AnchorTopRight() noexcept { return{ 1, 0 }; }
		[[nodiscard]] static constexpr Vector2D AnchorLeftCenter() noexcept { return{ 0, 0.5 }; }
		[[nodiscard]] static constexpr Vector2D AnchorCenter() noexcept { return{ 0.5, 0.5 }; }
		[[nodiscard]] static constexpr Vector2D AnchorRightCenter() noexcept { return{ 1, 0.5 }; }
		[[nodiscard]] static constexpr Vector2D AnchorBottomLeft() noexcept { return{ 0, 1 }; }
		[[nodiscard]] static constexpr Vector2D AnchorBottomCenter() noexcept { return{ 0.5, 1 }; }
		[[nodiscard]] static constexpr Vector2D AnchorBottomRight() noexcept { return{ 1, 1 }; }

		// ---- Components -----------------------------------------------------------------------------

		// Any index other than 0 or 1 gives 0.
		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? x : (index == 1) ? y : value_type{ 0 };
		}

		constexpr Vector2D& set(value_type _x, value_type _y) noexcept { x = _x; y = _y; return *this; }
		constexpr Vector2D& set(const Vector2D& v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Vector2D withX(value_type _x) const noexcept { return{ _x, y }; }
		[[nodiscard]] constexpr Vector2D withY(value_type _y) const noexcept { return{ x, _y }; }

		constexpr void clear() noexcept { x = 0; y = 0; }

		// ---- Arithmetic -----------------------------------------------------------------------------

		[[nodiscard]] constexpr Vector2D operator +() const noexcept { return *this; }
		[[nodiscard]] constexpr Vector2D operator -() const noexcept { return{ -x, -y }; }

		[[nodiscard]] constexpr Vector2D operator +(const Vector2D& v) const noexcept { return{ x + v.x, y + v.y }; }
		[[nodiscard]] constexpr Vector2D operator -(const Vector2D& v) const noexcept { return{ x - v.x, y - v.y }; }
		[[nodiscard]] constexpr Vector2D operator *(value_type s) const noexcept { return{ x * s, y * s }; }
		[[nodiscard]] constexpr Vector2D operator *(const Vector2D& v) const noexcept { return{ x * v.x, y * v.y }; }

		// One reciprocal, then two products: the same rounding as every other scaling member.
		[[nodiscard]] constexpr Vector2D operator /(value_type s) const noexcept { return *this * (value_type{ 1 } / s); }
		[[nodiscard]] constexpr Vector2D operator /(const Vector2D& v) const noexcept { return{ x / v.x, y / v.y }; }

		constexpr Vector2D& operator +=(const Vector2D& v) noexcept { x += v.x; y += v.y; return *this; }
		constexpr Vector2D& operator -=(const Vector2D& v) noexcept { x -= v.x; y -= v.y; return *this; }
		constexpr Vector2D& operator *=(value_type s) noexcept { x *= s; y *= s; return *this; }
		constexpr Vector2D& operator *=(const Vector2D& v) noexcept { x *= v.x; y *= v.y; return *this; }
		constexpr Vector2D& operator /=(value_type s) noexcept { return (*this *= (value_type{ 1 } / s)); }
		constexpr Vector2D& operator /=(const Vector2D& v) noexcept { x /= v.x; y /= v.y; return *this; }

		[[nodiscard]] friend constexpr Vector2D operator *(value_type s, const Vector2D& v) noexcept { return{ s * v.x, s * v.y }; }

		[[nodiscard]] friend constexpr bool operator ==(const Vector2D& a, const Vector2D& b) noexcept = default;

		constexpr Vector2D& moveBy(value_type dx, value_type dy) noexcept { x += dx; y += dy; return *this; }
		constexpr Vector2D& moveBy(const Vector2D& v) noexcept { return (*this += v); }
		[[nodiscard]] constexpr Vector2D movedBy(value_type dx, value_type dy) const noexcept { return{ x + dx, y + dy }; }
		[[nodiscard]] constexpr Vector2D movedBy(const Vector2D& v) const noexcept { return *this + v; }

		// ---- Tests ----------------------------------------------------------------------------------

		// -0 counts as zero, NaN does not.
		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0); }

		[[nodiscard]] bool hasNaN() const noexcept { return std::isnan(x) || std::isnan(y); }

		// A NaN difference fails the test.
		[[nodiscard]] bool epsilonEquals(const Vector2D& v, value_type epsilon) const noexcept
		{
			return (std::abs(x - v.x) <= epsilon) && (std::abs(y - v.y) <= epsilon);
		}

		[[nodiscard]] constexpr bool hasSameDirection(const Vector2D& v) const noexcept { return (dot(v) > 0); }
		[[nodiscard]] constexpr bool hasOppositeDirection(const Vector2D& v) const noexcept { return (dot(v) < 0); }

		// ---- Measures -------------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type dot(const Vector2D& v) const noexcept { return (x * v.x) + (y * v.y); }

		// Positive when v points clockwise from this vector on the y-down screen.
		[[nodiscard]] constexpr value_type cross(const Vector2D& v) const noexcept { return (x * v.y) - (y * v.x); }

		[[nodiscard]] constexpr value_type lengthSq() const noexcept { return (x * x) + (y * y); }
		[[nodiscard]] value_type length() const noexcept { return std::sqrt(lengthSq()); }
		[[nodiscard]] value_type invLength() const noexcept { return value_type{ 1 } / length(); }
		[[nodiscard]] value_type manhattanLength() const noexcept { return std::abs(x) + std::abs(y); }

		[[nodiscard]] value_type distanceFrom(value_type _x, value_type _y) const noexcept { return (*this - Vector2D{ _x, _y }).length(); }
		[[nodiscard]] value_type distanceFrom(const Vector2D& v) const noexcept { return (*this - v).length(); }
		[[nodiscard]] constexpr value_type distanceFromSq(value_type _x, value_type _y) const noexcept { return (*this - Vector2D{ _x, _y }).lengthSq(); }
		[[nodiscard]] constexpr value_type distanceFromSq(const Vector2D& v) const noexcept { return (*this - v).lengthSq(); }
		[[nodiscard]] value_type manhattanDistanceFrom(value_type _x, value_type _y) const noexcept { return (*this - Vector2D{ _x, _y }).manhattanLength(); }
		[[nodiscard]] value_type manhattanDistanceFrom(const Vector2D& v) const noexcept { return (*this - v).manhattanLength(); }

		// Plain comparisons, not NaN tests: a NaN component wins or loses by the order of the test.
		[[nodiscard]] constexpr value_type maxComponent() const noexcept { return (x < y) ? y : x; }
		[[nodiscard]] constexpr value_type minComponent() const noexcept { return (y < x) ? y : x; }

		// ---- Length ---------------------------------------------------------------------------------

		// A zero vector becomes (0, 0); a NaN length squared counts as non-zero, so NaN stays NaN.
		Vector2D& normalize() noexcept
		{
			const value_type lsq = lengthSq();
			if (lsq == 0)
			{
				clear();
				return *this;
			}
			return (*this *= (value_type{ 1 } / std::sqrt(lsq)));
		}

		// A zero vector comes back unchanged.
		[[nodiscard]] Vector2D normalized() const noexcept
		{
			const value_type lsq = lengthSq();
			if (lsq == 0)
			{
				return *this;
			}
			return *this * (value_type{ 1 } / std::sqrt(lsq));
		}

		Vector2D& setLength(value_type newLength) noexcept
		{
			const value_type current = length();
			if (current == 0)
			{
				return *this;
			}
			return (*this *= (newLength / current));
		}

		[[nodiscard]] Vector2D withLength(value_type newLength) const noexcept { return Vector2D{ *this }.setLength(newLength); }

		Vector2D& limitLengthSelf(value_type maxLength) noexcept
		{
			const value_type current = length();
			if (current > maxLength)
			{
				*this *= (maxLength / current);
			}
			return *this;
		}

		[[nodiscard]] Vector2D limitLength(value_type maxLength) const noexcept { return Vector2D{ *this }.limitLengthSelf(maxLength); }

		// ---- Direction and position -----------------------------------------------------------------

		// Straight up is 0, right pi/2, down pi, left -pi/2; NaN for the zero vector.
		[[nodiscard]] value_type getAngle() const noexcept
		{
			if ((x == 0) && (y == 0))
			{
				return std::numeric_limits<value_type>::quiet_NaN();
			}
			return std::atan2(x, -y);
		}

		// The signed angle that turns this vector onto v, positive clockwise; NaN if either is zero.
		[[nodiscard]] value_type getAngle(const Vector2D& v) const noexcept
		{
			if (isZero() || v.isZero())
			{
				return std::numeric_limits<value_type>::quiet_NaN();
			}
			return std::atan2(cross(v), dot(v));
		}

		[[nodiscard]] constexpr Vector2D getPerpendicularCW() const noexcept { return{ -y, x }; }
		[[nodiscard]] constexpr Vector2D getPerpendicularCCW() const noexcept { return{ y, -x }; }

		[[nodiscard]] constexpr Vector2D getMidpoint(const Vector2D& v) const noexcept
		{
			constexpr value_type half{ 0.5 };
			return{ (x * half) + (v.x * half), (y * half) + (v.y * half) };
		}

		// t is not clamped.
		[[nodiscard]] constexpr Vector2D lerp(const Vector2D& v, value_type t) const noexcept
		{
			return{ x + (v.x - x) * t, y + (v.y - y) * t };
		}

		[[nodiscard]] constexpr Vector2D projection(const Vector2D& onto) const noexcept
		{
			const value_type lsq = onto.lengthSq();
			if (lsq == 0)
			{
				return Zero();
			}
			return onto * dot(onto) * (value_type{ 1 } / lsq);
		}

		[[nodiscard]] Vector2D getPointByAngleAndDistance(value_type angle, value_type distance) const noexcept
		{
			return{ x + std::sin(angle) * distance, y - std::cos(angle) * distance };
		}

		// A positive angle turns clockwise on the screen, from +x towards +y.
		[[nodiscard]] Vector2D rotated(value_type angle) const noexcept
		{
			const value_type s = std::sin(angle);
			const value_type c = std::cos(angle);
			return{ (x * c) - (y * s), (y * c) + (x * s) };
		}

		Vector2D& rotate(value_type angle) noexcept { return (*this = rotated(angle)); }

		[[nodiscard]] Vector2D rotatedAt(const Vector2D& center, value_type angle) const noexcept
		{
			const value_type s = std::sin(angle);
			const value_type c = std::cos(angle);
			const Vector2D d = *this - center;
			return{ (d.x * c) - (d.y * s) + center.x, (d.y * c) + (d.x * s) + center.y };
		}

		Vector2D& rotateAt(const Vector2D& center, value_type angle) noexcept { return (*this = rotatedAt(center, angle)); }

		// The components truncated towards zero, saturating at the int32 range; NaN gives 0.
		[[nodiscard]] constexpr Point asPoint() const noexcept;

		// Each component limited to the rectangle's span, the far edge tested first, so a rectangle
		// of negative size yields its far edge and a NaN component stays NaN (defined with RectF).
		constexpr Vector2D& clamp(const RectF& rect) noexcept;

		[[nodiscard]] constexpr Vector2D clamped(const RectF& rect) const noexcept;

		// A circle centred here (defined with Circle).
		[[nodiscard]] constexpr Circle asCircle(double r) const noexcept;

		// ---- Swizzles -------------------------------------------------------------------------------

		[[nodiscard]] constexpr Vector2D xx() const noexcept { return{ x, x }; }
		[[nodiscard]] constexpr Vector2D xy() const noexcept { return{ x, y }; }
		[[nodiscard]] constexpr Vector2D yx() const noexcept { return{ y, x }; }
		[[nodiscard]] constexpr Vector2D yy() const noexcept { return{ y, y }; }
		[[nodiscard]] constexpr Vector2D x0() const noexcept { return{ x, 0 }; }
		[[nodiscard]] constexpr Vector2D y0() const noexcept { return{ 0, y }; }
		[[nodiscard]] constexpr Vector3D<value_type> xy0() const noexcept;

		// ---- Hash -----------------------------------------------------------------------------------

		// Over the bytes of the components: 0 and -0 hash differently.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	// "(x, y)", each component by ToString(value, decimalPlaces).
	void Formatter(FormatData& formatData, const Vec2& value);
	void Formatter(FormatData& formatData, const Float2& value);
}

#include "geometry/VectorCross.hpp"
