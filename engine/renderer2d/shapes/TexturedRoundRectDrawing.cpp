/*
 * Draws a textured rounded rectangle in place, shifted by an offset, or centred on a point. All
 * forms meet in one helper that sends edges, size and corner radius to the renderer as floats, and
 * each returns the rectangle it used.
 */
#include "graphics/TexturedRoundRect.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv
{
	namespace
	{
		void DrawTexturedRoundRect(const Texture& texture, const RoundRect& rect, const FloatRect& uvRect, const ColorF& color)
		{
			if (IMorvaneRenderer2D* renderer = detail::GetRenderer2D())
			{
				renderer->addTexturedRoundRect(texture, detail::ToFloatRect(rect.x, rect.y, (rect.x + rect.w), (rect.y + rect.h)), static_cast<float>(rect.w), static_cast<float>(rect.h),
					static_cast<float>(rect.r), uvRect, color.toFloat4());
			}
		}
	}

	const RoundRect& TexturedRoundRect::draw(const ColorF& color) const
	{
		DrawTexturedRoundRect(texture, rect, uvRect, color);
		return rect;
	}

	RoundRect TexturedRoundRect::draw(const double x, const double y, const ColorF& color) const
	{
		const RoundRect moved = rect.movedBy(x, y);
		DrawTexturedRoundRect(texture, moved, uvRect, color);
		return moved;
	}

	RoundRect TexturedRoundRect::draw(const Vec2& pos, const ColorF& color) const
	{
		return draw(pos.x, pos.y, color);
	}

	RoundRect TexturedRoundRect::drawAt(const double x, const double y, const ColorF& color) const
	{
		// Half the size is taken off to get the top-left corner: a 40 by 20 shape centred on (100,
		// 50) starts at (80, 40). The stored position plays no part.
		const RoundRect centred{ (x - rect.w * 0.5), (y - rect.h * 0.5), rect.w, rect.h, rect.r };
		DrawTexturedRoundRect(texture, centred, uvRect, color);
		return centred;
	}

	RoundRect TexturedRoundRect::drawAt(const Vec2& pos, const ColorF& color) const
	{
		return drawAt(pos.x, pos.y, color);
	}
}
