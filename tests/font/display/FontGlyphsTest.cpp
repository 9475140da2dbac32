// The font handle's glyphs with their atlas regions and the font pixel shaders it names, over the
// OpenGL option's real atlas and shaders.
#include <gtest/gtest.h>
#include "composition/detail/EngineComponents.hpp"
#include "font/Font.hpp"
#include "font/detail/IMorvaneFont.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

TEST(FontGlyphs, TheHandlesGlyphsSitInTheAtlasWithTheirBufferThickness)
{
	const int exitCode = test::RunEngineWith([]
		{
			const Font font{ FontMethod::SDF, 30, Typeface::Regular };
			const Array<Glyph> glyphs = font.getGlyphs(U"Ta");
			// Has to stop the lambda on a wrong count, because glyphs[1] is read below.
			ASSERT_EQ(glyphs.size(), 2u);
			// The same letter fetched singly from the component serves as the reference: both
			// routes must agree on index, metrics and atlas region.
			const Glyph one = MORVANE_ENGINE(Font)->getGlyph(font.id(), U"a");
			const Glyph& a = glyphs[1];
			EXPECT_EQ(a.codePoint, U'a');
			EXPECT_EQ(a.glyphIndex, one.glyphIndex);
			EXPECT_EQ(a.xAdvance, one.xAdvance);
			EXPECT_EQ(a.width, one.width);
			EXPECT_EQ(a.texture.uvRect, one.texture.uvRect);
			// The glyph refers to the font's shared atlas texture rather than to one of its own,
			// which is why its uvRect matters. Two empty textures could also have equal ids, so
			// the next check rules that out.
			EXPECT_EQ(a.texture.texture.id(), font.getTexture().id());
			EXPECT_FALSE(a.texture.texture.isEmpty());
			// Only the thickness differs: the glyph's own in the atlas against none.
			EXPECT_EQ(one.bufferThickness, 0);
			EXPECT_GT(a.bufferThickness, 0);
			EXPECT_EQ(glyphs[0].codePoint, U'T');
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(FontGlyphs, GetPixelShaderNamesTheShaderOfEachMethodAndStyle)
{
	const int exitCode = test::RunEngineWith([]
		{
			using Type = TextStyle::Type;
			const IMorvaneFont& component = *MORVANE_ENGINE(Font);
			for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
			{
				// Three methods, four styles and two colour flags give 24 combinations, each
				// compared with what the component returns for the same arguments.
				for (const Type type : { Type::Default, Type::Outline, Type::Shadow, Type::OutlineShadow })
				{
					for (const bool hasColor : { false, true })
					{
						const PixelShader& shader = Font::GetPixelShader(method, type, hasColor);
						EXPECT_FALSE(shader.isEmpty());
						EXPECT_EQ(shader.id(), component.getPixelShader(method, type, hasColor).id());
					}
				}
			}
			// The loop alone would pass if one shader were returned for everything. Each of these
			// three pairs changes a single argument, the method, then the style, then the colour
			// flag, and requires a different shader.
			EXPECT_NE(Font::GetPixelShader(FontMethod::SDF, Type::Outline, false).id(), Font::GetPixelShader(FontMethod::MSDF, Type::Outline, false).id());
			EXPECT_NE(Font::GetPixelShader(FontMethod::SDF, Type::Outline, false).id(), Font::GetPixelShader(FontMethod::SDF, Type::Shadow, false).id());
			EXPECT_NE(Font::GetPixelShader(FontMethod::SDF, Type::Outline, false).id(), Font::GetPixelShader(FontMethod::SDF, Type::Outline, true).id());
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
