// Vector4D<T>: the 4D vector of the engine, as Vec4 (double) and Float4 (float). Float4 carries
// colours and shader constants to the graphics device.
#pragma once

#include <cmath>
#include <cstddef>

#include "geometry/Fwd.hpp"

namespace qrv
{
	/// A 4D vector of floating-point components (Vec4 for double, Float4 for float), also used for colours and shader constants.
	template <class Type>
	struct Vector4D
	{
		/// The component type.
		using value_type = Type;

		/// Number of components.
		static constexpr size_t Dimension = 4;

		value_type x; ///< X component.
		value_type y; ///< Y component.
		value_type z; ///< Z component.
		value_type w; ///< W component.

		// ---- Construction --------------------------------------------------------------------------

		/// Makes an uninitialised vector.
		Vector4D() = default;

		/// A vector from its four components.
		constexpr Vector4D(value_type _x, value_type _y, value_type _z, value_type _w) noexcept
			: x{ _x }, y{ _y }, z{ _z }, w{ _w } {}

		/// A vector from smaller vectors and single components, taken in order x, y, z, w.
		///@{
		constexpr Vector4D(const Vector2D<value_type>& xy, const Vector2D<value_type>& zw) noexcept;
		constexpr Vector4D(const Vector2D<value_type>& xy, value_type _z, value_type _w) noexcept;
		constexpr Vector4D(const Vector3D<value_type>& xyz, value_type _w) noexcept;
		constexpr Vector4D(value_type _x, const Vector2D<value_type>& yz, value_type _w) noexcept;
		constexpr Vector4D(value_type _x, const Vector3D<value_type>& yzw) noexcept;
		constexpr Vector4D(value_type _x, value_type _y, const Vector2D<value_type>& zw) noexcept;
		///@}

		/// Converts from the other precision.
		template <class U>
		constexpr Vector4D(const Vector4D<U>& v) noexcept
			: x{ static_cast<value_type>(v.x) }, y{ static_cast<value_type>(v.y) },
			  z{ static_cast<value_type>(v.z) }, w{ static_cast<value_type>(v.w) } {}

		// ---- Named vectors --------------------------------------------------------------------------

		/// (0, 0, 0, 0).
		[[nodiscard]] static constexpr Vector4D Zero() noexcept { return{ 0, 0, 0, 0 }; }
		/// (1, 1, 1, 1).
		[[nodiscard]] static constexpr Vector4D One() noexcept { return{ 1, 1, 1, 1 }; }
		/// A vector with all four components set to the value.
		[[nodiscard]] static constexpr Vector4D All(value_type value = 1) noexcept { return{ value, value, value, value }; }
		/// (1, 0, 0, 0).
		[[nodiscard]] static constexpr Vector4D UnitX() noexcept { return{ 1, 0, 0, 0 }; }
		/// (0, 1, 0, 0).
		[[nodiscard]] static constexpr Vector4D UnitY() noexcept { return{ 0, 1, 0, 0 }; }
		/// (0, 0, 1, 0).
		[[nodiscard]] static constexpr Vector4D UnitZ() noexcept { return{ 0, 0, 1, 0 }; }
		/// (0, 0, 0, 1).
		[[nodiscard]] static constexpr Vector4D UnitW() noexcept { return{ 0, 0, 0, 1 }; }

		// ---- Components -----------------------------------------------------------------------------

		/// The component at the index (0 x, 1 y, 2 z, 3 w); 0 for any other index.
		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? x : (index == 1) ? y : (index == 2) ? z : (index == 3) ? w : value_type{ 0 };
		}

