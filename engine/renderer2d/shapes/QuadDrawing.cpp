/*
 * Draws quadrilaterals filled with one colour, filled with a colour per corner, or as a closed
 * frame. Fills convert the corners to float here and use the renderer's quad calls, while frames
 * keep the corners in double and go out as a closed line string of four points.
 */
#include "geometry/Quad.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] FloatQuad ToFloatQuad(const Quad& q) noexcept
		{
			return{ detail::ToFloat2(q.p0), detail::ToFloat2(q.p1), detail::ToFloat2(q.p2), detail::ToFloat2(q.p3) };
		}

		void DrawClosedFrame(const Quad& q, const double thickness, const bool inner, const ColorF& color)
		{
			if (auto* renderer = detail::GetRenderer2D())
			{
				const Vec2 points[4] = { q.p0, q.p1, q.p2, q.p3 };
				renderer->addStyledLineString(LineStyleParameters::SquareCap, points, 4, none, static_cast<float>(thickness),
					inner, detail::ToFloat4(color), CloseRing::Yes);
			}
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Quad& Quad::draw(const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addQuad(ToFloatQuad(*this), detail::ToFloat4(color));
		}

		return *this;
	}

	const Quad& Quad::draw(const ColorF& color0, const ColorF& color1, const ColorF& color2, const ColorF& color3) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			// Colours keep the corner order p0 to p3 that ToFloatQuad uses, so color2 goes with
			// p2.
			const Float4 colors[4] = { detail::ToFloat4(color0), detail::ToFloat4(color1), detail::ToFloat4(color2), detail::ToFloat4(color3) };
			renderer->addQuadColors(ToFloatQuad(*this), colors);
		}

		return *this;
	}

	const Quad& Quad::drawFrame(const double thickness, const ColorF& color) const
	{
		DrawClosedFrame(*this, thickness, false, color);
		return *this;
	}

	// With inner 1 and outer 3 the quad is stretched by 1 and stroked 4 wide, so the band runs
	// from 1 inside the edge to 3 outside it. The inner flag is set only when the outer thickness
	// is exactly 0.0.
	const Quad& Quad::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		// Unlike the rectangle frames, the renderer gets the band's centre line, not its inner edge.
		DrawClosedFrame(stretched((outerThickness - innerThickness) * 0.5), (innerThickness + outerThickness), (outerThickness == 0.0), color);
		return *this;
	}
}
