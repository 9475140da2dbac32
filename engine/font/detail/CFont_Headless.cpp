/*
 * Provides the font component for running without drawing: metrics and text measurement work as
 * usual, but no glyph reaches a screen or an atlas texture. Start-up and font lookup are shared
 * with CFont. Draw calls that return a region pass their arguments to the matching measuring
 * method, so layout code still receives usable rectangles.
 */
#include "font/detail/CFont_Headless.hpp"

namespace qrv
{
	void CFont_Headless::init()
	{
		initCommon(U"CFont_Headless");
	}

	// The reference stays valid for the whole run because the empty shader is static.
	const PixelShader& CFont_Headless::getPixelShader(FontMethod, TextStyle::Type, bool) const
	{
		static const PixelShader empty;
		return empty;
	}

	// Metrics and code point are filled as in CFont, but the glyph cache is never asked for a
	// texture.
	Glyph CFont_Headless::getGlyph(const FontID id, const StringView ch)
	{
		if (ch.empty())
		{
			return Glyph{};
		}
		FontData& fd = record(id);
		Glyph glyph;
		static_cast<GlyphInfo&>(glyph) = fd.getGlyphInfo(fd.getGlyphIndex(ch));
		glyph.codePoint = ch.front();
		// A region of zero size over a null texture, so the glyph carries nothing to draw.
		glyph.texture = TextureRegion{ Texture{ detail::UncheckedNullTexture{} }, FloatRect{ 0, 0, 0, 0 }, Vec2{ 0, 0 } };
		return glyph;
	}

	Array<Glyph> CFont_Headless::getGlyphs(const FontID id, const StringView text, const bool useLigatures)
	{
		FontData& fd = record(id);
		Array<Glyph> result;
		for (const ResolvedGlyph& resolved : fd.getResolvedGlyphs(text, false, useLigatures))
		{
			Glyph glyph;
			static_cast<GlyphInfo&>(glyph) = fd.getGlyphInfo(resolved.glyphIndex);
			glyph.codePoint = (resolved.cluster < text.size()) ? text[static_cast<size_t>(resolved.cluster)] : U'\0';
			glyph.texture = TextureRegion{ Texture{ detail::UncheckedNullTexture{} }, FloatRect{ 0, 0, 0, 0 }, Vec2{ 0, 0 } };
			result.push_back(std::move(glyph));
		}
		return result;
	}

	// Reports false whatever the text or area, without measuring.
	bool CFont_Headless::drawInArea(FontID, StringView, const Array<ResolvedGlyph>&, const RectF&, double, const TextStyle&, const ColorF&, double)
	{
		return false;
	}

	// Style and colour are dropped, since neither enters the measured region.
	RectF CFont_Headless::draw(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos, const double fontSize,
		const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return region(id, text, glyphs, pos, fontSize, lineHeightScale);
	}

	// A fixed answer too: false here does not mean that the text was found too large.
	bool CFont_Headless::fitsInArea(FontID, StringView, const Array<ResolvedGlyph>&, const RectF&, double, double)
	{
		return false;
	}

	RectF CFont_Headless::drawBase(const FontID id, const StringView text, const Array<ResolvedGlyph>& glyphs, const Vec2& pos,
		const double fontSize, const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return regionBase(id, text, glyphs, pos, fontSize, lineHeightScale);
	}

	RectF CFont_Headless::drawGlyphFallback(const FontID id, const ResolvedGlyph& glyph, const Vec2& pos, const double fontSize, const TextStyle&,
		const ColorF&, const double lineHeightScale)
	{
		return glyphRegionFallback(id, glyph, pos, fontSize, lineHeightScale);
	}

	// Uses the base variant of the measurement, keeping the distinction between the two positions
	// that drawing makes.
	RectF CFont_Headless::drawBaseGlyphFallback(const FontID id, const ResolvedGlyph& glyph, const Vec2& pos, const double fontSize,
		const TextStyle&, const ColorF&, const double lineHeightScale)
	{
		return glyphRegionBaseFallback(id, glyph, pos, fontSize, lineHeightScale);
	}
}
