// Mat3x2: the 2D affine transform of the renderer and the script API, in row-vector form:
// (x, y) maps to (x * _11 + y * _21 + _31, x * _12 + y * _22 + _32). Everything computes in float;
// double arguments are converted to float first. With y pointing down, a positive rotation turns
// clockwise on the screen, as Vec2::rotate does.
#pragma once

#include <functional>

#include "base/Unicode.hpp"
#include "geometry/Fwd.hpp"
#include "geometry/Point.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	/// A 2D affine transform in row-vector form: (x, y) maps to (x _11 + y _21 + _31, x _12 + y _22 + _32).
	struct Mat3x2
	{
		/// The element type.
		using value_type = float;

		/// The elements: row 1 and 2 the linear part, row 3 the translation.
		///@{
		value_type _11, _12;
		value_type _21, _22;
		value_type _31, _32;
		///@}

		/// Makes an uninitialised matrix.
		Mat3x2() = default;

		/// A matrix from its six elements, row by row.
		constexpr Mat3x2(value_type m11, value_type m12, value_type m21, value_type m22, value_type m31, value_type m32) noexcept
			: _11{ m11 }, _12{ m12 }, _21{ m21 }, _22{ m22 }, _31{ m31 }, _32{ m32 } {}

		/// Two matrices are equal when all elements compare equal; a NaN field makes them unequal.
		[[nodiscard]] friend constexpr bool operator ==(const Mat3x2& a, const Mat3x2& b) noexcept = default;

		// ---- Named transforms -----------------------------------------------------------------------

		/// The identity transform.
		[[nodiscard]] static constexpr Mat3x2 Identity() noexcept { return{ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f }; }

		/// A move by (x, y).
		///@{
		[[nodiscard]] static constexpr Mat3x2 Translate(value_type x, value_type y) noexcept { return{ 1.0f, 0.0f, 0.0f, 1.0f, x, y }; }
		[[nodiscard]] static constexpr Mat3x2 Translate(const Float2& v) noexcept { return Translate(v.x, v.y); }
		///@}

		/// Scaling by (sx, sy) about the centre, which maps to itself.
		///@{
		[[nodiscard]] static constexpr Mat3x2 Scale(value_type sx, value_type sy, const Float2& center = Float2{ 0.0f, 0.0f }) noexcept
		{
			return{ sx, 0.0f, 0.0f, sy, center.x - sx * center.x, center.y - sy * center.y };
		}

		[[nodiscard]] static constexpr Mat3x2 Scale(value_type s, const Float2& center = Float2{ 0.0f, 0.0f }) noexcept { return Scale(s, s, center); }
		[[nodiscard]] static constexpr Mat3x2 Scale(const Float2& s, const Float2& center = Float2{ 0.0f, 0.0f }) noexcept { return Scale(s.x, s.y, center); }
		///@}

		/// A horizontal shear: x moves by -s y.
		[[nodiscard]] static constexpr Mat3x2 ShearX(value_type s) noexcept { return{ 1.0f, 0.0f, -s, 1.0f, 0.0f, 0.0f }; }
		/// A vertical shear: y moves by s x.
		[[nodiscard]] static constexpr Mat3x2 ShearY(value_type s) noexcept { return{ 1.0f, s, 0.0f, 1.0f, 0.0f, 0.0f }; }

		/// Scene pixels to clip space, y flipped.
		///@{
		[[nodiscard]] static constexpr Mat3x2 Screen(value_type width, value_type height) noexcept
		{
			return{ 2.0f / width, 0.0f, 0.0f, -2.0f / height, -1.0f, 1.0f };
		}

		[[nodiscard]] static constexpr Mat3x2 Screen(const Float2& size) noexcept { return Screen(size.x, size.y); }
		///@}

		/// The rotation by angle radians about the centre (clockwise on screen), in single precision.
		[[nodiscard]] static Mat3x2 Rotate(double angle, const Float2& center = Float2{ 0.0f, 0.0f }) noexcept;

		// ---- Products -------------------------------------------------------------------------------

		/// The product: a * b applies a first, then b.
		[[nodiscard]] friend constexpr Mat3x2 operator *(const Mat3x2& a, const Mat3x2& b) noexcept
		{
			return{
				a._11 * b._11 + a._12 * b._21,
				a._11 * b._12 + a._12 * b._22,
				a._21 * b._11 + a._22 * b._21,
				a._21 * b._12 + a._22 * b._22,
				a._31 * b._11 + a._32 * b._21 + b._31,
				a._31 * b._12 + a._32 * b._22 + b._32 };
		}

		/// Sets this matrix to a * b; returns *this.
		constexpr Mat3x2& setProduct(const Mat3x2& a, const Mat3x2& b) noexcept { return (*this = a * b); }

		/// This matrix followed by a move.
		///@{
		[[nodiscard]] constexpr Mat3x2 translated(value_type x, value_type y) const noexcept { return{ _11, _12, _21, _22, _31 + x, _32 + y }; }
		[[nodiscard]] constexpr Mat3x2 translated(const Float2& v) const noexcept { return translated(v.x, v.y); }
		///@}

		/// This matrix followed by Scale(s, center).
		///@{
		[[nodiscard]] constexpr Mat3x2 scaled(value_type s, const Float2& center = Float2{ 0.0f, 0.0f }) const noexcept { return *this * Scale(s, center); }
		[[nodiscard]] constexpr Mat3x2 scaled(value_type sx, value_type sy, const Float2& center = Float2{ 0.0f, 0.0f }) const noexcept { return *this * Scale(sx, sy, center); }
		[[nodiscard]] constexpr Mat3x2 scaled(const Float2& s, const Float2& center = Float2{ 0.0f, 0.0f }) const noexcept { return *this * Scale(s, center); }
		///@}

		/// This matrix followed by ShearX(s) / ShearY(s), element by element: the elements the shear
		/// leaves alone are copied, so an infinite or -0 element stays as it is.
		///@{
		[[nodiscard]] constexpr Mat3x2 shearedX(value_type s) const noexcept
		{
			const value_type k = -s;
			return{ (_12 * k + _11), _12, (_22 * k + _21), _22, (_32 * k + _31), _32 };
		}

		[[nodiscard]] constexpr Mat3x2 shearedY(value_type s) const noexcept
		{
			const value_type k = s;
			return{ _11, (_11 * k + _12), _21, (_21 * k + _22), _31, (_31 * k + _32) };
		}
		///@}

		/// This matrix followed by Rotate(angle, center).
		[[nodiscard]] Mat3x2 rotated(double angle, const Float2& center = Float2{ 0.0f, 0.0f }) const noexcept;

		// ---- Measures -------------------------------------------------------------------------------

		/// The determinant of the linear part.
		[[nodiscard]] constexpr value_type determinant() const noexcept { return (_11 * _22) - (_12 * _21); }

		/// The inverse transform; no guard for a singular matrix, whose inverse has infinite or NaN fields.
		[[nodiscard]] constexpr Mat3x2 inverse() const noexcept
		{
			const value_type d = 1.0f / determinant();
			return{ _22 * d, -_12 * d, -_21 * d, _11 * d,
				(_32 * _21 - _31 * _22) * d, (_31 * _12 - _32 * _11) * d };
		}

		/// The point mapped by the transform, in float.
		///@{
		[[nodiscard]] constexpr Float2 transformPoint(const Float2& p) const noexcept
		{
			return{ p.x * _11 + p.y * _21 + _31, p.x * _12 + p.y * _22 + _32 };
		}

		[[nodiscard]] constexpr Float2 transformPoint(const Point& p) const noexcept { return transformPoint(Float2{ p }); }
		///@}

		/// The point mapped by the transform, in double, with the float fields widened.
		[[nodiscard]] constexpr Vec2 transformPoint(const Vec2& p) const noexcept
		{
			return{ p.x * _11 + p.y * _21 + _31, p.x * _12 + p.y * _22 + _32 };
		}

		/// A hash over the bytes of the elements.
		[[nodiscard]] uint64 hash() const noexcept { return FNV1a64(this, sizeof(*this)); }
	};

	static_assert(sizeof(Mat3x2) == 24);
}

/// \cond
template <>
struct std::hash<qrv::Mat3x2>
{
	[[nodiscard]] size_t operator ()(const qrv::Mat3x2& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
