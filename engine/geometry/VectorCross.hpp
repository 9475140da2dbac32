// The members of Point and the vector templates that need more than one of these types complete.
// Each of Point.hpp, Vector2D.hpp, Vector3D.hpp and Vector4D.hpp ends by including this file, so
// including any one of them gives all four.
#pragma once

#include <functional>

#include "base/Unicode.hpp"
#include "geometry/Point.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	// ---- Vector2D ---------------------------------------------------------------------------------

	template <class Type>
	constexpr Vector2D<Type>::Vector2D(const Point& p) noexcept
		: x{ static_cast<value_type>(p.x) }, y{ static_cast<value_type>(p.y) } {}

	// Both components are widened to double before the conversion. A float widens exactly, so
	// Float2 and Vec2 share one helper and lose nothing before the truncation.
	template <class Type>
	constexpr Point Vector2D<Type>::asPoint() const noexcept
	{
		return{ detail::TruncateToInt32(static_cast<double>(x)), detail::TruncateToInt32(static_cast<double>(y)) };
	}

	// Copies y with its sign unchanged. Going from y-down 2D coordinates to y-up 3D ones, the
	// caller has to flip y.
	template <class Type>
	constexpr Vector3D<Type> Vector2D<Type>::xy0() const noexcept { return{ x, y, 0 }; }

	// Hashes the memory of the object, 8 bytes for Float2 and 16 for Vec2, so equal numbers in the
	// two types give different input to the hash.
	template <class Type>
	uint64 Vector2D<Type>::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }

	// ---- Vector3D ---------------------------------------------------------------------------------

	template <class Type>
	constexpr Vector3D<Type>::Vector3D(const Vector2D<value_type>& xy, value_type _z) noexcept
		: x{ xy.x }, y{ xy.y }, z{ _z } {}

	// The pair fills the last two places: its x becomes y and its y becomes z, so 1 and (2, 3)
	// make (1, 2, 3).
	template <class Type>
	constexpr Vector3D<Type>::Vector3D(value_type _x, const Vector2D<value_type>& yz) noexcept
		: x{ _x }, y{ yz.x }, z{ yz.y } {}

	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::xx() const noexcept { return{ x, x }; }
	// Drops z, which makes it the way back from Vector2D's xy0.
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::xy() const noexcept { return{ x, y }; }
	// With y pointing up, this is the position on the ground plane; z ends up in the y of the
	// result.
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::xz() const noexcept { return{ x, z }; }
	// Swaps the two components, whereas xy keeps their order.
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::yx() const noexcept { return{ y, x }; }
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::yy() const noexcept { return{ y, y }; }
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::yz() const noexcept { return{ y, z }; }
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::zx() const noexcept { return{ z, x }; }
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::zy() const noexcept { return{ z, y }; }
	template <class Type> constexpr Vector2D<Type> Vector3D<Type>::zz() const noexcept { return{ z, z }; }
	// The literals 0 and 1 are allowed inside the braces for float and double alike, because a
	// constant that fits exactly is not a narrowing conversion.
	template <class Type> constexpr Vector4D<Type> Vector3D<Type>::xyz0() const noexcept { return{ x, y, z, 0 }; }
	template <class Type> constexpr Vector4D<Type> Vector3D<Type>::xyz1() const noexcept { return{ x, y, z, 1 }; }

	// Takes the size from the object, so the three components are covered in both precisions: 12
	// bytes for Float3 and 24 for Vec3.
	template <class Type>
	uint64 Vector3D<Type>::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }

	// ---- Vector4D ---------------------------------------------------------------------------------

	template <class Type>
	constexpr Vector4D<Type>::Vector4D(const Vector2D<value_type>& xy, const Vector2D<value_type>& zw) noexcept
		: x{ xy.x }, y{ xy.y }, z{ zw.x }, w{ zw.y } {}

	// Only the first pair comes from a vector; _z and _w are taken as given.
	template <class Type>
	constexpr Vector4D<Type>::Vector4D(const Vector2D<value_type>& xy, value_type _z, value_type _w) noexcept
		: x{ xy.x }, y{ xy.y }, z{ _z }, w{ _w } {}

	// The usual way from three components to four, with w chosen by the caller; xyz0 and xyz1 of
	// Vector3D are the fixed cases.
	template <class Type>
	constexpr Vector4D<Type>::Vector4D(const Vector3D<value_type>& xyz, value_type _w) noexcept
		: x{ xyz.x }, y{ xyz.y }, z{ xyz.z }, w{ _w } {}

	// The pair goes to the middle, its x to y and its y to z: 1, (2, 3) and 4 make (1, 2, 3, 4).
	template <class Type>
	constexpr Vector4D<Type>::Vector4D(value_type _x, const Vector2D<value_type>& yz, value_type _w) noexcept
		: x{ _x }, y{ yz.x }, z{ yz.y }, w{ _w } {}

	// Each component of the 3D vector moves one place along, x to y, y to z and z to w. Passing
	// the arguments the other way round selects the constructor above, which does not shift them.
	template <class Type>
	constexpr Vector4D<Type>::Vector4D(value_type _x, const Vector3D<value_type>& yzw) noexcept
		: x{ _x }, y{ yzw.x }, z{ yzw.y }, w{ yzw.z } {}

	// The pair goes to the end, its x to z and its y to w.
	template <class Type>
	constexpr Vector4D<Type>::Vector4D(value_type _x, value_type _y, const Vector2D<value_type>& zw) noexcept
		: x{ _x }, y{ _y }, z{ zw.x }, w{ zw.y } {}

	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::xx() const noexcept { return{ x, x }; }
	// Together with zw this splits the vector into two halves, and the constructor from two
	// Vector2D puts them back together.
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::xy() const noexcept { return{ x, y }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::xz() const noexcept { return{ x, z }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::xw() const noexcept { return{ x, w }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::yx() const noexcept { return{ y, x }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::yy() const noexcept { return{ y, y }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::yz() const noexcept { return{ y, z }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::yw() const noexcept { return{ y, w }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::zx() const noexcept { return{ z, x }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::zy() const noexcept { return{ z, y }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::zz() const noexcept { return{ z, z }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::zw() const noexcept { return{ z, w }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::wx() const noexcept { return{ w, x }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::wy() const noexcept { return{ w, y }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::wz() const noexcept { return{ w, z }; }
	template <class Type> constexpr Vector2D<Type> Vector4D<Type>::ww() const noexcept { return{ w, w }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::xxx() const noexcept { return{ x, x, x }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::yyy() const noexcept { return{ y, y, y }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::zzz() const noexcept { return{ z, z, z }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::www() const noexcept { return{ w, w, w }; }
	// Discards w without dividing by it. After a perspective transform the caller has to divide by
	// w first.
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::xyz() const noexcept { return{ x, y, z }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::yxz() const noexcept { return{ y, x, z }; }
	// The counterpart of the constructor from a single value and a Vector3D: it reads back what
	// was stored in y, z and w.
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::yzw() const noexcept { return{ y, z, w }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::zyx() const noexcept { return{ z, y, x }; }
	template <class Type> constexpr Vector3D<Type> Vector4D<Type>::wzy() const noexcept { return{ w, z, y }; }

	// Includes w, so vectors that differ only there feed different bytes to the hash.
	template <class Type>
	uint64 Vector4D<Type>::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }

	// ---- Point ------------------------------------------------------------------------------------

	constexpr Float2 Point::operator +(const Float2& v) const noexcept { return Float2{ *this } + v; }
	// The point is converted to Float2 first, so the result keeps fractions and is no longer a
	// Point. A float holds whole numbers exactly only up to 16777216: the coordinate 16777217
	// would already be rounded.
	constexpr Float2 Point::operator -(const Float2& v) const noexcept { return Float2{ *this } - v; }
	constexpr Float2 Point::operator *(const Float2& v) const noexcept { return Float2{ *this } * v; }
	// Converting before the division avoids integer division, which would cut off the fraction.
	constexpr Float2 Point::operator /(const Float2& v) const noexcept { return Float2{ *this } / v; }
	// Adds the same number to both components: (3, 4) + 0.5f is (3.5, 4.5).
	constexpr Float2 Point::operator +(float s) const noexcept { return{ static_cast<float>(x) + s, static_cast<float>(y) + s }; }
	constexpr Float2 Point::operator -(float s) const noexcept { return{ static_cast<float>(x) - s, static_cast<float>(y) - s }; }
	constexpr Float2 Point::operator *(float s) const noexcept { return Float2{ *this } * s; }
	constexpr Float2 Point::operator /(float s) const noexcept { return Float2{ *this } / s; }

	// The double versions represent any 32-bit coordinate exactly, so prefer them where large
	// coordinates must not be rounded.
	constexpr Vec2 Point::operator +(const Vec2& v) const noexcept { return Vec2{ *this } + v; }
	constexpr Vec2 Point::operator -(const Vec2& v) const noexcept { return Vec2{ *this } - v; }
	constexpr Vec2 Point::operator *(const Vec2& v) const noexcept { return Vec2{ *this } * v; }
	constexpr Vec2 Point::operator /(const Vec2& v) const noexcept { return Vec2{ *this } / v; }
	constexpr Vec2 Point::operator +(double s) const noexcept { return{ static_cast<double>(x) + s, static_cast<double>(y) + s }; }
	constexpr Vec2 Point::operator -(double s) const noexcept { return{ static_cast<double>(x) - s, static_cast<double>(y) - s }; }
	constexpr Vec2 Point::operator *(double s) const noexcept { return Vec2{ *this } * s; }
	constexpr Vec2 Point::operator /(double s) const noexcept { return Vec2{ *this } / s; }

	// The type of the offset picks the result: a Float2 offset gives Float2, a Vec2 offset gives
	// Vec2.
	constexpr Float2 Point::movedBy(const Float2& v) const noexcept { return *this + v; }
	constexpr Vec2 Point::movedBy(const Vec2& v) const noexcept { return *this + v; }

	// Widened to double before the call, so even with a Float2 the result is a double, unlike the
	// float results of the arithmetic above.
	constexpr double Point::distanceFromSq(const Float2& v) const noexcept { return distanceFromSq(static_cast<double>(v.x), static_cast<double>(v.y)); }
	constexpr double Point::distanceFromSq(const Vec2& v) const noexcept { return distanceFromSq(v.x, v.y); }
	// Takes the root of the squared version, so the two cannot disagree about how the difference
	// is formed.
	inline double Point::distanceFrom(const Float2& v) const noexcept { return std::sqrt(distanceFromSq(v)); }
	inline double Point::distanceFrom(const Vec2& v) const noexcept { return std::sqrt(distanceFromSq(v)); }

	// This point is the vector the method is called on and v is the argument; Vector2D does the
	// work, in the precision of v.
	inline float Point::getAngle(const Float2& v) const noexcept { return Float2{ *this }.getAngle(v); }
	inline double Point::getAngle(const Vec2& v) const noexcept { return Vec2{ *this }.getAngle(v); }

	// Both points become Vec2 before the subtraction, so large coordinates cannot overflow an
	// integer and halves survive: between (0, 0) and (3, 5) lies (1.5, 2.5).
	constexpr Vec2 Point::getMidpoint(const Point& p) const noexcept { return (Vec2{ p } - Vec2{ *this }) * 0.5 + Vec2{ *this }; }
	constexpr Float2 Point::getMidpoint(const Float2& v) const noexcept { return (v - Float2{ *this }) * 0.5f + Float2{ *this }; }
	constexpr Vec2 Point::getMidpoint(const Vec2& v) const noexcept { return (v - Vec2{ *this }) * 0.5 + Vec2{ *this }; }

	// t runs from this point at 0 to p at 1 and is not clamped. From (10, 20) to (20, 40), t =
	// 0.25 gives (12.5, 25).
	constexpr Vec2 Point::lerp(const Point& p, double t) const noexcept { return (Vec2{ p } - Vec2{ *this }) * t + Vec2{ *this }; }
	// Here t is a float, so the whole calculation stays in single precision.
	constexpr Float2 Point::lerp(const Float2& v, float t) const noexcept { return (v - Float2{ *this }) * t + Float2{ *this }; }
	constexpr Vec2 Point::lerp(const Vec2& v, double t) const noexcept { return (v - Vec2{ *this }) * t + Vec2{ *this }; }

	// The angle is in radians, starts at the top and grows clockwise on a y-down screen, not
	// counterclockwise from the x axis as in mathematics.
	inline Vec2 Point::getPointByAngleAndDistance(double angle, double distance) const noexcept
	{
		// Sine goes to x and the cosine is subtracted from y, so angle 0 moves up. From (100, 100)
		// with distance 50, angle 0 gives (100, 50), and pi / 2 gives (150, 100) apart from
		// rounding.
		return{ x + std::sin(angle) * distance, y - std::cos(angle) * distance };
	}

	inline uint64 Point::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }
}

// The value types as keys of HashMap / HashSet and the standard containers: FNV-1a over their bytes.
template <>
struct std::hash<qrv::Point>
{
	// Where size_t has 32 bits, the cast keeps only the lower half of the 64-bit hash.
	[[nodiscard]] size_t operator ()(const qrv::Point& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

// One partial specialisation serves Float2 and Vec2. It stands outside qrv because a template of
// std cannot be specialised from inside an unrelated namespace.
template <class Type>
struct std::hash<qrv::Vector2D<Type>>
{
	[[nodiscard]] size_t operator ()(const qrv::Vector2D<Type>& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

// Forwards to the member function, so containers and direct callers of hash() use the same
// byte-wise result.
template <class Type>
struct std::hash<qrv::Vector3D<Type>>
{
	[[nodiscard]] size_t operator ()(const qrv::Vector3D<Type>& value) const noexcept { return static_cast<size_t>(value.hash()); }
};

// A new vector type needs both parts to become a key: a hash() member and a specialisation like
// this one.
template <class Type>
struct std::hash<qrv::Vector4D<Type>>
{
	[[nodiscard]] size_t operator ()(const qrv::Vector4D<Type>& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
