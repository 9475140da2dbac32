/*
 * Feeds the scene clock from a fake nanosecond counter and checks how raw steps become frame
 * deltas. The first update yields zero, later ones are capped at 0.1 s, and scene time is the sum
 * of the capped deltas. One test updates a bare CScene, the other goes through System::Update in a
 * running engine.
 */
#include <gtest/gtest.h>
#include "core/scene/detail/CScene.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

TEST(SceneTime, DeltaIsZeroFirstThenClampedToTheBound)
{
	CScene scene;
	uint64 now = 0;
	scene.setClockForTesting([&now] { return now; });

	const double expectedDeltas[] = { 0.0, 0.1, 0.1, 0.05 };
	const uint64 steps[] = { 500'000'000, 500'000'000, 50'000'000 };

	// The clock moves after the checks, so frame n sees steps[n - 1]: 500'000'000 ns is cut to
	// 0.1, 50'000'000 ns passes as 0.05.
	for (size_t frame = 0; frame < std::size(expectedDeltas); ++frame)
	{
		scene.update();
		EXPECT_DOUBLE_EQ(scene.getTime().deltaTime, expectedDeltas[frame]) << "frame " << frame;

		if (frame < std::size(steps))
		{
			now += steps[frame];
		}
	}

	EXPECT_DOUBLE_EQ(scene.getTime().time, 0.25);
	EXPECT_EQ(scene.getFrameCounter().userFrameCount, 4);
	EXPECT_EQ(scene.getFrameCounter().systemFrameCount, 4u);
}

TEST(SceneTime, SystemUpdateAdvancesTheSceneClockByClampedDeltas)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			uint64 now = 1'000'000'000;
			static_cast<CScene*>(MORVANE_ENGINE(Scene))->setClockForTesting([&now] { return now; });

			ASSERT_TRUE(System::Update());
			EXPECT_EQ(Scene::DeltaTime(), 0.0);

			for (int frame = 0; frame < 3; ++frame)
			{
				now += 500'000'000;
				ASSERT_TRUE(System::Update());
				EXPECT_DOUBLE_EQ(Scene::DeltaTime(), 0.1);
			}

			EXPECT_NEAR(Scene::Time(), 0.3, 1e-12);
			EXPECT_EQ(Scene::FrameCount(), 4);

			// A negative bound is stored as 0, which freezes the scene clock: the next half second
			// gives no delta.
			Scene::SetMaxDeltaTime(-1.0);
			EXPECT_EQ(Scene::GetMaxDeltaTime(), 0.0);
			now += 500'000'000;
			ASSERT_TRUE(System::Update());
			EXPECT_EQ(Scene::DeltaTime(), 0.0);
		});
	EXPECT_EQ(exitCode, 0);
}
