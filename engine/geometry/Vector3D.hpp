// Vector3D<T>: the 3D vector of the engine, as Vec3 (double) and Float3 (float).
//
// Unlike the y-down 2D convention, 3D space has y pointing up and z forward: Up() is (0, 1, 0) and
// Forward() is (0, 0, 1).
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>

#include "geometry/Fwd.hpp"

namespace qrv
{
	// Holds three public components and no derived state, so a length or an angle is worked out
	// afresh at each call and a field may be written directly. Methods come in pairs: normalize,
	// setLength, limitLengthSelf and moveBy change the vector and return it for chaining, while
	// normalized, withLength, limitLength and movedBy leave it alone and return a copy. Members
	// that take or return a Vector2D or Vector4D are only declared here and get their bodies from
	// VectorCross.hpp.
	template <class Type>
	struct Vector3D
	{
		using value_type = Type;

		static constexpr size_t Dimension = 3;

		// The fields have no initialisers: a local declared as "Vec3 v;" holds indeterminate
		// values, while "Vec3 v{};" is zeroed. hash() reads the object as raw bytes, so a new
		// field or another field order changes the hashes.
		value_type x;
		value_type y;
		value_type z;

		// ---- Construction --------------------------------------------------------------------------

		Vector3D() = default;

		constexpr Vector3D(value_type _x, value_type _y, value_type _z) noexcept
			: x{ _x }, y{ _y }, z{ _z } {}

		// The body is in VectorCross.hpp, because reading the parts of xy needs Vector2D to be
		// complete.
		constexpr Vector3D(const Vector2D<value_type>& xy, value_type _z) noexcept;

		constexpr Vector3D(value_type _x, const Vector2D<value_type>& yz) noexcept;

		// Not explicit, so Float3 and Vec3 turn into each other without a cast, also where
		// precision is lost. With the member operators below the left operand decides the result:
		// Float3 + Vec3 converts the right side and gives a Float3.
		template <class U>
		constexpr Vector3D(const Vector3D<U>& v) noexcept
			: x{ static_cast<value_type>(v.x) }, y{ static_cast<value_type>(v.y) }, z{ static_cast<value_type>(v.z) } {}

		// ---- Named vectors --------------------------------------------------------------------------

		[[nodiscard]] static constexpr Vector3D Zero() noexcept { return{ 0, 0, 0 }; }
		[[nodiscard]] static constexpr Vector3D One() noexcept { return{ 1, 1, 1 }; }
		// Without an argument this equals One().
		[[nodiscard]] static constexpr Vector3D All(value_type value = 1) noexcept { return{ value, value, value }; }
		[[nodiscard]] static constexpr Vector3D UnitX() noexcept { return{ 1, 0, 0 }; }
		[[nodiscard]] static constexpr Vector3D UnitY() noexcept { return{ 0, 1, 0 }; }
		[[nodiscard]] static constexpr Vector3D UnitZ() noexcept { return{ 0, 0, 1 }; }
		// Left, Down and Backward negate the length, so a negative length turns them round:
		// Left(-2) is (2, 0, 0), the same as Right(2).
		[[nodiscard]] static constexpr Vector3D Left(value_type length = 1) noexcept { return{ -length, 0, 0 }; }
		[[nodiscard]] static constexpr Vector3D Right(value_type length = 1) noexcept { return{ length, 0, 0 }; }
		[[nodiscard]] static constexpr Vector3D Up(value_type length = 1) noexcept { return{ 0, length, 0 }; }
		[[nodiscard]] static constexpr Vector3D Down(value_type length = 1) noexcept { return{ 0, -length, 0 }; }
		[[nodiscard]] static constexpr Vector3D Forward(value_type length = 1) noexcept { return{ 0, 0, length }; }
		[[nodiscard]] static constexpr Vector3D Backward(value_type length = 1) noexcept { return{ 0, 0, -length }; }

		// ---- Components -----------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			// An index past 2 is not an error but reads as 0. The index is unsigned, so a negative
			// number passed in becomes a huge one and gives 0 too.
			return (index == 0) ? x : (index == 1) ? y : (index == 2) ? z : value_type{ 0 };
		}

		// The arguments are copies, so the vector's own fields may be passed in another order:
		// v.set(v.z, v.y, v.x) reverses v correctly.
		constexpr Vector3D& set(value_type _x, value_type _y, value_type _z) noexcept { x = _x; y = _y; z = _z; return *this; }
		constexpr Vector3D& set(const Vector3D& v) noexcept { return (*this = v); }

		[[nodiscard]] constexpr Vector3D withX(value_type _x) const noexcept { return{ _x, y, z }; }
		[[nodiscard]] constexpr Vector3D withY(value_type _y) const noexcept { return{ x, _y, z }; }
		[[nodiscard]] constexpr Vector3D withZ(value_type _z) const noexcept { return{ x, y, _z }; }