		/// Sets the components, from single values or smaller vectors in order x, y, z, w; returns *this.
		///@{
		constexpr Vector4D& set(value_type _x, value_type _y, value_type _z, value_type _w) noexcept { x = _x; y = _y; z = _z; w = _w; return *this; }
		constexpr Vector4D& set(const Vector4D& v) noexcept { return (*this = v); }
		constexpr Vector4D& set(const Vector2D<value_type>& xy, const Vector2D<value_type>& zw) noexcept { return (*this = Vector4D{ xy, zw }); }
		constexpr Vector4D& set(const Vector2D<value_type>& xy, value_type _z, value_type _w) noexcept { return (*this = Vector4D{ xy, _z, _w }); }
		constexpr Vector4D& set(const Vector3D<value_type>& xyz, value_type _w) noexcept { return (*this = Vector4D{ xyz, _w }); }
		constexpr Vector4D& set(value_type _x, const Vector2D<value_type>& yz, value_type _w) noexcept { return (*this = Vector4D{ _x, yz, _w }); }
		constexpr Vector4D& set(value_type _x, const Vector3D<value_type>& yzw) noexcept { return (*this = Vector4D{ _x, yzw }); }
		constexpr Vector4D& set(value_type _x, value_type _y, const Vector2D<value_type>& zw) noexcept { return (*this = Vector4D{ _x, _y, zw }); }
		///@}

		/// A copy with one component replaced.
		///@{
		[[nodiscard]] constexpr Vector4D withX(value_type _x) const noexcept { return{ _x, y, z, w }; }
		[[nodiscard]] constexpr Vector4D withY(value_type _y) const noexcept { return{ x, _y, z, w }; }
		[[nodiscard]] constexpr Vector4D withZ(value_type _z) const noexcept { return{ x, y, _z, w }; }
		[[nodiscard]] constexpr Vector4D withW(value_type _w) const noexcept { return{ x, y, z, _w }; }
		///@}

		/// Sets the four components to 0.
		constexpr void clear() noexcept { x = 0; y = 0; z = 0; w = 0; }

		// ---- Arithmetic -----------------------------------------------------------------------------

		/// Unary plus and negation.
		///@{
		[[nodiscard]] constexpr Vector4D operator +() const noexcept { return *this; }
		[[nodiscard]] constexpr Vector4D operator -() const noexcept { return{ -x, -y, -z, -w }; }
		///@}

		/// Component-wise sum, difference, product and quotient, or product and quotient with a scalar.
		///@{
		[[nodiscard]] constexpr Vector4D operator +(const Vector4D& v) const noexcept { return{ x + v.x, y + v.y, z + v.z, w + v.w }; }
		[[nodiscard]] constexpr Vector4D operator -(const Vector4D& v) const noexcept { return{ x - v.x, y - v.y, z - v.z, w - v.w }; }
		[[nodiscard]] constexpr Vector4D operator *(value_type s) const noexcept { return{ x * s, y * s, z * s, w * s }; }
		[[nodiscard]] constexpr Vector4D operator *(const Vector4D& v) const noexcept { return{ x * v.x, y * v.y, z * v.z, w * v.w }; }
		[[nodiscard]] constexpr Vector4D operator /(value_type s) const noexcept { return *this * (value_type{ 1 } / s); }
		[[nodiscard]] constexpr Vector4D operator /(const Vector4D& v) const noexcept { return{ x / v.x, y / v.y, z / v.z, w / v.w }; }
		///@}

		/// Compound assignment forms of the operators above; return *this.
		///@{
		constexpr Vector4D& operator +=(const Vector4D& v) noexcept { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
		constexpr Vector4D& operator -=(const Vector4D& v) noexcept { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
		constexpr Vector4D& operator *=(value_type s) noexcept { x *= s; y *= s; z *= s; w *= s; return *this; }
		constexpr Vector4D& operator *=(const Vector4D& v) noexcept { x *= v.x; y *= v.y; z *= v.z; w *= v.w; return *this; }
		constexpr Vector4D& operator /=(value_type s) noexcept { return (*this *= (value_type{ 1 } / s)); }
		constexpr Vector4D& operator /=(const Vector4D& v) noexcept { x /= v.x; y /= v.y; z /= v.z; w /= v.w; return *this; }
		///@}

		/// Scalar times vector.
		[[nodiscard]] friend constexpr Vector4D operator *(value_type s, const Vector4D& v) noexcept { return{ s * v.x, s * v.y, s * v.z, s * v.w }; }

		/// Two vectors are equal when all components compare equal.
		[[nodiscard]] friend constexpr bool operator ==(const Vector4D& a, const Vector4D& b) noexcept = default;

		/// Moves the vector by (dx, dy, dz, dw) or by v; returns *this.
		///@{
		constexpr Vector4D& moveBy(value_type dx, value_type dy, value_type dz, value_type dw) noexcept { x += dx; y += dy; z += dz; w += dw; return *this; }
		constexpr Vector4D& moveBy(const Vector4D& v) noexcept { return (*this += v); }
		///@}
		/// A copy moved by (dx, dy, dz, dw) or by v.
		///@{
		[[nodiscard]] constexpr Vector4D movedBy(value_type dx, value_type dy, value_type dz, value_type dw) const noexcept { return{ x + dx, y + dy, z + dz, w + dw }; }
		[[nodiscard]] constexpr Vector4D movedBy(const Vector4D& v) const noexcept { return *this + v; }
		///@}

		// ---- Tests ----------------------------------------------------------------------------------

		/// All four components are zero.
		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0) && (z == 0) && (w == 0); }

