// The colour emoji face and the icon faces: which face a code point goes to, what their images
// hold, and the public Emoji and Icon functions over the engine's own fonts.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "kernel/EngineInstance.hpp"
#include "graphics/Emoji.hpp"
#include "font/detail/EmojiFace.hpp"
#include "font/detail/IMorvaneFont.hpp"
#include "graphics/Icon.hpp"
#include "font/detail/IconFace.hpp"
#include "graphics/Texture.hpp"
#include "support/EngineRunner.hpp"

namespace
{
	using namespace qrv;
	using Type = Icon::Type;

	// The pixels that are not fully transparent, and how many colours they hold.
	struct Coverage
	{
		size_t visible = 0;
		size_t colors = 0;
	};

	bool SamePixels(const Image& a, const Image& b)
	{
		return (a.size() == b.size()) && std::equal(a.begin(), a.end(), b.begin());
	}

	Coverage Measure(const Image& image)
	{
		Coverage coverage;
		std::set<uint32> colors;
		for (const Color& pixel : image)
		{
			if (pixel.a != 0)
			{
				++coverage.visible;
				colors.insert((uint32{ pixel.r } << 16) | (uint32{ pixel.g } << 8) | pixel.b);
			}
		}
		coverage.colors = colors.size();
		return coverage;
	}

	// Three small fonts (tests/font/make_icon_test_fonts.py): solid has U+F000 (a square, glyph 1);
	// brands has U+F000 (glyph 3) and U+F001 (a wide bar, glyph 4); material has U+F0001 (a tall
	// bar, glyph 1) and U+F000 (glyph 2).
	class TestIconFaces : public testing::Test
	{
	protected:
		TestIconFaces()
		{
			FT_Init_FreeType(&library);
		}

		~TestIconFaces() override
		{
			faces = IconFaces{};
			FT_Done_FreeType(library);
		}

		std::unique_ptr<IconFace> open(const char32* path)
		{
			auto face = std::make_unique<IconFace>();
			(void)face->open(library, path, 0);
			return face;
		}

		void openFaces(const char32* solid = U"/fonttest/icons/solid.ttf")
		{
			faces = IconFaces{ { open(solid), open(U"/fonttest/icons/brands.ttf"), open(U"/fonttest/icons/material.ttf") } };
		}

		FT_Library library = nullptr;

		IconFaces faces;
	};

	TEST_F(TestIconFaces, TheEmojiFaceStatesNoSpaceWidthAndOnlyTheSizeOfAStrike)
	{
		// A scalable face is sized to 128 pixels and states no size.
		EmojiFace scalable;
		ASSERT_TRUE(scalable.open(library, U"/engine/font/min/morvane-min.woff", 0));
		EXPECT_EQ(scalable.property().fontPixelSize, 0);
		EXPECT_EQ(scalable.property().spaceWidth, 0.0);
		EXPECT_EQ(scalable.property().indentSize, 8);
		EXPECT_GT(scalable.property().ascender, 64);

		// The engine's colour emoji (extracted by the running engine) has bitmap strikes only: the
		// one nearest to 128 pixels wide.
		EXPECT_EQ(test::RunEngineWith([this] {
			const std::unique_ptr<EmojiFace> color = CreateEmojiFace(library);
			ASSERT_TRUE(color->isInitialized());
			EXPECT_TRUE(color->property().hasColor);
			EXPECT_GT(color->property().fontPixelSize, 64);
			EXPECT_EQ(color->property().spaceWidth, 0.0);
			EXPECT_FALSE(color->renderBitmap(color->getGlyphIndex(U"😀")).isEmpty());
		}), 0);
	}

