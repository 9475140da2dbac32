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
	/// A quad that carries a texture region, made by rotating a texture or a region.
	struct TexturedQuad
	{
		Quad quad; ///< The quad's four corners.

		Texture texture{ detail::UncheckedNullTexture{} }; ///< The texture drawn on the quad.

		FloatRect uvRect; ///< Texture coordinates: left, top, right, bottom (0 to 1).

		/// The point that drawAt places at the given position.
		Float2 center;

		/// An empty quad of the null texture.
		TexturedQuad() = default;

		/// A quad of the texture with the texture coordinates given (as a rectangle or as left, top, right, bottom) and the point drawAt places.
		///@{
		TexturedQuad(const Texture& texture_, const FloatRect& uvRect_, const Quad& quad_, const Float2& center_)
			: quad{ quad_ }, texture{ texture_ }, uvRect{ uvRect_ }, center{ center_ } {}

		TexturedQuad(const Texture& texture_, float l, float t, float r, float b, const Quad& quad_, const Float2& center_)
			: quad{ quad_ }, texture{ texture_ }, uvRect{ l, t, r, b }, center{ center_ } {}
		///@}

		/// Draws the quad where it is, tinted by color; returns it.
		const Quad& draw(const ColorF& color = Palette::White) const;

		/// Draws the quad moved by (x, y), tinted by color; returns the moved quad.
		///@{
		Quad draw(double x, double y, const ColorF& color = Palette::White) const;

		Quad draw(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the quad with `center` placed at the position, tinted by color; returns the quad drawn.
		///@{
		Quad drawAt(double x, double y, const ColorF& color = Palette::White) const;

		Quad drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}
	};
}
