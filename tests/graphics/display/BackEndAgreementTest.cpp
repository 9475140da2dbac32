// Scenes drawn on the Direct3D 11 option and on the OpenGL option: both replay the same recording,
// so they must agree pixel for pixel (within rounding), and each scene checks a few pixels of its
// own so that two equally wrong pictures do not pass.
#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <functional>
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "fakes/SceneReadBack.hpp"
#include "geometry/Rect.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/VertexShader.hpp"
#include "image/Image.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	struct Picture
	{
		Point size{ 0, 0 };

		std::vector<Color> pixels;

		[[nodiscard]] Color at(const int32 x, const int32 y) const { return pixels[static_cast<size_t>(y) * size.x + x]; }
	};

	/// Runs `frames` as the program on one option and reads the scene of the frame it leaves open.
	[[nodiscard]] Picture Draw(const EngineOption::Renderer option, const std::function<void()>& frames)
	{
		Picture picture;
		const int exitCode = test::RunEngineWith([&]
			{
				frames();
				picture.pixels = fakes::ReadScene(picture.size);
			}, option);
		EXPECT_EQ(exitCode, 0);
		return picture;
	}

	[[nodiscard]] bool Near(const Color& a, const Color& b, const int tolerance = 2)
	{
		return (std::abs(a.r - b.r) <= tolerance) && (std::abs(a.g - b.g) <= tolerance) && (std::abs(a.b - b.b) <= tolerance);
	}

	/// Draws the scene on both options; fails unless they agree everywhere but on a few edge pixels.
	[[nodiscard]] std::pair<Picture, Picture> DrawOnBoth(const std::function<void()>& frames, const size_t allowedEdgePixels = 0)
	{
		Picture d3d11 = Draw(EngineOption::Renderer::Default, frames);
		Picture gl4 = Draw(EngineOption::Renderer::OpenGL, frames);
		EXPECT_EQ(d3d11.size, gl4.size);
		EXPECT_FALSE(gl4.pixels.empty());

		if ((d3d11.size == gl4.size) && (d3d11.pixels.size() == gl4.pixels.size()))
		{
			size_t differing = 0;
			Point first{ -1, -1 };

			for (int32 y = 0; y < gl4.size.y; ++y)
			{
				for (int32 x = 0; x < gl4.size.x; ++x)
				{
					if (not Near(d3d11.at(x, y), gl4.at(x, y)))
					{
						first = ((differing == 0) ? Point{ x, y } : first);
						++differing;
					}
				}
			}

			EXPECT_LE(differing, allowedEdgePixels) << "first at (" << first.x << ", " << first.y << ")";
		}

		return{ std::move(d3d11), std::move(gl4) };
	}

	// Stripes 4 texels wide, red then blue: a level whose texels span 4 of the base's still shows
	// them one texel each, a coarser one is an even purple.
	[[nodiscard]] Image Stripes(const int32 w, const int32 h, const bool vertical)
	{
		Image image{ Point{ w, h }, Color{ 0, 0, 0, 255 } };

		for (int32 y = 0; y < h; ++y)
		{
			for (int32 x = 0; x < w; ++x)
			{
				const int32 along = (vertical ? x : y);
				image[y][x] = (((along / 4) % 2) ? Color{ 0, 0, 255, 255 } : Color{ 255, 0, 0, 255 });
			}
		}

		return image;
	}
}