	TEST_F(TestIconFaces, ACodePointGoesToTheFacesOfItsTypeSolidBeforeBrands)
	{
		openFaces();
		struct Case
		{
			Type type;
			uint32 code;
			GlyphIndex glyph;
		};
		const Case cases[]{
			{ Type::Awesome, 0xF000, 1 },			// solid first, though brands has it too
			{ Type::Awesome, 0xF001, 4 },			// only in brands
			{ Type::Awesome, 0xF0001, 0 },			// the Material Design face is not asked
			{ Type::MaterialDesign, 0xF0001, 1 },
			{ Type::MaterialDesign, 0xF000, 2 },	// its own glyph, not Font Awesome's
			{ Type::MaterialDesign, 0xF001, 0 },	// the Font Awesome faces are not asked
			{ Type::Awesome, 0x41, 0 },
		};
		for (const Case& c : cases)
		{
			EXPECT_EQ(faces.glyphIndex(c.type, c.code), c.glyph) << static_cast<int>(c.type) << " " << std::hex << c.code;
		}

		// The type a bare code point gets.
		static_assert(Icon{ 0xF0001 }.type == Type::MaterialDesign);
		static_assert(Icon{ 0xFFFF }.type == Type::Awesome);
	}

	TEST_F(TestIconFaces, AnIconRendersFromTheFaceThatHasItAtTheGivenHeight)
	{
		openFaces();
		// The solid square (600 units of 1000), the brands bar (1000 by 250), the material bar (200 by 1000).
		const Image square = faces.render(Type::Awesome, 0xF000, 40, FontMethod::Bitmap, 0);
		const Image wide = faces.render(Type::Awesome, 0xF001, 40, FontMethod::Bitmap, 0);
		const Image tall = faces.render(Type::MaterialDesign, 0xF0001, 40, FontMethod::Bitmap, 0);
		EXPECT_EQ(square.size(), (Point{ 24, 24 }));
		EXPECT_EQ(wide.size(), (Point{ 40, 10 }));
		EXPECT_EQ(tall.size(), (Point{ 8, 40 }));
		EXPECT_EQ(square[12][12], (Color{ 255, 255, 255, 255 })) << "a white glyph";

		// Distance fields carry their margin on every side.
		const Image sdf = faces.render(Type::Awesome, 0xF000, 40, FontMethod::SDF, 3);
		const Image msdf = faces.render(Type::MaterialDesign, 0xF0001, 40, FontMethod::MSDF, 4);
		EXPECT_EQ(sdf.size(), (Point{ 30, 30 }));
		EXPECT_EQ(msdf.size(), (Point{ 16, 48 }));

		// No atlas limits an icon's image, whatever the method: at 4,500 and 5,000 pixels the bar is
		// taller than any glyph atlas, its field wider than the first atlas of its size; past the
		// largest image there is none.
		EXPECT_EQ(faces.render(Type::MaterialDesign, 0xF0001, 4500, FontMethod::Bitmap, 0).size(), (Point{ 900, 4500 }));
		EXPECT_EQ(faces.render(Type::MaterialDesign, 0xF0001, 5000, FontMethod::SDF, 4).size(), (Point{ 1008, 5008 }));
		EXPECT_EQ(faces.render(Type::MaterialDesign, 0xF0001, 5000, FontMethod::MSDF, 4).size(), (Point{ 1008, 5008 }));
		EXPECT_EQ(faces.render(Type::Awesome, 0xF001, 5000, FontMethod::SDF, 2).size(), (Point{ 5004, 1254 }));
		EXPECT_EQ(faces.render(Type::Awesome, 0xF001, 5000, FontMethod::MSDF, 2).size(), (Point{ 5004, 1254 }));
		for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
		{
			EXPECT_TRUE(faces.render(Type::MaterialDesign, 0xF0001, 16500, method, 0).isEmpty()) << static_cast<int>(method);
		}

		for (const int32 size : { 0, -5, 100000 })
		{
			EXPECT_TRUE(faces.render(Type::Awesome, 0xF000, size, FontMethod::Bitmap, 0).isEmpty()) << size;
		}
		EXPECT_TRUE(faces.render(Type::MaterialDesign, 0xF001, 40, FontMethod::Bitmap, 0).isEmpty());
	}

	TEST_F(TestIconFaces, AFaceThatCannotBeOpenedStaysInItsPlaceAndFindsNothing)
	{
		openFaces(U"/fonttest/icons/missing.ttf");
		EXPECT_EQ(faces.glyphIndex(Type::Awesome, 0xF000), 3u) << "from brands";
		EXPECT_EQ(faces.render(Type::Awesome, 0xF001, 40, FontMethod::Bitmap, 0).size(), (Point{ 40, 10 }));

		IconFace face;
		EXPECT_FALSE(face.open(library, U"/fonttest/icons/missing.ttf", 0));
		EXPECT_EQ(face.glyphIndex(0xF000), 0u);
		EXPECT_TRUE(face.render(1, 40, FontMethod::Bitmap, 0).isEmpty());
	}

