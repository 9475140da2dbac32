/*
 * Draws a textured quad in place, moved by an offset, or placed so that its centre member falls on
 * a given point. The moving forms work on a copy and return it, so the caller learns where the
 * quad was put.
 */
#include "graphics/TexturedQuad.hpp"
#include "geometry/FloatQuad.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Float2 ToFloat2(const Vec2& v) noexcept
		{
			return{ static_cast<float>(v.x), static_cast<float>(v.y) };
		}

		void DrawQuad(const Texture& texture, const Quad& quad, const FloatRect& uvRect, const ColorF& color)
		{
			if (IMorvaneRenderer2D* renderer = detail::GetRenderer2D())
			{
				renderer->addTexturedQuad(texture, FloatQuad{ ToFloat2(quad.p0), ToFloat2(quad.p1), ToFloat2(quad.p2), ToFloat2(quad.p3) },
					uvRect, color.toFloat4());
			}
		}
	}

	const Quad& TexturedQuad::draw(const ColorF& color) const
	{
		DrawQuad(texture, quad, uvRect, color);
		return quad;
	}

	Quad TexturedQuad::draw(const double x, const double y, const ColorF& color) const
	{
		const Quad moved = quad.movedBy(x, y);
		DrawQuad(texture, moved, uvRect, color);
		return moved;
	}

	Quad TexturedQuad::draw(const Vec2& pos, const ColorF& color) const { return draw(pos.x, pos.y, color); }

	Quad TexturedQuad::drawAt(const double x, const double y, const ColorF& color) const
	{
		// Turns the target point into an offset: a centre of (5, 5) and a target of (20, 10) move
		// the quad by (15, 5).
		return draw((x - center.x), (y - center.y), color);
	}

	Quad TexturedQuad::drawAt(const Vec2& pos, const ColorF& color) const { return drawAt(pos.x, pos.y, color); }
}
