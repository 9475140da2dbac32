#include <filesystem>
#include <gtest/gtest.h>
#include "base/Unicode.hpp"
#include "FontTestSupport.hpp"
#include "kernel/EngineOption.hpp"
#include "font/detail/FontData.hpp"
#include "font/detail/GlyphCache.hpp"
#include "font/detail/GlyphRendering.hpp"
#include "font/Typeface.hpp"

namespace
{
	using namespace qrv;

	// Records every quad and every upload instead of drawing.
	class RecordingBackend final : public detail::GlyphCacheBackend
	{
	public:
		struct Quad
		{
			Rect atlasRect;
			Vec2 pos;
			double scale;
		};

		std::vector<Quad> quads;
		int created = 0;
		int filled = 0;

		RecordingBackend() { detail::SetGlyphCacheBackend(this); }

		~RecordingBackend() override { detail::SetGlyphCacheBackend(nullptr); }

		DynamicTexture createAtlasTexture(const Image&) override
		{
			++created;
			return DynamicTexture{ detail::UncheckedNullTexture{} };
		}

		void fillAtlasTexture(DynamicTexture&, const Image&) override { ++filled; }

		void drawGlyphQuad(const Texture&, const Point&, const Rect& atlasRect, const Vec2& pos, const double scale, const ColorF&) override
		{
			quads.push_back(Quad{ atlasRect, pos, scale });
		}
	};

	// Every glyph 10 pixels wide with an advance of 10, the period 3; one glyph index fails to render.
	class FixedGlyphCache final : public GlyphCacheBase
	{
	public:
		GlyphIndex dot = 0;

		static constexpr GlyphIndex Failing = 4242;

		FixedGlyphCache()
			: GlyphCacheBase{ Color{ 0, 0, 0, 0 } } {}

		void setBufferThickness(int32) override {}

		int32 getBufferThickness() const override { return 0; }

		int32 getGlyphBufferThickness(GlyphIndex) const override { return 0; }

	private:
		Point renderGlyph(const FontData& fd, const GlyphIndex glyphIndex, GlyphInfo& info, Image& image) override
		{
			if (glyphIndex == Failing)
			{
				info = GlyphInfo{};
				image = Image{};
				return image.size();
			}
			info.glyphIndex = glyphIndex;
			info.ascender = fd.getProperty().ascender;
			info.descender = fd.getProperty().descender;
			info.top = info.ascender;
			info.width = (glyphIndex == dot) ? 2 : 8;
			info.height = 4;
			info.xAdvance = (glyphIndex == dot) ? 3 : ((glyphIndex == 0) ? 7 : 10);
			image = Image(static_cast<size_t>(info.width), 4, Color{ 255, 255, 255, 255 });
			return image.size();
		}

		bool snapsToPixels() const noexcept override { return false; }
	};

	class GlyphCache : public testing::Test
	{
	protected:
		CFont& component = test::StartedFontComponent();
		test::TestFont font = test::MakeFont(test::MinimalFont, FontMethod::Bitmap, 10);
		FontData& fd = component.record(font.id);
		FixedGlyphCache cache;
		double lineHeight = fd.getProperty().ascender + fd.getProperty().descender;

		GlyphCache() { cache.dot = fd.getGlyphIndex(U"."); }

		~GlyphCache() override { component.release(font.id); }

		static Array<ResolvedGlyph> Glyphs(std::initializer_list<GlyphIndex> indices)
		{
			Array<ResolvedGlyph> glyphs;
			uint64 cluster = 0;
			for (const GlyphIndex index : indices)
			{
				glyphs.push_back(ResolvedGlyph{ index, 0, cluster++ });
			}
			return glyphs;
		}
	};

