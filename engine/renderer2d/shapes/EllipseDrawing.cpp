/*
 * Submits ellipses and elliptical rings to the 2D renderer, narrowing the double geometry to float
 * at the last step. The shorter overloads forward to the fuller ones, and nothing is drawn when no
 * renderer is returned.
 */
#include "geometry/Ellipse.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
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
			// The renderer takes the inner radii and the full band width: a 10 and b 6 with inner
			// 1 and outer 2 give radii 9 and 5 and a width of 3.
			renderer->addEllipseFrame(detail::ToFloat2(center), static_cast<float>(a - innerThickness), static_cast<float>(b - innerThickness),
				static_cast<float>(innerThickness + outerThickness), c, c);
		}

		return *this;
	}
}
