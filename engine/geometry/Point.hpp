// Point: an integer 2D position or offset (pixels, grid cells), y growing downwards.
//
// Integer arithmetic is 32-bit and wraps on overflow (it is done in unsigned arithmetic, so an
// overflow is never undefined). Mixed arithmetic with a Float2 or a Vec2 (or float or double)
// converts the point first and gives a Float2 or a Vec2.
#pragma once

#include <cmath>
#include <limits>

#include "base/Format.hpp"
#include "geometry/Fwd.hpp"

namespace qrv
{
	namespace detail
	{
		[[nodiscard]] constexpr int32 WrapAdd(int32 a, int32 b) noexcept { return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b)); }
		[[nodiscard]] constexpr int32 WrapSub(int32 a, int32 b) noexcept { return static_cast<int32>(static_cast<uint32>(a) - static_cast<uint32>(b)); }
		[[nodiscard]] constexpr int32 WrapMul(int32 a, int32 b) noexcept { return static_cast<int32>(static_cast<uint32>(a) * static_cast<uint32>(b)); }
		[[nodiscard]] constexpr int32 WrapNeg(int32 a) noexcept { return static_cast<int32>(0u - static_cast<uint32>(a)); }
		[[nodiscard]] constexpr int32 WrapAbs(int32 a) noexcept { return (a < 0) ? WrapNeg(a) : a; }

		// Truncates toward zero, saturating at the int32 range; NaN gives 0 (the plain conversion is
		// undefined for those values).
		[[nodiscard]] constexpr int32 TruncateToInt32(const double value) noexcept
		{
			if (!(value == value))
			{
				return 0;
			}

			if (value <= -2147483648.0)
			{
				return std::numeric_limits<int32>::min();
			}

			if (2147483647.0 <= value)
			{
				return std::numeric_limits<int32>::max();
			}

			return static_cast<int32>(value);
		}
	}

	/// An integer 2D position or offset; arithmetic wraps on overflow instead of being undefined.
	struct Point
	{
		/// The component type.
		using value_type = int32;

		/// Number of components.
		static constexpr size_t Dimension = 2;

		value_type x; ///< X coordinate (grows to the right).
		value_type y; ///< Y coordinate (grows downwards).

		// ---- Construction --------------------------------------------------------------------------

		/// Makes an uninitialised point, or one from its two coordinates.
		///@{
		Point() = default;

		constexpr Point(value_type _x, value_type _y) noexcept
			: x{ _x }, y{ _y } {}
		///@}

		/// (0, 0).
		[[nodiscard]] static constexpr Point Zero() noexcept { return{ 0, 0 }; }
		/// (1, 1).
		[[nodiscard]] static constexpr Point One() noexcept { return{ 1, 1 }; }
		/// A point with both coordinates set to the value.
		[[nodiscard]] static constexpr Point All(value_type value = 1) noexcept { return{ value, value }; }
		/// (1, 0).
		[[nodiscard]] static constexpr Point UnitX() noexcept { return{ 1, 0 }; }
		/// (0, 1).
		[[nodiscard]] static constexpr Point UnitY() noexcept { return{ 0, 1 }; }
		/// An offset of the length to the left, right, up (negative y) or down.
		///@{
		[[nodiscard]] static constexpr Point Left(value_type length = 1) noexcept { return{ detail::WrapNeg(length), 0 }; }
		[[nodiscard]] static constexpr Point Right(value_type length = 1) noexcept { return{ length, 0 }; }
		[[nodiscard]] static constexpr Point Up(value_type length = 1) noexcept { return{ 0, detail::WrapNeg(length) }; }
		[[nodiscard]] static constexpr Point Down(value_type length = 1) noexcept { return{ 0, length }; }
		///@}

		// ---- Components -----------------------------------------------------------------------------

		/// The component at the index (0 is x, 1 is y); 0 for any other index.
		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? x : (index == 1) ? y : 0;
		}

		/// Sets both coordinates; returns *this.
		///@{
		constexpr Point& set(value_type _x, value_type _y) noexcept { x = _x; y = _y; return *this; }
		constexpr Point& set(const Point& p) noexcept { return (*this = p); }
		///@}

		/// A copy with x or y replaced.
		///@{
		[[nodiscard]] constexpr Point withX(value_type _x) const noexcept { return{ _x, y }; }
		[[nodiscard]] constexpr Point withY(value_type _y) const noexcept { return{ x, _y }; }
		///@}

		/// Sets both coordinates to 0.
		constexpr void clear() noexcept { x = 0; y = 0; }

		// ---- Integer arithmetic ---------------------------------------------------------------------

		/// Unary plus and negation.
		///@{
		[[nodiscard]] constexpr Point operator +() const noexcept { return *this; }
		[[nodiscard]] constexpr Point operator -() const noexcept { return{ detail::WrapNeg(x), detail::WrapNeg(y) }; }
		///@}

		/// Component-wise sum, difference and product, or product with a scalar; wraps on overflow.
		///@{
		[[nodiscard]] constexpr Point operator +(const Point& p) const noexcept { return{ detail::WrapAdd(x, p.x), detail::WrapAdd(y, p.y) }; }
		[[nodiscard]] constexpr Point operator -(const Point& p) const noexcept { return{ detail::WrapSub(x, p.x), detail::WrapSub(y, p.y) }; }
		[[nodiscard]] constexpr Point operator *(int32 s) const noexcept { return{ detail::WrapMul(x, s), detail::WrapMul(y, s) }; }
		[[nodiscard]] constexpr Point operator *(const Point& p) const noexcept { return{ detail::WrapMul(x, p.x), detail::WrapMul(y, p.y) }; }
		///@}

		/// Component-wise division, truncating towards zero; a zero divisor is the caller's fault.
		///@{
		[[nodiscard]] constexpr Point operator /(int32 s) const noexcept { return{ x / s, y / s }; }
		[[nodiscard]] constexpr Point operator /(const Point& p) const noexcept { return{ x / p.x, y / p.y }; }
		///@}

		/// Compound assignment forms of the operators above; return *this.
		///@{
		constexpr Point& operator +=(const Point& p) noexcept { return (*this = *this + p); }
		constexpr Point& operator -=(const Point& p) noexcept { return (*this = *this - p); }
		constexpr Point& operator *=(int32 s) noexcept { return (*this = *this * s); }
		constexpr Point& operator /=(int32 s) noexcept { return (*this = *this / s); }
		///@}

		/// Scalar times point.
		[[nodiscard]] friend constexpr Point operator *(int32 s, const Point& p) noexcept { return p * s; }

		/// Two points are equal when both coordinates are.
		[[nodiscard]] friend constexpr bool operator ==(const Point& a, const Point& b) noexcept = default;

		// ---- Mixed arithmetic: the point is converted first -----------------------------------------

		/// Mixed arithmetic: the point is converted to a Float2 or Vec2 first.
		///@{
		[[nodiscard]] constexpr Float2 operator +(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Float2 operator -(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Float2 operator *(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Float2 operator /(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Float2 operator +(float s) const noexcept;
		[[nodiscard]] constexpr Float2 operator -(float s) const noexcept;
		[[nodiscard]] constexpr Float2 operator *(float s) const noexcept;
		[[nodiscard]] constexpr Float2 operator /(float s) const noexcept;

		[[nodiscard]] constexpr Vec2 operator +(const Vec2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 operator -(const Vec2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 operator *(const Vec2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 operator /(const Vec2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 operator +(double s) const noexcept;
		[[nodiscard]] constexpr Vec2 operator -(double s) const noexcept;
		[[nodiscard]] constexpr Vec2 operator *(double s) const noexcept;
		[[nodiscard]] constexpr Vec2 operator /(double s) const noexcept;
		///@}

		/// Moves the point by (dx, dy) or by an offset; returns *this.
		///@{
		constexpr Point& moveBy(value_type dx, value_type dy) noexcept { return (*this += Point{ dx, dy }); }
		constexpr Point& moveBy(const Point& p) noexcept { return (*this += p); }
		///@}
		/// A copy moved by (dx, dy) or by an offset (a Float2 or Vec2 offset gives that type).
		///@{
		[[nodiscard]] constexpr Point movedBy(value_type dx, value_type dy) const noexcept { return *this + Point{ dx, dy }; }
		[[nodiscard]] constexpr Point movedBy(const Point& p) const noexcept { return *this + p; }
		[[nodiscard]] constexpr Float2 movedBy(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 movedBy(const Vec2& v) const noexcept;
		///@}

		// ---- Tests and measures ---------------------------------------------------------------------

		/// Both coordinates are 0.
		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0); }

		/// The smaller or the larger of the two coordinates.
		///@{
		[[nodiscard]] constexpr value_type minComponent() const noexcept { return (y < x) ? y : x; }
		[[nodiscard]] constexpr value_type maxComponent() const noexcept { return (x < y) ? y : x; }
		///@}

		/// The squared length, computed in double so it cannot overflow.
		[[nodiscard]] constexpr double lengthSq() const noexcept
		{
			const double dx = x;
			const double dy = y;
			return (dx * dx) + (dy * dy);
		}

		/// The length from the origin.
		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		/// |x| + |y|.
		[[nodiscard]] constexpr value_type manhattanLength() const noexcept { return detail::WrapAdd(detail::WrapAbs(x), detail::WrapAbs(y)); }

		/// The Manhattan distance to the other point.
		///@{
		[[nodiscard]] constexpr value_type manhattanDistanceFrom(value_type _x, value_type _y) const noexcept
		{
			// The larger minus the smaller coordinate, so a difference past the int32 range wraps
			// to a negative distance rather than being folded back by an absolute value.
			const value_type dx = ((_x < x) ? detail::WrapSub(x, _x) : detail::WrapSub(_x, x));
			const value_type dy = ((_y < y) ? detail::WrapSub(y, _y) : detail::WrapSub(_y, y));
			return detail::WrapAdd(dx, dy);
		}

		[[nodiscard]] constexpr value_type manhattanDistanceFrom(const Point& p) const noexcept { return manhattanDistanceFrom(p.x, p.y); }
		///@}

		/// The squared distance to the other point.
		///@{
		[[nodiscard]] constexpr double distanceFromSq(double _x, double _y) const noexcept
		{
			const double dx = _x - x;
			const double dy = _y - y;
			return (dx * dx) + (dy * dy);
		}

		[[nodiscard]] constexpr double distanceFromSq(const Point& p) const noexcept { return distanceFromSq(static_cast<double>(p.x), static_cast<double>(p.y)); }
		[[nodiscard]] constexpr double distanceFromSq(const Float2& v) const noexcept;
		[[nodiscard]] constexpr double distanceFromSq(const Vec2& v) const noexcept;
		///@}

		/// The distance to the other point.
		///@{
		[[nodiscard]] double distanceFrom(double _x, double _y) const noexcept { return std::sqrt(distanceFromSq(_x, _y)); }
		[[nodiscard]] double distanceFrom(const Point& p) const noexcept { return std::sqrt(distanceFromSq(p)); }
		[[nodiscard]] double distanceFrom(const Float2& v) const noexcept;
		[[nodiscard]] double distanceFrom(const Vec2& v) const noexcept;
		///@}

		/// x * y, as for a size.
		[[nodiscard]] constexpr value_type area() const noexcept { return detail::WrapMul(x, y); }

		// ---- Direction and position -----------------------------------------------------------------

		/// The angle of the vector, clockwise from straight up; NaN for (0, 0).
		[[nodiscard]] double getAngle() const noexcept
		{
			if ((x == 0) && (y == 0))
			{
				return std::numeric_limits<double>::quiet_NaN();
			}
			return std::atan2(static_cast<double>(x), -static_cast<double>(y));
		}

		/// The signed angle that turns this vector onto v, positive clockwise; NaN if either is zero.
		///@{
		[[nodiscard]] float getAngle(const Float2& v) const noexcept;
		[[nodiscard]] double getAngle(const Vec2& v) const noexcept;
		///@}

		/// The vector turned a quarter turn clockwise.
		[[nodiscard]] constexpr Point getPerpendicularCW() const noexcept { return{ detail::WrapNeg(y), x }; }
		/// The vector turned a quarter turn counter-clockwise.
		[[nodiscard]] constexpr Point getPerpendicularCCW() const noexcept { return{ y, detail::WrapNeg(x) }; }

		/// The point halfway to the other one.
		///@{
		[[nodiscard]] constexpr Vec2 getMidpoint(const Point& p) const noexcept;
		[[nodiscard]] constexpr Float2 getMidpoint(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 getMidpoint(const Vec2& v) const noexcept;
		///@}

		/// Linear interpolation towards the other point (t = 0 gives this point, 1 the other).
		///@{
		[[nodiscard]] constexpr Vec2 lerp(const Point& p, double t) const noexcept;
		[[nodiscard]] constexpr Float2 lerp(const Float2& v, float t) const noexcept;
		[[nodiscard]] constexpr Vec2 lerp(const Vec2& v, double t) const noexcept;
		///@}

		/// The point at the distance in the direction of the angle (clockwise from straight up).
		[[nodiscard]] Vec2 getPointByAngleAndDistance(double angle, double distance) const noexcept;

		/// A circle of radius r centred here.
		[[nodiscard]] constexpr Circle asCircle(double r) const noexcept;

		// ---- Mouse (defined with the shapes) ------------------------------------------------------

		/// Whether the mouse cursor lies closer than 1 to the point.
		[[nodiscard]] bool mouseOver() const;

		/// Whether the left or right button was clicked, is held or was released this frame over the point.
		/// The button is tested first; the cursor is read only when it holds.
		///@{
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;
		///@}

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		/// The pixel at the point becomes the colour when it lies in the image.
		const Point& overwrite(Image& image, const Color& color) const noexcept;

		/// The pixel's r, g and b are blended with the colour by its alpha; the pixel's alpha stays.
		const Point& paint(Image& image, const Color& color) const noexcept;

		// ---- Swizzles -------------------------------------------------------------------------------

		/// Swizzles: a point from the named components (0 for a zero component).
		///@{
		[[nodiscard]] constexpr Point xx() const noexcept { return{ x, x }; }
		[[nodiscard]] constexpr Point xy() const noexcept { return{ x, y }; }
		[[nodiscard]] constexpr Point yx() const noexcept { return{ y, x }; }
		[[nodiscard]] constexpr Point yy() const noexcept { return{ y, y }; }
		[[nodiscard]] constexpr Point x0() const noexcept { return{ x, 0 }; }
		[[nodiscard]] constexpr Point y0() const noexcept { return{ 0, y }; }
		///@}

		// ---- Hash -----------------------------------------------------------------------------------

		/// A hash of the coordinates.
		[[nodiscard]] uint64 hash() const noexcept;
	};

	/// Writes "(x, y)" in decimal.
	void Formatter(FormatData& formatData, const Point& value);
}

/// \cond
// A Point in a {fmt} format string of char32 text: "(x, y)", the placeholder's specification applied
// to each coordinate, so {:03} gives "(003, -04)".
template <>
struct fmt::formatter<qrv::Point, char32_t> : qrv::FmtComponentFormatter
{
	template <class FormatContext>
	auto format(const qrv::Point& p, FormatContext& ctx) const
	{
		return formatComponents(ctx, U"(", U")", p.x, p.y);
	}
};
/// \endcond

#include "geometry/VectorCross.hpp"
