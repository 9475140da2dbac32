// Vector4D<T>: the 4D vector of the engine, as Vec4 (double) and Float4 (float). Float4 carries
// colours and shader constants to the graphics device.
#pragma once

#include <cmath>
#include <cstddef>

#include "geometry/Fwd.hpp"

namespace qrv
{
	// Holds four public components that are all treated alike: w counts in lengths, dot products,
	// comparisons and interpolation just as x, y and z do, and nothing divides by it as a
	// homogeneous coordinate. The pattern is that of Vector3D, with methods that change the vector
	// and return it beside others that return a changed copy. Constructors and swizzles that
	// involve Vector2D or Vector3D are declared here and defined in VectorCross.hpp, and the mixed
	// set overloads build on those constructors.
	template <class Type>
	struct Vector4D
	{
		using value_type = Type;

		static constexpr size_t Dimension = 4;

		// Left uninitialised by plain default construction and zeroed by empty braces. The order
		// of the fields is also the order in which hash() reads their bytes.
		value_type x;
		value_type y;
		value_type z;
		value_type w;

		// ---- Construction --------------------------------------------------------------------------

		Vector4D() = default;

		constexpr Vector4D(value_type _x, value_type _y, value_type _z, value_type _w) noexcept
			: x{ _x }, y{ _y }, z{ _z }, w{ _w } {}

		// These constructors build the four components from left to right out of smaller vectors
		// and single values. Their bodies need the complete smaller types and follow in
		// VectorCross.hpp.
		constexpr Vector4D(const Vector2D<value_type>& xy, const Vector2D<value_type>& zw) noexcept;
		constexpr Vector4D(const Vector2D<value_type>& xy, value_type _z, value_type _w) noexcept;
		constexpr Vector4D(const Vector3D<value_type>& xyz, value_type _w) noexcept;
		constexpr Vector4D(value_type _x, const Vector2D<value_type>& yz, value_type _w) noexcept;
		constexpr Vector4D(value_type _x, const Vector3D<value_type>& yzw) noexcept;
		constexpr Vector4D(value_type _x, value_type _y, const Vector2D<value_type>& zw) noexcept;

		// Converts implicitly in both directions between Vec4 and Float4, so a Vec4 handed to a
		// Float4 parameter loses precision without a cast showing it.
		template <class U>
		constexpr Vector4D(const Vector4D<U>& v) noexcept
			: x{ static_cast<value_type>(v.x) }, y{ static_cast<value_type>(v.y) },
			  z{ static_cast<value_type>(v.z) }, w{ static_cast<value_type>(v.w) } {}

		// ---- Named vectors --------------------------------------------------------------------------

		[[nodiscard]] static constexpr Vector4D Zero() noexcept { return{ 0, 0, 0, 0 }; }
		[[nodiscard]] static constexpr Vector4D One() noexcept { return{ 1, 1, 1, 1 }; }
		// One value for all four components, w included: as a colour, All(0.5) is half transparent
		// as well as grey if w holds the alpha.
		[[nodiscard]] static constexpr Vector4D All(value_type value = 1) noexcept { return{ value, value, value, value }; }
		[[nodiscard]] static constexpr Vector4D UnitX() noexcept { return{ 1, 0, 0, 0 }; }
		[[nodiscard]] static constexpr Vector4D UnitY() noexcept { return{ 0, 1, 0, 0 }; }
		[[nodiscard]] static constexpr Vector4D UnitZ() noexcept { return{ 0, 0, 1, 0 }; }
		[[nodiscard]] static constexpr Vector4D UnitW() noexcept { return{ 0, 0, 0, 1 }; }

		// ---- Components -----------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			// Reads 0 for an index past 3 instead of failing, so a loop with a wrong bound yields
			// zeros and no crash.
			return (index == 0) ? x : (index == 1) ? y : (index == 2) ? z : (index == 3) ? w : value_type{ 0 };
		}

