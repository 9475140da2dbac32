/*
 * Implements Font as a shared handle around an id, with the font's data kept in the engine's font
 * component. The creating constructors funnel into two that check for the engine, have the
 * component create the font, report it to the asset monitor and wrap the id. Queries and settings
 * then pass that id back to the component, and calling a Font with a text yields a DrawableText
 * shaped with it.
 */
#include "font/Font.hpp"
#include "base/Log.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "font/DrawableText.hpp"
#include "font/detail/IMorvaneFont.hpp"

namespace qrv
{
	namespace
	{
		IMorvaneFont& Component()
		{
			return *MORVANE_ENGINE(Font);
		}

		// Returns the id unchanged so that it can wrap the create call inside a constructor's
		// initializer. The report is skipped when there is no monitor.
		FontID Created(const FontID id)
		{
			if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
			{
				monitor->onAssetCreated();
			}
			return id;
		}
	}

	// Holds id 0, the null font, in a real wrapper instead of leaving the handle null. The comma
	// operator makes the engine check come first.
	Font::Font()
		: m_handle{ (detail::RequireEngine(U"Font"), std::make_shared<const detail::FontIDWrapper>(0)) } {}

	// Starts a new handle with its own reference count, even if another Font already holds the
	// same id.
	Font::Font(const FontID id)
		: m_handle{ std::make_shared<const detail::FontIDWrapper>(id) } {}

	// The shorter constructors only fill in defaults, here bitmap rendering and face 0 of the
	// file.
	Font::Font(const int32 fontSize, const FilePathView path, const FontStyle style)
		: Font{ FontMethod::Bitmap, fontSize, path, 0, style } {}

	Font::Font(const int32 fontSize, const FilePathView path, const size_t faceIndex, const FontStyle style)
		: Font{ FontMethod::Bitmap, fontSize, path, faceIndex, style } {}

	Font::Font(const int32 fontSize, const Typeface typeface, const FontStyle style)
		: Font{ FontMethod::Bitmap, fontSize, typeface, style } {}

	Font::Font(const FontMethod fontMethod, const int32 fontSize, const FilePathView path, const FontStyle style)
		: Font{ fontMethod, fontSize, path, 0, style } {}

	// The order matters: the engine check must pass before Component() dereferences the engine's
	// font pointer. Only then is the font created, reported and wrapped.
	Font::Font(const FontMethod fontMethod, const int32 fontSize, const FilePathView path, const size_t faceIndex, const FontStyle style)
		: Font{ (detail::RequireEngine(U"Font"), Created(Component().create(path, faceIndex, fontMethod, fontSize, style))) } {}

	Font::Font(const FontMethod fontMethod, const int32 fontSize, const Typeface typeface, const FontStyle style)
		: Font{ (detail::RequireEngine(U"Font"), Created(Component().createFromTypeface(typeface, fontMethod, fontSize, style))) } {}

	Font::~Font() = default;

	bool Font::addFallback(const Font& font) const
	{
		// An empty fallback is refused and logged here, before the component is asked.
		if (font.isEmpty())
		{
			LogToEngine(LogLevel::Fail, U"Font::addFallback() failed (font is empty)");
			return false;
		}
		// This font is named by its id, but the fallback is passed as its shared handle.
		return Component().addFallback(id(), font.m_handle);
	}

	// The reference leads into the component's property for this id, not into this Font; copy the
	// string if it has to be kept.
	const String& Font::familyName() const { return Component().getProperty(id()).familyName; }

	const String& Font::styleName() const { return Component().getProperty(id()).styleName; }

	bool Font::hasColor() const { return Component().getProperty(id()).hasColor; }

	int32 Font::fontSize() const { return Component().getProperty(id()).fontPixelSize; }

	int32 Font::ascender() const { return Component().getProperty(id()).ascender; }

	int32 Font::descender() const { return Component().getProperty(id()).descender; }

	int32 Font::height() const
	{
		const FontFaceProperty& property = Component().getProperty(id());
		// The descender counts as a positive depth below the baseline: 38 above and 10 below give
		// 48. Painting a DrawableText into an image moves down by this much at each line feed.
		return property.ascender + property.descender;
	}

	double Font::spaceWidth() const { return Component().getProperty(id()).spaceWidth; }

	int32 Font::indentSize() const { return Component().getProperty(id()).indentSize; }

	uint32 Font::num_glyphs() const { return Component().getProperty(id()).numGlyphs; }

	FontMethod Font::method() const { return Component().getMethod(id()); }

	// Can be const because the setting is stored in the component under the id, so it applies to
	// each Font with that id. Returning *this lets calls be chained.
	const Font& Font::setIndentSize(const int32 indentSize) const
	{
		Component().setIndentSize(id(), indentSize);
		return *this;
	}

	const Font& Font::setBufferThickness(const int32 thickness) const
	{
		Component().setBufferThickness(id(), thickness);
		return *this;
	}

	int32 Font::getBufferThickness() const { return Component().getBufferThickness(id()); }

	// The view covers just the local parameter and is valid only during this call. An emoji or
	// other character made of several code points needs the StringView overload.
	bool Font::hasGlyph(const char32 ch) const { return Component().hasGlyph(id(), StringView{ &ch, 1 }); }

	bool Font::hasGlyph(const StringView ch) const { return Component().hasGlyph(id(), ch); }

	GlyphIndex Font::getGlyphIndex(const char32 ch) const { return Component().getGlyphIndex(id(), StringView{ &ch, 1 }); }

	GlyphIndex Font::getGlyphIndex(const StringView ch) const { return Component().getGlyphIndex(id(), ch); }

	// DrawableText shapes with both flags on, so its glyphs may come from fallback fonts.
	Array<ResolvedGlyph> Font::getResolvedGlyphs(const StringView text, const bool useFallback, const bool useLigatures) const
	{
		return Component().getResolvedGlyphs(id(), text, useFallback, useLigatures);
	}

	Array<Glyph> Font::getGlyphs(const StringView text, const bool useLigatures) const
	{
		return Component().getGlyphs(id(), text, useLigatures);
	}

	bool Font::preload(const StringView chars) const { return Component().preload(id(), chars); }

	const Texture& Font::getTexture() const { return Component().getTexture(id()); }

	// The index must belong to this font. Painting a DrawableText therefore skips glyphs whose
	// fontIndex is not 0 before calling this.
	BitmapGlyph Font::renderBitmapByGlyphIndex(const GlyphIndex glyphIndex) const
	{
		return Component().renderBitmapByGlyphIndex(id(), glyphIndex);
	}

	// The result keeps its own Font and text, so it does not depend on the arguments living on.
	DrawableText Font::operator()(const String& text) const
	{
		return DrawableText{ *this, text };
	}

	DrawableText Font::operator()(String&& text) const
	{
		return DrawableText{ *this, std::move(text) };
	}

	bool Font::IsAvailable(const Typeface typeface)
	{
		return Component().isAvailable(typeface);
	}

	const PixelShader& Font::GetPixelShader(const FontMethod method, const TextStyle::Type type, const bool hasColor)
	{
		return Component().getPixelShader(method, type, hasColor);
	}

	void Font::release()
	{
		detail::RequireEngine(U"Font");
		// Swaps in a new wrapper of id 0, leaving the Font empty but usable as an object; other
		// Fonts sharing the old handle keep their font.
		m_handle = std::make_shared<const detail::FontIDWrapper>(0);
	}
}