TEST(BackEndAgreement, NonSquareMipmappedTexturesMinifiedSampleTheSameChain)
{
	const auto [d3d11, gl4] = DrawOnBoth([]
		{
			// 384 x 4 has three levels (384 x 4, 192 x 2, 96 x 1) and 4 x 384 the same turned: drawn
			// twelve times smaller the sampler asks for a level past the last, and the last one's
			// texel centres fall on the pixel centres (three texels a pixel).
			const Texture wide{ Stripes(384, 4, true), TextureDesc::Mipped };
			const Texture tall{ Stripes(4, 384, false), TextureDesc::Mipped };
			wide.resized(32, 32).draw(10, 10);
			tall.resized(32, 32).draw(60, 10);

			// Mipmaps given as an empty array make one level: minified, the picture stays the image.
			Image halves{ 64, 64, Color{ 255, 0, 0, 255 } };
			for (int32 y = 32; y < 64; ++y)
			{
				for (int32 x = 0; x < 64; ++x)
				{
					halves[y][x] = Color{ 0, 0, 255, 255 };
				}
			}
			const Texture given{ halves, Array<Image>{}, TextureDesc::Mipped };
			given.resized(16, 16).draw(110, 10);
		});

	for (const Picture* picture : { &d3d11, &gl4 })
	{
		ASSERT_FALSE(picture->pixels.empty());
		// The last level still shows stripes, never the flat purple of a longer chain's coarser
		// levels.
		int32 striped = 0;
		for (int32 i = 0; i < 32; ++i)
		{
			const Color across = picture->at((10 + i), 26), down = picture->at(76, (10 + i));
			striped += (((std::abs(across.r - across.b) > 120) ? 1 : 0) + ((std::abs(down.r - down.b) > 120) ? 1 : 0));
		}
		EXPECT_GT(striped, 48);
		EXPECT_GT(picture->at(118, 12).r, 200);
		EXPECT_GT(picture->at(118, 23).b, 200) << "the bottom half of the one-level texture";
	}
}

namespace
{
	// Four quadrants: red, green (top right), blue (bottom left), white.
	[[nodiscard]] Image Quadrants(const int32 size)
	{
		Image image{ Point{ size, size }, Color{ 255, 0, 0, 255 } };

		for (int32 y = 0; y < size; ++y)
		{
			for (int32 x = 0; x < size; ++x)
			{
				const bool right = (x >= size / 2), bottom = (y >= size / 2);
				image[y][x] = (bottom ? (right ? Color{ 255, 255, 255, 255 } : Color{ 0, 0, 255, 255 })
					: (right ? Color{ 0, 255, 0, 255 } : Color{ 255, 0, 0, 255 }));
			}
		}

		return image;
	}

	/// The inverse of a homography stored as rows (H[i][0], H[i][1], H[i][2], unused).
	[[nodiscard]] std::array<Float4, 3> Inverse(const std::array<Float4, 3>& h)
	{
		const double m[3][3] = { { h[0].x, h[0].y, h[0].z }, { h[1].x, h[1].y, h[1].z }, { h[2].x, h[2].y, h[2].z } };
		const double det = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
			+ m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]));
		const auto c = [&](const int r0, const int r1, const int c0, const int c1) { return static_cast<float>((m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det); };
		return{ Float4{ c(1, 2, 1, 2), -c(0, 2, 1, 2), c(0, 1, 1, 2), 0 },
			Float4{ -c(1, 2, 0, 2), c(0, 2, 0, 2), -c(0, 1, 0, 2), 0 },
			Float4{ c(1, 2, 0, 1), -c(0, 2, 0, 1), c(0, 1, 0, 1), 0 } };
	}
}

