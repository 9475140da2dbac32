/*
 * Turns texture draws into textured quads for the 2D renderer and answers size queries through the
 * texture component. The single-colour overload repeats its colour four times and calls the
 * per-corner one, which submits the quad; the clipped draw trims rectangle and UV together before
 * taking the same path.
 */
#include "graphics/TextureDrawing.hpp"
#include <algorithm>
#include "geometry/FloatQuad.hpp"
#include "geometry/Renderer2DAccess.hpp"
#include "graphics/IMorvaneTexture.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"

namespace qrv::detail
{
	namespace
	{
		[[nodiscard]]
		bool SameColor(const ColorF& a, const ColorF& b) noexcept
		{
			return ((a.r == b.r) && (a.g == b.g) && (a.b == b.b) && (a.a == b.a));
		}
	}

	void DrawTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uv, const ColorF (&colors)[4])
	{
		IMorvaneRenderer2D* renderer = GetRenderer2D();

		// Without a renderer nothing is drawn, yet DrawTexturedRectClipped still returns its
		// rectangle, so that result is no proof of a draw.
		if (not renderer)
		{
			return;
		}

		// Corners run clockwise from the top left, the order in which the per-corner colours are
		// given.
		const FloatQuad quad{ Float2{ rect.left, rect.top }, Float2{ rect.right, rect.top },
			Float2{ rect.right, rect.bottom }, Float2{ rect.left, rect.bottom } };

		if (SameColor(colors[0], colors[1]) && SameColor(colors[0], colors[2]) && SameColor(colors[0], colors[3]))
		{
			renderer->addTexturedQuad(texture, quad, uv, colors[0].toFloat4());
			return;
		}

		// Per-corner colours need the 2D renderer's own textured rectangle; until then the average
		// colour keeps the texture visible.
		const ColorF average{ (colors[0].r + colors[1].r + colors[2].r + colors[3].r) / 4,
			(colors[0].g + colors[1].g + colors[2].g + colors[3].g) / 4,
			(colors[0].b + colors[1].b + colors[2].b + colors[3].b) / 4,
			(colors[0].a + colors[1].a + colors[2].a + colors[3].a) / 4 };
		renderer->addTexturedQuad(texture, quad, uv, average.toFloat4());
	}

	void DrawTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uv, const ColorF& color)
	{
		const ColorF colors[4] = { color, color, color, color };
		DrawTexturedRect(texture, rect, uv, colors);
	}

	RectF DrawTexturedRectClipped(const Texture& texture, const double x, const double y, const double w, const double h,
		const FloatRect& uv, const RectF& clip, const ColorF& color)
	{
		const double left = std::max(clip.x, x);
		const double top = std::max(clip.y, y);
		const double right = std::min(clip.x + clip.w, x + w);
		const double bottom = std::min(clip.y + clip.h, y + h);

		// Rectangles that merely touch count as disjoint, as does a clip of zero width or height;
		// this returns before the divisions by w and h.
		if ((left >= (clip.x + clip.w)) || (clip.x >= right)
			|| (top >= (clip.y + clip.h)) || (clip.y >= bottom))
		{
			return RectF{ left, top, 0, 0 };
		}

		const float du = (uv.right - uv.left);
		const float dv = (uv.bottom - uv.top);
		// Each UV edge moves by the fraction of the rectangle cut off on its side. With x = 100, w
		// = 200, UV 0 to 1 and a clip from 150 to 250, uL is 50 / 200 = 0.25 and uR is 1 - 50 /
		// 200 = 0.75. A mirrored UV has a negative du, so the same sums trim it correctly.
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
		// The component is reached through the engine, so the size reads as 0 by 0 while no engine
		// is active.
		if (not EngineInstance::IsActive())
		{
			return{ 0, 0 };
		}

		return MORVANE_ENGINE(Texture)->getSize(texture.id());
	}
}
