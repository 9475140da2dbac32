// The one road from the texture handles and regions to the 2D renderer, so every textured
// rectangle is handed over the same way.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/FloatRect.hpp"

namespace qrv
{
	class Texture;

	namespace detail
	{
		/// Draws rect (left, top, right, bottom) with the texture coordinates uv; colours of the
		/// top-left, top-right, bottom-right and bottom-left corners. Nothing without a 2D renderer.
		void DrawTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uv, const ColorF (&colors)[4]);

		void DrawTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uv, const ColorF& color);

		/// The drawn part of a rectangle (x, y, w, h) with coordinates uv clipped by clip.
		RectF DrawTexturedRectClipped(const Texture& texture, double x, double y, double w, double h, const FloatRect& uv, const RectF& clip, const ColorF& color);

		/// The texture component's size of an id, (0, 0) without an engine.
		[[nodiscard]]
		Point GetTextureSize(const Texture& texture);
	}
}
