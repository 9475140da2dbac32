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
	/// A circle that carries a texture region spread over its bounding square.
	struct TexturedCircle
	{
		Circle circle; ///< The circle.

		Texture texture{ detail::UncheckedNullTexture{} }; ///< The texture drawn on it.

		FloatRect uvRect; ///< Texture coordinates: left, top, right, bottom (0 to 1).

		/// An empty circle of the null texture.
		TexturedCircle() = default;

		/// A circle of the texture with the texture coordinates given (as a rectangle or as left, top, right, bottom).
		///@{
		TexturedCircle(const Texture& texture_, const FloatRect& uvRect_, const Circle& circle_)
			: circle{ circle_ }, texture{ texture_ }, uvRect{ uvRect_ } {}

		TexturedCircle(const Texture& texture_, float l, float t, float r, float b, const Circle& circle_)
			: circle{ circle_ }, texture{ texture_ }, uvRect{ l, t, r, b } {}
		///@}

		/// Draws the circle where it is, tinted by color; returns it.
		const Circle& draw(const ColorF& color = Palette::White) const;

		/// Draws a circle of the stored radius centred at the given point; the stored circle is unchanged.
		///@{
		Circle draw(double x, double y, const ColorF& color = Palette::White) const;

		Circle draw(const Vec2& center, const ColorF& color = Palette::White) const;
		///@}
	};
}
