// FontData: the font component's record of one created font: its face, method, glyph cache and
// fallback fonts. Shapes text into resolved glyphs, with the fallbacks filling in glyphs the face
// lacks, and renders single glyphs. Not guarded: one thread at a time.
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "font/detail/FontFace.hpp"
#include "font/FontID.hpp"
#include "font/detail/IGlyphCache.hpp"
#include "geometry/Point.hpp"
#include "image/Image.hpp"

namespace qrv
{
	class IMorvaneFont;

	class FontData
	{
	public:
		/// The null font: no face, method Bitmap, an empty bitmap glyph cache.
		explicit FontData(IMorvaneFont* component);

		/// Opens a font from a file or an embedded resource (read in place).
		FontData(IMorvaneFont* component, FT_LibraryRec_* library, FilePathView path, size_t faceIndex, FontMethod method, int32 fontSize, FontStyle style);

		FontData(const FontData&) = delete;

		FontData& operator=(const FontData&) = delete;

		~FontData();

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] const FontFaceProperty& getProperty() const noexcept { return m_face.property(); }

		[[nodiscard]] FontMethod getMethod() const noexcept { return m_method; }

		[[nodiscard]] IGlyphCache& getGlyphCache() noexcept { return *m_glyphCache; }

		/// The font component that owns the record (fallback glyphs are drawn through it).
		[[nodiscard]] IMorvaneFont* getComponent() const noexcept { return m_component; }

		/// Appends to the fallback list; always true. The same font may stand in it more than once.
		bool addFallback(const detail::FontIDRef& font);

		[[nodiscard]] detail::FontIDRef getFallbackFont(size_t position) const;

		[[nodiscard]] size_t fallbackCount() const noexcept { return m_fallbacks.size(); }

		void setIndentSize(int32 indentSize) noexcept { m_face.setIndentSize(indentSize); }

		/// The glyph the character (or ligature) shapes into alone; 0 otherwise.
		[[nodiscard]] GlyphIndex getGlyphIndex(StringView ch) const;

		[[nodiscard]] bool hasGlyph(StringView ch) const;

		[[nodiscard]] GlyphInfo getGlyphInfo(GlyphIndex glyphIndex) const;

		[[nodiscard]] Array<ResolvedGlyph> getResolvedGlyphs(StringView text, bool useFallback, bool useLigatures) const;

		[[nodiscard]] OutlineGlyph renderOutline(GlyphIndex glyphIndex, CloseRing closeRing) const;

		[[nodiscard]] Array<OutlineGlyph> renderOutlines(StringView text, CloseRing closeRing, bool useLigatures) const;

		[[nodiscard]] PolygonGlyph renderPolygon(GlyphIndex glyphIndex) const;

		[[nodiscard]] Array<PolygonGlyph> renderPolygons(StringView text, bool useLigatures) const;

		/// A glyph whose bitmap would pass maxSize keeps its box and advance, with an empty image.
		[[nodiscard]] BitmapGlyph renderBitmap(GlyphIndex glyphIndex, Point maxSize = Point{ Image::MaxSide, Image::MaxSide }) const;

		/// A glyph whose field would pass maxSize fails as one without an outline does.
		[[nodiscard]] SDFGlyph renderSDF(GlyphIndex glyphIndex, int32 bufferThickness, Point maxSize = Point{ Image::MaxSide, Image::MaxSide }) const;

		/// As renderSDF.
		[[nodiscard]] MSDFGlyph renderMSDF(GlyphIndex glyphIndex, int32 bufferThickness, Point maxSize = Point{ Image::MaxSide, Image::MaxSide }) const;

	private:
		IMorvaneFont* m_component = nullptr;

		FontFace m_face;

		Array<detail::FontIDRef> m_fallbacks;

		FontMethod m_method = FontMethod::Bitmap;

		std::unique_ptr<IGlyphCache> m_glyphCache;

		bool m_initialized = false;
	};
}
