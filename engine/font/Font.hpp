// Font: the public, copyable handle of a font held by the font component. It holds nothing but the
// shared holder of the font's id; every member hands the id to one operation of the component.
#pragma once
#include <memory>
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "font/FontID.hpp"
#include "font/Glyph.hpp"
#include "font/GlyphInfo.hpp"
#include "font/TextStyle.hpp"
#include "font/Typeface.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	class DrawableText;
	class PixelShader;

	class Font
	{
	public:
		/// The null font.
		Font();

		Font(int32 fontSize, FilePathView path, FontStyle style = FontStyle::Default);

		Font(int32 fontSize, FilePathView path, size_t faceIndex, FontStyle style = FontStyle::Default);

		explicit Font(int32 fontSize, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, FilePathView path, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, FilePathView path, size_t faceIndex, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default);

		virtual ~Font();

		/// False, with a log line, for the null font; the fallback list holds a weak reference.
		bool addFallback(const Font& font) const;

		[[nodiscard]] const String& familyName() const;

		[[nodiscard]] const String& styleName() const;

		[[nodiscard]] bool hasColor() const;

		[[nodiscard]] int32 fontSize() const;

		[[nodiscard]] int32 ascender() const;

		[[nodiscard]] int32 descender() const;

		/// ascender() + descender(): the line height.
		[[nodiscard]] int32 height() const;

		[[nodiscard]] double spaceWidth() const;

		[[nodiscard]] int32 indentSize() const;

		[[nodiscard]] uint32 num_glyphs() const;

		[[nodiscard]] FontMethod method() const;

		const Font& setIndentSize(int32 indentSize) const;

		const Font& setBufferThickness(int32 thickness) const;

		[[nodiscard]] int32 getBufferThickness() const;

		[[nodiscard]] bool hasGlyph(char32 ch) const;

		[[nodiscard]] bool hasGlyph(StringView ch) const;

		[[nodiscard]] GlyphIndex getGlyphIndex(char32 ch) const;

		[[nodiscard]] GlyphIndex getGlyphIndex(StringView ch) const;

		[[nodiscard]] Array<ResolvedGlyph> getResolvedGlyphs(StringView text, bool useFallback = true, bool useLigatures = true) const;

		/// The glyphs of the text (no fallback fonts) with their atlas regions, rendered into the atlas first.
		[[nodiscard]] Array<Glyph> getGlyphs(StringView text, bool useLigatures = true) const;

		bool preload(StringView chars) const;

		[[nodiscard]] const Texture& getTexture() const;

		[[nodiscard]] BitmapGlyph renderBitmapByGlyphIndex(GlyphIndex glyphIndex) const;

		[[nodiscard]] DrawableText operator()(const String& text) const;

		[[nodiscard]] DrawableText operator()(String&& text) const;

		[[nodiscard]] static bool IsAvailable(Typeface typeface);

		/// The font pixel shader the font component draws with for that method, style type and colour face.
		[[nodiscard]] static const PixelShader& GetPixelShader(FontMethod method, TextStyle::Type type, bool hasColor);

		/// A new null holder in place of this handle's.
		void release();

		/// Exchanges the two handles' fonts; nothing is created or released.
		void swap(Font& other) noexcept { m_handle.swap(other.m_handle); }

		[[nodiscard]] bool isEmpty() const noexcept { return id() == 0; }

		[[nodiscard]] explicit operator bool() const noexcept { return not isEmpty(); }

		[[nodiscard]] FontID id() const noexcept { return m_handle->id(); }

		friend bool operator==(const Font& a, const Font& b) noexcept { return a.id() == b.id(); }

	private:
		explicit Font(FontID id);

		std::shared_ptr<const detail::FontIDWrapper> m_handle;
	};
}
