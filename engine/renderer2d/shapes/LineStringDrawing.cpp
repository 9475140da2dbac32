/*
 * Draws point sequences as open or closed polylines through one renderer call. The shorter
 * overloads supply a square cap and, where needed, a thickness of 1.0, and end in the styled ones.
 * Open strings are passed on whole, while closed ones first lose a repeated end point.
 */
#include "geometry/LineString.hpp"
#include <bit>
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"

namespace qrv
{
	namespace
	{
		void DrawLineString(const Array<Vec2>& points, const size_t count, const LineStyle& style, const double thickness, const ColorF& color, const CloseRing closeRing)
		{
			if (auto* renderer = detail::GetRenderer2D())
			{
				renderer->addStyledLineString(style, points.data(), count, none, static_cast<float>(thickness), false, detail::ToFloat4(color), closeRing);
			}
		}

		void DrawClosedLineString(const Array<Vec2>& points, const LineStyle& style, const double thickness, const ColorF& color)
		{
			size_t count = points.size();

			// front() and back() below need a non-empty array, and a single point has no segment
			// to close.
			if (count < 2)
			{
				return;
			}

			// The ring is closed by the CloseRing::Yes flag, so a repeated first point would add a
			// closing segment of zero length: A, B, C, A is sent as A, B, C. The array is not
			// changed, only the count passed with it.
			if (points.front() == points.back())
			{
				--count;
			}

			DrawLineString(points, count, style, thickness, color, CloseRing::Yes);
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const LineString& LineString::draw(const ColorF& color) const
	{
		return draw(LineStyleParameters::SquareCap, 1.0, color);
	}

	const LineString& LineString::draw(const double thickness, const ColorF& color) const
	{
		return draw(LineStyleParameters::SquareCap, thickness, color);
	}

	const LineString& LineString::draw(const LineStyle& style, const double thickness, const ColorF& color) const
	{
		DrawLineString(m_points, m_points.size(), style, thickness, color, CloseRing::No);
		return *this;
	}

	const LineString& LineString::drawClosed(const ColorF& color) const
	{
		return drawClosed(LineStyleParameters::SquareCap, 1.0, color);
	}

	const LineString& LineString::drawClosed(const double thickness, const ColorF& color) const
	{
		return drawClosed(LineStyleParameters::SquareCap, thickness, color);
	}

	const LineString& LineString::drawClosed(const LineStyle& style, const double thickness, const ColorF& color) const
	{
		DrawClosedLineString(m_points, style, thickness, color);
		return *this;
	}
}
