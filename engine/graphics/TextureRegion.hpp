// TextureRegion: a part of a texture (its texture coordinates) and the size at which it is drawn.
#pragma once
#include "geometry/FloatRect.hpp"
#include "geometry/Vector2D.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	struct TextureRegion
	{
		Texture texture;

		FloatRect uvRect{ 0.0f, 0.0f, 1.0f, 1.0f };

		Float2 size{ 0.0f, 0.0f };

		TextureRegion() = default;

		TextureRegion(const Texture& texture_, const FloatRect& uvRect_, const Vec2& size_)
			: texture{ texture_ }, uvRect{ uvRect_ }
			, size{ static_cast<float>(size_.x), static_cast<float>(size_.y) } {}

		TextureRegion(const Texture& texture_, float l, float t, float r, float b, double w, double h)
			: texture{ texture_ }, uvRect{ l, t, r, b }
			, size{ static_cast<float>(w), static_cast<float>(h) } {}
	};
}
