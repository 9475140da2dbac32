#include <gtest/gtest.h>
#include "FontTestSupport.hpp"
#include "font/detail/FontData.hpp"

namespace
{
	using namespace qrv;

	// The minimal font has ASCII and kana but no kanji; Font Awesome has neither letters nor kanji;
	// M+ has both.
	constexpr const char32* Text = U"a漢b";

	class Fallback : public testing::Test
	{
	protected:
		CFont& component = test::StartedFontComponent();
		test::TestFont main = test::MakeFont(test::MinimalFont, FontMethod::Bitmap, 20);
		test::TestFont lacking = test::MakeFont(Typeface::Icon_Awesome_Solid, FontMethod::Bitmap, 20);
		test::TestFont having = test::MakeFont(Typeface::Mplus_Regular, FontMethod::Bitmap, 20);

		~Fallback() override
		{
			for (const FontID id : { main.id, lacking.id, having.id })
			{
				component.release(id);
			}
		}
	};

	TEST_F(Fallback, AMissingGlyphComesFromTheFirstFallbackThatHasIt)
	{
		const GlyphIndex a = component.getGlyphIndex(main.id, U"a");
		const GlyphIndex b = component.getGlyphIndex(main.id, U"b");
		const GlyphIndex kanji = component.getGlyphIndex(having.id, U"漢");
		ASSERT_NE(kanji, 0u);
		ASSERT_EQ(component.getGlyphIndex(main.id, U"漢"), 0u);
		ASSERT_EQ(component.getGlyphIndex(lacking.id, U"漢"), 0u);

		EXPECT_EQ(component.getResolvedGlyphs(main.id, Text, true, true),
			(Array<ResolvedGlyph>{ { a, 0, 0 }, { 0, 0, 1 }, { b, 0, 2 } })) << "an empty fallback list";

		component.addFallback(main.id, lacking.wrapper);
		component.addFallback(main.id, having.wrapper);
		EXPECT_EQ(component.getResolvedGlyphs(main.id, Text, true, true), (Array<ResolvedGlyph>{ { a, 0, 0 }, { kanji, 2, 1 }, { b, 0, 2 } }));
		EXPECT_EQ(component.getResolvedGlyphs(main.id, Text, false, true), (Array<ResolvedGlyph>{ { a, 0, 0 }, { 0, 0, 1 }, { b, 0, 2 } }));
	}

	TEST_F(Fallback, AReleasedFallbackIsSkippedButKeepsItsPlace)
	{
		auto gone = std::make_shared<detail::FontIDWrapper>(0);
		component.addFallback(main.id, gone);
		component.addFallback(main.id, having.wrapper);
		gone.reset();
		const Array<ResolvedGlyph> glyphs = component.getResolvedGlyphs(main.id, Text, true, true);
		ASSERT_EQ(glyphs.size(), 3u);
		EXPECT_EQ(glyphs[1].fontIndex, 2u);

		// Measuring goes through the fallback font: its advance at the same size.
		const Array<double> advances = component.getXAdvances(main.id, Text, glyphs, 20);
		ASSERT_EQ(advances.size(), 3u);
		EXPECT_DOUBLE_EQ(advances[1], component.getGlyphInfoByGlyphIndex(having.id, glyphs[1].glyphIndex).xAdvance);
	}

	TEST_F(Fallback, AFontAsItsOwnFallbackResolvesNothing)
	{
		component.addFallback(main.id, main.wrapper);
		EXPECT_EQ(component.getResolvedGlyphs(main.id, Text, true, true)[1], (ResolvedGlyph{ 0, 0, 1 }));
	}

	TEST_F(Fallback, AFallbackThatShapesTheRunIntoNothingIsAccepted)
	{
		// The null font has no face: it shapes any text into no glyph at all, which holds no missing
		// glyph, so the run is taken from it and leaves nothing behind.
		const auto null = std::make_shared<detail::FontIDWrapper>(0);
		component.addFallback(main.id, null);
		component.addFallback(main.id, having.wrapper);
		const GlyphIndex a = component.getGlyphIndex(main.id, U"a");
		const GlyphIndex b = component.getGlyphIndex(main.id, U"b");
		EXPECT_EQ(component.getResolvedGlyphs(main.id, Text, true, true), (Array<ResolvedGlyph>{ { a, 0, 0 }, { b, 0, 2 } }));
	}
}

