// TexturedRoundRect: a rounded rectangle that carries a texture and the texture coordinates spread
// over its bounding rectangle.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/Palette.hpp"
#include "geometry/RoundRect.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	struct TexturedRoundRect
	{
		RoundRect rect;

		Texture texture{ detail::UncheckedNullTexture{} };

		FloatRect uvRect;

		TexturedRoundRect() = default;

		TexturedRoundRect(const Texture& texture_, const FloatRect& uvRect_, const RoundRect& rect_)
			: rect{ rect_ }, texture{ texture_ }, uvRect{ uvRect_ } {}

		TexturedRoundRect(const Texture& texture_, float l, float t, float r, float b, const RoundRect& rect_)
			: rect{ rect_ }, texture{ texture_ }, uvRect{ l, t, r, b } {}

		const RoundRect& draw(const ColorF& color = Palette::White) const;

		/// Draws the rounded rectangle moved by (x, y); returns the moved one.
		RoundRect draw(double x, double y, const ColorF& color = Palette::White) const;

		RoundRect draw(const Vec2& pos, const ColorF& color = Palette::White) const;

		/// Draws the rounded rectangle centred on (x, y); returns the one drawn.
		RoundRect drawAt(double x, double y, const ColorF& color = Palette::White) const;

		RoundRect drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;
	};
}
