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
	/// A 2D vector or position of floating-point components (Vec2 for double, Float2 for float).
	template <class Type>
	struct Vector2D
	{
		/// The component type.
		using value_type = Type;

		/// Number of components.
		static constexpr size_t Dimension = 2;

		value_type x; ///< X component (grows to the right).
		value_type y; ///< Y component (grows downwards).

		// ---- Construction --------------------------------------------------------------------------

		/// Makes an uninitialised vector, or one from its two components.
		///@{
		Vector2D() = default;

		constexpr Vector2D(value_type _x, value_type _y) noexcept
			: x{ _x }, y{ _y } {}
		///@}

		/// Converts from the other precision, or from an integer Point.
		///@{
		template <class U>
		constexpr Vector2D(const Vector2D<U>& v) noexcept
			: x{ static_cast<value_type>(v.x) }, y{ static_cast<value_type>(v.y) } {}

		constexpr Vector2D(const Point& p) noexcept;
		///@}

		// ---- Named vectors --------------------------------------------------------------------------

		/// (0, 0).
		[[nodiscard]] static constexpr Vector2D Zero() noexcept { return{ 0, 0 }; }
		/// (1, 1).
		[[nodiscard]] static constexpr Vector2D One() noexcept { return{ 1, 1 }; }
		/// A vector with both components set to the value.
		[[nodiscard]] static constexpr Vector2D All(value_type value = 1) noexcept { return{ value, value }; }
		/// (1, 0).
		[[nodiscard]] static constexpr Vector2D UnitX() noexcept { return{ 1, 0 }; }
		/// (0, 1).
		[[nodiscard]] static constexpr Vector2D UnitY() noexcept { return{ 0, 1 }; }
		/// A vector of the length pointing left, right, up (negative y) or down.
		///@{
		[[nodiscard]] static constexpr Vector2D Left(value_type length = 1) noexcept { return{ -length, 0 }; }
		[[nodiscard]] static constexpr Vector2D Right(value_type length = 1) noexcept { return{ length, 0 }; }
		[[nodiscard]] static constexpr Vector2D Up(value_type length = 1) noexcept { return{ 0, -length }; }
		[[nodiscard]] static constexpr Vector2D Down(value_type length = 1) noexcept { return{ 0, length }; }
		///@}

		/// Relative positions in a box from (0, 0) at the top left to (1, 1) at the bottom right.
		///@{
		[[nodiscard]] static constexpr Vector2D AnchorTopLeft() noexcept { return{ 0, 0 }; }
		[[nodiscard]] static constexpr Vector2D AnchorTopCenter() noexcept { return{ 0.5, 0 }; }
		[[nodiscard]] static constexpr Vector2D AnchorTopRight() noexcept { return{ 1, 0 }; }
		[[nodiscard]] static constexpr Vector2D AnchorLeftCenter() noexcept { return{ 0, 0.5 }; }
		[[nodiscard]] static constexpr Vector2D AnchorCenter() noexcept { return{ 0.5, 0.5 }; }
		[[nodiscard]] static constexpr Vector2D AnchorRightCenter() noexcept { return{ 1, 0.5 }; }
		[[nodiscard]] static constexpr Vector2D AnchorBottomLeft() noexcept { return{ 0, 1 }; }
		[[nodiscard]] static constexpr Vector2D AnchorBottomCenter() noexcept { return{ 0.5, 1 }; }
		[[nodiscard]] static constexpr Vector2D AnchorBottomRight() noexcept { return{ 1, 1 }; }
		///@}

		// ---- Components -----------------------------------------------------------------------------

		/// The component at the index (0 is x, 1 is y); 0 for any other index.
		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? x : (index == 1) ? y : value_type{ 0 };
		}

		/// Sets both components; returns *this.
		///@{
		constexpr Vector2D& set(value_type _x, value_type _y) noexcept { x = _x; y = _y; return *this; }
		constexpr Vector2D& set(const Vector2D& v) noexcept { return (*this = v); }
		///@}

		/// A copy with x or y replaced.
		///@{
		[[nodiscard]] constexpr Vector2D withX(value_type _x) const noexcept { return{ _x, y }; }
		[[nodiscard]] constexpr Vector2D withY(value_type _y) const noexcept { return{ x, _y }; }
		///@}

		/// Sets both components to 0.
		constexpr void clear() noexcept { x = 0; y = 0; }

		// ---- Arithmetic -----------------------------------------------------------------------------

		/// Unary plus and negation.
		///@{
		[[nodiscard]] constexpr Vector2D operator +() const noexcept { return *this; }
		[[nodiscard]] constexpr Vector2D operator -() const noexcept { return{ -x, -y }; }
		///@}

		/// Component-wise sum, difference and product, or product with a scalar.
		///@{
		[[nodiscard]] constexpr Vector2D operator +(const Vector2D& v) const noexcept { return{ x + v.x, y + v.y }; }
		[[nodiscard]] constexpr Vector2D operator -(const Vector2D& v) const noexcept { return{ x - v.x, y - v.y }; }
		[[nodiscard]] constexpr Vector2D operator *(value_type s) const noexcept { return{ x * s, y * s }; }
		[[nodiscard]] constexpr Vector2D operator *(const Vector2D& v) const noexcept { return{ x * v.x, y * v.y }; }
		///@}

		/// Component-wise quotient, or quotient by a scalar (one reciprocal, then two products).
		///@{
		[[nodiscard]] constexpr Vector2D operator /(value_type s) const noexcept { return *this * (value_type{ 1 } / s); }
		[[nodiscard]] constexpr Vector2D operator /(const Vector2D& v) const noexcept { return{ x / v.x, y / v.y }; }
		///@}

		/// Compound assignment forms of the operators above; return *this.
		///@{
		constexpr Vector2D& operator +=(const Vector2D& v) noexcept { x += v.x; y += v.y; return *this; }
		constexpr Vector2D& operator -=(const Vector2D& v) noexcept { x -= v.x; y -= v.y; return *this; }
		constexpr Vector2D& operator *=(value_type s) noexcept { x *= s; y *= s; return *this; }
		constexpr Vector2D& operator *=(const Vector2D& v) noexcept { x *= v.x; y *= v.y; return *this; }
		constexpr Vector2D& operator /=(value_type s) noexcept { return (*this *= (value_type{ 1 } / s)); }
		constexpr Vector2D& operator /=(const Vector2D& v) noexcept { x /= v.x; y /= v.y; return *this; }
		///@}

		/// Scalar times vector.
		[[nodiscard]] friend constexpr Vector2D operator *(value_type s, const Vector2D& v) noexcept { return{ s * v.x, s * v.y }; }

		/// Two vectors are equal when both components compare equal.
		[[nodiscard]] friend constexpr bool operator ==(const Vector2D& a, const Vector2D& b) noexcept = default;

		/// Moves the vector by (dx, dy) or by v; returns *this.
		///@{
		constexpr Vector2D& moveBy(value_type dx, value_type dy) noexcept { x += dx; y += dy; return *this; }
		constexpr Vector2D& moveBy(const Vector2D& v) noexcept { return (*this += v); }
		///@}
		/// A copy moved by (dx, dy) or by v.
		///@{
		[[nodiscard]] constexpr Vector2D movedBy(value_type dx, value_type dy) const noexcept { return{ x + dx, y + dy }; }
		[[nodiscard]] constexpr Vector2D movedBy(const Vector2D& v) const noexcept { return *this + v; }
		///@}

		// ---- Tests ----------------------------------------------------------------------------------

		/// Both components are zero (-0 counts as zero, NaN does not).
		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0); }

		/// Either component is NaN.
		[[nodiscard]] bool hasNaN() const noexcept { return std::isnan(x) || std::isnan(y); }

		/// Each component lies within epsilon of v's; a NaN difference fails the test.
		[[nodiscard]] bool epsilonEquals(const Vector2D& v, value_type epsilon) const noexcept
		{
			return (std::abs(x - v.x) <= epsilon) && (std::abs(y - v.y) <= epsilon);
		}

		/// The dot product with v is positive.
		[[nodiscard]] constexpr bool hasSameDirection(const Vector2D& v) const noexcept { return (dot(v) > 0); }
		/// The dot product with v is negative.
		[[nodiscard]] constexpr bool hasOppositeDirection(const Vector2D& v) const noexcept { return (dot(v) < 0); }

		// ---- Measures -------------------------------------------------------------------------------

		/// The dot product.
		[[nodiscard]] constexpr value_type dot(const Vector2D& v) const noexcept { return (x * v.x) + (y * v.y); }

		/// The 2D cross product; positive when v points clockwise from this vector on the y-down screen.
		[[nodiscard]] constexpr value_type cross(const Vector2D& v) const noexcept { return (x * v.y) - (y * v.x); }

		/// The squared length.
		[[nodiscard]] constexpr value_type lengthSq() const noexcept { return (x * x) + (y * y); }
		/// The length.
		[[nodiscard]] value_type length() const noexcept { return std::sqrt(lengthSq()); }
		/// 1 / length (infinite for the zero vector).
		[[nodiscard]] value_type invLength() const noexcept { return value_type{ 1 } / length(); }
		/// |x| + |y|.
		[[nodiscard]] value_type manhattanLength() const noexcept { return std::abs(x) + std::abs(y); }

		/// The distance, or squared distance, to the other position.
		///@{
		[[nodiscard]] value_type distanceFrom(value_type _x, value_type _y) const noexcept { return (*this - Vector2D{ _x, _y }).length(); }
		[[nodiscard]] value_type distanceFrom(const Vector2D& v) const noexcept { return (*this - v).length(); }
		[[nodiscard]] constexpr value_type distanceFromSq(value_type _x, value_type _y) const noexcept { return (*this - Vector2D{ _x, _y }).lengthSq(); }
		[[nodiscard]] constexpr value_type distanceFromSq(const Vector2D& v) const noexcept { return (*this - v).lengthSq(); }
		///@}
		/// The Manhattan distance to the other position.
		///@{
		[[nodiscard]] value_type manhattanDistanceFrom(value_type _x, value_type _y) const noexcept { return (*this - Vector2D{ _x, _y }).manhattanLength(); }
		[[nodiscard]] value_type manhattanDistanceFrom(const Vector2D& v) const noexcept { return (*this - v).manhattanLength(); }
		///@}

		/// The larger or the smaller component; a NaN component wins or loses by the order of the test.
		///@{
		[[nodiscard]] constexpr value_type maxComponent() const noexcept { return (x < y) ? y : x; }
		[[nodiscard]] constexpr value_type minComponent() const noexcept { return (y < x) ? y : x; }
		///@}

		// ---- Length ---------------------------------------------------------------------------------

		/// Scales the vector to length 1; the zero vector becomes (0, 0) and a NaN vector stays NaN.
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

		/// A copy of length 1; the zero vector comes back unchanged.
		[[nodiscard]] Vector2D normalized() const noexcept
		{
			const value_type lsq = lengthSq();
			if (lsq == 0)
			{
				return *this;
			}
			return *this * (value_type{ 1 } / std::sqrt(lsq));
		}

		/// Scales the vector to the length; the zero vector stays as it is.
		Vector2D& setLength(value_type newLength) noexcept
		{
			const value_type current = length();
			if (current == 0)
			{
				return *this;
			}
			return (*this *= (newLength / current));
		}

		/// A copy scaled to the length; the zero vector stays as it is.
		[[nodiscard]] Vector2D withLength(value_type newLength) const noexcept { return Vector2D{ *this }.setLength(newLength); }

		/// Shortens the vector to maxLength when it is longer.
		Vector2D& limitLengthSelf(value_type maxLength) noexcept
		{
			const value_type current = length();
			if (current > maxLength)
			{
				*this *= (maxLength / current);
			}
			return *this;
		}

		/// A copy shortened to maxLength when it is longer.
		[[nodiscard]] Vector2D limitLength(value_type maxLength) const noexcept { return Vector2D{ *this }.limitLengthSelf(maxLength); }

		// ---- Direction and position -----------------------------------------------------------------

		/// The direction: 0 straight up, pi/2 right, pi down, -pi/2 left; NaN for the zero vector.
		[[nodiscard]] value_type getAngle() const noexcept
		{
			if ((x == 0) && (y == 0))
			{
				return std::numeric_limits<value_type>::quiet_NaN();
			}
			return std::atan2(x, -y);
		}

		/// The signed angle that turns this vector onto v, positive clockwise; NaN if either is zero.
		[[nodiscard]] value_type getAngle(const Vector2D& v) const noexcept
		{
			if (isZero() || v.isZero())
			{
				return std::numeric_limits<value_type>::quiet_NaN();
			}
			return std::atan2(cross(v), dot(v));
		}

		/// The vector turned a quarter turn clockwise on the screen.
		[[nodiscard]] constexpr Vector2D getPerpendicularCW() const noexcept { return{ -y, x }; }
		/// The vector turned a quarter turn counter-clockwise on the screen.
		[[nodiscard]] constexpr Vector2D getPerpendicularCCW() const noexcept { return{ y, -x }; }

		/// The point halfway to v.
		[[nodiscard]] constexpr Vector2D getMidpoint(const Vector2D& v) const noexcept
		{
			constexpr value_type half{ 0.5 };
			return{ (x * half) + (v.x * half), (y * half) + (v.y * half) };
		}

		/// Linear interpolation towards v (t = 0 gives this vector, 1 gives v); t is not clamped.
		[[nodiscard]] constexpr Vector2D lerp(const Vector2D& v, value_type t) const noexcept
		{
			return{ x + (v.x - x) * t, y + (v.y - y) * t };
		}

		/// The projection of this vector onto the other one; zero when onto is the zero vector.
		[[nodiscard]] constexpr Vector2D projection(const Vector2D& onto) const noexcept
		{
			const value_type lsq = onto.lengthSq();
			if (lsq == 0)
			{
				return Zero();
			}
			return onto * dot(onto) * (value_type{ 1 } / lsq);
		}

		/// The point at the distance from here in the direction of the angle.
		[[nodiscard]] Vector2D getPointByAngleAndDistance(value_type angle, value_type distance) const noexcept
		{
			return{ x + std::sin(angle) * distance, y - std::cos(angle) * distance };
		}

		/// A copy rotated by the angle; a positive angle turns clockwise on the screen, from +x towards +y.
		[[nodiscard]] Vector2D rotated(value_type angle) const noexcept
		{
			const value_type s = std::sin(angle);
			const value_type c = std::cos(angle);
			return{ (x * c) - (y * s), (y * c) + (x * s) };
		}

		/// Rotates the vector by the angle (positive is clockwise on the screen); returns *this.
		Vector2D& rotate(value_type angle) noexcept { return (*this = rotated(angle)); }

		/// A copy rotated by the angle about the centre.
		[[nodiscard]] Vector2D rotatedAt(const Vector2D& center, value_type angle) const noexcept
		{
			const value_type s = std::sin(angle);
			const value_type c = std::cos(angle);
			const Vector2D d = *this - center;
			return{ (d.x * c) - (d.y * s) + center.x, (d.y * c) + (d.x * s) + center.y };
		}

		/// Rotates the vector by the angle about the centre; returns *this.
		Vector2D& rotateAt(const Vector2D& center, value_type angle) noexcept { return (*this = rotatedAt(center, angle)); }

		/// The components truncated towards zero, saturating at the int32 range; NaN gives 0.
		[[nodiscard]] constexpr Point asPoint() const noexcept;

		/// Limits each component to the rectangle's span, the far edge tested first, so a rectangle
		/// of negative size yields its far edge and a NaN component stays NaN.
		constexpr Vector2D& clamp(const RectF& rect) noexcept;

		/// A copy limited to the rectangle, as clamp() does.
		[[nodiscard]] constexpr Vector2D clamped(const RectF& rect) const noexcept;

		/// A circle of radius r centred here.
		[[nodiscard]] constexpr Circle asCircle(double r) const noexcept;

		// ---- Swizzles -------------------------------------------------------------------------------

		/// Swizzles: a vector from the named components (0 for a zero component).
		///@{
		[[nodiscard]] constexpr Vector2D xx() const noexcept { return{ x, x }; }
		[[nodiscard]] constexpr Vector2D xy() const noexcept { return{ x, y }; }
		[[nodiscard]] constexpr Vector2D yx() const noexcept { return{ y, x }; }
		[[nodiscard]] constexpr Vector2D yy() const noexcept { return{ y, y }; }
		[[nodiscard]] constexpr Vector2D x0() const noexcept { return{ x, 0 }; }
		[[nodiscard]] constexpr Vector2D y0() const noexcept { return{ 0, y }; }
		[[nodiscard]] constexpr Vector3D<value_type> xy0() const noexcept;
		///@}

		// ---- Hash -----------------------------------------------------------------------------------

		/// A hash over the bytes of the components: 0 and -0 hash differently.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	/// Writes "(x, y)", each component by ToString(value, decimalPlaces).
	///@{
	void Formatter(FormatData& formatData, const Vec2& value);
	void Formatter(FormatData& formatData, const Float2& value);
	///@}
}

#include "geometry/VectorCross.hpp"
