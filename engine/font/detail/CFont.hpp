// CFont: the font component of every renderer family but the headless one.
#pragma once
#include <array>
#include <functional>
#include "kernel/detail/AssetHandleTable.hpp"
#include "font/detail/EmojiFace.hpp"
#include "font/detail/FontData.hpp"
#include "font/detail/IconFace.hpp"
#include "font/detail/IMorvaneFont.hpp"

namespace qrv
{
	class CFont : public IMorvaneFont
	{
	public:
		CFont();

		~CFont() override;

		void init() override;

		[[nodiscard]] size_t getFontCount() const override;

		[[nodiscard]] FontID createFromTypeface(Typeface typeface, FontMethod method, int32 fontSize, FontStyle style) override;

		[[nodiscard]] FontID create(FilePathView path, size_t faceIndex, FontMethod method, int32 fontSize, FontStyle style) override;

		void release(FontID id) override;

		bool addFallback(FontID id, const detail::FontIDRef& fallback) override;

		void setIndentSize(FontID id, int32 indentSize) override;

		[[nodiscard]] const FontFaceProperty& getProperty(FontID id) override;

		[[nodiscard]] FontMethod getMethod(FontID id) override;

		void setBufferThickness(FontID id, int32 thickness) override;

		[[nodiscard]] int32 getBufferThickness(FontID id) override;

		[[nodiscard]] bool hasGlyph(FontID id, StringView ch) override;

		[[nodiscard]] GlyphIndex getGlyphIndex(FontID id, StringView ch) override;

		[[nodiscard]] Array<ResolvedGlyph> getResolvedGlyphs(FontID id, StringView text, bool useFallback, bool useLigatures) override;

		[[nodiscard]] GlyphInfo getGlyphInfo(FontID id, StringView ch) override;

		[[nodiscard]] GlyphInfo getGlyphInfoByGlyphIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] OutlineGlyph renderOutline(FontID id, StringView ch, CloseRing closeRing) override;

		[[nodiscard]] OutlineGlyph renderOutlineByGlyphIndex(FontID id, GlyphIndex glyphIndex, CloseRing closeRing) override;

		[[nodiscard]] Array<OutlineGlyph> renderOutlines(FontID id, StringView text, CloseRing closeRing, bool useLigatures) override;

		[[nodiscard]] PolygonGlyph renderPolygon(FontID id, StringView ch) override;