	TEST_F(GlyphCache, ATextTooLongForItsAreaIsCutWithThreePeriods)
	{
		RecordingBackend backend;
		const Array<ResolvedGlyph> glyphs = Glyphs({ 11, 12, 13, 14, 15 });
		EXPECT_FALSE(cache.drawInArea(fd, U"abcde", glyphs, RectF{ 0, 0, 35, lineHeight }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0));
		ASSERT_EQ(backend.quads.size(), 5u);
		const double xs[]{ 0, 10, 20, 23, 26 };
		for (size_t i = 0; i < 5; ++i)
		{
			EXPECT_DOUBLE_EQ(backend.quads[i].pos.x, xs[i]) << i;
			EXPECT_DOUBLE_EQ(backend.quads[i].pos.y, 0.0) << i;
		}
		EXPECT_EQ(backend.quads[2].atlasRect.w, 2) << "the first period";
		EXPECT_FALSE(cache.fitsInArea(fd, U"abcde", glyphs, RectF{ 0, 0, 35, lineHeight }, 10, 1.0));
		EXPECT_TRUE(cache.fitsInArea(fd, U"abcde", glyphs, RectF{ 0, 0, 50, lineHeight }, 10, 1.0));

		// Narrower than the three periods: nothing is drawn, even for an empty text.
		backend.quads.clear();
		EXPECT_FALSE(cache.drawInArea(fd, U"", {}, RectF{ 0, 0, 8, lineHeight }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0));
		EXPECT_TRUE(backend.quads.empty());
		EXPECT_TRUE(cache.drawInArea(fd, U"", {}, RectF{ 0, 0, 9, lineHeight }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0));
	}

	TEST_F(GlyphCache, TabsMoveToTheNextStopAndLineFeedsStartANewLine)
	{
		EXPECT_DOUBLE_EQ(detail::GetTabAdvance(1.25, 1.0, 0.0, 3.0, 8), 7.0);
		EXPECT_DOUBLE_EQ(detail::GetTabAdvance(1.25, 1.0, 0.0, 10.0, 8), 10.0);
		EXPECT_DOUBLE_EQ(detail::GetTabAdvance(0.0, 1.0, 0.0, 3.0, 8), 0.0) << "a zero tab width";

		const RectF r = cache.region(fd, U"ab\ncd", Glyphs({ 11, 12, 1, 13 }), false, Vec2{ 5, 7 }, 10, 1.0);
		EXPECT_EQ(r, (RectF{ 5, 7, 20, 2 * lineHeight }));

		// A carriage return and a C1 control draw nothing and do not move the pen.
		RecordingBackend backend;
		const RectF drawn = cache.draw(fd, U"a\r\u0085b", Glyphs({ 11, 1, 2, 12 }), false, Vec2{ 0.25, 0 }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0);
		EXPECT_DOUBLE_EQ(drawn.w, 20.0);
		ASSERT_EQ(backend.quads.size(), 2u);
		EXPECT_DOUBLE_EQ(backend.quads[1].pos.x, 10.25) << "distance fields keep fractional positions";
	}

	TEST_F(GlyphCache, AGlyphThatFailedToRenderUsesGlyph0AndAddsNoEntry)
	{
		const Array<ResolvedGlyph> glyphs = Glyphs({ 11, FixedGlyphCache::Failing, 12 });
		const RectF r = cache.region(fd, U"abc", glyphs, false, Vec2{ 0, 0 }, 10, 1.0);
		EXPECT_DOUBLE_EQ(r.w, 10 + 7 + 10);
		EXPECT_FALSE(cache.glyphTable().contains(FixedGlyphCache::Failing));
		EXPECT_EQ(cache.getXAdvances(fd, U"abc", glyphs, 20), (Array<double>{ 20, 14, 20 }));
		EXPECT_FALSE(cache.glyphTable().contains(FixedGlyphCache::Failing));
	}

	TEST_F(GlyphCache, NewGlyphsAreUploadedTogetherOnceADrawNeedsThem)
	{
		RecordingBackend backend;
		cache.draw(fd, U"ab", Glyphs({ 11, 12 }), false, Vec2{ 0, 0 }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0);
		EXPECT_EQ(backend.created, 1);
		cache.draw(fd, U"ab", Glyphs({ 11, 12 }), false, Vec2{ 0, 0 }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0);
		EXPECT_EQ(backend.created + backend.filled, 1) << "nothing new";
		cache.draw(fd, U"c", Glyphs({ 13 }), false, Vec2{ 0, 0 }, 10, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0);
		EXPECT_EQ(backend.filled, 1);
	}

