// Text drawn through Font and DrawableText reaches the scene, inside the region the text reports
// and nowhere else, on the OpenGL and the Direct3D 11 options.
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "font/DrawableText.hpp"
#include "font/detail/IMorvaneFont.hpp"
#include "font/detail/IMorvanePrint.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "fakes/SceneReadBack.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
using fakes::ReadScene;

namespace
{
	struct Changes
	{
		int inside = 0;
		int outside = 0;
	};

	Changes Compare(const std::vector<Color>& before, const std::vector<Color>& after, const Point& size, const RectF& region)
	{
		Changes changes;
		for (int32 y = 0; y < size.y; ++y)
		{
			for (int32 x = 0; x < size.x; ++x)
			{
				const size_t i = static_cast<size_t>(y * size.x + x);
				if (before[i] == after[i])
				{
					continue;
				}
				// A pixel belongs to the region when its centre does.
				const bool inside = (region.x <= x + 0.5) && (x + 0.5 <= region.x + region.w) && (region.y <= y + 0.5) && (y + 0.5 <= region.y + region.h);
				++(inside ? changes.inside : changes.outside);
			}
		}
		return changes;
	}

	// The number of pixels the text changed.
	int ExpectTextInsideItsRegion(const FontMethod method, const EngineOption::Renderer option = EngineOption::Renderer::OpenGL)
	{
		Changes changes;
		RectF region;
		const int exitCode = test::RunEngineWith([&]
			{
				Point size;
				if (option == EngineOption::Renderer::Default)
				{
					EXPECT_EQ(MORVANE_ENGINE(Renderer)->getRendererType(), EngineOption::Renderer::Direct3D11);
				}
				const std::vector<Color> before = ReadScene(size);
				const DrawableText text = Font{ method, 30, Typeface::Regular }(U"Taldrin");
				region = text.region(10, 10);
				const RectF drawn = text.draw(10, 10);
				EXPECT_EQ(drawn, region);
				const std::vector<Color> after = ReadScene(size);
				changes = Compare(before, after, size, region);
			}, option);

		EXPECT_EQ(exitCode, 0);
		EXPECT_GT(region.w, 60.0);
		EXPECT_GT(changes.inside, 100);
		EXPECT_EQ(changes.outside, 0);
		return changes.inside;
	}

	// Distance-field glyphs drawn through their own shader cover about the bitmap glyphs' pixels;
	// read as a plain texture their fields would fill most of every glyph's box.
	void ExpectDistanceFieldTextLikeBitmapText(const EngineOption::Renderer option)
	{
		const int bitmap = ExpectTextInsideItsRegion(FontMethod::Bitmap, option);
		for (const FontMethod method : { FontMethod::SDF, FontMethod::MSDF })
		{
			const int changed = ExpectTextInsideItsRegion(method, option);
			std::printf("changed pixels: bitmap %d, method %d: %d\n", bitmap, static_cast<int>(method), changed);
			EXPECT_GT(changed, bitmap * 2 / 3) << static_cast<int>(method);
			EXPECT_LT(changed, bitmap * 3 / 2) << static_cast<int>(method);
		}
	}
}

TEST(TextDrawing, BitmapTextChangesPixelsOnlyInsideItsRegion)
{
	(void)ExpectTextInsideItsRegion(FontMethod::Bitmap);
}

TEST(TextDrawing, DistanceFieldTextChangesPixelsOnlyInsideItsRegion)
{
	ExpectDistanceFieldTextLikeBitmapText(EngineOption::Renderer::OpenGL);
}

TEST(TextDrawing, TextChangesPixelsOnlyInsideItsRegionOnDirect3D11)
{
	// Option 0 is Direct3D 11, the HLSL font shaders going through the shader compiler.
	ExpectDistanceFieldTextLikeBitmapText(EngineOption::Renderer::Default);
}

