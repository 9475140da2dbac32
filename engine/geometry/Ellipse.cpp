/*
 * Converts between Ellipse and the circle, rectangle and line types, and supplies the ellipse's
 * hash and text form. Each geometry result is computed afresh from the stored centre and radii, so
 * nothing is cached. The rectangle constructor and boundingRect undo each other, apart from
 * rounding.
 */
#include "geometry/Ellipse.hpp"
#include <numbers>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	Ellipse::Ellipse(const Circle& circle) noexcept
		: x{ circle.x }, y{ circle.y }, a{ circle.r }, b{ circle.r } {}

	// Half of each side is both the radius and the step from corner to centre: the rectangle at
	// (10, 20) sized 40 by 30 gives centre (30, 35) and radii 20 and 15.
	Ellipse::Ellipse(const RectF& rect) noexcept
		: x{ (rect.x + rect.w * 0.5) }, y{ (rect.y + rect.h * 0.5) }, a{ (rect.w * 0.5) }, b{ (rect.h * 0.5) } {}

	Ellipse& Ellipse::set(const Circle& circle) noexcept
	{
		return set(circle.x, circle.y, circle.r, circle.r);
	}

	Ellipse& Ellipse::set(const RectF& rect) noexcept
	{
		return set(Ellipse{ rect });
	}

	// ---- Geometry -----------------------------------------------------------------------------------

	Line Ellipse::horizontalDiameter() const noexcept
	{
		return{ (x - a), y, (x + a), y };
	}

	Line Ellipse::verticalDiameter() const noexcept
	{
		return{ x, (y - b), x, (y + b) };
	}

	double Ellipse::area() const noexcept
	{
		return (a * b * std::numbers::pi);
	}

	Circle Ellipse::boundingCircle() const noexcept
	{
		return{ x, y, ((a < b) ? b : a) };
	}

	RectF Ellipse::boundingRect() const noexcept
	{
		return{ (x - a), (y - b), (a * 2.0), (b * 2.0) };
	}

	uint64 Ellipse::hash() const noexcept
	{
		// Hashes the object's raw bytes. The 32-byte size check in the header rules out padding,
		// which would bring stray values into the hash.
		return FNV1a64(this, sizeof(Ellipse));
	}

	// ---- Circle members that return an ellipse -----------------------------------------------------

	Ellipse Circle::stretched(const double dx, const double dy) const noexcept
	{
		// Both radii start from r, so r = 5 with (2, -1) gives radii 7 and 4.
		return{ x, y, (r + dx), (r + dy) };
	}

	Ellipse Circle::scaled(const double sx, const double sy) const noexcept
	{
		return{ x, y, (r * sx), (r * sy) };
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const Ellipse& value)
	{
		formatData.string.push_back(U'(');
		Formatter(formatData, value.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.y);
		formatData.string.append(U", ");
		Formatter(formatData, value.a);
		formatData.string.append(U", ");
		Formatter(formatData, value.b);
		formatData.string.push_back(U')');
	}
}
