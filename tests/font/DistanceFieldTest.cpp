/*
 * Tests distance-field text from the bottom up: fields of a hand-made square, their conversion to
 * bytes, glyph images and cache entries of real fonts, and finally the style parameters and
 * shaders used to draw them. Throughout, 0.5 (byte 128) marks the outline, with larger values
 * inside and smaller ones outside. Tests that make fonts release them at the end.
 */
#include <gtest/gtest.h>
#include "FontTestSupport.hpp"
#include "base/FileSystem.hpp"
#include "font/detail/DistanceField.hpp"
#include "font/detail/GlyphCache.hpp"
#include "font/TextStyle.hpp"
#include "base/Unicode.hpp"
#include "font/detail/GlyphAtlas.hpp"
#include "support/FuzzRepro.hpp"

namespace
{
	using namespace qrv;

	// A 20-pixel square from (0, 0) to (20, 20), y up, in TrueType order.
	sdf::Shape Square(const bool clockwise)
	{
		Vec2 corners[4]{ { 0, 0 }, { 0, 20 }, { 20, 20 }, { 20, 0 } };
		if (not clockwise)
		{
			// Swapping the second and fourth corners reverses the direction and keeps the start:
			// (0, 0), (20, 0), (20, 20), (0, 20).
			std::swap(corners[1], corners[3]);
		}
		sdf::Shape shape;
		shape.contours.emplace_back();
		for (int i = 0; i < 4; ++i)
		{
			// Two points make a straight edge. The modulo closes the contour: for i = 3 the edge
			// runs from corner 3 back to corner 0.
			shape.contours[0].edges.push_back(sdf::EdgeSegment{ 2, { corners[i], corners[(i + 1) % 4] } });
		}
		sdf::EdgeColoringSimple(shape, 3.0, 0);
		return shape;
	}

	TEST(DistanceField, ASquareIsInsideAtTheCentreAndOutsideAtTheCorner)
	{
		// Contours may turn either way, and the inside must come out as inside for both.
		for (const bool clockwise : { true, false })
		{
			const sdf::Shape shape = Square(clockwise);
			// Buffer thickness 2: a 24 x 24 field with the square 2 texels in.
			const Array<float> sdfField = sdf::GenerateSDF(shape, 24, 24, 8.0, Vec2{ 2, 2 });
			// Texels are sampled at their centres: row 12, column 12 lies 9.5 inside the nearest
			// edge, so its value is 9.5 / 8 + 0.5 = 1.6875, which clamps to 255. Texel 0 is 1.5 *
			// sqrt(2) outside, about 0.235 or byte 60.
			EXPECT_GT(sdf::DistanceByte(sdfField[12 * 24 + 12]), 128);
			EXPECT_LT(sdf::DistanceByte(sdfField[0]), 128);
			// On the edge (texel 2 straddles x = 0 at its left side): 0.5 + 0.5 / 8.
			EXPECT_NEAR(sdfField[12 * 24 + 2], 0.5 + 0.5 / 8, 1e-6);

			const Array<float> msdf = sdf::GenerateMSDF(shape, 24, 24, 4.0, Vec2{ 2, 2 });
			// An MSDF holds its distance as the median of the three channels, since a single
			// channel may be on the wrong side near a corner. With r = 0.2, g = 0.9, b = 0.6 this
			// gives max(0.2, min(0.9, 0.6)) = 0.6.
			const auto median = [&msdf](const size_t i) {
				const float r = msdf[3 * i], g = msdf[3 * i + 1], b = msdf[3 * i + 2];
				return std::max(std::min(r, g), std::min(std::max(r, g), b));
			};
			EXPECT_GT(median(12 * 24 + 12), 0.5f) << clockwise;
			EXPECT_LT(median(0), 0.5f) << clockwise;
			EXPECT_LT(median(23 * 24 + 23), 0.5f) << clockwise;
		}
	}

	TEST(DistanceField, EveryCornerSeparatesTwoColours)
	{
		const sdf::Shape shape = Square(true);
		const auto& edges = shape.contours[0].edges;
		for (size_t i = 0; i < edges.size(); ++i)
		{
			// The modulo also compares the last edge with the first, because the contour is
			// closed. Two edges of one colour would blur the corner between them, and a white edge
			// belongs to all three channels.
			EXPECT_NE(edges[i].color, edges[(i + 1) % edges.size()].color);
			EXPECT_NE(edges[i].color, sdf::EdgeColor::White);
		}
	}

	TEST(DistanceField, DistancesBecomeBytesTimes256Clamped)
	{
		EXPECT_EQ(sdf::DistanceByte(0.5f), 128);
		// This is 255 / 256, so it reaches 255 without clamping; 1.5 would be 384 and -0.25 would
		// be -64, and those two are clamped.
		EXPECT_EQ(sdf::DistanceByte(0.99609375f), 255);
		EXPECT_EQ(sdf::DistanceByte(1.5f), 255);
		EXPECT_EQ(sdf::DistanceByte(-0.25f), 0);
		EXPECT_EQ(sdf::DistanceByte(0.25f), 64);
	}