		[[nodiscard]] PolygonGlyph renderPolygonByGlyphIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] Array<PolygonGlyph> renderPolygons(FontID id, StringView text, bool useLigatures) override;

		[[nodiscard]] BitmapGlyph renderBitmap(FontID id, StringView ch) override;

		[[nodiscard]] BitmapGlyph renderBitmapByGlyphIndex(FontID id, GlyphIndex glyphIndex) override;

		[[nodiscard]] SDFGlyph renderSDF(FontID id, StringView ch, int32 bufferThickness) override;

		[[nodiscard]] SDFGlyph renderSDFByGlyphIndex(FontID id, GlyphIndex glyphIndex, int32 bufferThickness) override;

		[[nodiscard]] MSDFGlyph renderMSDF(FontID id, StringView ch, int32 bufferThickness) override;

		[[nodiscard]] MSDFGlyph renderMSDFByGlyphIndex(FontID id, GlyphIndex glyphIndex, int32 bufferThickness) override;

		bool preload(FontID id, StringView text) override;

		[[nodiscard]] const Texture& getTexture(FontID id) override;

		[[nodiscard]] Glyph getGlyph(FontID id, StringView ch) override;

		[[nodiscard]] Array<Glyph> getGlyphs(FontID id, StringView text, bool useLigatures) override;

		[[nodiscard]] Array<double> getXAdvances(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, double fontSize) override;

		[[nodiscard]] RectF region(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			double lineHeightScale) override;

		[[nodiscard]] RectF regionBase(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			double lineHeightScale) override;

		bool drawInArea(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF draw(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize, const TextStyle& textStyle,
			const ColorF& color, double lineHeightScale) override;

		[[nodiscard]] bool fitsInArea(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			double lineHeightScale) override;

		RectF drawBase(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) override;

		RectF drawGlyphFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize, const TextStyle& textStyle,
			const ColorF& color, double lineHeightScale) override;

		RectF drawBaseGlyphFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize, const TextStyle& textStyle,
			const ColorF& color, double lineHeightScale) override;

		[[nodiscard]] RectF glyphRegionFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize, double lineHeightScale) override;

		[[nodiscard]] RectF glyphRegionBaseFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize,
			double lineHeightScale) override;

		[[nodiscard]] double xAdvanceFallback(FontID id, const ResolvedGlyph& glyph, double fontSize) override;

		[[nodiscard]] bool hasEmoji(StringView emoji) override;

		[[nodiscard]] GlyphIndex getEmojiGlyphIndex(StringView emoji) override;

		[[nodiscard]] Image renderEmojiBitmap(GlyphIndex glyphIndex) override;

		[[nodiscard]] bool hasIcon(Icon::Type type, uint32 code) override;

		[[nodiscard]] GlyphIndex getIconGlyphIndex(Icon::Type type, uint32 code) override;

		[[nodiscard]] Image renderIconBitmap(Icon::Type type, uint32 code, int32 size) override;

		[[nodiscard]] Image renderIconSDF(Icon::Type type, uint32 code, int32 size, int32 bufferThickness) override;

		[[nodiscard]] Image renderIconMSDF(Icon::Type type, uint32 code, int32 size, int32 bufferThickness) override;

		[[nodiscard]] const PixelShader& getPixelShader(FontMethod method, TextStyle::Type type, bool hasColor) const override;

		[[nodiscard]] bool isAvailable(Typeface typeface) override;

		/// The record of an id; the null font for an id the table does not hold.
		[[nodiscard]] FontData& record(FontID id);

		using FontShaders = std::array<PixelShader, FontPixelShaderCount>;

		/// The ten font pixel shaders, each made by `create` from its name ("sdffont", ...). Every
		/// one is built with the engine, so one that fails is an installation fault: throws
		/// EngineError "CFont::init(): Failed to load font shaders".
		[[nodiscard]] static std::unique_ptr<FontShaders> LoadShaders(const std::function<PixelShader(const String& name)>& create);

		/// The font pixel shader of that name from the engine's shader resources.
		[[nodiscard]] static PixelShader CreateShader(const String& name);

	protected:
		/// The start-up both components share: FreeType, the null font, after loadShaders the engine
		/// fonts, then the emoji and icon faces. The messages name the component.
		void initCommon(StringView componentName);

		/// Loads the font pixel shaders; the headless component has none.
		virtual void loadShaders();

		/// The colour handed to the cache: colour fonts keep their own colours and take only the alpha.
		[[nodiscard]] static ColorF GlyphColor(const FontData& fd, const ColorF& color) noexcept;

		/// Passes a style's parameters to the 2D renderer before a draw, as the font's method reads them.
		virtual void applyTextStyle(const FontData& fd, const TextStyle& textStyle);

		/// The style's parameters set, then draw run under the font's own pixel shader for its
		/// method and style (none for the custom-shader style).
		template <class Draw>
		auto drawWithShader(const FontData& fd, const TextStyle& textStyle, Draw&& draw);

		FT_LibraryRec_* m_library = nullptr;

		AssetHandleTable<FontData> m_fonts{ U"Font" };

		/// Made by init on a back end that has shaders (a PixelShader needs the engine).
		std::unique_ptr<FontShaders> m_shaders;

		std::unique_ptr<detail::GlyphCacheBackend> m_backend;

		std::unique_ptr<EmojiFace> m_emojiFace;

		IconFaces m_iconFaces;
	};
}