		// The values arrive as copies, so v.set(v.w, v.z, v.y, v.x) turns (1, 2, 3, 4) into (4, 3,
		// 2, 1) without one assignment disturbing the next.
		constexpr Vector4D& set(value_type _x, value_type _y, value_type _z, value_type _w) noexcept { x = _x; y = _y; z = _z; w = _w; return *this; }
		constexpr Vector4D& set(const Vector4D& v) noexcept { return (*this = v); }
		// The mixed forms build a temporary with the matching constructor and assign it whole, so
		// the constructors alone decide which part goes to which component.
		constexpr Vector4D& set(const Vector2D<value_type>& xy, const Vector2D<value_type>& zw) noexcept { return (*this = Vector4D{ xy, zw }); }
		constexpr Vector4D& set(const Vector2D<value_type>& xy, value_type _z, value_type _w) noexcept { return (*this = Vector4D{ xy, _z, _w }); }
		constexpr Vector4D& set(const Vector3D<value_type>& xyz, value_type _w) noexcept { return (*this = Vector4D{ xyz, _w }); }
		constexpr Vector4D& set(value_type _x, const Vector2D<value_type>& yz, value_type _w) noexcept { return (*this = Vector4D{ _x, yz, _w }); }
		constexpr Vector4D& set(value_type _x, const Vector3D<value_type>& yzw) noexcept { return (*this = Vector4D{ _x, yzw }); }
		constexpr Vector4D& set(value_type _x, value_type _y, const Vector2D<value_type>& zw) noexcept { return (*this = Vector4D{ _x, _y, zw }); }

		[[nodiscard]] constexpr Vector4D withX(value_type _x) const noexcept { return{ _x, y, z, w }; }
		[[nodiscard]] constexpr Vector4D withY(value_type _y) const noexcept { return{ x, _y, z, w }; }
		[[nodiscard]] constexpr Vector4D withZ(value_type _z) const noexcept { return{ x, y, _z, w }; }
		// Returns a copy and leaves this vector as it was, for example to replace w and keep the
		// other three.
		[[nodiscard]] constexpr Vector4D withW(value_type _w) const noexcept { return{ x, y, z, _w }; }

		// Sets w to 0 as well. The result equals Zero(), not UnitW().
		constexpr void clear() noexcept { x = 0; y = 0; z = 0; w = 0; }

		// ---- Arithmetic -----------------------------------------------------------------------------

		[[nodiscard]] constexpr Vector4D operator +() const noexcept { return *this; }
		// Negates w together with the rest; to turn only the first three components round, restore
		// w with withW.
		[[nodiscard]] constexpr Vector4D operator -() const noexcept { return{ -x, -y, -z, -w }; }

		[[nodiscard]] constexpr Vector4D operator +(const Vector4D& v) const noexcept { return{ x + v.x, y + v.y, z + v.z, w + v.w }; }
		[[nodiscard]] constexpr Vector4D operator -(const Vector4D& v) const noexcept { return{ x - v.x, y - v.y, z - v.z, w - v.w }; }
		// Scales w too. On a colour whose alpha is in w this changes the opacity along with the
		// brightness.
		[[nodiscard]] constexpr Vector4D operator *(value_type s) const noexcept { return{ x * s, y * s, z * s, w * s }; }
		// Multiplies matching components and returns a vector; for the single summed number use
		// dot.
		[[nodiscard]] constexpr Vector4D operator *(const Vector4D& v) const noexcept { return{ x * v.x, y * v.y, z * v.z, w * v.w }; }
		// Multiplies by the rounded reciprocal, which saves three divisions but can differ in the
		// last bit from a direct division. A zero divisor gives infinities or NaN rather than an
		// error.
		[[nodiscard]] constexpr Vector4D operator /(value_type s) const noexcept { return *this * (value_type{ 1 } / s); }
		[[nodiscard]] constexpr Vector4D operator /(const Vector4D& v) const noexcept { return{ x / v.x, y / v.y, z / v.z, w / v.w }; }

		constexpr Vector4D& operator +=(const Vector4D& v) noexcept { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
		constexpr Vector4D& operator -=(const Vector4D& v) noexcept { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
		// s is a copy, so v *= v.w scales all the components by the old w.
		constexpr Vector4D& operator *=(value_type s) noexcept { x *= s; y *= s; z *= s; w *= s; return *this; }
		constexpr Vector4D& operator *=(const Vector4D& v) noexcept { x *= v.x; y *= v.y; z *= v.z; w *= v.w; return *this; }
		constexpr Vector4D& operator /=(value_type s) noexcept { return (*this *= (value_type{ 1 } / s)); }
		// Each component reads only its own partner, so v /= v works and gives 1 wherever a
		// component is finite and not 0.
		constexpr Vector4D& operator /=(const Vector4D& v) noexcept { x /= v.x; y /= v.y; z /= v.z; w /= v.w; return *this; }

		[[nodiscard]] friend constexpr Vector4D operator *(value_type s, const Vector4D& v) noexcept { return{ s * v.x, s * v.y, s * v.z, s * v.w }; }

		// Exact comparison of the four fields. One NaN component makes the vectors unequal, even
		// when both sides are the same object.
		[[nodiscard]] friend constexpr bool operator ==(const Vector4D& a, const Vector4D& b) noexcept = default;

		// Changes this vector; movedBy below takes the same arguments but returns the sum and
		// changes nothing.
		constexpr Vector4D& moveBy(value_type dx, value_type dy, value_type dz, value_type dw) noexcept { x += dx; y += dy; z += dz; w += dw; return *this; }
		constexpr Vector4D& moveBy(const Vector4D& v) noexcept { return (*this += v); }
		[[nodiscard]] constexpr Vector4D movedBy(value_type dx, value_type dy, value_type dz, value_type dw) const noexcept { return{ x + dx, y + dy, z + dz, w + dw }; }
		[[nodiscard]] constexpr Vector4D movedBy(const Vector4D& v) const noexcept { return *this + v; }

		// ---- Tests ----------------------------------------------------------------------------------

		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0) && (z == 0) && (w == 0); }

