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

		Texture texture;

		FloatRect uvRect;

		TexturedCircle() = default;

		TexturedCircle(const Texture& texture_, const FloatRect& uvRect_, const Circle& circle_)
			: circle{ circle_ }, texture{ texture_ }, uvRect{ uvRect_ } {}

		TexturedCircle(const Texture& texture_, float l, float t, float r, float b, const Circle& circle_)
			: circle{ circle_ }, texture{ texture_ }, uvRect{ l, t, r, b } {}

		const Circle& draw(const ColorF& color = Palette::White) const;
	};
}
