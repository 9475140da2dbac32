#include <gtest/gtest.h>
#include "FontTestSupport.hpp"
#include "font/detail/FontData.hpp"
#include "font/detail/GlyphAtlas.hpp"
#include "font/detail/GlyphCache.hpp"

namespace
{
	using namespace qrv;

	Image Block(const int32 w, const int32 h)
	{
		return Image(static_cast<size_t>(w), static_cast<size_t>(h), Color{ 255, 255, 255, 255 });
	}

	GlyphInfo Info(const GlyphIndex index)
	{
		GlyphInfo info;
		info.glyphIndex = index;
		return info;
	}

	TEST(GlyphAtlas, StartsAtASizeChosenByTheFontPixelSize)
	{
		const struct { int32 pixelSize; Point size; } cases[]{
			{ 16, { 512, 256 } }, { 17, { 768, 256 } }, { 32, { 768, 256 } }, { 33, { 1024, 256 } }, { 64, { 1536, 256 } },
			{ 65, { 2048, 256 } }, { 256, { 2048, 256 } }, { 300, { 4096, 512 } },
		};
		for (const auto& c : cases)
		{
			EXPECT_EQ(InitialAtlasSize(c.pixelSize), c.size) << c.pixelSize;
		}
	}

	TEST(GlyphAtlas, PacksRowsLeftToRightWithOneTexelOfPadding)
	{
		GlyphAtlas atlas;
		GlyphTable table;
		ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(10, 8), Info(1), atlas, table));
		ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(12, 9), Info(2), atlas, table));
		EXPECT_EQ(table.at(1).x, 1);
		EXPECT_EQ(table.at(1).y, 1);
		EXPECT_EQ(table.at(2).x, 13);
		EXPECT_EQ(table.at(2).y, 1);
		EXPECT_EQ(atlas.image[Point(10, 1)].a, 255);
		EXPECT_EQ(atlas.image[Point(11, 1)].a, 0);

		// A glyph that does not fit the row starts the next one below the tallest glyph.
		ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(500, 4), Info(3), atlas, table));
		EXPECT_EQ(table.at(3).x, 1);
		EXPECT_EQ(table.at(3).y, 1 + 9 + 2);

		// An existing entry stays unchanged.
		ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(3, 3), Info(1), atlas, table));
		EXPECT_EQ(table.at(1).x, 1);
	}

	TEST(GlyphAtlas, GrowsBy256RowsAndRefusesToPassRow4096)
	{
		GlyphAtlas atlas;
		GlyphTable table;
		ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(10, 300), Info(1), atlas, table));
		EXPECT_EQ(atlas.image.height(), 512);

		ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(510, 3700), Info(2), atlas, table));
		EXPECT_EQ(atlas.image.height(), 4096);
		const Image before = atlas.image;
		EXPECT_FALSE(PackGlyphIntoAtlas(16, Block(510, 100), Info(3), atlas, table));
		EXPECT_FALSE(table.contains(3));
		EXPECT_EQ(atlas.image.height(), 4096);
		EXPECT_TRUE(std::equal(before.begin(), before.end(), atlas.image.begin()));
	}

	// A glyph refused for want of rows leaves the atlas as it was, however often it is asked for:
	// the pen, the row, its height and the image, so that what fitted before still fits (here a
	// glyph beside the first one, in its row).
	TEST(GlyphAtlas, ARefusedGlyphLeavesThePenTheRowAndTheImageAsTheyWere)
	{
		const struct
		{
			const char* what;
			Point refused;
		} cases[] = {
			// Narrow enough for the row: each ask moved the pen on by the padding.
			{ "in the row", { 10, 4095 } },
			// Past the row's end: the first ask opened a row below the tallest glyph.
			{ "past the row's end", { 500, 2100 } },
		};
		for (const auto& c : cases)
		{
			SCOPED_TRACE(c.what);
			GlyphAtlas atlas;
			GlyphTable table;
			ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(10, 2000), Info(1), atlas, table));
			const Point pen = atlas.pen;
			const int32 rowHeight = atlas.rowHeight;
			const Point size = atlas.image.size();

			const Image refused = Block(c.refused.x, c.refused.y);
			for (int ask = 0; ask < 400; ++ask)
			{
				ASSERT_FALSE(PackGlyphIntoAtlas(16, refused, Info(2), atlas, table));
				ASSERT_EQ(atlas.pen, pen) << "ask " << ask;
				ASSERT_EQ(atlas.rowHeight, rowHeight) << "ask " << ask;
				ASSERT_EQ(atlas.image.size(), size) << "ask " << ask;
			}
			EXPECT_FALSE(table.contains(2));

			ASSERT_TRUE(PackGlyphIntoAtlas(16, Block(100, 2200), Info(3), atlas, table));
			EXPECT_EQ(table.at(3).x, 13);
			EXPECT_EQ(table.at(3).y, 1);
		}
	}

	TEST(GlyphAtlas, AFontsFirstGlyphIsGlyph0AtOneOne)
	{
		CFont& component = test::StartedFontComponent();
		for (const auto& [size, width] : { std::pair{ 16, 512 }, std::pair{ 17, 768 } })
		{
			const test::TestFont font = test::MakeFont(test::MinimalFont, FontMethod::Bitmap, size);
			ASSERT_TRUE(component.preload(font.id, U"Ab"));
			const auto& cache = dynamic_cast<const GlyphCacheBase&>(component.record(font.id).getGlyphCache());
			EXPECT_EQ(cache.atlas().image.width(), width);
			EXPECT_EQ(cache.atlas().image.height(), 256);
			ASSERT_TRUE(cache.glyphTable().contains(0));
			EXPECT_EQ(cache.glyphTable().at(0).x, 1);
			EXPECT_EQ(cache.glyphTable().at(0).y, 1);
			EXPECT_EQ(cache.glyphTable().size(), 3u);
			component.release(font.id);
		}
	}
}