		[[nodiscard]] bool hasNaN() const noexcept { return std::isnan(x) || std::isnan(y) || std::isnan(z) || std::isnan(w); }

		// Checks each component separately against epsilon, with the limit itself included. A NaN
		// on either side makes the result false, and so do equal infinities, because their
		// difference is NaN.
		[[nodiscard]] bool epsilonEquals(const Vector4D& v, value_type epsilon) const noexcept
		{
			return (std::abs(x - v.x) <= epsilon) && (std::abs(y - v.y) <= epsilon)
				&& (std::abs(z - v.z) <= epsilon) && (std::abs(w - v.w) <= epsilon);
		}

		// True for angles below 90 degrees, measured with w included. (1, 0, 0, 1) and (-1, 0, 0,
		// 2) have the dot product -1 + 2 = 1 and pass, although their first three components point
		// opposite ways.
		[[nodiscard]] constexpr bool hasSameDirection(const Vector4D& v) const noexcept { return (dot(v) > 0); }
		[[nodiscard]] constexpr bool hasOppositeDirection(const Vector4D& v) const noexcept { return (dot(v) < 0); }

		// ---- Measures -------------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type dot(const Vector4D& v) const noexcept { return (x * v.x) + (y * v.y) + (z * v.z) + (w * v.w); }

		// The same value as dot(*this). Large components overflow here earlier than the length
		// itself would, since they are squared first.
		[[nodiscard]] constexpr value_type lengthSq() const noexcept { return (x * x) + (y * y) + (z * z) + (w * w); }
		[[nodiscard]] value_type length() const noexcept { return std::sqrt(lengthSq()); }
		// Gives infinity for a zero vector; the normalising methods below test for zero and do not
		// use it.
		[[nodiscard]] value_type invLength() const noexcept { return value_type{ 1 } / length(); }
		// The sum of the absolute components, never less than length() apart from rounding: (3, 0,
		// 0, -4) gives 7, where length() gives 5.
		[[nodiscard]] value_type manhattanLength() const noexcept { return std::abs(x) + std::abs(y) + std::abs(z) + std::abs(w); }

		// The distance runs over four axes. From (1, 2, 3, 4) to (1, 2, 0, 0) it is the root of 9
		// + 16, which is 5; if both points have the same w, that axis adds nothing.
		[[nodiscard]] value_type distanceFrom(value_type _x, value_type _y, value_type _z, value_type _w) const noexcept { return (*this - Vector4D{ _x, _y, _z, _w }).length(); }
		[[nodiscard]] value_type distanceFrom(const Vector4D& v) const noexcept { return (*this - v).length(); }
		[[nodiscard]] constexpr value_type distanceFromSq(value_type _x, value_type _y, value_type _z, value_type _w) const noexcept { return (*this - Vector4D{ _x, _y, _z, _w }).lengthSq(); }
		[[nodiscard]] constexpr value_type distanceFromSq(const Vector4D& v) const noexcept { return (*this - v).lengthSq(); }
		[[nodiscard]] value_type manhattanDistanceFrom(value_type _x, value_type _y, value_type _z, value_type _w) const noexcept { return (*this - Vector4D{ _x, _y, _z, _w }).manhattanLength(); }
		[[nodiscard]] value_type manhattanDistanceFrom(const Vector4D& v) const noexcept { return (*this - v).manhattanLength(); }