	TEST(EmojiAndIcon, ThePublicFunctionsDrawOnTheEnginesOwnFaces)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			EXPECT_TRUE(Emoji::HasGlyph(U"🐈"));
			const Image cat = Emoji::CreateImage(U"🐈");
			EXPECT_GT(cat.width(), 100);
			EXPECT_GT(cat.height(), 100);
			EXPECT_GT(Measure(cat).colors, 50u) << "the colour strike";
			EXPECT_TRUE(SamePixels(Image{ Emoji{ U"🐈" } }, cat));

			// Two emoji shape into two glyphs; a family joined by ZWJ into one.
			EXPECT_EQ(Emoji::GetGlyphIndex(U"🐈🐕"), 0u);
			EXPECT_EQ(Emoji::CreateImage(U"🐈🐕").size(), (Point{ 0, 0 }));
			EXPECT_TRUE(Emoji::HasGlyph(U"👨\u200D👩\u200D👧"));
			EXPECT_FALSE(Emoji::HasGlyph(U""));

			const Image silhouette = Emoji::CreateSilhouetteImage(U"🐈");
			ASSERT_EQ(silhouette.size(), cat.size());
			bool same = true;
			for (int32 y = 0; y < cat.height(); ++y)
			{
				for (int32 x = 0; x < cat.width(); ++x)
				{
					same = same && (silhouette[y][x] == Color{ 255, 255, 255, cat[y][x].a });
				}
			}
			EXPECT_TRUE(same) << "white, with the emoji's alpha";
			EXPECT_TRUE(SamePixels(Emoji::CreateSilhouetteImageByGlyphIndex(Emoji::GetGlyphIndex(U"🐈")), silhouette));
			EXPECT_TRUE(Emoji::CreateImageByGlyphIndex(0).isEmpty());

			// Font Awesome's U+F000 and Material Icons' only code point above U+FFFF.
			EXPECT_TRUE(Icon::HasGlyph(0xF000));
			EXPECT_TRUE(Icon::HasGlyph(0x10FFFD));
			EXPECT_FALSE(MORVANE_ENGINE(Font)->hasIcon(Type::Awesome, 0x10FFFD));
			EXPECT_FALSE(Icon::HasGlyph(0xF0001));
			const Image glass = Icon::CreateImage(0xF000, 32);
			EXPECT_GT(Measure(glass).visible, 100u);
			EXPECT_TRUE(SamePixels(Image(Icon{ 0xF000 }, 32), glass));
			const Image material = Icon::CreateImage(Icon{ Type::MaterialDesign, 0xF000 }, 32);
			EXPECT_FALSE(material.isEmpty());
			EXPECT_FALSE(SamePixels(material, glass)) << "another face's glyph";
			EXPECT_FALSE(Icon::CreateSDFImage(0xF000, 32, 3).isEmpty());
			EXPECT_FALSE(Icon::CreateMSDFImage(0xF000, 32, 3).isEmpty());
			// A real icon's fields at 5,000 pixels (a circle 4,286 wide), past the first atlas of
			// that size (4,096 wide).
			for (const Image& field : { Icon::CreateSDFImage(0xF111, 5000, 3), Icon::CreateMSDFImage(0xF111, 5000, 3) })
			{
				EXPECT_EQ(field.size(), (Point{ 4292, 4292 }));
			}

			// Textures of them: the headless texture component makes none, without a complaint.
			EXPECT_TRUE(Texture{ Emoji{ U"🐈" } }.isEmpty());
			EXPECT_TRUE((Texture{ Icon{ 0xF000 }, 32 }).isEmpty());
		}), 0);

		// Without the engine they are empty.
		EXPECT_TRUE(Emoji::CreateImage(U"🐈").isEmpty());
		EXPECT_FALSE(Icon::HasGlyph(0xF000));
	}
}
