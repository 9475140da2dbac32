// The rotated textured quads, apart from the rest of the texture handle: they need the shapes'
// rotation, and only programs that rotate textures link it.
#include "graphics/Texture.hpp"
#include "graphics/detail/TextureDrawing.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/TexturedQuad.hpp"

namespace qrv
{
	TexturedQuad Texture::rotatedAt(const double x, const double y, const double angle) const
	{
		const Point s = size();
		// The rectangle starts at the origin, so (x, y) is measured in pixels from the texture's
		// top-left corner. A rotation leaves its pivot in place, so the same point serves as the
		// one drawAt puts at the given position.
		return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, RectF{ 0, 0, static_cast<double>(s.x), static_cast<double>(s.y) }.rotatedAt(x, y, angle),
			Float2{ static_cast<float>(x), static_cast<float>(y) } };
	}

	TexturedQuad Texture::rotatedAt(const Vec2& pos, const double angle) const { return rotatedAt(pos.x, pos.y, angle); }

	TexturedQuad Texture::rotated(const double angle) const
	{
		const Point s = size();
		// The centre is the pivot here: a 64 by 32 texture stores (32, 16).
		return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, RectF{ 0, 0, static_cast<double>(s.x), static_cast<double>(s.y) }.rotated(angle),
			Float2{ s.x * 0.5f, s.y * 0.5f } };
	}

	TexturedQuad TextureRegion::rotatedAt(const double x, const double y, const double angle) const
	{
		// The pivot is measured in the drawn size, not in texels, so after scaled(2) the same spot
		// of the picture has doubled coordinates.
		return{ texture, uvRect, RectF{ 0, 0, size.x, size.y }.rotatedAt(x, y, angle), Float2{ static_cast<float>(x), static_cast<float>(y) } };
	}

	TexturedQuad TextureRegion::rotatedAt(const Vec2& pos, const double angle) const { return rotatedAt(pos.x, pos.y, angle); }

	TexturedQuad TextureRegion::rotated(const double angle) const
	{
		return{ texture, uvRect, RectF{ 0, 0, size.x, size.y }.rotated(angle), Float2{ size.x * 0.5f, size.y * 0.5f } };
	}
}
