/*
 * Checks that glyph outlines turn into polygons with the right parts, holes and metrics, and that
 * the ways of asking for them agree. The fixture makes a fresh 40-pixel font on the shared
 * component for each test. Results are compared with the outline of the same character or with one
 * another, not with stored coordinates.
 */
#include <gtest/gtest.h>
#include "FontTestSupport.hpp"

namespace
{
	using namespace qrv;

	class PolygonGlyphs : public testing::Test
	{
	protected:
		CFont& component = test::StartedFontComponent();
		test::TestFont font = test::MakeFont(test::MinimalFont, FontMethod::Bitmap, 40);

		// Releasing here also covers a test that a failed ASSERT ends early, so no font is left in
		// the component that later tests share.
		~PolygonGlyphs() override
		{
			component.release(font.id);
		}
	};

	TEST_F(PolygonGlyphs, OutlinesBecomeFilledPolygonsWithTheirHoles)
	{
		struct Case
		{
			const char32* ch;
			size_t polygons;
			size_t holes; // of the first polygon
		};

		// The dot and the stem of "i" are separate polygons, while the openings of "o" and "B" are
		// holes in a single one.
		for (const Case c : { Case{ U"l", 1, 0 }, Case{ U"o", 1, 1 }, Case{ U"B", 1, 2 }, Case{ U"i", 2, 0 } })
		{
			const PolygonGlyph glyph = component.renderPolygon(font.id, c.ch);
			const OutlineGlyph outline = component.renderOutline(font.id, c.ch, CloseRing::No);
			EXPECT_EQ(glyph.glyphIndex, component.getGlyphIndex(font.id, c.ch));
			EXPECT_NE(glyph.glyphIndex, 0u);
			EXPECT_EQ(glyph.left, outline.left);
			EXPECT_EQ(glyph.top, outline.top);
			EXPECT_EQ(glyph.width, outline.width);
			EXPECT_EQ(glyph.height, outline.height);
			EXPECT_EQ(glyph.xAdvance, outline.xAdvance);

			// Must be an ASSERT, since the next line reads the first polygon.
			ASSERT_EQ(glyph.polygons.size(), c.polygons) << String{ c.ch };
			EXPECT_EQ(glyph.polygons[0].num_holes(), c.holes) << String{ c.ch };
			for (const Polygon& polygon : glyph.polygons)
			{
				// Triangulated inside its box, the holes left out.
				EXPECT_GT(polygon.area(), 0.0);
				// The relative slack of 1e-9 allows for rounding when a shape fills its whole box.
				EXPECT_LE(polygon.area(), (polygon.boundingRect().w * polygon.boundingRect().h * (1 + 1e-9)));
				if (polygon.num_holes() != 0)
				{
					// The outer ring alone makes a polygon with its holes filled, so equal areas
					// would mean the holes had been triangulated too.
					EXPECT_LT(polygon.area(), Polygon{ polygon.outer() }.area()) << String{ c.ch };
				}
			}
		}
	}

	TEST_F(PolygonGlyphs, ByGlyphIndexAndForAWholeTextAsForOneCharacter)
	{
		const PolygonGlyph o = component.renderPolygon(font.id, U"o");
		const PolygonGlyph byIndex = component.renderPolygonByGlyphIndex(font.id, o.glyphIndex);
		ASSERT_EQ(byIndex.polygons.size(), o.polygons.size());
		EXPECT_EQ(byIndex.polygons[0].outer(), o.polygons[0].outer());

		const Array<PolygonGlyph> text = component.renderPolygons(font.id, U"lo o", true);
		ASSERT_EQ(text.size(), 4u);
		EXPECT_EQ(text[1].glyphIndex, o.glyphIndex);
		// Equal points for the last "o" show that glyphs of a text keep their own coordinates, not
		// shifted by the advances before them.
		EXPECT_EQ(text[3].polygons[0].outer(), o.polygons[0].outer());
		// A space has an advance and no shape.
		EXPECT_TRUE(text[2].polygons.empty());
		EXPECT_GT(text[2].xAdvance, 0.0);

		// The null font has no face and shapes nothing.
		EXPECT_TRUE(component.renderPolygon(0, U"o").polygons.empty());
		EXPECT_TRUE(component.renderPolygons(0, U"lo", true).empty());
	}
}
