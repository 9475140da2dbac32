// Texture work from several threads at once while the engine thread runs frames, on the Direct3D 11
// and the OpenGL options: creations, fills, clears and releases handed to the engine thread (image
// creations on OpenGL served a few a frame), sizes read under the table's lock. The engine thread
// draws what the workers hand over and drops it. ThreadSanitizer runs these
// (scripts/run-sanitized --thread).
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#include "composition/detail/EngineComponents.hpp"
#include "core/profiler/Profiler.hpp"
#include "core/system/System.hpp"
#include "fakes/SceneReadBack.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/Texture.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	constexpr int Workers = 3;

	constexpr int Rounds = 12;

	constexpr Color Green{ 0, 255, 0, 255 };

	// What the workers hand to the engine thread.
	class HandOver
	{
	public:
		void put(const Texture& texture)
		{
			std::lock_guard lock{ m_mutex };
			m_textures.push_back(texture);
		}

		[[nodiscard]] std::vector<Texture> take()
		{
			std::lock_guard lock{ m_mutex };
			return std::exchange(m_textures, {});
		}

	private:
		std::mutex m_mutex;

		std::vector<Texture> m_textures;
	};

	// The work of one round on a worker: every kind of call a worker may make, each answered once
	// the engine thread has run it; returns whether every answer was as expected.
	bool EveryCall(HandOver& handOver, const int worker, const int round)
	{
		bool ok = true;
		DynamicTexture dynamic{ Point{ 8, 8 }, ColorF{ 0, 0, 0, 1 } };
		ok &= (not dynamic.isEmpty());
		ok &= dynamic.fill(Image{ 8, 8, Green });
		ok &= dynamic.fillRegion(ColorF{ 0, 1, 0, 1 }, Rect{ 0, 0, 4, 4 });
		ok &= (dynamic.size() == Point{ 8, 8 });

		const RenderTexture target = RenderTexture::Create(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm);
		ok &= (not target.isEmpty());
		target.clear(ColorF{ 0, 0, 1, 1 });
		ok &= (target.size() == Point{ 8, 8 });

		const Texture image{ Image{ 4, 4, Color{ static_cast<uint8>(worker * 50), static_cast<uint8>(round), 0, 255 } } };
		ok &= (not image.isEmpty());

		// The render texture is released here, on the worker; the other two by the engine thread.
		handOver.put(dynamic);
		handOver.put(image);
		return ok;
	}

	// The last texture a worker hands over, green once filled.
	void FilledGreen(HandOver& handOver)
	{
		DynamicTexture dynamic{ Point{ 8, 8 }, ColorF{ 0, 0, 0, 1 } };
		(void)dynamic.fill(Image{ 8, 8, Green });
		handOver.put(dynamic);
	}

	struct Option
	{
		EngineOption::Renderer renderer;

		const char* name;
	};

	class WorkerTextures : public ::testing::TestWithParam<Option> {};
}

TEST_P(WorkerTextures, EveryCallOfSeveralWorkersIsServedWhileFramesRun)
{
	const Option option = GetParam();
	const int exitCode = test::RunEngineWith([option]
		{
			// Workers whose creations do not wait for frames make textures in every frame the engine
			// thread drops some: the churn the asset warning is there for, which is this test's load.
			Profiler::EnableAssetCreationWarning(false);
			IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
			const size_t before = textures.getTextureCount();
			HandOver handOver;
			std::atomic<int> finished{ 0 };
			std::atomic<int> failures{ 0 };
			std::vector<std::thread> workers;

			for (int worker = 0; worker < Workers; ++worker)
			{
				workers.emplace_back([&, worker]
					{
						for (int round = 0; round < Rounds; ++round)
						{
							failures += (EveryCall(handOver, worker, round) ? 0 : 1);
						}
						++finished;
					});
			}

			size_t drawn = 0;
			const auto drawHandedOver = [&]
				{
					int32 x = 0;
					for (const Texture& texture : handOver.take())
					{
						texture.draw(x, 0);
						x += 8;
						++drawn;
					}
				};
			while (finished.load() < Workers)
			{
				drawHandedOver();
				ASSERT_TRUE(System::Update());
				(void)textures.getTextureCount();
			}
			for (std::thread& worker : workers)
			{
				worker.join();
			}
			drawHandedOver();
			EXPECT_EQ(failures.load(), 0);
			EXPECT_EQ(drawn, static_cast<size_t>(Workers * Rounds * 2));

			// One more from a worker, drawn where nothing else is: it shows as the worker left it.
			std::atomic<bool> greenMade{ false };
			std::thread greenWorker{ [&] { FilledGreen(handOver); greenMade = true; } };
			while (not greenMade.load())
			{
				ASSERT_TRUE(System::Update());
			}
			greenWorker.join();
			{
				const std::vector<Texture> green = handOver.take();
				ASSERT_EQ(green.size(), 1u);
				green.front().draw(0, 100);
				Point size;
				const std::vector<Color> scene = fakes::ReadScene(size);
				ASSERT_GT(size.y, 104);
				EXPECT_EQ(scene[static_cast<size_t>(104 * size.x + 4)], Green);
			}

			ASSERT_TRUE(System::Update());
			EXPECT_EQ(textures.getTextureCount(), before) << "every texture released";
		}, option.renderer);
	EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, WorkerTextures,
	::testing::Values(Option{ EngineOption::Renderer::Default, "Direct3D11" }, Option{ EngineOption::Renderer::OpenGL, "OpenGL" }),
	[](const auto& info) { return std::string{ info.param.name }; });
