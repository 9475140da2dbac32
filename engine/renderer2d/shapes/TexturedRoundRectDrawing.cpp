#include "graphics/TexturedRoundRect.hpp"
#include "renderer2d/Renderer2DAccess.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"

namespace qrv
{
	const RoundRect& TexturedRoundRect::draw(const ColorF& color) const
	{
		if (IMorvaneRenderer2D* renderer = detail::GetRenderer2D())
		{
			renderer->addTexturedRoundRect(texture, detail::ToFloatRect(rect.x, rect.y, (rect.x + rect.w), (rect.y + rect.h)), static_cast<float>(rect.w), static_cast<float>(rect.h),
				static_cast<float>(rect.r), uvRect, color.toFloat4());
		}

		return rect;
	}
}