		// max(max(x, y), max(z, w)) by plain comparisons: NaN is not treated specially.
		[[nodiscard]] constexpr value_type maxComponent() const noexcept
		{
			const value_type xy = (x < y) ? y : x;
			const value_type zw = (z < w) ? w : z;
			// When the comparison fails, xy is kept. A NaN in x therefore reaches the result, and
			// a NaN in z makes zw NaN and so drops w as well: (1, 2, NaN, 9) gives 2.
			return (xy < zw) ? zw : xy;
		}

		[[nodiscard]] constexpr value_type minComponent() const noexcept
		{
			// The comparisons mirror maxComponent, and on a tie the earlier component is returned.
			const value_type xy = (y < x) ? y : x;
			const value_type zw = (w < z) ? w : z;
			return (zw < xy) ? zw : xy;
		}

		// ---- Length ---------------------------------------------------------------------------------

		Vector4D& normalize() noexcept
		{
			const value_type lsq = lengthSq();
			// A zero vector cannot be given the length 1, and dividing by its length would fill it
			// with NaN. It stays zero, so a caller that relies on a unit result must test for this
			// case.
			if (lsq == 0)
			{
				clear();
				return *this;
			}
			return (*this *= (value_type{ 1 } / std::sqrt(lsq)));
		}

		// Brings the length over all four components to 1: for (1, 1, 1, 1) lsq is 4, the factor
		// is 1 / 2 and the result is (0.5, 0.5, 0.5, 0.5).
		[[nodiscard]] Vector4D normalized() const noexcept
		{
			const value_type lsq = lengthSq();
			if (lsq == 0)
			{
				return *this;
			}
			return *this * (value_type{ 1 } / std::sqrt(lsq));
		}

		Vector4D& setLength(value_type newLength) noexcept
		{
			const value_type current = length();
			// Without this test the ratio would be infinite or NaN and spoil the vector. The
			// requested length is not reached in this case.
			if (current == 0)
			{
				return *this;
			}
			return (*this *= (newLength / current));
		}

		// Works on a temporary copy, so the zero handling of setLength holds here too and this
		// vector keeps its value.
		[[nodiscard]] Vector4D withLength(value_type newLength) const noexcept { return Vector4D{ *this }.setLength(newLength); }

		// (2, 4, 4, 8) has the length 10; limited to 5 it is multiplied by 0.5 and becomes (1, 2,
		// 2, 4). A vector already within the limit is not touched, so it picks up no rounding
		// error.
		Vector4D& limitLengthSelf(value_type maxLength) noexcept
		{
			const value_type current = length();
			if (current > maxLength)
			{
				*this *= (maxLength / current);
			}
			return *this;
		}

		[[nodiscard]] Vector4D limitLength(value_type maxLength) const noexcept { return Vector4D{ *this }.limitLengthSelf(maxLength); }

		// Both halves are taken before the sum, which keeps the sum of two huge components in
		// range.
		[[nodiscard]] constexpr Vector4D getMidpoint(const Vector4D& v) const noexcept
		{
			constexpr value_type half{ 0.5 };
			return{ (x * half) + (v.x * half), (y * half) + (v.y * half), (z * half) + (v.z * half), (w * half) + (v.w * half) };
		}

		// w is blended like the others. From (1, 0, 0, 1) to (0, 0, 1, 0), t = 0.25 gives (0.75,
		// 0, 0.25, 0.75). t = 0 returns the start for finite input, and t is not clamped.
		[[nodiscard]] constexpr Vector4D lerp(const Vector4D& v, value_type t) const noexcept
		{
			return{ x + (v.x - x) * t, y + (v.y - y) * t, z + (v.z - z) * t, w + (v.w - w) * t };
		}

		// ---- Swizzles -------------------------------------------------------------------------------

		[[nodiscard]] constexpr Vector2D<value_type> xx() const noexcept;
		// The letters name the source components in the order of the result. These are read-only
		// copies: writing to the returned vector does not change this one.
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
		// Unlike xyz(), which drops to three components, this keeps four and replaces w by a
		// constant; xyz1 does the same with 1.
		[[nodiscard]] constexpr Vector4D xyz0() const noexcept { return{ x, y, z, 0 }; }
		[[nodiscard]] constexpr Vector4D xyz1() const noexcept { return{ x, y, z, 1 }; }

		// ---- Hash -----------------------------------------------------------------------------------

		[[nodiscard]] uint64 hash() const noexcept;
	};

	// "(x, y, z, w)", each component by ToString(value, decimalPlaces).
	void Formatter(FormatData& formatData, const Vec4& value);
	// An exact match for Float4, which would otherwise convert to Vec4 and be printed as doubles.
	void Formatter(FormatData& formatData, const Float4& value);
}

#include "geometry/VectorCross.hpp"
