// Scenes drawn on the Direct3D 11 option and on the OpenGL option: both replay the same recording,
// so they must agree pixel for pixel (within rounding), and each scene checks a few pixels of its
// own so that two equally wrong pictures do not pass.
#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <functional>
#include "core/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "fakes/SceneReadBack.hpp"
#include "geometry/Rect.hpp"
#include "graphics/IMorvaneShader.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/VertexShader.hpp"
#include "image/Image.hpp"
#include "renderer2d/Graphics2D.hpp"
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