		constexpr void clear() noexcept { x = 0; y = 0; z = 0; }

		// ---- Arithmetic -----------------------------------------------------------------------------

		[[nodiscard]] constexpr Vector3D operator +() const noexcept { return *this; }
		[[nodiscard]] constexpr Vector3D operator -() const noexcept { return{ -x, -y, -z }; }

		[[nodiscard]] constexpr Vector3D operator +(const Vector3D& v) const noexcept { return{ x + v.x, y + v.y, z + v.z }; }
		[[nodiscard]] constexpr Vector3D operator -(const Vector3D& v) const noexcept { return{ x - v.x, y - v.y, z - v.z }; }
		[[nodiscard]] constexpr Vector3D operator *(value_type s) const noexcept { return{ x * s, y * s, z * s }; }
		[[nodiscard]] constexpr Vector3D operator *(const Vector3D& v) const noexcept { return{ x * v.x, y * v.y, z * v.z }; }
		// One division and three multiplications instead of three divisions. The reciprocal is
		// rounded first, so the last bit can differ from dividing each component directly.
		// Dividing by 0 raises no error: the reciprocal is infinite, and a zero component becomes
		// NaN.
		[[nodiscard]] constexpr Vector3D operator /(value_type s) const noexcept { return *this * (value_type{ 1 } / s); }
		// Divides component by component without a reciprocal. A zero in v affects just the
		// matching component.
		[[nodiscard]] constexpr Vector3D operator /(const Vector3D& v) const noexcept { return{ x / v.x, y / v.y, z / v.z }; }

		constexpr Vector3D& operator +=(const Vector3D& v) noexcept { x += v.x; y += v.y; z += v.z; return *this; }
		constexpr Vector3D& operator -=(const Vector3D& v) noexcept { x -= v.x; y -= v.y; z -= v.z; return *this; }
		// The factor is taken by value on purpose of correctness: in v *= v.x a reference would
		// already see the changed x when y and z are scaled.
		constexpr Vector3D& operator *=(value_type s) noexcept { x *= s; y *= s; z *= s; return *this; }
		constexpr Vector3D& operator *=(const Vector3D& v) noexcept { x *= v.x; y *= v.y; z *= v.z; return *this; }
		constexpr Vector3D& operator /=(value_type s) noexcept { return (*this *= (value_type{ 1 } / s)); }
		constexpr Vector3D& operator /=(const Vector3D& v) noexcept { x /= v.x; y /= v.y; z /= v.z; return *this; }

		[[nodiscard]] friend constexpr Vector3D operator *(value_type s, const Vector3D& v) noexcept { return{ s * v.x, s * v.y, s * v.z }; }

		// Compares the fields exactly, so a vector holding NaN is unequal even to itself. Use
		// epsilonEquals for results that carry rounding errors.
		[[nodiscard]] friend constexpr bool operator ==(const Vector3D& a, const Vector3D& b) noexcept = default;

		constexpr Vector3D& moveBy(value_type dx, value_type dy, value_type dz) noexcept { x += dx; y += dy; z += dz; return *this; }
		constexpr Vector3D& moveBy(const Vector3D& v) noexcept { return (*this += v); }
		[[nodiscard]] constexpr Vector3D movedBy(value_type dx, value_type dy, value_type dz) const noexcept { return{ x + dx, y + dy, z + dz }; }
		[[nodiscard]] constexpr Vector3D movedBy(const Vector3D& v) const noexcept { return *this + v; }

