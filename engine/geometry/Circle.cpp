/*
 * Derives lines, bounds, rim points, a hash and a text form from a circle's centre and radius,
 * without checking the radius.
 */
#include "geometry/Circle.hpp"
#include <cmath>
#include <numbers>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/FloatNarrowing.hpp"

namespace qrv
{
	// ---- Geometry -----------------------------------------------------------------------------------

	Line Circle::horizontalDiameter() const noexcept
	{
		// A negative r swaps the ends, so the line then runs from right to left.
		return{ (x - r), y, (x + r), y };
	}

	Line Circle::verticalDiameter() const noexcept
	{
		return{ x, (y - r), x, (y + r) };
	}

	double Circle::area() const noexcept
	{
		return (r * r * std::numbers::pi);
	}

	double Circle::perimeter() const noexcept
	{
		return (2.0 * std::numbers::pi * r);
	}

	RectF Circle::boundingRect() const noexcept
	{
		return{ (x - r), (y - r), (r * 2.0), (r * 2.0) };
	}

	Vec2 Circle::getPointByAngle(const double angle) const noexcept
	{
		// Sine goes with x and cosine is subtracted from y because y grows downwards: angle 0
		// gives (x, y - r), and pi / 2 gives (x + r, y).
		return{ (x + std::sin(angle) * r), (y - std::cos(angle) * r) };
	}

	uint64 Circle::hash() const noexcept
	{
		// Hashing raw bytes relies on the struct being three doubles with no padding, 24 bytes in
		// all.
		return FNV1a64(this, sizeof(Circle));
	}

	// ---- Text form ----------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const Circle& value)
	{
		formatData.string.push_back(U'(');
		Formatter(formatData, value.x);
		formatData.string.append(U", ");
		Formatter(formatData, value.y);
		formatData.string.append(U", ");
		Formatter(formatData, value.r);
		formatData.string.push_back(U')');
	}
}
