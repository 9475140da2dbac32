/*
 * Submits textured rectangles, whole or clipped, and looks up texture sizes. The clipped form cuts
 * the destination to the clip area, moves the texture coordinates in proportion, and then uses the
 * single-colour draw.
 */
#include "graphics/detail/TextureDrawing.hpp"
#include <algorithm>
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv::detail
{
	void DrawTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uv, const ColorF (&colors)[4])
	{
		if (IMorvaneRenderer2D* renderer = GetRenderer2D())
		{
			const Float4 corners[4] = { colors[0].toFloat4(), colors[1].toFloat4(), colors[2].toFloat4(), colors[3].toFloat4() };
			renderer->addTexturedRectColors(texture, rect, uv, corners);
		}
	}

	void DrawTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uv, const ColorF& color)
	{
		if (IMorvaneRenderer2D* renderer = GetRenderer2D())
		{
			renderer->addTexturedRect(texture, rect, uv, color.toFloat4());
		}
	}
	// Returns the part that was kept, in destination coordinates. Each uv edge moves by the share
	// of the rectangle cut off at its side: x 0 and w 100 clipped from 25, with u running from 0
	// to 1, give a left u of 0.25, so the image is cropped and not squeezed.
	RectF DrawTexturedRectClipped(const Texture& texture, const double x, const double y, const double w, const double h,
		const FloatRect& uv, const RectF& clip, const ColorF& color)
	{
		const double left = std::max(clip.x, x);
		const double top = std::max(clip.y, y);
		const double right = std::min(clip.x + clip.w, x + w);
		const double bottom = std::min(clip.y + clip.h, y + h);

		// Rectangles that only touch count as apart; nothing is submitted then, and the result has
		// zero size.
		if ((left >= (clip.x + clip.w)) || (clip.x >= right)
			|| (top >= (clip.y + clip.h)) || (clip.y >= bottom))
		{
			return RectF{ left, top, 0, 0 };
		}

		const float du = (uv.right - uv.left);
		const float dv = (uv.bottom - uv.top);
		const float uL = static_cast<float>(uv.left + (left - x) / w * du);
		const float vT = static_cast<float>(uv.top + (top - y) / h * dv);
		const float uR = static_cast<float>(uv.right - ((x + w) - right) / w * du);
		const float vB = static_cast<float>(uv.bottom - ((y + h) - bottom) / h * dv);

		DrawTexturedRect(texture, FloatRect{ static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom) },
			FloatRect{ uL, vT, uR, vB }, color);
		return RectF{ left, top, (right - left), (bottom - top) };
	}

	Point GetTextureSize(const Texture& texture)
	{
		// The texture engine is asked only while the engine instance is active; otherwise the size
		// is reported as 0 by 0.
		if (not EngineInstance::IsActive())
		{
			return{ 0, 0 };
		}

		return MORVANE_ENGINE(Texture)->getSize(texture.id());
	}
}
