// Texture assets with no image file: an emoji or an icon, drawn by the font component, loaded by
// name and read back texel by texel on the OpenGL option.
#include <gtest/gtest.h>
#include "composition/detail/EngineComponents.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/TextureAsset.hpp"
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	/// Every eighth texel of level 0 (and the last row and column) against the image.
	void ExpectTexels(const Texture& texture, const Image& image)
	{
		ASSERT_FALSE(image.isEmpty());
		ASSERT_EQ(texture.size(), image.size());
		const uint32 name = dynamic_cast<CTexture_GL4&>(*MORVANE_ENGINE(Texture)).getTexture(texture.id());
		size_t differing = 0, drawn = 0;

		for (int32 y = 0; y < image.height(); y = ((y + 8 < image.height()) || (y == image.height() - 1) ? y + 8 : image.height() - 1))
		{
			for (int32 x = 0; x < image.width(); x += 8)
			{
				const Color expected = image[y][x];
				differing += ((probe::ReadTexel(name, x, y) != expected) ? 1 : 0);
				drawn += ((expected.a != 0) ? 1 : 0);
			}
		}

		EXPECT_EQ(differing, 0u);
		// The glyph itself, not an empty square, is what was compared.
		EXPECT_GT(drawn, 5u);
	}

	std::unique_ptr<TextureAssetData> EmojiData(const String& text)
	{
		auto data = std::make_unique<TextureAssetData>();
		data->emoji = Emoji{ text };
		data->desc = TextureDesc::Unmipped;
		return data;
	}
}

TEST(TextureAssetGlyphs, AnEmojiAndAnIconLoadByNameWithTheGlyphsPixels)
{
	EXPECT_EQ(test::RunEngineWith([]
		{
			ASSERT_TRUE(TextureAsset::Register(U"Cat", EmojiData(U"🐈")));

			auto icon = std::make_unique<TextureAssetData>();
			icon->icon = Icon{ Icon::Type::Awesome, 0xF000 };
			icon->iconSize = 48;
			ASSERT_TRUE(TextureAsset::Register(U"Glass", std::move(icon)));

			const TextureAsset cat{ U"Cat" };
			EXPECT_FALSE(cat.isEmpty());
			EXPECT_EQ(cat.size(), Emoji::ImageSize);
			ExpectTexels(cat, Emoji::CreateImage(U"🐈"));

			const TextureAsset glass{ U"Glass" };
			EXPECT_FALSE(glass.isEmpty());
			EXPECT_EQ(glass.height(), Icon::CreateImage(0xF000, 48).height());
			ExpectTexels(glass, Icon::CreateImage(Icon{ Icon::Type::Awesome, 0xF000 }, 48));

			// The asset's description is the texture's.
			auto mipped = EmojiData(U"🐈");
			mipped->desc = TextureDesc::Mipped;
			ASSERT_TRUE(TextureAsset::Register(U"MippedCat", std::move(mipped)));
			EXPECT_TRUE(TextureAsset{ U"MippedCat" }.hasMipMap());
			EXPECT_FALSE(cat.hasMipMap());
		}, EngineOption::Renderer::OpenGL), 0);
}

TEST(TextureAssetGlyphs, AGlyphTheFontsLackFailsTheLoad)
{
	EXPECT_EQ(test::RunEngineWith([]
		{
			// Two emoji are no one glyph; U+F0001 is not in the Material Design face; an icon without a code point and
			// an empty emoji are no source at all; face 7 is no face.
			ASSERT_TRUE(TextureAsset::Register(U"TwoEmoji", EmojiData(U"🐈🐕")));

			auto unknownIcon = std::make_unique<TextureAssetData>();
			unknownIcon->icon = Icon{ Icon::Type::MaterialDesign, 0xF0001 };
			unknownIcon->iconSize = 32;
			ASSERT_TRUE(TextureAsset::Register(U"UnknownIcon", std::move(unknownIcon)));

			auto noFace = std::make_unique<TextureAssetData>();
			noFace->icon = Icon{ static_cast<Icon::Type>(7), 0xF000 };
			noFace->iconSize = 32;
			ASSERT_TRUE(TextureAsset::Register(U"NoFace", std::move(noFace)));

			auto noCode = std::make_unique<TextureAssetData>();
			noCode->iconSize = 32;
			ASSERT_TRUE(TextureAsset::Register(U"NoCode", std::move(noCode)));

			for (const StringView name : { StringView{ U"TwoEmoji" }, StringView{ U"UnknownIcon" }, StringView{ U"NoFace" }, StringView{ U"NoCode" } })
			{
				SCOPED_TRACE(Unicode::ToUTF8(name));
				EXPECT_TRUE(TextureAsset{ name }.isEmpty());
			}
		}, EngineOption::Renderer::OpenGL), 0);
}
