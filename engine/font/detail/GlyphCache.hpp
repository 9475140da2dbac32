// The three glyph caches. They share every layout and drawing algorithm (GlyphCacheBase) and differ
// in how a glyph is rendered, whether positions snap to whole pixels, the buffer thickness and the
// atlas background.
#pragma once
#include "font/detail/GlyphAtlas.hpp"
#include "font/detail/IGlyphCache.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	namespace detail
	{
		/// Whether a character is a control character, never drawn: up to U+001F and U+007F to U+009F.
		[[nodiscard]] constexpr bool IsControlCharacter(const char32 ch) noexcept
		{
			return (ch <= 0x1F) || ((0x7F <= ch) && (ch <= 0x9F));
		}

		/// The advance from penX to the next tab stop strictly right of it; stops are the multiples
		/// of spaceWidth × scale × indentSize counted from lineStartX. 0 when that width is not positive.
		[[nodiscard]] double GetTabAdvance(double spaceWidth, double scale, double lineStartX, double penX, int32 indentSize) noexcept;
	}

	class GlyphCacheBase : public IGlyphCache
	{
	public:
		bool drawInArea(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF draw(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, bool useBase, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		bool fitsInArea(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			double lineHeightScale) override;

		RectF drawGlyph(FontData& fd, const ResolvedGlyph& glyph, bool useBase, const Vec2& pos, double fontSize, const ColorF& color,
			double lineHeightScale) override;

		Array<double> getXAdvances(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, double fontSize) override;

		double xAdvance(FontData& fd, const ResolvedGlyph& glyph, double fontSize) override;

		RectF region(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, bool useBase, const Vec2& pos, double fontSize,
			double lineHeightScale) override;

		RectF glyphRegion(FontData& fd, const ResolvedGlyph& glyph, bool useBase, const Vec2& pos, double fontSize, double lineHeightScale) override;

		bool preload(FontData& fd, StringView text) override;

		const Texture& getTexture() override;

		TextureRegion getTextureRegion(FontData& fd, GlyphIndex glyphIndex) override;

		// ---- Read by tests and by the font component --------------------------------------------

		[[nodiscard]] const GlyphAtlas& atlas() const noexcept { return m_atlas; }

		[[nodiscard]] const GlyphTable& glyphTable() const noexcept { return m_table; }

		/// Places every glyph of the list that the table lacks (glyph 0 first of all).
		bool prerender(FontData& fd, const Array<ResolvedGlyph>& glyphs, bool skipFallback);

		/// Uploads the atlas image when glyphs were added since the last upload.
		void updateTexture();

	protected:
		explicit GlyphCacheBase(const Color& background);

		/// Renders one glyph of the font at its own size; the result is the size it takes in the
		/// atlas, which is the image's unless the glyph was too tall for any atlas to be rendered.
		virtual Point renderGlyph(const FontData& fd, GlyphIndex glyphIndex, GlyphInfo& info, Image& image) = 0;

		/// The bitmap cache draws at whole pixels when drawing at the font's own size.
		[[nodiscard]] virtual bool snapsToPixels() const noexcept = 0;

		GlyphTable m_table;

		DynamicTexture m_texture{ detail::UncheckedNullTexture{} };

		Point m_textureSize{ 0, 0 };

		bool m_pendingUpload = false;

		GlyphAtlas m_atlas;

	private:
		struct Layout;

		RectF walk(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, bool useBase, const Vec2& pos, double fontSize,
			const TextStyle* textStyle, const ColorF& color, double lineHeightScale);

		bool layoutInArea(FontData& fd, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			double lineHeightScale, Layout& layout);

		[[nodiscard]] const GlyphCacheEntry& entry(GlyphIndex glyphIndex) const;

		void placeGlyph(const GlyphCacheEntry& entry, const Vec2& origin, bool useBase, double scale, bool pixelPerfect, const ColorF& color);
	};

	class BitmapGlyphCache final : public GlyphCacheBase
	{
	public:
		BitmapGlyphCache();

		void setBufferThickness(int32) override {}

		[[nodiscard]] int32 getBufferThickness() const override { return 0; }

		[[nodiscard]] int32 getGlyphBufferThickness(GlyphIndex) const override { return 0; }

	private:
		Point renderGlyph(const FontData& fd, GlyphIndex glyphIndex, GlyphInfo& info, Image& image) override;

		[[nodiscard]] bool snapsToPixels() const noexcept override { return true; }
	};

	class SDFGlyphCache final : public GlyphCacheBase
	{
	public:
		SDFGlyphCache();

		void setBufferThickness(int32 thickness) override;

		[[nodiscard]] int32 getBufferThickness() const override { return m_atlas.bufferThickness; }

		[[nodiscard]] int32 getGlyphBufferThickness(GlyphIndex glyphIndex) const override;

	private:
		Point renderGlyph(const FontData& fd, GlyphIndex glyphIndex, GlyphInfo& info, Image& image) override;

		[[nodiscard]] bool snapsToPixels() const noexcept override { return false; }
	};

	class MSDFGlyphCache final : public GlyphCacheBase
	{
	public:
		MSDFGlyphCache();

		void setBufferThickness(int32 thickness) override;

		[[nodiscard]] int32 getBufferThickness() const override { return m_atlas.bufferThickness; }

		[[nodiscard]] int32 getGlyphBufferThickness(GlyphIndex glyphIndex) const override;

	private:
		Point renderGlyph(const FontData& fd, GlyphIndex glyphIndex, GlyphInfo& info, Image& image) override;

		[[nodiscard]] bool snapsToPixels() const noexcept override { return false; }
	};
}