	TEST(DistanceField, GlyphImagesCarryTheMarginAndTheirChannels)
	{
		CFont& component = test::StartedFontComponent();
		const test::TestFont sdfFont = test::MakeFont(test::MinimalFont, FontMethod::SDF, 32);
		const test::TestFont msdfFont = test::MakeFont(test::MinimalFont, FontMethod::MSDF, 32);

		const SDFGlyph o = component.renderSDF(sdfFont.id, U"O", 2);
		ASSERT_GT(o.width, 0);
		EXPECT_EQ(o.bufferThickness, 2);
		// The margin of 2 lies on both sides, hence 4 more than the glyph itself.
		EXPECT_EQ(o.image.width(), o.width + 4);
		EXPECT_EQ(o.image.height(), o.height + 4);
		// An SDF image keeps its distance in alpha and leaves the colour white; the MSDF image
		// below does the reverse, with distances in the colour channels and alpha at 255.
		EXPECT_TRUE(std::all_of(o.image.begin(), o.image.end(), [](const Color& c) { return (c.r == 255) && (c.g == 255) && (c.b == 255); }));
		// The ring of the O: its centre is outside, its stroke inside.
		EXPECT_LT(o.image[Point(o.image.width() / 2, o.image.height() / 2)].a, 128);
		EXPECT_LT(o.image[Point(0, 0)].a, 128);

		// A negative thickness counts as 0, so the image is exactly as wide as the glyph.
		const MSDFGlyph m = component.renderMSDF(msdfFont.id, U"H", -3);
		EXPECT_EQ(m.bufferThickness, 0);
		EXPECT_EQ(m.image.width(), m.width);
		EXPECT_TRUE(std::all_of(m.image.begin(), m.image.end(), [](const Color& c) { return c.a == 255; }));

		// A space has no outline to draw but must still move the pen on.
		const SDFGlyph space = component.renderSDF(sdfFont.id, U" ", 2);
		EXPECT_TRUE(space.image.isEmpty());
		EXPECT_GT(space.xAdvance, 0.0);
		EXPECT_EQ(space.width, 0);

		component.release(sdfFont.id);
		component.release(msdfFont.id);
	}

	TEST(DistanceField, BufferThicknessAppliesToGlyphsRenderedAfterwards)
	{
		CFont& component = test::StartedFontComponent();
		const test::TestFont font = test::MakeFont(test::MinimalFont, FontMethod::SDF, 24);
		EXPECT_EQ(component.getBufferThickness(font.id), 2);
		// Puts A in the cache with the thickness of this moment, 2. The later change to 5 must not
		// alter that entry, because its image was made with the old margin.
		ASSERT_TRUE(component.preload(font.id, U"A"));
		const GlyphIndex a = component.getGlyphIndex(font.id, U"A");
		const GlyphIndex b = component.getGlyphIndex(font.id, U"B");

		component.setBufferThickness(font.id, 5);
		ASSERT_TRUE(component.preload(font.id, U"B"));
		const auto& cache = component.record(font.id).getGlyphCache();
		EXPECT_EQ(cache.getGlyphBufferThickness(a), 2);
		EXPECT_EQ(cache.getGlyphBufferThickness(b), 5);

		// Z was never preloaded. Asking for its thickness must answer 0 without adding it to the
		// cache, so the table keeps its size.
		const GlyphIndex z = component.getGlyphIndex(font.id, U"Z");
		const size_t placed = dynamic_cast<const GlyphCacheBase&>(cache).glyphTable().size();
		EXPECT_EQ(cache.getGlyphBufferThickness(z), 0);
		EXPECT_EQ(dynamic_cast<const GlyphCacheBase&>(cache).glyphTable().size(), placed);

		component.setBufferThickness(font.id, -3);
		EXPECT_EQ(component.getBufferThickness(font.id), 0);
		component.release(font.id);
	}

	TEST(DistanceField, GlyphsNoAtlasCouldHoldAreNotRenderedForIt)
	{
		CFont& component = test::StartedFontComponent();
		for (const auto& path : test::FuzzReproFiles("font"))
		{
			SCOPED_TRACE(path.filename().string());
			for (const FontMethod method : { FontMethod::Bitmap, FontMethod::SDF, FontMethod::MSDF })
			{
				const test::TestFont font = test::MakeFont(Unicode::FromUTF8(path.string()), method, 16);
				// The font has to load, or the glyph checks below would have nothing to test.
				ASSERT_NE(font.id, FontID{ 0 });
				for (char32 ch = U' '; ch < 0x80; ++ch)
				{
					const String text(1, ch);
					if (method == FontMethod::Bitmap)
					{
						// Bitmaps are limited only by the largest image; the cache renders what its atlas holds.
						(void)component.preload(font.id, text);
						continue;
					}
					const Image image = (method == FontMethod::SDF) ? component.renderSDF(font.id, text, 2).image : component.renderMSDF(font.id, text, 2).image;
					EXPECT_LE(image.width(), InitialAtlasSize(16).x);
					EXPECT_LE(image.height(), MaxAtlasHeight);
				}
				// The Bitmap pass only preloads, so its sizes are checked here, on the entries
				// placed in the cache.
				for (const auto& [index, entry] : dynamic_cast<const GlyphCacheBase&>(component.record(font.id).getGlyphCache()).glyphTable())
				{
					EXPECT_LE(entry.width, InitialAtlasSize(16).x) << index;
					EXPECT_LE(entry.height, MaxAtlasHeight) << index;
				}
				component.release(font.id);
			}
		}
	}