TEST(BackEndAgreement, AWarpedQuadDrawsWithTheConstantsJustSet)
{
	// (x, y) -> ((x + 100) / s, (y + 50) / s) with s = 1 + 0.004x: the 100 x 100 square becomes a
	// trapezoid from (100, 50)-(100, 150) on the left to x = 142.9 on the right.
	const std::array<Float4, 3> h{ Float4{ 1, 0, 0.004f, 0 }, Float4{ 0, 1, 0, 0 }, Float4{ 100, 50, 1, 0 } };
	const std::array<Float4, 3> inverse = Inverse(h);

	const auto [d3d11, gl4] = DrawOnBoth([&]
		{
			const Texture quadrants{ Quadrants(64) };
			IMorvaneShader* const shader = MORVANE_ENGINE(Shader);
			Graphics2D::SetCustomVertexShader(shader->getEngineVS(EngineShader::VS::QuadWarp));
			Graphics2D::SetCustomPixelShader(shader->getEnginePS(EngineShader::PS::QuadWarp));
			shader->setQuadWarpCB(VSQuadWarp{ { h[0], h[1], h[2] } },
				PSQuadWarp{ { inverse[0], inverse[1], inverse[2] }, Float4{ 0.01f, 0.01f, 0, 0 } });
			quadrants.resized(100, 100).draw(0, 0);
			Graphics2D::SetCustomVertexShader(none);
			Graphics2D::SetCustomPixelShader(none);
		}, 40);

	for (const Picture* picture : { &d3d11, &gl4 })
	{
		ASSERT_FALSE(picture->pixels.empty());
		const Color background = picture->at(5, (picture->size.y - 5));
		// The square's own place stays empty; each quadrant lands where the warp takes its centre.
		EXPECT_EQ(picture->at(50, 50), background);
		EXPECT_EQ(picture->at(160, 100), background);
		EXPECT_EQ(picture->at(113, 68), (Color{ 255, 0, 0, 255 }));
		EXPECT_EQ(picture->at(134, 58), (Color{ 0, 255, 0, 255 }));
		EXPECT_EQ(picture->at(113, 113), (Color{ 0, 0, 255, 255 }));
		EXPECT_EQ(picture->at(134, 96), (Color{ 255, 255, 255, 255 }));
	}
}

TEST(BackEndAgreement, ATexturedRoundRectDrawsMovedAndCentredWithItsCornersCut)
{
	const auto [d3d11, gl4] = DrawOnBoth([]
		{
			const Texture quadrants{ Quadrants(64) };
			const TexturedRoundRect shape = quadrants.rounded(12);
			EXPECT_EQ(shape.draw(20, 200), (RoundRect{ 20, 200, 64, 64, 12 }));
			EXPECT_EQ(shape.draw(Vec2{ 100, 200 }, ColorF{ 1, 1, 1, 1 }), (RoundRect{ 100, 200, 64, 64, 12 }));
			EXPECT_EQ(shape.drawAt(212, 232), (RoundRect{ 180, 200, 64, 64, 12 }));
			EXPECT_EQ(shape.drawAt(Vec2{ 292, 232 }, ColorF{ 1, 1, 1, 1 }), (RoundRect{ 260, 200, 64, 64, 12 }));
		}, 40);

	for (const Picture* picture : { &d3d11, &gl4 })
	{
		ASSERT_FALSE(picture->pixels.empty());
		const Color background = picture->at(5, (picture->size.y - 5));

		for (const int32 left : { 20, 100, 180, 260 })
		{
			EXPECT_EQ(picture->at((left + 16), 216), (Color{ 255, 0, 0, 255 })) << left;
			EXPECT_EQ(picture->at((left + 48), 216), (Color{ 0, 255, 0, 255 })) << left;
			EXPECT_EQ(picture->at((left + 16), 248), (Color{ 0, 0, 255, 255 })) << left;
			EXPECT_EQ(picture->at((left + 48), 248), (Color{ 255, 255, 255, 255 })) << left;
			EXPECT_EQ(picture->at((left + 1), 201), background) << left;
			EXPECT_EQ(picture->at((left + 62), 262), background) << left;
		}
	}
}

TEST(BackEndAgreement, A2DViewportSetOnceHoldsOnTheFramesThatFollow)
{
	const auto [d3d11, gl4] = DrawOnBoth([]
		{
			Graphics2D::SetViewport(Rect{ 100, 50, 200, 150 });

			for (int32 frame = 0; frame < 3; ++frame)
			{
				// The viewport's own coordinates: this fills it and, were it lost, the whole scene.
				RectF{ 0, 0, 800, 600 }.draw(ColorF{ 0.2, 0.8, 0.4 });

				if (frame < 2)
				{
					(void)System::Update();
				}
			}
		});

	for (const Picture* picture : { &d3d11, &gl4 })
	{
		ASSERT_FALSE(picture->pixels.empty());
		const Color background = picture->at(5, (picture->size.y - 5));
		EXPECT_EQ(picture->at(150, 100), (Color{ ColorF{ 0.2, 0.8, 0.4 } }));
		EXPECT_EQ(picture->at(299, 199), (Color{ ColorF{ 0.2, 0.8, 0.4 } }));
		EXPECT_EQ(picture->at(50, 25), background);
		EXPECT_EQ(picture->at(350, 250), background);
	}
}

