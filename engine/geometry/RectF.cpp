/*
 * Derives other shapes from a rectangle: its sides, two triangles, a rounded form, and quads that
 * are rotated, sheared or plain. Almost everything starts from the four corners taken clockwise
 * from the top-left, so corner i of a resulting quad comes from corner i of the rectangle. The
 * indexed accessors forward to the named ones and throw on a bad index, while the other geometry
 * methods are noexcept.
 */
#include "geometry/RectF.hpp"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	namespace
	{
		// Takes the sine and cosine instead of the angle, so that one pair serves all four
		// corners. As y grows downward, a quarter turn (s = 1, co = 0) takes the offset (1, 0) to
		// (0, 1), from right to below.
		[[nodiscard]] Vec2 RotatedAbout(const Vec2& p, const Vec2& c, const double s, const double co) noexcept
		{
			const double dx = (p.x - c.x);
			const double dy = (p.y - c.y);
			return{ (c.x + (dx * co - dy * s)), (c.y + (dx * s + dy * co)) };
		}
	}

	// ---- Construction -------------------------------------------------------------------------------

	RectF::RectF(const Arg::center_Vec2 center_, const double size_) noexcept
		: RectF{ center_, size_, size_ } {}

	// Centre (10.7, -3.7) with size 5 x 4 gives x = 10 - 2.5 = 7.5 and y = -3 - 2 = -5. center()
	// then returns (10, -3), whereas setCenter() keeps the fraction.
	RectF::RectF(const Arg::center_Vec2 center_, const double w_, const double h_) noexcept
		: x{ std::trunc(center_->x) - w_ * 0.5 }, y{ std::trunc(center_->y) - h_ * 0.5 }, w{ w_ }, h{ h_ } {}

	RectF::RectF(const Arg::center_Vec2 center_, const Vec2 size_) noexcept
		: RectF{ center_, size_.x, size_.y } {}

	// ---- Geometry -----------------------------------------------------------------------------------

	Line RectF::top() const noexcept { return{ tl(), tr() }; }

	// Each side starts where the previous one ends, so the four form a closed loop.
	Line RectF::right() const noexcept { return{ tr(), br() }; }

	Line RectF::bottom() const noexcept { return{ br(), bl() }; }

	Line RectF::left() const noexcept { return{ bl(), tl() }; }

	Vec2 RectF::point(const size_t index) const
	{
		switch (index)
		{
		case 0: return tl();
		case 1: return tr();
		case 2: return br();
		case 3: return bl();
		default: throw std::out_of_range{ "RectF::point() index out of range" };
		}
	}

	Line RectF::side(const size_t index) const
	{
		switch (index)
		{
		case 0: return top();
		case 1: return right();
		case 2: return bottom();
		case 3: return left();
		default: throw std::out_of_range{ "RectF::side() index out of range" };
		}
	}

	// Both triangles share the diagonal from top-right to bottom-left and wind the same way.
	Triangle RectF::triangle(const size_t index) const
	{
		switch (index)
		{
		case 0: return{ tl(), tr(), bl() };
		case 1: return{ bl(), tr(), br() };
		default: throw std::out_of_range{ "RectF::triangle() index out of range" };
		}
	}

	Quad RectF::rotated(const double angle) const noexcept
	{
		return rotatedAt(center(), angle);
	}

	Quad RectF::rotatedAt(const double px, const double py, const double angle) const noexcept
	{
		return rotatedAt(Vec2{ px, py }, angle);
	}

	Quad RectF::rotatedAt(const Vec2 pos_, const double angle) const noexcept
	{
		const double s = std::sin(angle);
		const double c = std::cos(angle);
		return{ RotatedAbout(tl(), pos_, s, c), RotatedAbout(tr(), pos_, s, c), RotatedAbout(br(), pos_, s, c), RotatedAbout(bl(), pos_, s, c) };
	}

	// s is a distance, not a factor or an angle: the top edge moves by s and the bottom by -s,
	// which keeps the centre in place. (0, 0, 10, 10) with s = 2 gives (2, 0), (12, 0), (8, 10),
	// (-2, 10).
	Quad RectF::shearedX(const double s) const noexcept
	{
		return{ (x + s), y, (x + w + s), y, (x + w - s), (y + h), (x - s), (y + h) };
	}

	// For positive s the left edge moves up and the right edge down.
	Quad RectF::shearedY(const double s) const noexcept
	{
		return{ x, (y - s), (x + w), (y + s), (x + w), (y + h + s), x, (y + h - s) };
	}

	RoundRect RectF::rounded(const double r) const noexcept
	{
		return{ x, y, w, h, r };
	}

	Quad RectF::asQuad() const noexcept
	{
		return{ tl(), tr(), br(), bl() };
	}

	uint64 RectF::hash() const noexcept
	{
		return FNV1a64(this, sizeof(RectF));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const RectF& value)
	{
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
