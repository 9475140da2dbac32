// The shapes' texture members: a shape with a texture or a region of one mapped onto it.
#include "geometry/Circle.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/TexturedCircle.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"

namespace qrv
{
	namespace
	{
		// Averages the four corners: (0,0), (4,0), (4,2), (0,2) give (2,1). For an irregular quad
		// this is the mean of the vertices, which can differ from the centre of its area.
		[[nodiscard]] Float2 MeanOfCorners(const Quad& q) noexcept
		{
			return detail::ToFloat2(((q.p0.x + q.p1.x + q.p2.x + q.p3.x) * 0.25), ((q.p0.y + q.p1.y + q.p2.y + q.p3.y) * 0.25));
		}
	}

	// ---- Circle -------------------------------------------------------------------------------------

	TexturedCircle Circle::operator()(const Texture& texture) const
	{
		// The four numbers are the left, top, right and bottom texture coordinates, so 0 to 1
		// spans the whole texture.
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, *this };
	}

	TexturedCircle Circle::operator()(const TextureRegion& textureRegion) const
	{
		// A region brings its own texture coordinates; its size is not used, as the circle decides
		// how large the result is.
		return{ textureRegion.texture, textureRegion.uvRect, *this };
	}

	// ---- Quad ---------------------------------------------------------------------------------------

	TexturedQuad Quad::operator()(const Texture& texture) const
	{
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, *this, MeanOfCorners(*this) };
	}

	TexturedQuad Quad::operator()(const TextureRegion& textureRegion) const
	{
		// The region is stretched over the quad whatever its proportions, and the centre depends
		// on the corners alone.
		return{ textureRegion.texture, textureRegion.uvRect, *this, MeanOfCorners(*this) };
	}

	// ---- Rect ---------------------------------------------------------------------------------------

	TexturedQuad Rect::operator()(const Texture& texture) const
	{
		// An axis-aligned rectangle knows its centre, so the corners need no averaging.
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, asQuad(), Float2{ static_cast<float>(centerX()), static_cast<float>(centerY()) } };
	}

	TexturedQuad Rect::operator()(const TextureRegion& textureRegion) const
	{
		return{ textureRegion.texture, textureRegion.uvRect, asQuad(), Float2{ static_cast<float>(centerX()), static_cast<float>(centerY()) } };
	}

	// ---- RectF --------------------------------------------------------------------------------------

	TexturedQuad RectF::operator()(const Texture& texture) const
	{
		// The centre is worked out in double and narrowed last: x 10 and w 30 give 25.
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, asQuad(), detail::ToFloat2((x + w * 0.5), (y + h * 0.5)) };
	}

	TexturedQuad RectF::operator()(const TextureRegion& textureRegion) const
	{
		return{ textureRegion.texture, textureRegion.uvRect, asQuad(), detail::ToFloat2((x + w * 0.5), (y + h * 0.5)) };
	}

	// ---- RoundRect ----------------------------------------------------------------------------------

	TexturedRoundRect RoundRect::operator()(const Texture& texture) const
	{
		return{ texture, 0.0f, 0.0f, 1.0f, 1.0f, *this };
	}

	TexturedRoundRect RoundRect::operator()(const TextureRegion& textureRegion) const
	{
		// The rounded rectangle is passed on whole, so its corner radius stays in force with a
		// region too.
		return{ textureRegion.texture, textureRegion.uvRect, *this };
	}
}
