/*
 * Places, reshapes and draws a region of a texture. The drawing overloads narrow down to the ones
 * taking x and y as doubles, which pass the texture, its coordinates and the target rectangle to
 * the textured-rectangle helpers. The reshaping methods return a changed copy and leave the region
 * itself alone, so calls can be chained. Mirroring and flipping change the texture coordinates,
 * scaling, resizing and fitting the drawn size, and stretching both.
 */
#include "graphics/TextureRegion.hpp"
#include <algorithm>
#include "geometry/RoundRect.hpp"
#include "graphics/detail/TextureDrawing.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"

namespace qrv
{
	TextureRegion::TextureRegion(const Texture& texture_)
		: texture{ texture_ }
	{
		// uvRect keeps its default of 0 to 1, so the whole texture is drawn at one pixel per
		// texel.
		const Point s = detail::GetTextureSize(texture_);
		size = Float2{ static_cast<float>(s.x), static_cast<float>(s.y) };
	}

	RectF TextureRegion::draw(const ColorF& color) const { return draw(0.0, 0.0, color); }

	RectF TextureRegion::draw(const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		return draw(0.0, 0.0, topLeft, topRight, bottomRight, bottomLeft);
	}

	RectF TextureRegion::draw(const double x, const double y, const ColorF& color) const
	{
		// The far edges are added up in double and narrowed to float last, while the returned
		// rectangle keeps the double position.
		detail::DrawTexturedRect(texture, FloatRect{ static_cast<float>(x), static_cast<float>(y),
			static_cast<float>(x + size.x), static_cast<float>(y + size.y) }, uvRect, color);
		return RectF{ x, y, size.x, size.y };
	}

	RectF TextureRegion::draw(const double x, const double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		// The corners run clockwise from the top left, the order in which TexturedQuad numbers its
		// own.
		const ColorF colors[4] = { topLeft, topRight, bottomRight, bottomLeft };
		detail::DrawTexturedRect(texture, FloatRect{ static_cast<float>(x), static_cast<float>(y),
			static_cast<float>(x + size.x), static_cast<float>(y + size.y) }, uvRect, colors);
		return RectF{ x, y, size.x, size.y };
	}

	RectF TextureRegion::draw(const Vec2& pos, const ColorF& color) const { return draw(pos.x, pos.y, color); }

	RectF TextureRegion::draw(const Vec2& pos, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		return draw(pos.x, pos.y, topLeft, topRight, bottomRight, bottomLeft);
	}

	RectF TextureRegion::drawAt(const double x, const double y, const ColorF& color) const
	{
		// Half the drawn size takes the centre to the top-left corner: a 64 by 32 region at (100,
		// 100) starts at (68, 84). Nothing is rounded, so an odd size starts on a half pixel, as a
		// width of 5 at x = 10 starts at 7.5.
		return draw((x - size.x / 2.0), (y - size.y / 2.0), color);
	}

	RectF TextureRegion::drawAt(const double x, const double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		return draw((x - size.x / 2.0), (y - size.y / 2.0), topLeft, topRight, bottomRight, bottomLeft);
	}

	RectF TextureRegion::drawAt(const Vec2& pos, const ColorF& color) const { return drawAt(pos.x, pos.y, color); }

	RectF TextureRegion::drawAt(const Vec2& pos, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		return drawAt(pos.x, pos.y, topLeft, topRight, bottomRight, bottomLeft);
	}

	RectF TextureRegion::drawClipped(const double x, const double y, const RectF& clip, const ColorF& color) const
	{
		// The rectangle returned is the helper's, not the full one at (x, y) that draw gives back.
		return detail::DrawTexturedRectClipped(texture, x, y, size.x, size.y, uvRect, clip, color);
	}

	RectF TextureRegion::drawClipped(const Vec2& pos, const RectF& clip, const ColorF& color) const { return drawClipped(pos.x, pos.y, clip, color); }

	RectF TextureRegion::drawAtClipped(const double x, const double y, const RectF& clip, const ColorF& color) const
	{
		// Only the position is shifted to the corner; clip is passed on as given, in the same
		// coordinates as x and y.
		return drawClipped((x - size.x * 0.5), (y - size.y * 0.5), clip, color);
	}

	RectF TextureRegion::drawAtClipped(const Vec2& pos, const RectF& clip, const ColorF& color) const { return drawAtClipped(pos.x, pos.y, clip, color); }

	RectF TextureRegion::region(const double x, const double y) const { return RectF{ x, y, size.x, size.y }; }

