// TexturedQuad: a quad that carries a texture; its corners p0..p3 take the texture coordinates
// (left, top), (right, top), (right, bottom), (left, bottom).
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Quad.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	struct TexturedQuad
	{
		Quad quad;

		Texture texture{ detail::UncheckedNullTexture{} };

		FloatRect uvRect;

		// The point that drawAt places at the given position.
		Float2 center;

		TexturedQuad() = default;

		TexturedQuad(const Texture& texture_, const FloatRect& uvRect_, const Quad& quad_, const Float2& center_)
			: quad{ quad_ }, texture{ texture_ }, uvRect{ uvRect_ }, center{ center_ } {}

		TexturedQuad(const Texture& texture_, float l, float t, float r, float b, const Quad& quad_, const Float2& center_)
			: quad{ quad_ }, texture{ texture_ }, uvRect{ l, t, r, b }, center{ center_ } {}

		const Quad& draw(const ColorF& color = Palette::White) const;

		Quad draw(double x, double y, const ColorF& color = Palette::White) const;

		Quad draw(const Vec2& pos, const ColorF& color = Palette::White) const;

		/// Places `center` at the position.
		Quad drawAt(double x, double y, const ColorF& color = Palette::White) const;

		Quad drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;
	};
}
