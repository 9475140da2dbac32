// Texture assets on the OpenGL option (2) and the Direct3D 11 option (0), read back under Xvfb:
// a texture loaded by name once, the null texture after unregistering, and a texture loaded on a
// worker task, which on OpenGL waits until the engine main thread's frames create it and on
// Direct3D 11 is made by the task itself, without frames.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "fakes/SceneReadBack.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "graphics/TextureAsset.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	constexpr Color Blue{ 0, 0, 255, 255 };

	constexpr int32 Side = 32;

	struct BluePixels
	{
		int inside = 0;

		int outside = 0;
	};

	// Blue pixels of the scene inside and outside the square of the texture drawn at `pos`.
	BluePixels CountBlue(const Point pos)
	{
		Point size;
		const std::vector<Color> pixels = fakes::ReadScene(size);
		BluePixels count;

		for (int32 y = 0; y < size.y; ++y)
		{
			for (int32 x = 0; x < size.x; ++x)
			{
				if (pixels[static_cast<size_t>(y * size.x + x)] != Blue)
				{
					continue;
				}

				const bool inside = (pos.x <= x) && (x < pos.x + Side) && (pos.y <= y) && (y < pos.y + Side);
				++(inside ? count.inside : count.outside);
			}
		}

		return count;
	}

	[[nodiscard]]
	size_t PendingCreations()
	{
		return MORVANE_ENGINE(Renderer)->getOwnerThreadQueue()->size();
	}

	[[nodiscard]]
	FilePath WriteBlueImage(const test::TemporaryDirectory& dir)
	{
		const FilePath path = (dir / U"blue.png");
		EXPECT_TRUE(Image(Side, Side, Blue).save(path));
		return path;
	}

	class TextureAssetDisplay : public ::testing::TestWithParam<EngineOption::Renderer>
	{
	protected:
		void run(std::function<void()> body)
		{
			EXPECT_EQ(test::RunEngineWith(std::move(body), GetParam()), 0);
		}
	};
}

TEST_P(TextureAssetDisplay, ANameLoadsItsFileOnceAndUnregisteringLeavesTheNullTexture)
{
	run([]
		{
			test::TemporaryDirectory dir;
			IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
			ASSERT_TRUE(TextureAsset::Register(U"S", WriteBlueImage(dir)));

			const size_t before = textures.getTextureCount();
			const TextureAsset first{ U"S" };
			const TextureAsset second{ U"S" };
			ASSERT_NE(first.id(), 0u);
			EXPECT_EQ(second.id(), first.id());
			EXPECT_EQ(textures.getTextureCount(), (before + 1));
			EXPECT_EQ(first.size(), (Point{ Side, Side }));

			const Point pos{ 100, 50 };
			first.draw(pos.x, pos.y);
			const BluePixels drawn = CountBlue(pos);
			EXPECT_EQ(drawn.inside, (Side * Side));
			EXPECT_EQ(drawn.outside, 0);

			// The name is gone; the handle made before keeps its texture.
			TextureAsset::Unregister(U"S");
			EXPECT_FALSE(MORVANE_ENGINE(Asset)->isRegistered(AssetType::Texture, U"S"));
			const TextureAsset after{ U"S" };
			EXPECT_EQ(after.id(), 0u);
			EXPECT_EQ(textures.getTextureCount(), (before + 1));

			ASSERT_TRUE(System::Update());
			after.draw(300, 300);
			first.draw(pos.x, pos.y);
			const BluePixels afterUnregister = CountBlue(pos);
			EXPECT_EQ(afterUnregister.inside, (Side * Side));
			EXPECT_EQ(afterUnregister.outside, 0);
		});
}

TEST_P(TextureAssetDisplay, ATextureLoadedOnAWorkerTaskDrawsItsPixels)
{
	const bool waitsForFrames = (GetParam() == EngineOption::Renderer::OpenGL);
	run([waitsForFrames]
		{
			test::TemporaryDirectory dir;
			IMorvaneAsset& assets = *MORVANE_ENGINE(Asset);
			ASSERT_TRUE(TextureAsset::Register(U"W", WriteBlueImage(dir)));
			assets.loadAsync(AssetType::Texture, U"W", U"");

			if (waitsForFrames)
			{
				// The worker decodes the image, then waits for the engine main thread to create it.
				for (int i = 0; (i < 5000) && (PendingCreations() == 0); ++i)
				{
					System::Sleep(1);
				}

				ASSERT_EQ(PendingCreations(), 1u);
				EXPECT_FALSE(assets.isReady(AssetType::Texture, U"W"));
				EXPECT_EQ(TextureAsset{ U"W" }.id(), 0u);

				for (int frame = 0; (frame < 600) && (not assets.isReady(AssetType::Texture, U"W")); ++frame)
				{
					ASSERT_TRUE(System::Update());
				}
			}
			else
			{
				// The worker makes the texture itself: ready while the engine thread runs no frame.
				const int32 frames = Scene::FrameCount();
				for (int i = 0; (i < 15000) && (not assets.isReady(AssetType::Texture, U"W")); ++i)
				{
					System::Sleep(1);
				}
				EXPECT_EQ(Scene::FrameCount(), frames);
				EXPECT_EQ(PendingCreations(), 0u);
			}

			ASSERT_TRUE(assets.isReady(AssetType::Texture, U"W"));
			EXPECT_EQ(PendingCreations(), 0u);
			const TextureAsset texture{ U"W" };
			ASSERT_NE(texture.id(), 0u);
			EXPECT_EQ(texture.size(), (Point{ Side, Side }));

			const Point pos{ 200, 120 };
			texture.draw(pos.x, pos.y);
			const BluePixels drawn = CountBlue(pos);
			EXPECT_EQ(drawn.inside, (Side * Side));
			EXPECT_EQ(drawn.outside, 0);
			EXPECT_EQ(PendingCreations(), 0u);
		});
}

TEST_P(TextureAssetDisplay, WaitingOnTheMainThreadServesTheWorkersCreation)
{
	run([]
		{
			test::TemporaryDirectory dir;
			IMorvaneAsset& assets = *MORVANE_ENGINE(Asset);
			ASSERT_TRUE(TextureAsset::Register(U"W", WriteBlueImage(dir)));
			assets.loadAsync(AssetType::Texture, U"W", U"");
			assets.wait(AssetType::Texture, U"W");
			EXPECT_TRUE(assets.isReady(AssetType::Texture, U"W"));
			EXPECT_EQ(TextureAsset{ U"W" }.size(), (Point{ Side, Side }));

			// One more left loading when the program ends: shut-down drops its creation.
			ASSERT_TRUE(TextureAsset::Register(U"Late", WriteBlueImage(dir)));
			assets.loadAsync(AssetType::Texture, U"Late", U"");
		});
}

INSTANTIATE_TEST_SUITE_P(Options, TextureAssetDisplay,
	::testing::Values(EngineOption::Renderer::OpenGL, EngineOption::Renderer::Default),
	[](const auto& info) { return (info.param == EngineOption::Renderer::OpenGL) ? std::string{ "OpenGL" } : std::string{ "Direct3D11" }; });
