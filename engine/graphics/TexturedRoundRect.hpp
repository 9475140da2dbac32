// TexturedRoundRect: a rounded rectangle that carries a texture and the texture coordinates spread
// over its bounding rectangle.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/Palette.hpp"
#include "geometry/RoundRect.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	/// A rounded rectangle that carries a texture region spread over its bounding rectangle.
	struct TexturedRoundRect
	{
		RoundRect rect; ///< The rounded rectangle.

		Texture texture{ detail::UncheckedNullTexture{} }; ///< The texture drawn on it.

		FloatRect uvRect; ///< Texture coordinates: left, top, right, bottom (0 to 1).

		/// An empty rounded rectangle of the null texture.
		TexturedRoundRect() = default;

		/// A rounded rectangle of the texture with the texture coordinates given (as a rectangle or as left, top, right, bottom).
		///@{
		TexturedRoundRect(const Texture& texture_, const FloatRect& uvRect_, const RoundRect& rect_)
			: rect{ rect_ }, texture{ texture_ }, uvRect{ uvRect_ } {}

		TexturedRoundRect(const Texture& texture_, float l, float t, float r, float b, const RoundRect& rect_)
			: rect{ rect_ }, texture{ texture_ }, uvRect{ l, t, r, b } {}
		///@}

		/// Draws the rounded rectangle where it is, tinted by color; returns it.
		const RoundRect& draw(const ColorF& color = Palette::White) const;

		/// Draws the rounded rectangle moved by (x, y); returns the moved one.
		///@{
		RoundRect draw(double x, double y, const ColorF& color = Palette::White) const;

		RoundRect draw(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the rounded rectangle centred on (x, y); returns the one drawn.
		///@{
		RoundRect drawAt(double x, double y, const ColorF& color = Palette::White) const;

		RoundRect drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}
	};
}
