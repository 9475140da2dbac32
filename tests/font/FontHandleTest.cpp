/*
 * Checks that Font is a shared handle to a font held by the engine's font component, and that
 * DrawableText measures and places text as its overloads promise. Most bodies run inside
 * RunEngineWith, since even an empty Font needs a started engine, and the result 0 is part of each
 * check. The headless component returns the region a draw would cover, so placement is tested
 * without any pixels. The last two tests cover failures: a Font made without the engine, and a
 * component whose shaders cannot be loaded.
 */
#include <gtest/gtest.h>
#include "composition/detail/EngineComponents.hpp"
#include "core/MessageBox.hpp"
#include "base/Error.hpp"
#include "font/detail/CFont.hpp"
#include "font/DrawableText.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

namespace
{
	using namespace qrv;

	TEST(FontHandle, CopiesShareOneFontReleasedOnceWithTheLastCopy)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			IMorvaneFont& component = *MORVANE_ENGINE(Font);
			// The engine may hold fonts of its own, so the counts below are compared with this one
			// and not with zero.
			const size_t before = component.getFontCount();
			{
				const Font font{ 24 };
				ASSERT_FALSE(font.isEmpty());
				EXPECT_EQ(font.height(), font.ascender() + font.descender());
				EXPECT_EQ(font.fontSize(), 24);
				EXPECT_EQ(component.getFontCount(), before + 1);
				Font copy = font;
				EXPECT_EQ(copy, font);
				{
					// Destroyed at once, while font and copy still hold the font, so the count
					// must not drop.
					const Font third = copy;
				}
				EXPECT_EQ(component.getFontCount(), before + 1);
			}
			EXPECT_EQ(component.getFontCount(), before);

			EXPECT_TRUE(component.getPixelShader(FontMethod::MSDF, TextStyle::Type::Outline, false).isEmpty()) << "headless";

