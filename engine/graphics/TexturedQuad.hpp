// TexturedQuad: a quad that carries a texture; its corners p0..p3 take the texture coordinates
// (left, top), (right, top), (right, bottom), (left, bottom).
#pragma once
#include "geometry/FloatRect.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Quad.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	struct TexturedQuad
	{
		Quad quad;

		Texture texture;

		FloatRect uvRect;

		// The point that drawAt places at the given position.
		Float2 center;

		TexturedQuad() = default;

		TexturedQuad(const Texture& texture_, const FloatRect& uvRect_, const Quad& quad_, const Float2& center_)
			: quad{ quad_ }, texture{ texture_ }, uvRect{ uvRect_ }, center{ center_ } {}

		TexturedQuad(const Texture& texture_, float l, float t, float r, float b, const Quad& quad_, const Float2& center_)
			: quad{ quad_ }, texture{ texture_ }, uvRect{ l, t, r, b }, center{ center_ } {}
	};
}
