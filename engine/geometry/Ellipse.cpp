#include "geometry/Ellipse.hpp"
#include <numbers>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "core/Cursor.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Line.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/ShapeDrawing.hpp"

namespace qrv
{
	Ellipse::Ellipse(const Circle& circle) noexcept
		: x{ circle.x }, y{ circle.y }, a{ circle.r }, b{ circle.r } {}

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
		return FNV1a64(this, sizeof(Ellipse));
	}

	// ---- Mouse --------------------------------------------------------------------------------------

	bool Ellipse::mouseOver() const
	{
		if ((a == 0.0) || (b == 0.0))
		{
			return false;
		}

		const Vec2 cursor = Cursor::PosF();
		const double dx = (cursor.x - x);
		const double dy = (cursor.y - y);
		return (((dy * dy) / (b * b) + (dx * dx) / (a * a)) <= 1.0);
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Ellipse& Ellipse::draw(const ColorF& color) const
	{
		return draw(color, color);
	}

	const Ellipse& Ellipse::draw(const ColorF& innerColor, const ColorF& outerColor) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addEllipse(detail::ToFloat2(center), static_cast<float>(a), static_cast<float>(b), detail::ToFloat4(innerColor), detail::ToFloat4(outerColor));
		}

		return *this;
	}

	const Ellipse& Ellipse::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const Ellipse& Ellipse::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			const Float4 c = detail::ToFloat4(color);
			renderer->addEllipseFrame(detail::ToFloat2(center), static_cast<float>(a - innerThickness), static_cast<float>(b - innerThickness),
				static_cast<float>(innerThickness + outerThickness), c, c);
		}

		return *this;
	}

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

	// ---- Circle members that return an ellipse -----------------------------------------------------

	Ellipse Circle::stretched(const double dx, const double dy) const noexcept
	{
		return{ x, y, (r + dx), (r + dy) };
	}

	Ellipse Circle::scaled(const double sx, const double sy) const noexcept
	{
		return{ x, y, (r * sx), (r * sy) };
	}
}
