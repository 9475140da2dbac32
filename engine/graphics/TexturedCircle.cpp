/*
 * Hands the circle, its texture coordinates and tint to the 2D renderer, or draws nothing when
 * there is none.
 */
#include "graphics/TexturedCircle.hpp"
#include "geometry/Renderer2DAccess.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"

namespace qrv
{
	const Circle& TexturedCircle::draw(const ColorF& color) const
	{
		if (IMorvaneRenderer2D* renderer = detail::GetRenderer2D())
		{
			renderer->addTexturedCircle(texture, circle, uvRect, color.toFloat4());
		}

		return circle;
	}
}