TEST(BackEndAgreement, RenderTargetsOf2DAnd3DAreDrawnIntoThenSampledByTheScene)
{
	const auto [d3d11, gl4] = DrawOnBoth([]
		{
			IMorvaneTexture* const textures = MORVANE_ENGINE(Texture);
			const RenderTexture target2D = RenderTexture::FromID(textures->createRT(Point{ 64, 32 }, TextureFormat::R8G8B8A8_Unorm, false, false));
			const RenderTexture target3D = RenderTexture::FromID(textures->createRT(Point{ 64, 64 }, TextureFormat::R8G8B8A8_Unorm, false, false));
			ASSERT_NE(target2D.id(), 0u);
			ASSERT_NE(target3D.id(), 0u);
			// Opaque, since the 2D blend keeps the destination's alpha.
			textures->clearRT(target2D.id(), ColorF{ 0, 0, 0, 1 });
			textures->clearRT(target3D.id(), ColorF{ 0, 0, 0, 1 });

			// The scene's viewport gives way to the whole target inside the scope and comes back.
			Graphics2D::SetViewport(Rect{ 0, 0, 400, 300 });
			{
				const RenderTargetScope2D scope{ target2D };
				RectF{ 0, 0, 10, 10 }.draw(ColorF{ 1, 0, 0 });
				RectF{ 54, 22, 10, 10 }.draw(ColorF{ 0, 1, 0 });
			}
			Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
			target2D.resized(128, 64).draw(100, 100);
			RectF{ 390, 10, 100, 10 }.draw(ColorF{ 0, 0, 1 });

			// Lines across the top half of the 3D target's clip space, none on a pixel boundary
			// (where the two rasterisers may pick different rows).
			IMorvaneRenderer3D* const renderer = MORVANE_ENGINE(Renderer3D);
			renderer->setCameraTransform(Mat4x4::Identity(), Float3{ 0, 0, 0 });
			renderer->setRenderTarget(target3D);
			renderer->setViewport(Rect{ 0, 0, 64, 64 });
			for (int32 i = 0; i < 50; ++i)
			{
				const float y = (0.013f + i * 0.02f);
				renderer->addLine3D(Float3{ -1, y, 0.5f }, Float3{ 1, y, 0.5f }, { Float4{ 1, 1, 0, 1 }, Float4{ 1, 1, 0, 1 } });
			}
			renderer->setRenderTarget(none);
			renderer->setViewport(none);
			renderer->flush();
			Graphics2D::SetViewport(none);
			target3D.resized(128, 128).draw(250, 100);
		}, 40);

	for (const Picture* picture : { &d3d11, &gl4 })
	{
		ASSERT_FALSE(picture->pixels.empty());
		const Color background = picture->at(5, (picture->size.y - 5));
		EXPECT_EQ(picture->at(105, 105), (Color{ 255, 0, 0, 255 }));
		EXPECT_EQ(picture->at(222, 158), (Color{ 0, 255, 0, 255 }));
		EXPECT_EQ(picture->at(160, 130), (Color{ 0, 0, 0, 255 }));
		// Cut at the viewport's right edge.
		EXPECT_EQ(picture->at(395, 15), (Color{ 0, 0, 255, 255 }));
		EXPECT_EQ(picture->at(405, 15), background);

		// The 3D lines fill the top half of their target only.
		int32 top = 0, bottom = 0;
		for (int32 y = 0; y < 64; ++y)
		{
			top += ((picture->at(314, (100 + y)).r > 80) ? 1 : 0);
			bottom += ((picture->at(314, (164 + y)).r > 80) ? 1 : 0);
		}
		EXPECT_GT(top, 56);
		EXPECT_EQ(bottom, 0);

	}
}
