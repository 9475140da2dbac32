// CFont_Headless: the font component of the headless renderer family. Fonts load, shape, measure
// and render glyphs to images; nothing is drawn, no atlas texture is made, no shader is loaded.
#pragma once
#include "font/detail/CFont.hpp"

namespace qrv
{
	// Takes the place of a drawing font behind the CFont interface, so that code holding a CFont
	// needs no separate path when there is no screen. Glyph lookup, fitting, drawing and shader
	// choice are all overridden, while whatever is not overridden here comes from CFont.
	class CFont_Headless final : public CFont
	{
	public:
		void init() override;

		[[nodiscard]] Glyph getGlyph(FontID id, StringView ch) override;

		[[nodiscard]] Array<Glyph> getGlyphs(FontID id, StringView text, bool useLigatures) override;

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

		// Returns a reference, so the shader it names has to outlive the call.
		[[nodiscard]] const PixelShader& getPixelShader(FontMethod method, TextStyle::Type type, bool hasColor) const override;

	private:
		// Empty, so running it leaves no font shader behind for later steps to count on.
		void loadShaders() override {}

		// Both parameters are unnamed because they are ignored: a style passed in changes no state
		// here.
		void applyTextStyle(const FontData&, const TextStyle&) override {}

	};
}
