/*
 * Draws a textured circle at its stored place or at a given centre, and returns the circle that
 * was used. A given centre replaces the stored one and is not added to it, while the radius is
 * kept.
 */
#include "graphics/TexturedCircle.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv
{
	namespace
	{
		void AddTexturedCircle(const TexturedCircle& textured, const Circle& circle, const ColorF& color)
		{
			if (IMorvaneRenderer2D* renderer = detail::GetRenderer2D())
			{
				renderer->addTexturedCircle(textured.texture, circle, textured.uvRect, color.toFloat4());
			}
		}
	}

	const Circle& TexturedCircle::draw(const ColorF& color) const
	{
		AddTexturedCircle(*this, circle, color);
		return circle;
	}

	Circle TexturedCircle::draw(const double x, const double y, const ColorF& color) const
	{
		return draw(Vec2{ x, y }, color);
	}

	Circle TexturedCircle::draw(const Vec2& center, const ColorF& color) const
	{
		const Circle moved{ center, circle.r };
		AddTexturedCircle(*this, moved, color);
		return moved;
	}
}
