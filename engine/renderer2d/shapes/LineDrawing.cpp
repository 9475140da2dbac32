/*
 * Turns the line overloads into one renderer call. Each overload fills in what its caller left out
 * (a square cap, a thickness of 1.0, or an end colour equal to the first) and hands over to one
 * helper, which fetches the renderer, narrows the values to float and submits the segment. Every
 * overload returns the line itself so that calls can be chained, even when there was no renderer
 * to draw with.
 */
#include "geometry/Line.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
	namespace
	{
		void DrawLine(const Line& line, const LineStyle& style, const double thickness, const ColorF& colorBegin, const ColorF& colorEnd)
		{
			if (auto* renderer = detail::GetRenderer2D())
			{
				// The begin colour comes first, matching the order of the two points in the call.
				const Float4 colors[2] = { detail::ToFloat4(colorBegin), detail::ToFloat4(colorEnd) };
				renderer->addLine(style, detail::ToFloat2(line.begin), detail::ToFloat2(line.end), static_cast<float>(thickness), colors);
			}
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Line& Line::draw(const ColorF& color) const
	{
		DrawLine(*this, LineStyleParameters::SquareCap, 1.0, color, color);
		return *this;
	}

	const Line& Line::draw(const ColorF& colorBegin, const ColorF& colorEnd) const
	{
		DrawLine(*this, LineStyleParameters::SquareCap, 1.0, colorBegin, colorEnd);
		return *this;
	}

	const Line& Line::draw(const double thickness, const ColorF& color) const
	{
		DrawLine(*this, LineStyleParameters::SquareCap, thickness, color, color);
		return *this;
	}

	const Line& Line::draw(const double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const
	{
		DrawLine(*this, LineStyleParameters::SquareCap, thickness, colorBegin, colorEnd);
		return *this;
	}

	const Line& Line::draw(const LineStyle& style, const double thickness, const ColorF& color) const
	{
		DrawLine(*this, style, thickness, color, color);
		return *this;
	}

	const Line& Line::draw(const LineStyle& style, const double thickness, const ColorF& colorBegin, const ColorF& colorEnd) const
	{
		DrawLine(*this, style, thickness, colorBegin, colorEnd);
		return *this;
	}
}