TEST(TextDrawing, TheFontComponentLoadsItsTenShadersAndRestoresTheCallersShader)
{
	for (const EngineOption::Renderer option : { EngineOption::Renderer::OpenGL, EngineOption::Renderer::Direct3D11 })
	{
		test::LogCapture log;
		const int exitCode = test::RunEngineWith([]
			{
				const IMorvaneFont& font = *MORVANE_ENGINE(Font);
				using Type = TextStyle::Type;
				const PixelShader& sdfOutline = font.getPixelShader(FontMethod::SDF, Type::Outline, false);
				const PixelShader& msdfBoth = font.getPixelShader(FontMethod::MSDF, Type::OutlineShadow, false);
				EXPECT_FALSE(sdfOutline.isEmpty());
				EXPECT_FALSE(msdfBoth.isEmpty());
				EXPECT_NE(sdfOutline.id(), msdfBoth.id());
				EXPECT_EQ(font.getPixelShader(FontMethod::Bitmap, Type::Shadow, false).id(), font.getPixelShader(FontMethod::Bitmap, Type::Default, false).id());
				EXPECT_TRUE(font.getPixelShader(FontMethod::MSDF, Type::CustomShader, false).isEmpty());

				// A draw sets its own shader only for its duration.
				Font{ FontMethod::SDF, 30, Typeface::Regular }(U"Taldrin").draw(TextStyle::Outline(0.2, ColorF{ 0, 0, 0, 1 }), 10, 10);
				EXPECT_FALSE(Graphics2D::GetCustomPixelShader().has_value());
				{
					const ScopedCustomShader2D scope{ msdfBoth };
					Font{ FontMethod::MSDF, 30, Typeface::Regular }(U"Taldrin").draw(10, 10);
					ASSERT_TRUE(Graphics2D::GetCustomPixelShader().has_value());
					EXPECT_EQ(Graphics2D::GetCustomPixelShader()->id(), msdfBoth.id());
				}
			}, option);
		EXPECT_EQ(exitCode, 0);
		EXPECT_FALSE(log.contains(LogLevel::Error, U"CFont::init(): Failed to load font shaders")) << static_cast<int>(option);
	}
}

TEST(TextDrawing, ThePrintOverlayShowsItsLineAtTheTopLeft)
{
	Changes changes;
	const int exitCode = test::RunEngineWith([&]
		{
			Point size;
			const std::vector<Color> before = ReadScene(size);
			IMorvanePrint& print = *MORVANE_ENGINE(Print);
			print.writeln(U"Hello");
			print.draw();
			const std::vector<Color> after = ReadScene(size);
			const Font& font = print.getFont();
			const double width = font(U"Hello").region().w;
			changes = Compare(before, after, size, RectF{ 10, 10, width + 2, font.height() + 2.0 });
		}, EngineOption::Renderer::OpenGL);
	ASSERT_EQ(exitCode, 0);
	EXPECT_GT(changes.inside, 30);
	EXPECT_EQ(changes.outside, 0);
}

TEST(TextDrawing, ThePrintOverlayDrawsWhiteGlyphsWithADarkShadowAndTheComposition)
{
	int white = 0, dark = 0;
	Changes composition;
	const int exitCode = test::RunEngineWith([&]
		{
			Point size;
			IMorvanePrint& print = *MORVANE_ENGINE(Print);
			EXPECT_EQ(print.getFont().method(), FontMethod::MSDF);
			const std::vector<Color> before = ReadScene(size);
			print.writeln(U"Taldrin");
			print.draw();
			const std::vector<Color> after = ReadScene(size);
			for (size_t i = 0; i < after.size(); ++i)
			{
				if (before[i] == after[i])
				{
					continue;
				}
				const Color& c = after[i];
				white += ((c.r > 240) && (c.g > 240) && (c.b > 240));
				dark += ((c.r + c.g + c.b) < 120);
			}

			// The composition goes over the lines in a white box at the top left.
			print.setEditingText(U"Taldrin");
			print.writeln(U"x");
			const std::vector<Color> beforeComposition = ReadScene(size);
			print.draw();
			const std::vector<Color> withComposition = ReadScene(size);
			const RectF box = print.getFont()(U"Taldrin").region(1, 1);
			composition = Compare(beforeComposition, withComposition, size, box);
			const size_t corner = static_cast<size_t>(std::ceil(box.y + 1) * size.x + std::ceil(box.x + 1));
			EXPECT_EQ(withComposition[corner], (Color{ 255, 255, 255, 255 }));
		}, EngineOption::Renderer::OpenGL);
	ASSERT_EQ(exitCode, 0);
	EXPECT_GT(white, 50);
	EXPECT_GT(dark, 20);
	EXPECT_GT(composition.inside, 200);
}

