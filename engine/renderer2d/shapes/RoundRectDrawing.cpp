/*
 * Draws rounded rectangles as fills, frames and shadows. A frame is the area between an outer and
 * an inner rounded rectangle, built here from the two thicknesses. It falls back to the plain
 * rectangle when there is no corner radius, and to a fill of the outer shape when no inner one is
 * left. Shadows are a single rounded rectangle, moved by the offset and grown by the spread.
 */
#include "geometry/RoundRect.hpp"
#include <algorithm>
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
	// ---- Drawing ------------------------------------------------------------------------------------

	const RoundRect& RoundRect::draw(const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addRoundRect(detail::ToFloatRect(x, y, (x + w), (y + h)), static_cast<float>(w), static_cast<float>(h),
				static_cast<float>(r), detail::ToFloat4(color));
		}

		return *this;
	}

	const RoundRect& RoundRect::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const RoundRect& RoundRect::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		if ((w <= 0.0) || (h <= 0.0) || (innerThickness < 0.0) || (outerThickness < 0.0)
			|| ((innerThickness == 0.0) && (outerThickness == 0.0)))
		{
			return *this;
		}

		if (r <= 0.0)
		{
			RectF{ x, y, w, h }.drawFrame(innerThickness, outerThickness, color);
			return *this;
		}

		const double outerW = (w + outerThickness * 2.0);
		const double outerH = (h + outerThickness * 2.0);
		// The radius grows with the band but stays within half the shorter side: 20 by 10 with
		// radius 4 and outer 2 becomes 24 by 14 with radius 6, under the limit of 7.
		const RoundRect outerShape{ (x - outerThickness), (y - outerThickness), outerW, outerH,
			std::min((std::min(outerW, outerH) * 0.5), (r + outerThickness)) };

		const double innerW = (w - innerThickness * 2.0);
		const double innerH = (h - innerThickness * 2.0);

		// The band covers the whole shape.
		if ((innerW <= 0.0) || (innerH <= 0.0))
		{
			outerShape.draw(color);
			return *this;
		}

		if (auto* renderer = detail::GetRenderer2D())
		{
			// A band thicker than the corner radius would make it negative, so the inner radius
			// stops at 0.0 and the hole gets square corners. The upper bound of the clamp is above
			// zero because of the size test before it.
			const RoundRect innerShape{ (x + innerThickness), (y + innerThickness), innerW, innerH,
				std::clamp((r - innerThickness), 0.0, (std::min(innerW, innerH) * 0.5)) };
			renderer->addRoundRectFrame(outerShape, innerShape, detail::ToFloat4(color));
		}

		return *this;
	}

	const RoundRect& RoundRect::drawShadow(const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		if (blurRadius < 0.0)
		{
			return *this;
		}

		if (r == 0.0)
		{
			RectF{ x, y, w, h }.drawShadow(offset, blurRadius, spread, color, fill);
			return *this;
		}

		if (auto* renderer = detail::GetRenderer2D())
		{
			const double shadowW = (w + spread * 2.0);
			const double shadowH = (h + spread * 2.0);
			const RoundRect shadow{ (x + offset.x - spread), (y + offset.y - spread), shadowW, shadowH,
				std::min((std::min(shadowW, shadowH) * 0.5), (r + spread)) };
			// The blur cannot exceed the shorter side of the shadow after the spread has been
			// added.
			const double blur = std::min({ shadowW, shadowH, blurRadius });
			renderer->addRoundRectShadow(shadow, static_cast<float>(blur), detail::ToFloat4(color), fill);
		}

		return *this;
	}
}