		// ---- Tests ----------------------------------------------------------------------------------

		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0) && (z == 0); }

		[[nodiscard]] bool hasNaN() const noexcept { return std::isnan(x) || std::isnan(y) || std::isnan(z); }

		// The tolerance applies to each axis on its own, a cube around v rather than a sphere:
		// with epsilon 1 the vectors (0, 0, 0) and (1, 1, 1) match although they are about 1.73
		// apart. A difference of exactly epsilon still matches, and a NaN difference fails the
		// comparison.
		[[nodiscard]] bool epsilonEquals(const Vector3D& v, value_type epsilon) const noexcept
		{
			return (std::abs(x - v.x) <= epsilon) && (std::abs(y - v.y) <= epsilon) && (std::abs(z - v.z) <= epsilon);
		}

		// Tests only for an angle below 90 degrees, not for parallel vectors: (1, 0, 0) and (1, 5,
		// 0) have the dot product 1 and pass. For perpendicular or zero vectors the dot product is
		// 0, and both this and hasOppositeDirection are false.
		[[nodiscard]] constexpr bool hasSameDirection(const Vector3D& v) const noexcept { return (dot(v) > 0); }
		[[nodiscard]] constexpr bool hasOppositeDirection(const Vector3D& v) const noexcept { return (dot(v) < 0); }

		// ---- Measures -------------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type dot(const Vector3D& v) const noexcept { return (x * v.x) + (y * v.y) + (z * v.z); }

		// The result is perpendicular to both inputs and zero when they are parallel. The order
		// matters, since swapping the operands flips the sign: UnitX cross UnitY is (0, 0, 1), and
		// UnitY cross UnitX is (0, 0, -1).
		[[nodiscard]] constexpr Vector3D cross(const Vector3D& v) const noexcept
		{
			return{ (y * v.z) - (z * v.y), (z * v.x) - (x * v.z), (x * v.y) - (y * v.x) };
		}

		// Needs no square root, so it is the cheaper choice for comparing lengths; compare it with
		// the square of the limit.
		[[nodiscard]] constexpr value_type lengthSq() const noexcept { return (x * x) + (y * y) + (z * z); }
		[[nodiscard]] value_type length() const noexcept { return std::sqrt(lengthSq()); }
		// There is no test for zero here: a zero vector gives infinity.
		[[nodiscard]] value_type invLength() const noexcept { return value_type{ 1 } / length(); }
		[[nodiscard]] value_type manhattanLength() const noexcept { return std::abs(x) + std::abs(y) + std::abs(z); }

		[[nodiscard]] value_type distanceFrom(value_type _x, value_type _y, value_type _z) const noexcept { return (*this - Vector3D{ _x, _y, _z }).length(); }
		[[nodiscard]] value_type distanceFrom(const Vector3D& v) const noexcept { return (*this - v).length(); }
		// To test against a radius r, compare this with r * r and the root is not needed.
		[[nodiscard]] constexpr value_type distanceFromSq(value_type _x, value_type _y, value_type _z) const noexcept { return (*this - Vector3D{ _x, _y, _z }).lengthSq(); }
		[[nodiscard]] constexpr value_type distanceFromSq(const Vector3D& v) const noexcept { return (*this - v).lengthSq(); }
		[[nodiscard]] value_type manhattanDistanceFrom(value_type _x, value_type _y, value_type _z) const noexcept { return (*this - Vector3D{ _x, _y, _z }).manhattanLength(); }
		[[nodiscard]] value_type manhattanDistanceFrom(const Vector3D& v) const noexcept { return (*this - v).manhattanLength(); }

		// Plain comparisons in the order max(max(x, y), z): NaN is not treated specially.
		[[nodiscard]] constexpr value_type maxComponent() const noexcept
		{
			// Each comparison with NaN is false and keeps the value held so far. A NaN in x
			// therefore comes through to the result, while a NaN in y or z is passed over.
			const value_type xy = (x < y) ? y : x;
			return (xy < z) ? z : xy;
		}

		[[nodiscard]] constexpr value_type minComponent() const noexcept
		{
			const value_type xy = (y < x) ? y : x;
			return (z < xy) ? z : xy;
		}

		// The angle between the two vectors, in [0, pi]; pi when either is (nearly) zero.
		[[nodiscard]] value_type angleTo(const Vector3D& v) const noexcept
		{
			// One root of the product replaces two separate roots, and m is the product of both
			// lengths. The limit below applies to that product, so two short vectors can reach it
			// together although neither is zero.
			const value_type m = std::sqrt(lengthSq() * v.lengthSq());
			if (m < value_type(1e-7))
			{
				return std::numbers::pi_v<value_type>;
			}
			value_type c = dot(v) / m;
			// Rounding can push the cosine of parallel vectors slightly past 1 or -1, where acos
			// returns NaN, so it is clamped first.
			c = (c < -1) ? value_type{ -1 } : (1 < c) ? value_type{ 1 } : c;
			return std::acos(c);
		}

		// The target need not have unit length, because dividing by its squared length cancels it.
		// Projecting (3, 4, 0) on (2, 0, 0): lsq is 4, the dot product is 6, and the target times
		// 1.5 is (3, 0, 0).
		[[nodiscard]] constexpr Vector3D projectOnVector(const Vector3D& onto) const noexcept
		{
			const value_type lsq = onto.lengthSq();
			// The limit is on the squared length, so targets shorter than about 0.0003 count as
			// having no direction.
			if (lsq < value_type(1e-7))
			{
				return Zero();
			}
			return onto * (dot(onto) / lsq);
		}

		// Removes the part along the normal and keeps the rest. For (1, 2, 3) and the normal (0,
		// 2, 0), the dot product and lsq are both 4, so one whole normal is subtracted, leaving
		// (1, 0, 3).
		[[nodiscard]] constexpr Vector3D projectOnPlane(const Vector3D& planeNormal) const noexcept
		{
			const value_type lsq = planeNormal.lengthSq();
			if (lsq < value_type(1e-7))
			{
				// Without a usable normal there is no plane to project on, and the vector comes
				// back unchanged, whereas projectOnVector returns zero in that case.
				return *this;
			}
			return *this - planeNormal * (dot(planeNormal) / lsq);
		}

		// ---- Length ---------------------------------------------------------------------------------

		Vector3D& normalize() noexcept
		{
			const value_type lsq = lengthSq();
			// Guards the division below. The squared sum can also underflow to 0 for extremely
			// small components, and clear() then makes the vector exactly zero.
			if (lsq == 0)
			{
				clear();
				return *this;
			}
			return (*this *= (value_type{ 1 } / std::sqrt(lsq)));
		}

		[[nodiscard]] Vector3D normalized() const noexcept
		{
			const value_type lsq = lengthSq();
			if (lsq == 0)
			{
				// Here the vector is returned as it is, without the clearing that normalize does.
				return *this;
			}
			return *this * (value_type{ 1 } / std::sqrt(lsq));
		}

		// Scales by the ratio of the lengths: (3, 4, 0) set to 10 is multiplied by 10 / 5 and
		// becomes (6, 8, 0). A zero vector has no direction to stretch and stays zero. A negative
		// length reverses the direction.
		Vector3D& setLength(value_type newLength) noexcept
		{
			const value_type current = length();
			if (current == 0)
			{
				return *this;
			}
			return (*this *= (newLength / current));
		}

		[[nodiscard]] Vector3D withLength(value_type newLength) const noexcept { return Vector3D{ *this }.setLength(newLength); }

		// Only ever shortens. With a maxLength of 0 or more, a zero vector fails the comparison,
		// so the division never sees a zero length.
		Vector3D& limitLengthSelf(value_type maxLength) noexcept
		{
			const value_type current = length();
			if (current > maxLength)
			{
				*this *= (maxLength / current);
			}
			return *this;
		}

		[[nodiscard]] Vector3D limitLength(value_type maxLength) const noexcept { return Vector3D{ *this }.limitLengthSelf(maxLength); }

		// Halves before adding, so that two very large components do not overflow in the sum.
		[[nodiscard]] constexpr Vector3D getMidpoint(const Vector3D& v) const noexcept
		{
			constexpr value_type half{ 0.5 };
			return{ (x * half) + (v.x * half), (y * half) + (v.y * half), (z * half) + (v.z * half) };
		}

		// t is not limited to 0..1: values outside extrapolate along the line. From (0, 0, 0) to
		// (10, 20, 30), t = 0.25 gives (2.5, 5, 7.5) and t = 2 gives (20, 40, 60).
		[[nodiscard]] constexpr Vector3D lerp(const Vector3D& v, value_type t) const noexcept
		{
			return{ x + (v.x - x) * t, y + (v.y - y) * t, z + (v.z - z) * t };
		}

		// ---- Swizzles -------------------------------------------------------------------------------

		[[nodiscard]] constexpr Vector2D<value_type> xx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> xy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> xz() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yz() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zz() const noexcept;

		[[nodiscard]] constexpr Vector3D xxx() const noexcept { return{ x, x, x }; }
		[[nodiscard]] constexpr Vector3D yyy() const noexcept { return{ y, y, y }; }
		[[nodiscard]] constexpr Vector3D zzz() const noexcept { return{ z, z, z }; }
		[[nodiscard]] constexpr Vector3D xyz() const noexcept { return{ x, y, z }; }
		[[nodiscard]] constexpr Vector3D xzy() const noexcept { return{ x, z, y }; }
		[[nodiscard]] constexpr Vector3D yxz() const noexcept { return{ y, x, z }; }
		[[nodiscard]] constexpr Vector3D yzx() const noexcept { return{ y, z, x }; }
		[[nodiscard]] constexpr Vector3D zxy() const noexcept { return{ z, x, y }; }
		[[nodiscard]] constexpr Vector3D zyx() const noexcept { return{ z, y, x }; }

		// With 4x4 transforms w decides whether a translation applies: xyz0 suits directions,
		// which must not be moved, and xyz1 suits positions.
		[[nodiscard]] constexpr Vector4D<value_type> xyz0() const noexcept;
		[[nodiscard]] constexpr Vector4D<value_type> xyz1() const noexcept;

		// ---- Hash -----------------------------------------------------------------------------------

		[[nodiscard]] uint64 hash() const noexcept;
	};

	// "(x, y, z)", each component by ToString(value, decimalPlaces).
	void Formatter(FormatData& formatData, const Vec3& value);
	// Needs its own overload: with the Vec3 one alone, a Float3 would convert implicitly and be
	// formatted as doubles.
	void Formatter(FormatData& formatData, const Float3& value);
}

#include "geometry/VectorCross.hpp"
