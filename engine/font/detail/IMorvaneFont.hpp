// IMorvaneFont: the font component (engine slot Font). Every Font, DrawableText and the print
// overlay reach fonts only through it. Records are looked up by id under the table's mutex; the
// record itself (face, shaping buffer, glyph cache) serves one thread at a time.
#pragma once
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"
#include "font/FontID.hpp"
#include "font/Glyph.hpp"
#include "font/GlyphInfo.hpp"
#include "graphics/Icon.hpp"
#include "font/TextStyle.hpp"
#include "font/Typeface.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/RectF.hpp"
#include "graphics/PixelShader.hpp"

namespace qrv
{
	class IMorvaneFont : public IMorvaneComponent
	{
	public:
		/// The engine object's factory: the headless component for the headless renderer family.
		[[nodiscard]] static std::unique_ptr<IMorvaneFont> Create();

		virtual ~IMorvaneFont() = default;

		/// Throws EngineError when FreeType, the null font, the shaders or the engine fonts fail.
		virtual void init() = 0;

		/// The records in the table, the null font included.
		[[nodiscard]] virtual size_t getFontCount() const = 0;

		[[nodiscard]] virtual FontID createFromTypeface(Typeface typeface, FontMethod method, int32 fontSize, FontStyle style) = 0;

		/// 0 (the null font) when the file cannot be opened as a font; nothing is logged.
		[[nodiscard]] virtual FontID create(FilePathView path, size_t faceIndex, FontMethod method, int32 fontSize, FontStyle style) = 0;

		/// Id 0 is never removed.
		virtual void release(FontID id) = 0;

		virtual bool addFallback(FontID id, const detail::FontIDRef& fallback) = 0;

		virtual void setIndentSize(FontID id, int32 indentSize) = 0;

		[[nodiscard]] virtual const FontFaceProperty& getProperty(FontID id) = 0;

		[[nodiscard]] virtual FontMethod getMethod(FontID id) = 0;

		virtual void setBufferThickness(FontID id, int32 thickness) = 0;

		[[nodiscard]] virtual int32 getBufferThickness(FontID id) = 0;

		[[nodiscard]] virtual bool hasGlyph(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual GlyphIndex getGlyphIndex(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual Array<ResolvedGlyph> getResolvedGlyphs(FontID id, StringView text, bool useFallback, bool useLigatures) = 0;

		[[nodiscard]] virtual GlyphInfo getGlyphInfo(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual GlyphInfo getGlyphInfoByGlyphIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual OutlineGlyph renderOutline(FontID id, StringView ch, CloseRing closeRing) = 0;

		[[nodiscard]] virtual OutlineGlyph renderOutlineByGlyphIndex(FontID id, GlyphIndex glyphIndex, CloseRing closeRing) = 0;

		[[nodiscard]] virtual Array<OutlineGlyph> renderOutlines(FontID id, StringView text, CloseRing closeRing, bool useLigatures) = 0;

		[[nodiscard]] virtual PolygonGlyph renderPolygon(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual PolygonGlyph renderPolygonByGlyphIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual Array<PolygonGlyph> renderPolygons(FontID id, StringView text, bool useLigatures) = 0;

		[[nodiscard]] virtual BitmapGlyph renderBitmap(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual BitmapGlyph renderBitmapByGlyphIndex(FontID id, GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual SDFGlyph renderSDF(FontID id, StringView ch, int32 bufferThickness) = 0;

		[[nodiscard]] virtual SDFGlyph renderSDFByGlyphIndex(FontID id, GlyphIndex glyphIndex, int32 bufferThickness) = 0;

		[[nodiscard]] virtual MSDFGlyph renderMSDF(FontID id, StringView ch, int32 bufferThickness) = 0;

		[[nodiscard]] virtual MSDFGlyph renderMSDFByGlyphIndex(FontID id, GlyphIndex glyphIndex, int32 bufferThickness) = 0;

		virtual bool preload(FontID id, StringView text) = 0;

		[[nodiscard]] virtual const Texture& getTexture(FontID id) = 0;

		[[nodiscard]] virtual Glyph getGlyph(FontID id, StringView ch) = 0;

		[[nodiscard]] virtual Array<Glyph> getGlyphs(FontID id, StringView text, bool useLigatures) = 0;

		[[nodiscard]] virtual Array<double> getXAdvances(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, double fontSize) = 0;

		[[nodiscard]] virtual RectF region(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			double lineHeightScale) = 0;

		[[nodiscard]] virtual RectF regionBase(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			double lineHeightScale) = 0;

		virtual bool drawInArea(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		virtual RectF draw(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		[[nodiscard]] virtual bool fitsInArea(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const RectF& area, double fontSize,
			double lineHeightScale) = 0;

		virtual RectF drawBase(FontID id, StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, double fontSize,
			const TextStyle& textStyle, const ColorF& color, double lineHeightScale) = 0;

		// ---- For the glyph caches: a glyph of a fallback font, drawn and measured by that font ----

		virtual RectF drawGlyphFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize, const TextStyle& textStyle,
			const ColorF& color, double lineHeightScale) = 0;

		virtual RectF drawBaseGlyphFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize, const TextStyle& textStyle,
			const ColorF& color, double lineHeightScale) = 0;

		[[nodiscard]] virtual RectF glyphRegionFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize, double lineHeightScale) = 0;

		[[nodiscard]] virtual RectF glyphRegionBaseFallback(FontID id, const ResolvedGlyph& glyph, const Vec2& pos, double fontSize,
			double lineHeightScale) = 0;

		[[nodiscard]] virtual double xAdvanceFallback(FontID id, const ResolvedGlyph& glyph, double fontSize) = 0;

		// ---- The colour emoji face and the icon faces (uninitialised ones find nothing) ----

		[[nodiscard]] virtual bool hasEmoji(StringView emoji) = 0;

		[[nodiscard]] virtual GlyphIndex getEmojiGlyphIndex(StringView emoji) = 0;

		[[nodiscard]] virtual Image renderEmojiBitmap(GlyphIndex glyphIndex) = 0;

		[[nodiscard]] virtual bool hasIcon(Icon::Type type, uint32 code) = 0;

		[[nodiscard]] virtual GlyphIndex getIconGlyphIndex(Icon::Type type, uint32 code) = 0;

		[[nodiscard]] virtual Image renderIconBitmap(Icon::Type type, uint32 code, int32 size) = 0;

		[[nodiscard]] virtual Image renderIconSDF(Icon::Type type, uint32 code, int32 size, int32 bufferThickness) = 0;

		[[nodiscard]] virtual Image renderIconMSDF(Icon::Type type, uint32 code, int32 size, int32 bufferThickness) = 0;

		/// The font pixel shader for a method, style type and colour face; the empty shader for
		/// CustomShader (which keeps the caller's shader) and in the headless component.
		[[nodiscard]] virtual const PixelShader& getPixelShader(FontMethod method, TextStyle::Type type, bool hasColor) const = 0;

		[[nodiscard]] virtual bool isAvailable(Typeface typeface) = 0;
	};
}
