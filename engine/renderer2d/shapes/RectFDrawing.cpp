/*
 * Draws floating-point rectangles and defines the shared rectangle helpers, which work on edges
 * and size in double and narrow to float only when submitting. Fills go straight to the renderer.
 * Single-colour frames pass through a checking step that may reject them or turn them into a fill,
 * while two-colour frames go to the frame helper directly. Shadows are built from a moved and
 * stretched copy.
 */
#include "geometry/RectF.hpp"
#include <algorithm>
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/RectDrawing.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] detail::RectEdges EdgesOf(const RectF& r) noexcept
		{
			return{ r.x, r.y, (r.x + r.w), (r.y + r.h), r.w, r.h };
		}
	}

	// ---- Shared rectangle drawing -------------------------------------------------------------------

	namespace detail
	{
		void DrawRect(const RectEdges& e, const ColorF& color)
		{
			if (auto* renderer = GetRenderer2D())
			{
				renderer->addRect(ToFloatRect(e.left, e.top, e.right, e.bottom), ToFloat4(color));
			}
		}

		void DrawRectFrame(const RectEdges& e, const double inner, const double outer, const ColorF& innerColor, const ColorF& outerColor)
		{
			if (auto* renderer = GetRenderer2D())
			{
				// The renderer is given the hole and the total band width: edges 0 to 10 with
				// inner 1 and outer 2 give a hole from 1 to 9 and a width of 3, so the band
				// reaches out to -2 and 12.
				const FloatRect innerRect = ToFloatRect((e.left + inner), (e.top + inner), (e.right - inner), (e.bottom - inner));
				renderer->addRectFrame(innerRect, static_cast<float>(inner + outer), ToFloat4(innerColor), ToFloat4(outerColor));
			}
		}

		void DrawRectFrameChecked(const RectEdges& e, const double inner, const double outer, const ColorF& color)
		{
			// Must come before the half-size test below: a zero width would otherwise count as
			// fully covered by the band and be filled.
			if ((e.w <= 0.0) || (e.h <= 0.0))
			{
				return;
			}

			if ((inner < 0.0) || (outer < 0.0))
			{
				return;
			}

			// One zero is accepted and gives a band on one side of the edge only; two zeros leave
			// nothing to draw.
			if ((inner == 0.0) && (outer == 0.0))
			{
				return;
			}

			// An inner band of half the width or height leaves no hole: fill the grown rectangle.
			if ((inner >= (e.w * 0.5)) || (inner >= (e.h * 0.5)))
			{
				// A rectangle from 0 to 10 with inner 5 and outer 2 has no hole left, so it is
				// filled from -2 to 12, with a width of 14.
				DrawRect(RectEdges{ (e.left - outer), (e.top - outer), (e.right + outer), (e.bottom + outer), (e.w + outer * 2.0), (e.h + outer * 2.0) }, color);
				return;
			}

			DrawRectFrame(e, inner, outer, color, color);
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const RectF& RectF::draw(const ColorF& color) const
	{
		detail::DrawRect(EdgesOf(*this), color);
		return *this;
	}

	const RectF& RectF::draw(const Arg::top_<ColorF> topColor, const Arg::bottom_<ColorF> bottomColor) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			const Float4 top = detail::ToFloat4(*topColor);
			const Float4 bottom = detail::ToFloat4(*bottomColor);
			// The first two entries take the top colour and the last two the bottom one, so this
			// relies on the renderer's corner order starting with the top pair.
			const Float4 colors[4] = { top, top, bottom, bottom };
			renderer->addRectColors(detail::ToFloatRect(x, y, (x + w), (y + h)), colors);
		}

		return *this;
	}

	const RectF& RectF::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const RectF& RectF::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), innerColor, outerColor);
	}

	const RectF& RectF::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		detail::DrawRectFrameChecked(EdgesOf(*this), innerThickness, outerThickness, color);
		return *this;
	}

	const RectF& RectF::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		detail::DrawRectFrame(EdgesOf(*this), innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const RectF& RectF::drawShadow(const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		// A negative radius draws nothing, while zero goes on and gives a shadow without blur.
		if (blurRadius < 0.0)
		{
			return *this;
		}

		if (auto* renderer = detail::GetRenderer2D())
		{
			const RectF shadow = movedBy(offset).stretched(spread);
			// The blur is held to the shorter side of the stretched shadow, not of the original
			// rectangle: a radius of 30 on a 40 by 20 shadow becomes 20.
			const double blur = std::min({ blurRadius, shadow.w, shadow.h });
			renderer->addRectShadow(detail::ToFloatRect(shadow.x, shadow.y, (shadow.x + shadow.w), (shadow.y + shadow.h)),
				static_cast<float>(blur), detail::ToFloat4(color), fill);
		}

		return *this;
	}
}