		/// Any component is NaN.
		[[nodiscard]] bool hasNaN() const noexcept { return std::isnan(x) || std::isnan(y) || std::isnan(z) || std::isnan(w); }

		/// Each component lies within epsilon of v's; a NaN difference fails the test.
		[[nodiscard]] bool epsilonEquals(const Vector4D& v, value_type epsilon) const noexcept
		{
			return (std::abs(x - v.x) <= epsilon) && (std::abs(y - v.y) <= epsilon)
				&& (std::abs(z - v.z) <= epsilon) && (std::abs(w - v.w) <= epsilon);
		}

		/// The dot product with v is positive.
		[[nodiscard]] constexpr bool hasSameDirection(const Vector4D& v) const noexcept { return (dot(v) > 0); }
		/// The dot product with v is negative.
		[[nodiscard]] constexpr bool hasOppositeDirection(const Vector4D& v) const noexcept { return (dot(v) < 0); }

		// ---- Measures -------------------------------------------------------------------------------

		/// The dot product.
		[[nodiscard]] constexpr value_type dot(const Vector4D& v) const noexcept { return (x * v.x) + (y * v.y) + (z * v.z) + (w * v.w); }

		/// The squared length.
		[[nodiscard]] constexpr value_type lengthSq() const noexcept { return (x * x) + (y * y) + (z * z) + (w * w); }
		/// The length.
		[[nodiscard]] value_type length() const noexcept { return std::sqrt(lengthSq()); }
		/// 1 / length (infinite for the zero vector).
		[[nodiscard]] value_type invLength() const noexcept { return value_type{ 1 } / length(); }
		/// |x| + |y| + |z| + |w|.
		[[nodiscard]] value_type manhattanLength() const noexcept { return std::abs(x) + std::abs(y) + std::abs(z) + std::abs(w); }

		/// The distance, or squared distance, to the other position.
		///@{
		[[nodiscard]] value_type distanceFrom(value_type _x, value_type _y, value_type _z, value_type _w) const noexcept { return (*this - Vector4D{ _x, _y, _z, _w }).length(); }
		[[nodiscard]] value_type distanceFrom(const Vector4D& v) const noexcept { return (*this - v).length(); }
		[[nodiscard]] constexpr value_type distanceFromSq(value_type _x, value_type _y, value_type _z, value_type _w) const noexcept { return (*this - Vector4D{ _x, _y, _z, _w }).lengthSq(); }
		[[nodiscard]] constexpr value_type distanceFromSq(const Vector4D& v) const noexcept { return (*this - v).lengthSq(); }
		///@}
		/// The Manhattan distance to the other position.
		///@{
		[[nodiscard]] value_type manhattanDistanceFrom(value_type _x, value_type _y, value_type _z, value_type _w) const noexcept { return (*this - Vector4D{ _x, _y, _z, _w }).manhattanLength(); }
		[[nodiscard]] value_type manhattanDistanceFrom(const Vector4D& v) const noexcept { return (*this - v).manhattanLength(); }
		///@}

		/// The largest or the smallest component, by plain comparisons as max(max(x, y), max(z, w)): NaN is not treated specially.
		///@{
		[[nodiscard]] constexpr value_type maxComponent() const noexcept
		{
			const value_type xy = (x < y) ? y : x;
			const value_type zw = (z < w) ? w : z;
			return (xy < zw) ? zw : xy;
		}