TEST(TextDrawing, AnOutlineStyleDrawsItsOutlineColourOnBothOptions)
{
	for (const EngineOption::Renderer option : { EngineOption::Renderer::OpenGL, EngineOption::Renderer::Direct3D11 })
	{
		for (const FontMethod method : { FontMethod::SDF, FontMethod::MSDF })
		{
			int dark = 0;
			const int exitCode = test::RunEngineWith([&]
				{
					Point size;
					const std::vector<Color> before = ReadScene(size);
					Font{ method, 40, Typeface::Bold }(U"Taldrin").draw(TextStyle::Outline(0.25, ColorF{ 0, 0, 0, 1 }), 10, 10, ColorF{ 1, 1, 1, 1 });
					const std::vector<Color> after = ReadScene(size);
					for (size_t i = 0; i < after.size(); ++i)
					{
						dark += ((before[i] != after[i]) && ((after[i].r + after[i].g + after[i].b) < 60));
					}
				}, option);
			EXPECT_EQ(exitCode, 0);
			// White text alone darkens nothing; the outline shader adds a black rim to every glyph.
			EXPECT_GT(dark, 150) << static_cast<int>(option) << " method " << static_cast<int>(method);
		}
	}
}

// Distance-field glyphs past what the atlas can take. The ligature "mplusfonts", five em wide, is
// wider at size 830 than the atlas (4096 texels): it keeps its advance (the bitmap font's, whose
// cache leaves it out as well) and draws nothing, so only what follows it is drawn, after it. U+3032,
// 1.87 em tall, needs more rows at size 2200 than an atlas may have: the text fails (`preload`
// false, nothing measured or drawn), and the font goes on with glyphs that fit.
TEST(TextDrawing, DistanceFieldGlyphsPastTheAtlasKeepTheirAdvanceOrFailTheirText)
{
	for (const FontMethod method : { FontMethod::SDF, FontMethod::MSDF })
	{
		const int exitCode = test::RunEngineWith([&]
			{
				Point size;
				const Font bitmap{ FontMethod::Bitmap, 830, Typeface::Regular };
				const Font wide{ method, 830, Typeface::Regular };
				ASSERT_EQ(wide.getResolvedGlyphs(U"mplusfonts").size(), 1u);
				const double ligature = bitmap(U"mplusfonts").region(40, 0, 0).w;
				EXPECT_GT(ligature, 5.0 * 40);
				EXPECT_TRUE(wide.preload(U"mplusfonts"));
				EXPECT_DOUBLE_EQ(wide(U"mplusfonts").region(40, 0, 0).w, ligature);

				const std::vector<Color> before = ReadScene(size);
				const RectF drawn = wide(U"mplusfontsH").draw(40, 10, 10);
				EXPECT_DOUBLE_EQ(drawn.w, bitmap(U"mplusfontsH").region(40, 0, 0).w);
				const std::vector<Color> after = ReadScene(size);
				int underTheLigature = 0, afterIt = 0;
				for (int32 y = 0; y < size.y; ++y)
				{
					for (int32 x = 0; x < size.x; ++x)
					{
						const size_t i = static_cast<size_t>(y * size.x + x);
						if (before[i] != after[i])
						{
							++(((x + 1) < (10 + ligature)) ? underTheLigature : afterIt);
						}
					}
				}
				EXPECT_EQ(underTheLigature, 0);
				EXPECT_GT(afterIt, 50);

				const Font tall{ method, 2200, Typeface::CJK_Regular_JP };
				ASSERT_NE(tall.getGlyphIndex(U'\u3032'), 0u);
				EXPECT_FALSE(tall.preload(U"\u3032"));
				EXPECT_EQ(tall(U"a\u3032").region(40, 0, 0), (RectF{ 0, 0, 0, 0 }));
				const std::vector<Color> beforeTall = ReadScene(size);
				EXPECT_EQ(tall(U"\u3032").draw(40, 10, 100), (RectF{ 0, 0, 0, 0 }));
				EXPECT_TRUE(ReadScene(size) == beforeTall) << "nothing is drawn";
				EXPECT_TRUE(tall.preload(U"."));
				EXPECT_GT(tall(U".").region(40, 0, 0).w, 0.0);
			}, EngineOption::Renderer::OpenGL);
		EXPECT_EQ(exitCode, 0) << static_cast<int>(method);
	}
}
