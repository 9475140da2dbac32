// IGlyphCache: the glyph cache of one font record. It renders each glyph index once into an atlas,
// mirrors the atlas into a texture, and lays out, measures and draws shaped text as one textured
// quad per glyph. Glyphs taken from a fallback font go back to the font component, which hands
// them to the fallback font's own cache. Engine main thread only; no locks.
#pragma once
#include "base/Array.hpp"
#include "base/StringView.hpp"
#include "font/GlyphInfo.hpp"
#include "font/TextStyle.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/TextureRegion.hpp"

namespace qrv
{
	class FontData;

	class IGlyphCache
	{
	public:
		virtual ~IGlyphCache() = default;

		/// Wraps the text into the area and cuts it with three periods where it does not fit;
		/// true when nothing was cut.
		virtual bool drawInArea(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		/// pos is the top-left corner, or the left end of the first baseline with useBase.
		virtual RectF draw(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, bool useBase, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		virtual bool fitsInArea(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			double lineHeightScale) = 0;

		/// One glyph of this font, whatever its font index says.
		virtual RectF drawGlyph(FontData& fd, const ResolvedGlyph& glyph, bool useBase, const Vec2& pos, double fontSize, const ColorF& color,
			double lineHeightScale) = 0;

		virtual Array<double> getXAdvances(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, double fontSize) = 0;

		virtual double xAdvance(FontData& fd, const ResolvedGlyph& glyph, double fontSize) = 0;

		virtual RectF region(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, bool useBase, const Vec2& pos, double fontSize,
			double lineHeightScale) = 0;

		virtual RectF glyphRegion(FontData& fd, const ResolvedGlyph& glyph, bool useBase, const Vec2& pos, double fontSize, double lineHeightScale) = 0;

		virtual void setBufferThickness(int32 thickness) = 0;

		[[nodiscard]] virtual int32 getBufferThickness() const = 0;

		virtual bool preload(FontData& fd, StringView text) = 0;

		/// The atlas texture, with pending uploads done.
		virtual const Texture& getTexture() = 0;

		/// The atlas region of one glyph, rendered into the atlas first when needed.
		virtual TextureRegion getTextureRegion(FontData& fd, GlyphIndex glyphIndex) = 0;

		/// The margin with which that glyph sits in the atlas; 0 for a glyph not placed.
		[[nodiscard]] virtual int32 getGlyphBufferThickness(GlyphIndex glyphIndex) const = 0;
	};

	namespace detail
	{
		/// Where the glyph caches put their atlases and quads: the texture component and the 2D
		/// renderer. Without one (headless, or before the renderer starts) nothing is drawn or uploaded.
		class GlyphCacheBackend
		{
		public:
			virtual ~GlyphCacheBackend() = default;

			/// A new dynamic RGBA8 texture of the image.
			[[nodiscard]] virtual DynamicTexture createAtlasTexture(const Image& image) = 0;

			/// Replaces the whole content of a texture of the image's size.
			virtual void fillAtlasTexture(DynamicTexture& texture, const Image& image) = 0;

			/// Draws the atlas rectangle with its top-left corner at pos, its size multiplied by
			/// scale, every vertex colour the given one, under the current 2D state.
			virtual void drawGlyphQuad(const Texture& texture, const Point& atlasSize, const Rect& atlasRect, const Vec2& pos, double scale,
				const ColorF& color) = 0;
		};

		void SetGlyphCacheBackend(GlyphCacheBackend* backend) noexcept;

		[[nodiscard]] GlyphCacheBackend* GetGlyphCacheBackend() noexcept;
	}
}
