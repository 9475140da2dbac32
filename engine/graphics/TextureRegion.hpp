// TextureRegion: a part of a texture (its texture coordinates) and the size at which it is drawn.
// Every sprite of a sheet is one: cut with Texture::operator(), mirrored, drawn at a position.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/Palette.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Vector2D.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	struct TexturedQuad;
	struct TexturedRoundRect;

	/// A part of a texture (its texture coordinates) and the size at which it is drawn.
	struct TextureRegion
	{
		Texture texture{ detail::UncheckedNullTexture{} }; ///< The texture the region is cut from.

		FloatRect uvRect{ 0.0f, 0.0f, 1.0f, 1.0f }; ///< Texture coordinates: left, top, right, bottom (0 to 1).

		Float2 size{ 0.0f, 0.0f }; ///< Size in pixels at which the region is drawn.

		/// An empty region of the null texture.
		TextureRegion() = default;

		/// The whole texture at its own size.
		TextureRegion(const Texture& texture_);

		/// A region of the texture coordinates given (as a rectangle or as left, top, right, bottom) drawn at the given size.
		///@{
		TextureRegion(const Texture& texture_, const FloatRect& uvRect_, const Vec2& size_)
			: texture{ texture_ }, uvRect{ uvRect_ }
			, size{ static_cast<float>(size_.x), static_cast<float>(size_.y) } {}

		TextureRegion(const Texture& texture_, float l, float t, float r, float b, double w, double h)
			: texture{ texture_ }, uvRect{ l, t, r, b }
			, size{ static_cast<float>(w), static_cast<float>(h) } {}
		///@}

		/// Draws the region with its top-left corner at (x, y) (or the origin), tinted by one colour or one per corner; returns the rectangle drawn.
		///@{
		RectF draw(const ColorF& color = Palette::White) const;

		RectF draw(const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF draw(double x, double y, const ColorF& color = Palette::White) const;

		RectF draw(double x, double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF draw(const Vec2& pos, const ColorF& color = Palette::White) const;

		RectF draw(const Vec2& pos, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;
		///@}

		/// Draws the region centred on (x, y), tinted by one colour or one per corner; returns the rectangle drawn.
		///@{
		RectF drawAt(double x, double y, const ColorF& color = Palette::White) const;

		RectF drawAt(double x, double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;

		RectF drawAt(const Vec2& pos, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;
		///@}

		/// Draws the part of the region at (x, y) that falls inside clip; returns the rectangle drawn.
		///@{
		RectF drawClipped(double x, double y, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawClipped(const Vec2& pos, const RectF& clip, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the part of the region centred on (x, y) that falls inside clip; returns the rectangle drawn.
		///@{
		RectF drawAtClipped(double x, double y, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawAtClipped(const Vec2& pos, const RectF& clip, const ColorF& color = Palette::White) const;
		///@}

		/// The rectangle the region covers with its top-left corner at (x, y).
		///@{
		[[nodiscard]] RectF region(double x, double y) const;

		[[nodiscard]] RectF region(Vec2 pos = Vec2{ 0, 0 }) const;
		///@}

		/// The rectangle the region covers centred on (x, y).
		///@{
		[[nodiscard]] RectF regionAt(double x, double y) const;

		[[nodiscard]] RectF regionAt(Vec2 pos) const;
		///@}

		/// The region mirrored left to right (if doMirror).
		///@{
		[[nodiscard]] TextureRegion mirrored() const;

		[[nodiscard]] TextureRegion mirrored(bool doMirror) const;
		///@}

		/// The region flipped upside down (if doFlip).
		///@{
		[[nodiscard]] TextureRegion flipped() const;

		[[nodiscard]] TextureRegion flipped(bool doFlip) const;
		///@}

		/// The region with its drawn size scaled by s (or sx, sy).
		///@{
		[[nodiscard]] TextureRegion scaled(double s) const;

		[[nodiscard]] TextureRegion scaled(double sx, double sy) const;

		[[nodiscard]] TextureRegion scaled(Vec2 s) const;
		///@}

		/// A square of the given side (Texture::resized keeps the aspect ratio instead).
		[[nodiscard]] TextureRegion resized(double size_) const;

		/// The region drawn at w by h pixels.
		///@{
		[[nodiscard]] TextureRegion resized(double w, double h) const;

		[[nodiscard]] TextureRegion resized(Vec2 size_) const;
		///@}

		/// The region scaled to fit w by h keeping its aspect; with scaleUp false it never grows.
		///@{
		[[nodiscard]] TextureRegion fitted(double w, double h, bool scaleUp = true) const;

		[[nodiscard]] TextureRegion fitted(Vec2 size_, bool scaleUp = true) const;
		///@}

		/// Widened by x on the left and right and by y at the top and bottom, with the texture
		/// coordinates widened by as many texels.
		[[nodiscard]] TextureRegion stretched(double x, double y) const;

		/// As stretched(x, y) with x and y from the vector.
		[[nodiscard]] TextureRegion stretched(Vec2 xy) const;

		/// The region as a quad rotated by angle (radians) about its centre.
		[[nodiscard]] TexturedQuad rotated(double angle) const;

		/// The region as a quad rotated by angle (radians) about the point (x, y) of the region.
		///@{
		[[nodiscard]] TexturedQuad rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(const Vec2& pos, double angle) const;
		///@}

		/// The region with corners rounded by radius r.
		[[nodiscard]] TexturedRoundRect rounded(double r) const;
	};
}