		[[nodiscard]] constexpr value_type minComponent() const noexcept
		{
			const value_type xy = (y < x) ? y : x;
			const value_type zw = (w < z) ? w : z;
			return (zw < xy) ? zw : xy;
		}
		///@}

		// ---- Length ---------------------------------------------------------------------------------

		/// Scales the vector to length 1; the zero vector stays (0, 0, 0, 0).
		Vector4D& normalize() noexcept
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
		[[nodiscard]] Vector4D normalized() const noexcept
		{
			const value_type lsq = lengthSq();
			if (lsq == 0)
			{
				return *this;
			}
			return *this * (value_type{ 1 } / std::sqrt(lsq));
		}

		/// Scales the vector to the length; the zero vector stays as it is.
		Vector4D& setLength(value_type newLength) noexcept
		{
			const value_type current = length();
			if (current == 0)
			{
				return *this;
			}
			return (*this *= (newLength / current));
		}

		/// A copy scaled to the length; the zero vector stays as it is.
		[[nodiscard]] Vector4D withLength(value_type newLength) const noexcept { return Vector4D{ *this }.setLength(newLength); }

		/// Shortens the vector to maxLength when it is longer.
		Vector4D& limitLengthSelf(value_type maxLength) noexcept
		{
			const value_type current = length();
			if (current > maxLength)
			{
				*this *= (maxLength / current);
			}
			return *this;
		}

		/// A copy shortened to maxLength when it is longer.
		[[nodiscard]] Vector4D limitLength(value_type maxLength) const noexcept { return Vector4D{ *this }.limitLengthSelf(maxLength); }

		/// The point halfway to v.
		[[nodiscard]] constexpr Vector4D getMidpoint(const Vector4D& v) const noexcept
		{
			constexpr value_type half{ 0.5 };
			return{ (x * half) + (v.x * half), (y * half) + (v.y * half), (z * half) + (v.z * half), (w * half) + (v.w * half) };
		}

		/// Linear interpolation towards v (t = 0 gives this vector, 1 gives v); t is not clamped.
		[[nodiscard]] constexpr Vector4D lerp(const Vector4D& v, value_type t) const noexcept
		{
			return{ x + (v.x - x) * t, y + (v.y - y) * t, z + (v.z - z) * t, w + (v.w - w) * t };
		}

		// ---- Swizzles -------------------------------------------------------------------------------

		/// Swizzles: a vector of the named components (0 and 1 give those constants).
		///@{
		[[nodiscard]] constexpr Vector2D<value_type> xx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> xy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> xz() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> xw() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yz() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> yw() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zz() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> zw() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> wx() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> wy() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> wz() const noexcept;
		[[nodiscard]] constexpr Vector2D<value_type> ww() const noexcept;

		[[nodiscard]] constexpr Vector3D<value_type> xxx() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> yyy() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> zzz() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> www() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> xyz() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> yxz() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> yzw() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> zyx() const noexcept;
		[[nodiscard]] constexpr Vector3D<value_type> wzy() const noexcept;

		[[nodiscard]] constexpr Vector4D xxxx() const noexcept { return{ x, x, x, x }; }
		[[nodiscard]] constexpr Vector4D yyyy() const noexcept { return{ y, y, y, y }; }
		[[nodiscard]] constexpr Vector4D zzzz() const noexcept { return{ z, z, z, z }; }
		[[nodiscard]] constexpr Vector4D wwww() const noexcept { return{ w, w, w, w }; }
		[[nodiscard]] constexpr Vector4D xyzw() const noexcept { return{ x, y, z, w }; }
		[[nodiscard]] constexpr Vector4D wzyx() const noexcept { return{ w, z, y, x }; }
		[[nodiscard]] constexpr Vector4D xyz0() const noexcept { return{ x, y, z, 0 }; }
		[[nodiscard]] constexpr Vector4D xyz1() const noexcept { return{ x, y, z, 1 }; }
		///@}

		// ---- Hash -----------------------------------------------------------------------------------

		/// A hash over the bytes of the components.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	/// Writes "(x, y, z, w)", each component by ToString(value, decimalPlaces).
	///@{
	void Formatter(FormatData& formatData, const Vec4& value);
	void Formatter(FormatData& formatData, const Float4& value);
	///@}
}

#include "geometry/VectorCross.hpp"
