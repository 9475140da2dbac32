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

	/// A font: a face of a font file (or a built-in typeface) at one size, drawn through its glyph atlas.
	///
	/// Calling the font with a text gives a `DrawableText` to draw; glyphs are rendered once and
	/// kept, so a font belongs before the frame loop.
	///
	/// @code
	/// const Font font{ 32 };                         // the built-in typeface, 32 pixels
	/// const Font bold{ 48, Typeface::Bold };
	/// // A font file of the program's own (TrueType, OpenType or a collection), beside the
	/// // executable; without it the font is the null font, which draws nothing.
	/// const Font title{ 40, U"assets/fonts/Title.ttf" };
	/// int32 score = 0;
	///
	/// while (System::Update())
	/// {
	/// 	title(U"Morvane").draw(20, 20);
	/// 	font(U"Hello, Morvane").draw(20, 80);
	/// 	bold(Fmt(U"Score: {}", score)).drawAt(Scene::CenterF(), Palette::Orange);
	/// }
	/// @endcode
	class Font
	{
	public:
		/// The null font.
		Font();

		/// Loads the first face of a font file at fontSize pixels as a bitmap font; the null font if it cannot be loaded.
		Font(int32 fontSize, FilePathView path, FontStyle style = FontStyle::Default);

		/// Loads face faceIndex of a font file at fontSize pixels as a bitmap font.
		Font(int32 fontSize, FilePathView path, size_t faceIndex, FontStyle style = FontStyle::Default);

		/// Loads a built-in typeface at fontSize pixels as a bitmap font.
		explicit Font(int32 fontSize, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default);

		/// As the constructors above, with the rendering method given (bitmap, SDF or MSDF).
		///@{
		Font(FontMethod fontMethod, int32 fontSize, FilePathView path, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, FilePathView path, size_t faceIndex, FontStyle style = FontStyle::Default);

		Font(FontMethod fontMethod, int32 fontSize, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default);
		///@}

		/// Releases this handle's share of the font.
		virtual ~Font();

		/// False, with a log line, for the null font; the fallback list holds a weak reference.
		bool addFallback(const Font& font) const;

		/// The font's family name.
		[[nodiscard]] const String& familyName() const;

		/// The face's style name, such as "Bold".
		[[nodiscard]] const String& styleName() const;

		/// True if the face has colour glyphs (emoji).
		[[nodiscard]] bool hasColor() const;

		/// The size in pixels the font was made at.
		[[nodiscard]] int32 fontSize() const;

		/// Distance in pixels from the baseline up to the top of the line.
		[[nodiscard]] int32 ascender() const;

		/// Distance in pixels from the baseline down to the bottom of the line.
		[[nodiscard]] int32 descender() const;

		/// ascender() + descender(): the line height.
		[[nodiscard]] int32 height() const;

		/// Advance of a space in pixels.
		[[nodiscard]] double spaceWidth() const;

		/// Number of spaces a tab advances.
		[[nodiscard]] int32 indentSize() const;

		/// Number of glyphs in the face.
		[[nodiscard]] uint32 num_glyphs() const;

		/// The rendering method.
		[[nodiscard]] FontMethod method() const;

		/// Sets the number of spaces a tab advances; returns *this.
		const Font& setIndentSize(int32 indentSize) const;

		/// Sets the padding in pixels around distance-field glyphs; returns *this.
		const Font& setBufferThickness(int32 thickness) const;

		/// The padding in pixels around distance-field glyphs.
		[[nodiscard]] int32 getBufferThickness() const;

		/// True if the face has a glyph for the character.
		///@{
		[[nodiscard]] bool hasGlyph(char32 ch) const;

		[[nodiscard]] bool hasGlyph(StringView ch) const;
		///@}

		/// The face's glyph index of the character (0 if it has none).
		///@{
		[[nodiscard]] GlyphIndex getGlyphIndex(char32 ch) const;

		[[nodiscard]] GlyphIndex getGlyphIndex(StringView ch) const;
		///@}

		/// The glyphs that render the text, shaped, with fallback fonts and ligatures as asked.
		[[nodiscard]] Array<ResolvedGlyph> getResolvedGlyphs(StringView text, bool useFallback = true, bool useLigatures = true) const;

		/// The glyphs of the text (no fallback fonts) with their atlas regions, rendered into the atlas first.
		[[nodiscard]] Array<Glyph> getGlyphs(StringView text, bool useLigatures = true) const;

		/// Renders the glyphs of the characters into the atlas ahead of use; false on the null font.
		bool preload(StringView chars) const;

		/// The glyph atlas texture.
		[[nodiscard]] const Texture& getTexture() const;

		/// Renders one glyph as a bitmap image.
		[[nodiscard]] BitmapGlyph renderBitmapByGlyphIndex(GlyphIndex glyphIndex) const;

		/// The text, ready to be drawn with this font.
		///@{
		[[nodiscard]] DrawableText operator()(const String& text) const;

		[[nodiscard]] DrawableText operator()(String&& text) const;
		///@}

		/// True if the built-in typeface's file is installed.
		[[nodiscard]] static bool IsAvailable(Typeface typeface);

		/// The font pixel shader the font component draws with for that method, style type and colour face.
		[[nodiscard]] static const PixelShader& GetPixelShader(FontMethod method, TextStyle::Type type, bool hasColor);

		/// A new null holder in place of this handle's.
		void release();

		/// Exchanges the two handles' fonts; nothing is created or released.
		void swap(Font& other) noexcept { m_handle.swap(other.m_handle); }

		/// True if this is the null font.
		[[nodiscard]] bool isEmpty() const noexcept { return id() == 0; }

		/// True unless this is the null font.
		[[nodiscard]] explicit operator bool() const noexcept { return not isEmpty(); }

		/// The font's id in the font component.
		[[nodiscard]] FontID id() const noexcept { return m_handle->id(); }

		/// True if both handles refer to the same font.
		friend bool operator==(const Font& a, const Font& b) noexcept { return a.id() == b.id(); }

	private:
		explicit Font(FontID id);

		std::shared_ptr<const detail::FontIDWrapper> m_handle;
	};
}