	TEST_F(GlyphCache, OnDirect3D11NewGlyphsAreUploadedAsSoonAsTheyAreRendered)
	{
		RecordingBackend backend;
		const EngineOption::Renderer previous = detail::GetRendererOption();
		for (const EngineOption::Renderer option : { EngineOption::Renderer::OpenGL, EngineOption::Renderer::Headless })
		{
			(void)detail::SetEngineOption(option);
			(void)cache.region(fd, U"ab", Glyphs({ 11, 20 + static_cast<GlyphIndex>(option) }), false, Vec2{ 0, 0 }, 10, 1.0);
			EXPECT_EQ(backend.created + backend.filled, 0) << "measuring alone waits for a draw";
		}

		for (const EngineOption::Renderer option : { EngineOption::Renderer::Direct3D11, EngineOption::Renderer::Default })
		{
			(void)detail::SetEngineOption(option);
			const int before = (backend.created + backend.filled);
			(void)cache.region(fd, U"c", Glyphs({ 30 + static_cast<GlyphIndex>(option) }), false, Vec2{ 0, 0 }, 10, 1.0);
			EXPECT_EQ(backend.created + backend.filled, before + 1) << static_cast<int>(option);
		}
		(void)detail::SetEngineOption(previous);
	}

	TEST(GlyphBitmap, RowsAreReadWithFreeTypesPitch)
	{
		// Gray rows of width 3 padded to 4 bytes.
		const uint8 gray[]{ 1, 2, 3, 99, 4, 5, 6, 99 };
		Image image = detail::ConvertGlyphBitmap(gray, 3, 2, 4, 2);
		ASSERT_EQ(image.width(), 3);
		EXPECT_EQ(image[Point(0, 1)].a, 4);
		EXPECT_EQ(image[Point(2, 1)].a, 6);

		// Stored bottom row first.
		image = detail::ConvertGlyphBitmap(gray, 3, 2, -4, 2);
		EXPECT_EQ(image[Point(0, 0)].a, 4);
		EXPECT_EQ(image[Point(0, 1)].a, 1);

		// 1 bit a pixel, width 9: two bytes a row, rows 3 bytes apart.
		const uint8 mono[]{ 0b10000000, 0b10000000, 0xFF, 0b01000000, 0b00000000, 0xFF };
		image = detail::ConvertGlyphBitmap(mono, 9, 2, 3, 1);
		EXPECT_EQ(image[Point(0, 0)].a, 255);
		EXPECT_EQ(image[Point(8, 0)].a, 255);
		EXPECT_EQ(image[Point(1, 0)].a, 0);
		EXPECT_EQ(image[Point(1, 1)].a, 255);
		EXPECT_EQ(image[Point(8, 1)].a, 0);

		// Premultiplied BGRA becomes straight RGBA.
		const uint8 bgra[]{ 64, 64, 64, 128, 10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0 };
		image = detail::ConvertGlyphBitmap(bgra, 2, 1, 16, 7);
		EXPECT_EQ(image[Point(0, 0)], (Color{ 127, 127, 127, 128 }));
		EXPECT_EQ(image[Point(1, 0)], (Color{ 30, 20, 10, 255 }));
	}

	TEST(GlyphBitmap, ARealGlyphRendersAtItsFontSize)
	{
		CFont& component = test::StartedFontComponent();
		const test::TestFont font = test::MakeFont(test::MinimalFont, FontMethod::Bitmap, 30);
		const BitmapGlyph h = component.renderBitmap(font.id, U"H");
		EXPECT_EQ(h.image.width(), h.width);
		EXPECT_GT(h.height, 15);
		EXPECT_LT(h.height, 30);
		EXPECT_TRUE(std::any_of(h.image.begin(), h.image.end(), [](const Color& c) { return c.a == 255; }));
		EXPECT_EQ(component.getProperty(font.id).fontPixelSize, 30);
		EXPECT_EQ(component.getProperty(font.id).ascender + component.getProperty(font.id).descender > 30, true);
		component.release(font.id);
	}

