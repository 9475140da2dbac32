/*
 * Supplies the rectangle operations that involve other shapes or floating point. Corners are
 * formed in wrapping int32 arithmetic and only then converted to double, so the lines, triangles
 * and sheared quads agree with the integer corners. Scaling and rotation convert the rectangle to
 * RectF and delegate to it, while shearing and interpolation are computed here. None of these
 * methods changes the rectangle.
 */
#include "geometry/Rect.hpp"
#include <cmath>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] Vec2 ToVec2(const Point p) noexcept
		{
			// Brace initialisation rejects an implicit int32 to double conversion as narrowing,
			// hence the casts. No value is lost, as a double holds every int32 exactly.
			return{ static_cast<double>(p.x), static_cast<double>(p.y) };
		}
	}

	// ---- Construction -------------------------------------------------------------------------------

	Rect::Rect(const Arg::center_Vec2 center_, const int32 size_) noexcept
		: Rect{ center_, size_, size_ } {}

	// Halves the parameters, not the members, because w and h are not yet set when x and y are
	// initialised. A centre x of 10.7 with width 5 gives 10 - 2 = 8, so the rectangle spans 8 to
	// 13 and its exact centre is 10.5.
	Rect::Rect(const Arg::center_Vec2 center_, const int32 w_, const int32 h_) noexcept
		: x{ detail::WrapSub(detail::TruncateToInt32(center_->x), (w_ / 2)) }, y{ detail::WrapSub(detail::TruncateToInt32(center_->y), (h_ / 2)) }, w{ w_ }, h{ h_ } {}

	Rect::Rect(const Arg::center_Vec2 center_, const Point size_) noexcept
		: Rect{ center_, size_.x, size_.y } {}

	// ---- Geometry -----------------------------------------------------------------------------------

	Line Rect::top() const noexcept { return{ ToVec2(tl()), ToVec2(tr()) }; }

	// Each side begins at the corner where the previous one ends, so the four together form a
	// closed loop; keep the direction when changing one.
	Line Rect::right() const noexcept { return{ ToVec2(tr()), ToVec2(br()) }; }

	Line Rect::bottom() const noexcept { return{ ToVec2(br()), ToVec2(bl()) }; }

	Line Rect::left() const noexcept { return{ ToVec2(bl()), ToVec2(tl()) }; }

	Point Rect::point(const size_t index) const
	{
		switch (index)
		{
		case 0: return tl();
		case 1: return tr();
		case 2: return br();
		case 3: return bl();
		default: throw std::out_of_range{ "Rect::point() index out of range" };
		}
	}

	Line Rect::side(const size_t index) const
	{
		switch (index)
		{
		case 0: return top();
		case 1: return right();
		case 2: return bottom();
		case 3: return left();
		default: throw std::out_of_range{ "Rect::side() index out of range" };
		}
	}

	Triangle Rect::triangle(const size_t index) const
	{
		switch (index)
		{
		case 0: return{ ToVec2(tl()), ToVec2(tr()), ToVec2(bl()) };
		// Shares the diagonal from bottom-left to top-right with triangle 0 and lists its corners
		// in the same turning direction, matching Quad::triangle().
		case 1: return{ ToVec2(bl()), ToVec2(tr()), ToVec2(br()) };
		default: throw std::out_of_range{ "Rect::triangle() index out of range" };
		}
	}

	// The result is a RectF because scaling leaves the integer grid: a width of 5 scaled by 0.5 is
	// 2.5.
	RectF Rect::scaled(const double s) const noexcept { return RectF{ *this }.scaled(s); }

	RectF Rect::scaled(const double sx, const double sy) const noexcept { return RectF{ *this }.scaled(sx, sy); }

	RectF Rect::scaled(const Vec2 s) const noexcept { return RectF{ *this }.scaled(s); }

	RectF Rect::scaledAt(const Vec2 pos_, const double s) const noexcept { return RectF{ *this }.scaledAt(pos_, s); }

	RectF Rect::scaledAt(const Vec2 pos_, const double sx, const double sy) const noexcept { return RectF{ *this }.scaledAt(pos_, sx, sy); }

	RectF Rect::scaledAt(const Vec2 pos_, const Vec2 s) const noexcept { return RectF{ *this }.scaledAt(pos_, s); }

	// Returns a Quad, since a turned rectangle is in general no longer axis-aligned.
	Quad Rect::rotated(const double angle) const noexcept { return RectF{ *this }.rotated(angle); }

	Quad Rect::rotatedAt(const double px, const double py, const double angle) const noexcept { return RectF{ *this }.rotatedAt(px, py, angle); }

	Quad Rect::rotatedAt(const Vec2 pos_, const double angle) const noexcept { return RectF{ *this }.rotatedAt(pos_, angle); }

	// The far edges are integer sums, as the rectangle's own corners are.
	Quad Rect::shearedX(const double s) const noexcept
	{
		const double left = x;
		const double right = detail::WrapAdd(x, w);
		const double top = y;
		const double bottom = detail::WrapAdd(y, h);
		// The edges shift in opposite directions, so their horizontal offset is 2 * s while both
		// keep their width. For (0, 0, 10, 4) and s = 2 the top runs from 2 to 12 and the bottom
		// from -2 to 8.
		return{ (left + s), top, (right + s), top, (right - s), bottom, (left - s), bottom };
	}

	Quad Rect::shearedY(const double s) const noexcept
	{
		const double left = x;
		const double right = detail::WrapAdd(x, w);
		const double top = y;
		const double bottom = detail::WrapAdd(y, h);
		// For (0, 0, 10, 4) and s = 1 the left edge runs from -1 to 3 and the right edge from 1 to
		// 5.
		return{ left, (top - s), right, (top + s), right, (bottom + s), left, (bottom - s) };
	}

	RoundRect Rect::rounded(const double r) const noexcept { return{ static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h), r }; }

	Quad Rect::asQuad() const noexcept { return Quad{ *this }; }

	// The differences are taken between the integers, so a span past the int32 range wraps as the
	// rectangle's other integer arithmetic does.
	RectF Rect::lerp(const Rect& other, const double t) const noexcept
	{
		// From 10 to 20 with t = 0.25 gives 12.5; t is not clamped, so values outside 0..1
		// extrapolate. From -2000000000 to 2000000000 the difference wraps to -294967296.
		const auto step = [t](const int32 a, const int32 b) { return (static_cast<double>(detail::WrapSub(b, a)) * t + a); };
		return{ step(x, other.x), step(y, other.y), step(w, other.w), step(h, other.h) };
	}

	RectF Rect::lerp(const RectF& other, const double t) const noexcept
	{
		// The integer members become doubles before the subtraction, so unlike the overload above
		// nothing wraps here.
		const auto step = [t](const double a, const double b) { return ((b - a) * t + a); };
		return{ step(x, other.x), step(y, other.y), step(w, other.w), step(h, other.h) };
	}

	uint64 Rect::hash() const noexcept
	{
		// Works on the raw bytes: four int32 values without padding, as the 16-byte size assertion
		// in the header confirms, so equal rectangles hash equally.
		return FNV1a64(this, sizeof(Rect));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const Rect& value)
	{
		// Appends to whatever the string already holds, without clearing it.
		formatData.string.push_back(U'(');
		Formatter(formatData, value.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.y);
		formatData.string.append(U", ");
		Formatter(formatData, value.w);
		formatData.string.append(U", ");
		Formatter(formatData, value.h);
		formatData.string.push_back(U')');
	}
}
