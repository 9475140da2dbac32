// TexturedCircle: a circle that carries a texture and the texture coordinates spread over its
// bounding square.
#pragma once
#include "geometry/Circle.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Palette.hpp"
#include "geometry/FloatRect.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	struct TexturedCircle
	{
		Circle circle;

		Texture texture{ detail::UncheckedNullTexture{} };

		FloatRect uvRect;

		TexturedCircle() = default;

		TexturedCircle(const Texture& texture_, const FloatRect& uvRect_, const Circle& circle_)
			: circle{ circle_ }, texture{ texture_ }, uvRect{ uvRect_ } {}

		TexturedCircle(const Texture& texture_, float l, float t, float r, float b, const Circle& circle_)
			: circle{ circle_ }, texture{ texture_ }, uvRect{ l, t, r, b } {}

		const Circle& draw(const ColorF& color = Palette::White) const;

		// A circle of the stored radius centred at the given point; the stored circle is unchanged.
		Circle draw(double x, double y, const ColorF& color = Palette::White) const;

		Circle draw(const Vec2& center, const ColorF& color = Palette::White) const;
	};
}
