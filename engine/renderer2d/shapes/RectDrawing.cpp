/*
 * Draws integer rectangles by widening them to double edges and passing those to the detail
 * helpers for fills and frames. A frame given one thickness puts half of it inside the edge and
 * half outside, then continues in the overload that takes both. Shadows are drawn by a temporary
 * RectF made from this rectangle.
 */
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/RectDrawing.hpp"

namespace qrv
{
	namespace
	{
		// The right and bottom edges are 32-bit sums, formed before the conversion.
		[[nodiscard]] detail::RectEdges EdgesOf(const Rect& r) noexcept
		{
			// Edges and size travel together because the checked frame tests the size, while the
			// drawing itself uses the edges.
			return{ static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.rightX()), static_cast<double>(r.bottomY()),
				static_cast<double>(r.w), static_cast<double>(r.h) };
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Rect& Rect::draw(const ColorF& color) const
	{
		detail::DrawRect(EdgesOf(*this), color);
		return *this;
	}

	const Rect& Rect::drawFrame(const double thickness, const ColorF& color) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), color);
	}

	const Rect& Rect::drawFrame(const double thickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		return drawFrame((thickness * 0.5), (thickness * 0.5), innerColor, outerColor);
	}

	const Rect& Rect::drawFrame(const double innerThickness, const double outerThickness, const ColorF& color) const
	{
		// The single-colour frame takes the checked path, which may draw nothing, or a plain fill
		// when the band leaves no hole.
		detail::DrawRectFrameChecked(EdgesOf(*this), innerThickness, outerThickness, color);
		return *this;
	}

	const Rect& Rect::drawFrame(const double innerThickness, const double outerThickness, const ColorF& innerColor, const ColorF& outerColor) const
	{
		detail::DrawRectFrame(EdgesOf(*this), innerThickness, outerThickness, innerColor, outerColor);
		return *this;
	}

	const Rect& Rect::drawShadow(const Vec2& offset, const double blurRadius, const double spread, const ColorF& color, const bool fill) const
	{
		RectF{ *this }.drawShadow(offset, blurRadius, spread, color, fill);
		return *this;
	}
}