	RectF TextureRegion::region(const Vec2 pos) const { return region(pos.x, pos.y); }

	RectF TextureRegion::regionAt(const double x, const double y) const { return RectF{ (x - size.x * 0.5), (y - size.y * 0.5), size.x, size.y }; }

	RectF TextureRegion::regionAt(const Vec2 pos) const { return regionAt(pos.x, pos.y); }

	TextureRegion TextureRegion::mirrored() const
	{
		TextureRegion result{ *this };
		// Left ends up greater than right, which reverses the sampling across the width while the
		// drawn size stays as it was. Mirroring twice restores the region.
		std::swap(result.uvRect.left, result.uvRect.right);
		return result;
	}

	TextureRegion TextureRegion::mirrored(const bool doMirror) const { return doMirror ? mirrored() : *this; }

	TextureRegion TextureRegion::flipped() const
	{
		TextureRegion result{ *this };
		std::swap(result.uvRect.top, result.uvRect.bottom);
		return result;
	}

	TextureRegion TextureRegion::flipped(const bool doFlip) const { return doFlip ? flipped() : *this; }

	TextureRegion TextureRegion::scaled(const double s) const { return scaled(s, s); }

	// The factors apply to the current drawn size, not the texture's, so scaled(2) followed by
	// scaled(3) draws six times as large. The texture coordinates stay, so the same texels are
	// spread over the new size.
	TextureRegion TextureRegion::scaled(const double sx, const double sy) const { return{ texture, uvRect, Vec2{ size.x * sx, size.y * sy } }; }

	TextureRegion TextureRegion::scaled(const Vec2 s) const { return scaled(s.x, s.y); }

	TextureRegion TextureRegion::resized(const double size_) const { return resized(size_, size_); }

	TextureRegion TextureRegion::resized(const double w, const double h) const { return{ texture, uvRect, Vec2{ w, h } }; }

	TextureRegion TextureRegion::resized(const Vec2 size_) const { return resized(size_.x, size_.y); }

	TextureRegion TextureRegion::fitted(double w, double h, const bool scaleUp) const
	{
		const double sx = size.x, sy = size.y;

		if (not scaleUp)
		{
			// Capping the box at the current size keeps both ratios below from exceeding 1, so the
			// result cannot grow.
			w = std::min(w, sx);
			h = std::min(h, sy);
		}

		// The side with the smaller ratio limits the fit, and the other follows from the aspect. A
		// 200 by 100 region in a 400 by 150 box has ratios 2 and 1.5, so the height decides and
		// the result is 300 by 150; with scaleUp false the box shrinks to 200 by 100 and the size
		// stays.
		if ((h / sy) > (w / sx))
		{
			return{ texture, uvRect, Vec2{ w, (sy * w / sx) } };
		}

		return{ texture, uvRect, Vec2{ (sx * h / sy), h } };
	}

	TextureRegion TextureRegion::fitted(const Vec2 size_, const bool scaleUp) const { return fitted(size_.x, size_.y, scaleUp); }

	TextureRegion TextureRegion::stretched(const double x, const double y) const
	{
		const Point textureSize = detail::GetTextureSize(texture);
		// Texture coordinates are fractions of the whole texture, so the margin is divided by its
		// size and not by the region's. On a 256 texel wide texture, x = 8 gives 0.03125: a region
		// from 0.25 to 0.5 drawn 64 wide becomes 0.21875 to 0.53125 drawn 80 wide.
		const double du = (x / textureSize.x);
		const double dv = (y / textureSize.y);

		TextureRegion result{ texture, uvRect, Vec2{ size.x + 2 * x, size.y + 2 * y } };
		// Nothing is clamped, so the coordinates can leave 0 to 1 at the texture's edge, and the
		// sampler's address mode then decides what shows there.
		result.uvRect.left = static_cast<float>(result.uvRect.left - du);
		result.uvRect.right = static_cast<float>(result.uvRect.right + du);
		result.uvRect.top = static_cast<float>(result.uvRect.top - dv);
		result.uvRect.bottom = static_cast<float>(result.uvRect.bottom + dv);
		return result;
	}

	TextureRegion TextureRegion::stretched(const Vec2 xy) const { return stretched(xy.x, xy.y); }




	TexturedRoundRect TextureRegion::rounded(const double r) const
	{
		// The shape sits at the origin with the drawn size; the result's own draw and drawAt place
		// it.
		return{ texture, uvRect, RoundRect{ 0, 0, size.x, size.y, r } };
	}
}