			// A default Font is empty but can still be used: its text measures as a region of zero
			// size.
			const Font none;
			EXPECT_TRUE(none.isEmpty());
			EXPECT_EQ(none(U"x").region(), (RectF{ 0, 0, 0, 0 }));
		}), 0);
	}

	TEST(FontHandle, AnEmptyFallbackIsRefusedWithALogLine)
	{
		// Opened before the engine starts, so it also receives the line logged inside the run.
		test::LogCapture log;
		EXPECT_EQ(test::RunEngineWith([] {
			const Font font{ 20 };
			EXPECT_FALSE(font.addFallback(Font{}));
			EXPECT_TRUE(font.addFallback(Font{ 20, Typeface::CJK_Regular_JP }));
		}), 0);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"Font::addFallback() failed (font is empty)"));
	}

	TEST(FontHandle, DrawableTextPlacesItsRegionsAroundTheGivenPoints)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			const DrawableText text = Font{ 30 }(U"Taldrin");
			const RectF r = text.region(10, 10);
			EXPECT_GT(r.w, 50.0);
			EXPECT_EQ(r.x, 10.0);
			EXPECT_EQ(r.y, 10.0);

			const RectF centred = text.regionAt(Vec2{ 100, 50 });
			EXPECT_DOUBLE_EQ(centred.x + centred.w / 2, 100.0);
			EXPECT_DOUBLE_EQ(centred.y + centred.h / 2, 50.0);

			// The headless component draws nothing and reports the region it would cover.
			EXPECT_EQ(text.draw(10, 10), r);
			EXPECT_EQ(text.draw(Arg::topLeft = Vec2{ 10, 10 }), r);
			const RectF bottomRight = text.draw(Arg::bottomRight = Vec2{ 200, 100 });
			EXPECT_DOUBLE_EQ(bottomRight.x + bottomRight.w, 200.0);
			EXPECT_DOUBLE_EQ(bottomRight.y + bottomRight.h, 100.0);

			const RectF base = text.regionBase(Vec2{ 0, 40 });
			// The given y is the baseline, so the top of the region lies one ascender above 40.
			EXPECT_DOUBLE_EQ(base.y, 40.0 - text.font.ascender());
			// One advance for each of the seven letters.
			EXPECT_EQ(text.getXAdvances().size(), 7u);
		}), 0);
	}

	TEST(FontHandle, DrawableTextDrawsAtXAndYAsAtThePoint)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			// The headless component draws nothing and answers with the region drawn.
			const DrawableText text = Font{ 30 }(U"Taldrin");
			// An outline changes how the text looks but not its region, so the styled calls below
			// must equal the plain ones.
			const TextStyle style = TextStyle::Outline(0.2, ColorF{ 0, 0, 0, 1 });
			// The two coordinates differ, so an overload that swapped them would give another
			// region.
			const Vec2 p{ 120, 80 };
			// Not the font's own size of 30, so an overload that ignored the size would be
			// noticed. The last check of this test confirms that the two sizes give different
			// regions.
			const double size = 45;
			const ColorF red{ 1, 0, 0, 1 };

			EXPECT_EQ(text.drawAt(size, p.x, p.y, red), text.drawAt(size, p, red));
			EXPECT_EQ(text.drawAt(style, p.x, p.y, red), text.drawAt(style, p, red));
			EXPECT_EQ(text.drawAt(style, size, p.x, p.y, red), text.drawAt(style, size, p, red));
			EXPECT_EQ(text.drawAt(size, p.x, p.y), text.regionAt(size, p));

			EXPECT_EQ(text.drawBase(size, p.x, p.y, red), text.drawBase(size, p, red));
			EXPECT_EQ(text.drawBase(style, p.x, p.y, red), text.drawBase(style, p, red));
			EXPECT_EQ(text.drawBase(style, p, red), text.drawBase(p, red));
			EXPECT_EQ(text.drawBase(style, size, p.x, p.y, red), text.drawBase(style, size, p, red));
			EXPECT_EQ(text.drawBase(size, p.x, p.y), text.regionBase(size, p));

			EXPECT_EQ(text.drawBaseAt(p.x, p.y, red), text.drawBaseAt(p, red));
			EXPECT_EQ(text.drawBaseAt(size, p, red), text.drawBaseAt(style, size, p, red));
			EXPECT_EQ(text.drawBaseAt(size, p.x, p.y, red), text.drawBaseAt(size, p, red));
			EXPECT_EQ(text.drawBaseAt(style, p, red), text.drawBaseAt(p, red));
			EXPECT_EQ(text.drawBaseAt(style, p.x, p.y, red), text.drawBaseAt(style, p, red));
			EXPECT_EQ(text.drawBaseAt(style, size, p.x, p.y, red), text.drawBaseAt(style, size, p, red));
			EXPECT_EQ(text.drawBaseAt(size, p.x, p.y), text.regionBaseAt(size, p));
			// The first baseline on p.y, the pen half the base region's width left of p.x.
			const RectF base = text.regionBase(size, Vec2{ 0, 0 });
			// With a base region 60 wide, for example, the pen would start at 120 - 30 = 90 and
			// the baseline would stay at 80.
			EXPECT_EQ(text.drawBaseAt(size, p.x, p.y), text.regionBase(size, Vec2{ p.x - base.w / 2, p.y }));

			EXPECT_EQ(text.region(size, p.x, p.y), text.region(size, p));
			EXPECT_EQ(text.regionAt(p.x, p.y), text.regionAt(p));
			EXPECT_EQ(text.regionAt(size, p.x, p.y), text.regionAt(size, p));
			EXPECT_EQ(text.regionBase(p.x, p.y), text.regionBase(p));
			EXPECT_EQ(text.regionBase(size, p.x, p.y), text.regionBase(size, p));
			EXPECT_EQ(text.regionBaseAt(p.x, p.y), text.regionBaseAt(p));
			// Without a size the font's own is used, here 30.
			EXPECT_EQ(text.regionBaseAt(p), text.regionBaseAt(30, p));
			EXPECT_EQ(text.regionBaseAt(size, p.x, p.y), text.regionBaseAt(size, p));
			EXPECT_NE(text.regionBaseAt(size, p), text.regionBaseAt(p));
		}), 0);
	}

	TEST(FontHandle, GlyphsAndPixelShadersComeFromTheFontComponent)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			IMorvaneFont& component = *MORVANE_ENGINE(Font);
			const Font font{ 30 };
			const Array<Glyph> glyphs = font.getGlyphs(U"Tal");
			ASSERT_EQ(glyphs.size(), 3u);
			const char32 codePoints[3] = { U'T', U'a', U'l' };
			for (size_t i = 0; i < 3; ++i)
			{
				EXPECT_EQ(glyphs[i].codePoint, codePoints[i]);
				EXPECT_EQ(glyphs[i].glyphIndex, font.getGlyphIndex(codePoints[i]));
				// Exact equality holds because both values come from the same font at the same
				// size. The view covers a single element of the array, which has no terminating
				// zero.
				EXPECT_EQ(glyphs[i].xAdvance, component.getGlyphInfo(font.id(), StringView{ &codePoints[i], 1 }).xAdvance);
			}
			EXPECT_TRUE(font.getGlyphs(U"").empty());

			// Compares addresses: the static function must hand out the component's own shader
			// object and not a copy.
			EXPECT_EQ(&Font::GetPixelShader(FontMethod::SDF, TextStyle::Type::Outline, false),
				&component.getPixelShader(FontMethod::SDF, TextStyle::Type::Outline, false));
		}), 0);
	}

	TEST(FontHandleDeathTest, EvenTheNullFontNeedsTheEngine)
	{
		// This style runs the test program again for the child process instead of only forking,
		// which matters when other threads may be running.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		// The block runs in the child process, which must exit with code 1. The pattern is matched
		// against its standard error, so the message box text is sent there. The bar is escaped
		// because it would otherwise separate alternatives.
		EXPECT_EXIT(
			{
				detail::SetMessageBoxSinkForTesting([](StringView, const StringView text, MessageBoxStyle)
					{
						std::fputs(Unicode::ToUTF8(text).c_str(), stderr);
					});
				const Font none;
			},
			testing::ExitedWithCode(1), "Error \\| E200\n\nVariables of type Font must be initialized after the engine has started");
	}

	TEST(FontComponent, AFontShaderThatCannotBeMadeStopsTheStart)
	{
		// The headless renderer's shader component makes no shader, so every font shader is empty.
		EXPECT_EQ(test::RunEngineWith([] {
			// A component of the test's own, apart from the one the engine has already started.
			CFont component;
			String error;
			try
			{
				component.init();
			}
			catch (const EngineError& e)
			{
				error = e.what();
			}
			// If init() did not throw, error would still be empty and this check would fail.
			EXPECT_EQ(error, U"CFont::init(): Failed to load font shaders");
		}), 0);
	}
}
