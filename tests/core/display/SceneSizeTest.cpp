// The scene's size and centre, which only a renderer with a scene buffer has (the headless one
// reports 0 by 0).
#include <gtest/gtest.h>
#include "core/scene/Scene.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

TEST(SceneTime, TheCentreOfAnOddSizedSceneRoundsDownOnlyInIntegersAndItsRectStartsAtTheOrigin)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			Scene::Resize(433, 241);
			EXPECT_EQ(Scene::Size(), (Point{ 433, 241 }));
			EXPECT_EQ(Scene::Width(), 433);
			EXPECT_EQ(Scene::Height(), 241);
			EXPECT_EQ(Scene::Center(), (Point{ 216, 120 }));
			EXPECT_EQ(Scene::CenterF(), (Vec2{ 216.5, 120.5 }));
			EXPECT_EQ(Scene::Rect(), (Rect{ 0, 0, 433, 241 }));
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