	TEST(TextStyle, FactoriesFillTheShaderParameters)
	{
		const TextStyle outline = TextStyle::Outline(0.2, ColorF{ 0, 0, 0, 1 });
		EXPECT_EQ(outline.type, TextStyle::Type::Outline);
		// The width is split evenly around the outline's 0.5: 0.5 + 0.2 / 2 = 0.6 and 0.5 - 0.2 /
		// 2 = 0.4. The last two components are the shadow's offset, 0 without a shadow.
		EXPECT_FLOAT_EQ(outline.param.x, 0.6f);
		EXPECT_FLOAT_EQ(outline.param.y, 0.4f);
		EXPECT_EQ(outline.param.z, 0.0f);
		EXPECT_EQ(outline.param.w, 0.0f);
		EXPECT_EQ(outline.outlineColor, (Float4{ 0, 0, 0, 1 }));

		// For SDF fonts the distance from 0.5 is halved: 0.6 becomes 0.55 and 0.4 becomes 0.45.
		const Float4 sdf = SDFConstantParameter(outline.param);
		EXPECT_FLOAT_EQ(sdf.x, 0.55f);
		EXPECT_FLOAT_EQ(sdf.y, 0.45f);

		// With no width both limits meet at 0.5, the same values the default style has.
		const TextStyle none = TextStyle::Outline(0.0, ColorF{ 1, 0, 0, 1 });
		EXPECT_EQ(none.param.x, 0.5f);
		EXPECT_EQ(none.param.y, 0.5f);

		const TextStyle both = TextStyle::OutlineShadow(0.2, ColorF{ 1, 1, 1, 1 }, Vec2{ 2, 3 }, ColorF{ 0, 0, 0, 0.25 });
		EXPECT_EQ(both.type, TextStyle::Type::OutlineShadow);
		EXPECT_EQ(both.param.z, 2.0f);
		EXPECT_EQ(both.param.w, 3.0f);
		EXPECT_EQ(both.shadowColor, (Float4{ 0, 0, 0, 0.25f }));
		EXPECT_EQ(TextStyle::Default().param, (Float4{ 0.5f, 0.5f, 0, 0 }));
	}

	TEST(TextStyle, MethodAndStyleChooseTheShader)
	{
		using Type = TextStyle::Type;
		EXPECT_EQ(FontPixelShaderIndex(FontMethod::SDF, Type::Outline, false), 3u);
		EXPECT_STREQ(reinterpret_cast<const char*>(Unicode::Narrow(FontPixelShaderName(3)).c_str()), "sdffont_outline");
		EXPECT_EQ(FontPixelShaderIndex(FontMethod::MSDF, Type::OutlineShadow, false), 9u);
		// A bitmap holds no distances to build a shadow from, so the style is passed over and the
		// plain bitmap shader is chosen.
		EXPECT_EQ(FontPixelShaderIndex(FontMethod::Bitmap, Type::Shadow, false), 0u);
		EXPECT_EQ(FontPixelShaderIndex(FontMethod::SDF, Type::Default, false), 2u);
		// The last argument overrides the method: the result is the textured-shape shader at index
		// 1, not an MSDF one.
		EXPECT_EQ(FontPixelShaderIndex(FontMethod::MSDF, Type::Default, true), 1u);
		// The custom-shader style has no shader of its own; reading the table there would pass its end.
		EXPECT_EQ(FontPixelShaderIndex(FontMethod::MSDF, Type::CustomShader, false), none);
	}
}

namespace
{
	// Shaders are found by a path built from their names, so a name in the table without its file
	// fails here instead of when text is drawn.
	TEST(FontShaders, EveryFontPixelShaderIsAnEngineResource)
	{
		// Index 1, "texture", is the 2D renderer's own textured-shape shader.
		for (size_t i = 0; i < qrv::FontPixelShaderCount; ++i)
		{
			if (i == 1)
			{
				continue;
			}
			const qrv::String name{ qrv::FontPixelShaderName(i) };
			EXPECT_TRUE(qrv::FileSystem::Exists(U"/engine/shader/glsl/" + name + U".frag")) << qrv::Unicode::Narrow(name);
		}
		EXPECT_TRUE(qrv::FileSystem::Exists(U"/engine/shader/glsl/msdfprint.frag"));
	}
}
