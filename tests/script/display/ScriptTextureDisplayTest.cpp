// Script textures in a real window, read back under Xvfb: a texture loaded from an embedded image,
// a region cut from it and drawn mirrored gives the pixels of the same C++ draws on the OpenGL option
// (2) and the Direct3D 11 option (0); copies share one texture, which the last one releases; and an
// open line string cannot be drawn dotted.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "ScriptScenes.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	// The fixture's stripes, two pixels wide each, left to right.
	constexpr Color Stripes[] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 0, 255 } };

	constexpr const char32* Path = U"/Fixture/stripes.png";

	[[nodiscard]]
	Color At(const std::vector<Color>& pixels, const Point size, const int32 x, const int32 y)
	{
		return pixels[static_cast<size_t>(y * size.x + x)];
	}

	class ScriptTextureDisplay : public ::testing::TestWithParam<EngineOption::Renderer> {};

	TEST_P(ScriptTextureDisplay, AMirroredRegionDrawsTheSamePixelsAsTheSameCallsInCpp)
	{
		// Columns 2 to 7 (green, blue, yellow) mirrored, eight times the size, at (40, 30).
		const test::ScriptAndEngineScenes scenes = test::DrawByScriptThenByEngine(UR"(
			void main()
			{
				const Texture texture("/Fixture/stripes.png");
				texture(2, 0, 6, 8).mirrored().scaled(8).draw(40, 30);
			})", []
			{
				const Texture texture{ Path };
				texture(2, 0, 6, 8).mirrored().scaled(8).draw(40, 30);
			}, GetParam());

		EXPECT_EQ(scenes.exitCode, 0);
		EXPECT_EQ(scenes.error, U"");
		ASSERT_EQ(scenes.scriptSize, scenes.engineSize);
		EXPECT_TRUE(scenes.byScript == scenes.byEngine);

		// Mirrored: yellow on the left, green on the right, each stripe 16 pixels wide from x = 40; the
		// red stripe left out. The samples sit mid-stripe, away from the filtered edges.
		const std::vector<Color>& pixels = scenes.byScript;
		const Point size = scenes.scriptSize;
		ASSERT_GT(size.x, 100);
		EXPECT_EQ(At(pixels, size, 48, 60), Stripes[3]);
		EXPECT_EQ(At(pixels, size, 64, 60), Stripes[2]);
		EXPECT_EQ(At(pixels, size, 80, 60), Stripes[1]);
		EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Stripes[0]), 0);
	}

	INSTANTIATE_TEST_SUITE_P(Options, ScriptTextureDisplay,
		::testing::Values(EngineOption::Renderer::OpenGL, EngineOption::Renderer::Default), test::RendererOptionName);

	TEST(ScriptTexture, CopiesShareOneTextureThatTheLastOneReleases)
	{
		std::vector<std::pair<String, int32>> answers;
		size_t before = 0;
		std::vector<size_t> counts;
		String error;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
				before = textures.getTextureCount();

				try
				{
					const Script script = Script::FromCode(UR"(
						Texture kept;

						int32 emptyTextures()
						{
							Texture a;
							Texture b;
							return (a.isEmpty() && !bool(a) && a == b && a.size() == Texture().size()) ? 1 : 0;
						}

						int32 copyAndRelease()
						{
							Texture t("/Fixture/stripes.png");
							Texture c = t;
							bool same = (c == t) && (t.size() == Point(8, 8)) && (t.width() == 8) && !t.isEmpty();
							t.release();
							bool released = t.isEmpty() && !c.isEmpty() && !(c == t);
							kept = c;
							return (same && released) ? 1 : 0;
						}

						int32 dropTheLastCopy()
						{
							kept = Texture();
							return kept.isEmpty() ? 1 : 0;
						}

						int32 swapAndRegions()
						{
							Texture t("/Fixture/stripes.png");
							Texture e;
							e.swap(t);
							TextureRegion r(e);
							return (t.isEmpty() && r.size == Float2(8, 8) && r.uvRect.right == 1 && r.uvRect.bottom == 1 && r.uvRect.left == 0 && r.texture == e) ? 1 : 0;
						}

						int32 regionsOfTheNullTexture()
						{
							TextureRegion r;
							TexturedQuad q;
							TexturedCircle c;
							TexturedRoundRect rr;
							q = q;
							return (r.texture.isEmpty() && r.uvRect.right == 0 && q.texture.isEmpty() && c.circle.r == 0 && rr.rect.w == 0) ? 1 : 0;
						}

						int32 formats()
						{
							TextureFormat f;
							TextureFormat g = TexturePixelFormat::Unknown;
							TextureFormat h = TextureFormat::R8G8B8A8_Unorm;
							return ((f == g) && h.pixelSize() == 4 && !h.isSRGB() && int32(TextureFormat::R8G8B8A8_Unorm_SRGB) == 2
								&& int32(TexturePixelFormat::R16G16_Float) == 4 && TextureFormat(TexturePixelFormat::R32G32B32A32_Float).num_channels() == 4) ? 1 : 0;
						}

						int32 dottedLineString()
						{
							LineString ls = { Vec2(0, 0), Vec2(10, 0), Vec2(10, 10) };
							ls.draw(LineStyle::RoundDot, 2);
							return 1;
						}
					)");

					for (const String& message : script.getMessages())
					{
						error += message + U"\n";
					}

					for (const char32* function : { U"emptyTextures", U"copyAndRelease", U"dropTheLastCopy", U"swapAndRegions", U"regionsOfTheNullTexture", U"formats", U"dottedLineString" })
					{
						try
						{
							answers.emplace_back(function, script.call<int32>(function));
						}
						catch (const Error& e)
						{
							answers.emplace_back(String{ function } + U": " + e.what(), -1);
						}

						counts.push_back(textures.getTextureCount());
					}
				}
				catch (const Error& e)
				{
					error = e.what();
				}
			}, EngineOption::Renderer::OpenGL), 0);

		EXPECT_EQ(error, U"");
		ASSERT_EQ(answers.size(), 7u);

		for (size_t i = 0; i < 6; ++i)
		{
			EXPECT_EQ(answers[i].second, 1) << answers[i].first;
		}

		// The copy kept in a global holds the texture until it is dropped; the swapped one goes with
		// its function.
		ASSERT_EQ(counts.size(), 7u);
		EXPECT_EQ(counts[0], before);
		EXPECT_EQ(counts[1], (before + 1));
		EXPECT_EQ(counts[2], before);
		EXPECT_EQ(counts[3], before);

		EXPECT_EQ(answers[6].second, -1);
		EXPECT_TRUE(answers[6].first.includes(U"Caught an exception from the application")) << answers[6].first;
	}
}
