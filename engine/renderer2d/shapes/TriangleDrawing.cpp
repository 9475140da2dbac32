/*
 * Draws triangles filled in one colour, filled with a colour per corner, or as a frame. Fills
 * convert the three corners to float and submit them directly, while frames go out as a closed
 * line string of three points.
 */
#include "geometry/Triangle.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
	namespace
	{
		void DrawClosedFrame(const Triangle& t, const double thickness, const bool inner, const ColorF& color)
		{
			if (auto* renderer = detail::GetRenderer2D())
			{
				const Vec2 points[3] = { t.p0, t.p1, t.p2 };
				renderer->addStyledLineString(LineStyleParameters::SquareCap, points, 3, none, static_cast<float>(thickness),
					inner, detail::ToFloat4(color), CloseRing::Yes);
			}
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Triangle& Triangle::draw(const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			const Float2 points[3] = { detail::ToFloat2(p0), detail::ToFloat2(p1), detail::ToFloat2(p2) };
			renderer->addTriangle(points, detail::ToFloat4(color));
		}

		return *this;
	}

	const Triangle& Triangle::draw(const ColorF& color0, const ColorF& color1, const ColorF& color2) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			const Float2 points[3] = { detail::ToFloat2(p0), detail::ToFloat2(p1), detail::ToFloat2(p2) };
			// Each colour belongs to the point at the same index, so both arrays must keep the
			// order p0, p1, p2.
			const Float4 colors[3] = { detail::ToFloat4(color0), detail::ToFloat4(color1), detail::ToFloat4(color2) };
			renderer->addTriangleColors(points, colors);
		}

		return *this;
	}

	const Triangle& Triangle::drawFrame(const double thickness, const ColorF& color) const
	{
		DrawClosedFrame(*this, thickness, false, color);
		return *this;
	}

	// With inner 3 and outer 1 the outline is stretched by -1, that is inwards, and stroked 4
	// wide, which covers 3 inside the edge and 1 outside. The inner flag is true only when the
	// outer thickness is exactly 0.0.
	const Triangle& Triangle::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		// The band's centre line is the outline pushed out by half the difference of the thicknesses.
		DrawClosedFrame(stretched((outerThickness - innerThickness) * 0.5), (innerThickness + outerThickness), (outerThickness == 0.0), color);
		return *this;
	}
}
