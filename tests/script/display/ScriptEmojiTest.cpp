// Script emoji and icons inside a running engine: an emoji renders at the face's image size (its
// silhouette white), text that is no emoji renders nothing, icons choose their set by the code
// alone, and images and textures are made from both.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "ScriptScenes.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	// The emoji tests need the running engine, so all four script functions share one run, and
	// their answers are kept in a local until it has ended.
	TEST(ScriptEmoji, EmojiAndIconsRenderIntoImagesAndTextures)
	{
		test::ScriptAnswers result;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				// In the raw string the \U escape reaches the script compiler unchanged. The
				// silhouette check skips the colour of pixels with alpha 0 and accepts partly
				// transparent ones at the edges if they are white. Glyph index 0 means no glyph,
				// so it gives an empty image. Icon codes up to 0xFFFF get type 0 and those from
				// 0x10000 type 1; writing star.type = 1 does not change what is drawn, since
				// CreateImage is given only the code.
				result = test::CallEach(UR"(
						int32 emoji()
						{
							const String cat = "\U0001F408";
							Image image = Emoji::CreateImage(cat);
							Image silhouette = Emoji::CreateSilhouetteImage(cat);
							bool white = true;
							for (int32 y = 0; y < silhouette.height(); ++y)
							{
								for (int32 x = 0; x < silhouette.width(); ++x)
								{
									const Color c = silhouette[x, y];
									white = white && (c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255));
								}
							}
							return (Emoji::HasGlyph(cat) && Emoji::GetGlyphIndex(cat) != 0 && image.size() == Emoji::ImageSize
								&& Emoji::ImageSize == Point(136, 128) && white
								&& Emoji::CreateImageByGlyphIndex(Emoji::GetGlyphIndex(cat)).size() == image.size()) ? 1 : 0;
						}

						int32 notAnEmoji()
						{
							Emoji e;
							Emoji copy = _emoji("");
							copy = e;
							return (!Emoji::HasGlyph("") && Emoji::CreateImage("").isEmpty() && Emoji::CreateImageByGlyphIndex(0).isEmpty()
								&& Image(copy).isEmpty()) ? 1 : 0;
						}

						int32 icons()
						{
							bool sets = (_icon(0xF000).type == 0) && (_icon(0xF0000).type == 1) && (_icon(0xFFFF).type == 0) && (_icon(0x10000).type == 1);
							Icon star(0xF005);
							star.type = 1;
							Image bitmap = Icon::CreateImage(star.code, 32);
							return (sets && Icon::HasGlyph(0xF005) && !bitmap.isEmpty() && !Icon::CreateSDFImage(0xF005, 32).isEmpty()
								&& !Image(Icon(0xF005), 24).isEmpty()) ? 1 : 0;
						}

						int32 textures()
						{
							Texture fromEmoji(_emoji("\U0001F408"));
							Texture fromIcon(Icon(0xF005), 32);
							return (!fromEmoji.isEmpty() && fromEmoji.size() == Emoji::ImageSize && !fromIcon.isEmpty()) ? 1 : 0;
						}
					)", { U"emoji", U"notAnEmoji", U"icons", U"textures" });
			}, EngineOption::Renderer::OpenGL), 0);

		// Checked outside the lambda, once the run has returned; the 4 matches the names listed
		// above.
		test::ExpectEveryAnswerOne(result, 4u);
	}
}