	// A crafted font of 16 units per em whose "A" is 12,000 by 14,000 units: 750 by 875 pixels for
	// every pixel of font size.
	TEST(GlyphBitmap, AGlyphImageIsMadeUpToTheLargestImageAndAnAtlasTakesOnlyWhatFitsIt)
	{
		CFont& component = test::StartedFontComponent();
		const String path = Unicode::FromUTF8((std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "font" / "fuzz-repro" / "crafted-timeout-huge-glyph.ttf").string());
		const auto glyphs = [&](const test::TestFont& font) { return component.getResolvedGlyphs(font.id, U"AA", true, true); };

		// Asked for on its own, the glyph is rendered whole, however large its font's atlas would be:
		// 1,500 by 1,750 pixels at size 2, where the first atlas is 512 pixels wide.
		const test::TestFont small = test::MakeFont(path, FontMethod::Bitmap, 2);
		const GlyphInfo info = component.getGlyphInfo(small.id, U"A");
		ASSERT_GT(info.xAdvance, 0.0);
		const BitmapGlyph a = component.renderBitmap(small.id, U"A");
		EXPECT_NE(a.glyphIndex, 0u);
		EXPECT_NEAR(a.width, 1500, 1);
		EXPECT_NEAR(a.height, 1750, 1);
		ASSERT_EQ(a.image.size(), (Point{ a.width, a.height }));
		EXPECT_EQ(a.image[a.height / 2][a.width / 2].a, 255) << "the glyph's inside";
		EXPECT_DOUBLE_EQ(a.xAdvance, info.xAdvance);

		// In the atlas it would be cut off at the right edge: it is left out there, keeping its
		// metrics, and the pen moves by its advance as with a glyph that was drawn.
		EXPECT_DOUBLE_EQ(component.region(small.id, U"AA", glyphs(small), Vec2{ 0, 0 }, 2, 1.0).w, 2 * info.xAdvance);

		// At size 5 it has 4,375 rows, more than an atlas may grow to: drawing or measuring text
		// with it fails as a whole, while the glyph alone is still made.
		const test::TestFont tall = test::MakeFont(path, FontMethod::Bitmap, 5);
		EXPECT_EQ(component.region(tall.id, U"AA", glyphs(tall), Vec2{ 3, 4 }, 5, 1.0), (RectF{ 0, 0, 0, 0 }));
		EXPECT_EQ(component.draw(tall.id, U"AA", glyphs(tall), Vec2{ 3, 4 }, 5, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0), (RectF{ 0, 0, 0, 0 }));
		EXPECT_TRUE(component.getXAdvances(tall.id, U"AA", glyphs(tall), 5).empty());
		const BitmapGlyph tallA = component.renderBitmap(tall.id, U"A");
		EXPECT_EQ(tallA.image.size(), (Point{ tallA.width, tallA.height }));
		EXPECT_NEAR(tallA.height, 4375, 1);

		// Past 16,384 pixels a side no image is made, and the glyph keeps its size and advance.
		const test::TestFont huge = test::MakeFont(path, FontMethod::Bitmap, 20);
		const BitmapGlyph hugeA = component.renderBitmap(huge.id, U"A");
		EXPECT_TRUE(hugeA.image.isEmpty());
		EXPECT_NEAR(hugeA.height, 17500, 1);
		EXPECT_GT(hugeA.xAdvance, 0.0);

		for (const FontID id : { small.id, tall.id, huge.id })
		{
			component.release(id);
		}
	}

	// A glyph the atlas has no rows left for fails to preload and leaves the atlas as it was, so
	// that what fitted before still fits: with Noto Sans CJK SC at 2760 pixels, whose missing glyph
	// fills an em, "a" still goes beside that glyph after 400 asks of "〲" (taller than the atlas,
	// so never rendered; past the row's end, where the first ask opened a row below the missing
	// glyph and each later one moved the pen on) and one of "龘" (rendered, then too tall for the
	// row it would have opened). Bitmap, SDF and MSDF alike.
	TEST(GlyphCacheRefusal, AGlyphThatDoesNotFitLeavesTheAtlasAsItWas)
	{
		CFont& component = test::StartedFontComponent();
		for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
		{
			SCOPED_TRACE(static_cast<int>(method));
			const test::TestFont font = test::MakeFont(Typeface::CJK_Regular_SC, method, 2760);
			ASSERT_TRUE(component.preload(font.id, U" "));
			const auto& cache = dynamic_cast<const GlyphCacheBase&>(component.record(font.id).getGlyphCache());
			const Point pen = cache.atlas().pen;
			const int32 rowHeight = cache.atlas().rowHeight;
			const Point size = cache.atlas().image.size();
			const auto expectAsBefore = [&](const char* after) {
				EXPECT_EQ(cache.atlas().pen, pen) << after;
				EXPECT_EQ(cache.atlas().rowHeight, rowHeight) << after;
				EXPECT_EQ(cache.atlas().image.size(), size) << after;
			};

			for (int ask = 0; ask < 400; ++ask)
			{
				ASSERT_FALSE(component.preload(font.id, U"〲")) << "ask " << ask;
			}
			expectAsBefore("〲");
			EXPECT_FALSE(component.preload(font.id, U"龘"));
			expectAsBefore("龘");
			EXPECT_EQ(cache.glyphTable().size(), 2u);

			ASSERT_TRUE(component.preload(font.id, U"a"));
			const GlyphIndex a = component.getGlyphIndex(font.id, U"a");
			ASSERT_TRUE(cache.glyphTable().contains(a));
			EXPECT_EQ(cache.glyphTable().at(a).y, 1);
			component.release(font.id);
		}
	}

