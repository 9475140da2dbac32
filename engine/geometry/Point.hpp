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

	struct Point
	{
		using value_type = int32;

		static constexpr size_t Dimension = 2;

		value_type x;
		value_type y;

		// ---- Construction --------------------------------------------------------------------------

		Point() = default;

		constexpr Point(value_type _x, value_type _y) noexcept
			: x{ _x }, y{ _y } {}

		[[nodiscard]] static constexpr Point Zero() noexcept { return{ 0, 0 }; }
		[[nodiscard]] static constexpr Point One() noexcept { return{ 1, 1 }; }
		[[nodiscard]] static constexpr Point All(value_type value = 1) noexcept { return{ value, value }; }
		[[nodiscard]] static constexpr Point UnitX() noexcept { return{ 1, 0 }; }
		[[nodiscard]] static constexpr Point UnitY() noexcept { return{ 0, 1 }; }
		[[nodiscard]] static constexpr Point Left(value_type length = 1) noexcept { return{ detail::WrapNeg(length), 0 }; }
		[[nodiscard]] static constexpr Point Right(value_type length = 1) noexcept { return{ length, 0 }; }
		[[nodiscard]] static constexpr Point Up(value_type length = 1) noexcept { return{ 0, detail::WrapNeg(length) }; }
		[[nodiscard]] static constexpr Point Down(value_type length = 1) noexcept { return{ 0, length }; }

		// ---- Components -----------------------------------------------------------------------------

		[[nodiscard]] constexpr value_type elem(size_t index) const noexcept
		{
			return (index == 0) ? x : (index == 1) ? y : 0;
		}

		constexpr Point& set(value_type _x, value_type _y) noexcept { x = _x; y = _y; return *this; }
		constexpr Point& set(const Point& p) noexcept { return (*this = p); }

		[[nodiscard]] constexpr Point withX(value_type _x) const noexcept { return{ _x, y }; }
		[[nodiscard]] constexpr Point withY(value_type _y) const noexcept { return{ x, _y }; }

		constexpr void clear() noexcept { x = 0; y = 0; }

		// ---- Integer arithmetic ---------------------------------------------------------------------

		[[nodiscard]] constexpr Point operator +() const noexcept { return *this; }
		[[nodiscard]] constexpr Point operator -() const noexcept { return{ detail::WrapNeg(x), detail::WrapNeg(y) }; }

		[[nodiscard]] constexpr Point operator +(const Point& p) const noexcept { return{ detail::WrapAdd(x, p.x), detail::WrapAdd(y, p.y) }; }
		[[nodiscard]] constexpr Point operator -(const Point& p) const noexcept { return{ detail::WrapSub(x, p.x), detail::WrapSub(y, p.y) }; }
		[[nodiscard]] constexpr Point operator *(int32 s) const noexcept { return{ detail::WrapMul(x, s), detail::WrapMul(y, s) }; }
		[[nodiscard]] constexpr Point operator *(const Point& p) const noexcept { return{ detail::WrapMul(x, p.x), detail::WrapMul(y, p.y) }; }

		// Truncates towards zero; like any integer division, a zero divisor is the caller's fault.
		[[nodiscard]] constexpr Point operator /(int32 s) const noexcept { return{ x / s, y / s }; }
		[[nodiscard]] constexpr Point operator /(const Point& p) const noexcept { return{ x / p.x, y / p.y }; }

		constexpr Point& operator +=(const Point& p) noexcept { return (*this = *this + p); }
		constexpr Point& operator -=(const Point& p) noexcept { return (*this = *this - p); }
		constexpr Point& operator *=(int32 s) noexcept { return (*this = *this * s); }
		constexpr Point& operator /=(int32 s) noexcept { return (*this = *this / s); }

		[[nodiscard]] friend constexpr Point operator *(int32 s, const Point& p) noexcept { return p * s; }

		[[nodiscard]] friend constexpr bool operator ==(const Point& a, const Point& b) noexcept = default;

		// ---- Mixed arithmetic: the point is converted first -----------------------------------------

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

		constexpr Point& moveBy(value_type dx, value_type dy) noexcept { return (*this += Point{ dx, dy }); }
		constexpr Point& moveBy(const Point& p) noexcept { return (*this += p); }
		[[nodiscard]] constexpr Point movedBy(value_type dx, value_type dy) const noexcept { return *this + Point{ dx, dy }; }
		[[nodiscard]] constexpr Point movedBy(const Point& p) const noexcept { return *this + p; }
		[[nodiscard]] constexpr Float2 movedBy(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 movedBy(const Vec2& v) const noexcept;

		// ---- Tests and measures ---------------------------------------------------------------------

		[[nodiscard]] constexpr bool isZero() const noexcept { return (x == 0) && (y == 0); }

		[[nodiscard]] constexpr value_type minComponent() const noexcept { return (y < x) ? y : x; }
		[[nodiscard]] constexpr value_type maxComponent() const noexcept { return (x < y) ? y : x; }

		[[nodiscard]] constexpr double lengthSq() const noexcept
		{
			const double dx = x;
			const double dy = y;
			return (dx * dx) + (dy * dy);
		}

		[[nodiscard]] double length() const noexcept { return std::sqrt(lengthSq()); }

		[[nodiscard]] constexpr value_type manhattanLength() const noexcept { return detail::WrapAdd(detail::WrapAbs(x), detail::WrapAbs(y)); }

		[[nodiscard]] constexpr value_type manhattanDistanceFrom(value_type _x, value_type _y) const noexcept
		{
			// The larger minus the smaller coordinate, so a difference past the int32 range wraps
			// to a negative distance rather than being folded back by an absolute value.
			const value_type dx = ((_x < x) ? detail::WrapSub(x, _x) : detail::WrapSub(_x, x));
			const value_type dy = ((_y < y) ? detail::WrapSub(y, _y) : detail::WrapSub(_y, y));
			return detail::WrapAdd(dx, dy);
		}

		[[nodiscard]] constexpr value_type manhattanDistanceFrom(const Point& p) const noexcept { return manhattanDistanceFrom(p.x, p.y); }

		[[nodiscard]] constexpr double distanceFromSq(double _x, double _y) const noexcept
		{
			const double dx = _x - x;
			const double dy = _y - y;
			return (dx * dx) + (dy * dy);
		}

		[[nodiscard]] constexpr double distanceFromSq(const Point& p) const noexcept { return distanceFromSq(static_cast<double>(p.x), static_cast<double>(p.y)); }
		[[nodiscard]] constexpr double distanceFromSq(const Float2& v) const noexcept;
		[[nodiscard]] constexpr double distanceFromSq(const Vec2& v) const noexcept;

		[[nodiscard]] double distanceFrom(double _x, double _y) const noexcept { return std::sqrt(distanceFromSq(_x, _y)); }
		[[nodiscard]] double distanceFrom(const Point& p) const noexcept { return std::sqrt(distanceFromSq(p)); }
		[[nodiscard]] double distanceFrom(const Float2& v) const noexcept;
		[[nodiscard]] double distanceFrom(const Vec2& v) const noexcept;

		[[nodiscard]] constexpr value_type area() const noexcept { return detail::WrapMul(x, y); }

		// ---- Direction and position -----------------------------------------------------------------

		// Clockwise from straight up; NaN for (0, 0).
		[[nodiscard]] double getAngle() const noexcept
		{
			if ((x == 0) && (y == 0))
			{
				return std::numeric_limits<double>::quiet_NaN();
			}
			return std::atan2(static_cast<double>(x), -static_cast<double>(y));
		}

		[[nodiscard]] float getAngle(const Float2& v) const noexcept;
		[[nodiscard]] double getAngle(const Vec2& v) const noexcept;

		[[nodiscard]] constexpr Point getPerpendicularCW() const noexcept { return{ detail::WrapNeg(y), x }; }
		[[nodiscard]] constexpr Point getPerpendicularCCW() const noexcept { return{ y, detail::WrapNeg(x) }; }

		[[nodiscard]] constexpr Vec2 getMidpoint(const Point& p) const noexcept;
		[[nodiscard]] constexpr Float2 getMidpoint(const Float2& v) const noexcept;
		[[nodiscard]] constexpr Vec2 getMidpoint(const Vec2& v) const noexcept;

		[[nodiscard]] constexpr Vec2 lerp(const Point& p, double t) const noexcept;
		[[nodiscard]] constexpr Float2 lerp(const Float2& v, float t) const noexcept;
		[[nodiscard]] constexpr Vec2 lerp(const Vec2& v, double t) const noexcept;

		[[nodiscard]] Vec2 getPointByAngleAndDistance(double angle, double distance) const noexcept;

		// A circle centred here (defined with Circle).
		[[nodiscard]] constexpr Circle asCircle(double r) const noexcept;

		// ---- Mouse (defined with the shapes) ------------------------------------------------------

		// The cursor lies closer than 1 to the point.
		[[nodiscard]] bool mouseOver() const;

		// The button of the frame first; the cursor is read only when it holds.
		[[nodiscard]] bool leftClicked() const;
		[[nodiscard]] bool leftPressed() const;
		[[nodiscard]] bool leftReleased() const;
		[[nodiscard]] bool rightClicked() const;
		[[nodiscard]] bool rightPressed() const;
		[[nodiscard]] bool rightReleased() const;

		// ---- Painting into an image (defined with the image painter) ---------------------------------

		// The pixel at the point becomes the colour when it lies in the image.
		const Point& overwrite(Image& image, const Color& color) const noexcept;

		// The pixel's r, g and b are blended with the colour by its alpha; the pixel's alpha stays.
		const Point& paint(Image& image, const Color& color) const noexcept;

		// ---- Swizzles -------------------------------------------------------------------------------

		[[nodiscard]] constexpr Point xx() const noexcept { return{ x, x }; }
		[[nodiscard]] constexpr Point xy() const noexcept { return{ x, y }; }
		[[nodiscard]] constexpr Point yx() const noexcept { return{ y, x }; }
		[[nodiscard]] constexpr Point yy() const noexcept { return{ y, y }; }
		[[nodiscard]] constexpr Point x0() const noexcept { return{ x, 0 }; }
		[[nodiscard]] constexpr Point y0() const noexcept { return{ 0, y }; }

		// ---- Hash -----------------------------------------------------------------------------------

		[[nodiscard]] uint64 hash() const noexcept;
	};

	// "(x, y)" in decimal.
	void Formatter(FormatData& formatData, const Point& value);
}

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

#include "geometry/VectorCross.hpp"