	// The font's ascender and descender are 16-bit, and FreeType sizes no face above 65535 pixels:
	// a size whose metrics they cannot hold is refused as a face that does not open is (id 0, the
	// null font), never made with metrics that wrapped round or at another size than it says.
	TEST(FontComponent, ASizeWhoseMetricsTheFontCannotHoldIsRefused)
	{
		CFont& component = test::StartedFontComponent();
		const TypefacePath face = GetTypefacePath(Typeface::Mplus_Regular);
		const struct
		{
			int32 size;
			bool made;
		} cases[] = {
			{ 28000, true }, // an ascender of 32,480
			{ 40000, false },
			{ 65535, false },
			{ 65536, false },
			{ 1 << 20, false },
		};
		for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
		{
			for (const auto& c : cases)
			{
				SCOPED_TRACE(c.size);
				const FontID id = component.create(face.path, face.faceIndex, method, c.size, FontStyle::Default);
				EXPECT_EQ((id != 0), c.made);
				if (id != 0)
				{
					const FontFaceProperty& property = component.getProperty(id);
					EXPECT_EQ(property.fontPixelSize, c.size);
					EXPECT_GT(property.ascender, 0);
					EXPECT_GT(property.descender, 0);
					component.release(id);
				}
			}
		}
	}

	TEST(FontComponent, CreatesFontsAndKeepsTheNullFont)
	{
		CFont& component = test::StartedFontComponent();
		const size_t count = component.getFontCount();
		EXPECT_EQ(component.create(U"/nowhere/font.ttf", 0, FontMethod::Bitmap, 20, FontStyle::Default), 0u);
		EXPECT_EQ(component.createFromTypeface(Typeface::Regular, FontMethod::SDF, 20, FontStyle::Default) != 0, true);
		EXPECT_EQ(component.getFontCount(), count + 1);
		component.release(0);
		EXPECT_EQ(component.getProperty(0).fontPixelSize, 0);
		EXPECT_TRUE(component.getResolvedGlyphs(0, U"abc", true, true).empty());
		EXPECT_EQ(component.region(0, U"abc", {}, Vec2{ 1, 2 }, 20, 1.0), (RectF{ 1, 2, 0, 0 }));
	}

	TEST(FontComponent, TheHeadlessComponentMeasuresButDrawsNothing)
	{
		CFont& component = test::StartedFontComponent();
		const test::TestFont font = test::MakeFont(test::MinimalFont, FontMethod::MSDF, 20);
		const Array<ResolvedGlyph> glyphs = component.getResolvedGlyphs(font.id, U"Hi", true, true);
		const RectF region = component.region(font.id, U"Hi", glyphs, Vec2{ 3, 4 }, 30, 1.0);
		EXPECT_GT(region.w, 0.0);
		EXPECT_EQ(component.draw(font.id, U"Hi", glyphs, Vec2{ 3, 4 }, 30, TextStyle::Outline(0.2, ColorF{ 0, 0, 0, 1 }), ColorF{ 1, 0, 0, 1 }, 1.0), region);
		EXPECT_FALSE(component.drawInArea(font.id, U"Hi", glyphs, RectF{ 0, 0, 500, 500 }, 20, TextStyle{}, ColorF{ 1, 1, 1, 1 }, 1.0));
		EXPECT_FALSE(component.fitsInArea(font.id, U"Hi", glyphs, RectF{ 0, 0, 500, 500 }, 20, 1.0));
		const Glyph g = component.getGlyph(font.id, U"H");
		EXPECT_GT(g.width, 0);
		EXPECT_EQ(g.texture.size, (Float2{ 0, 0 }));
		EXPECT_EQ(component.getGlyph(font.id, U"").width, 0);
		component.release(font.id);
	}
}
