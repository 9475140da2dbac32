// Camera2D in a running engine: its transformer moves the renderer's camera transform and the
// cursor's together, so that cursor positions read inside are in world coordinates, while the
// camera's own cursor reading stays in render-target pixels whatever transforms are in force.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "core/window/Cursor.hpp"
#include "renderer2d/Camera2D.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

TEST(Camera2DEngine, TheTransformerPutsDrawsAndTheCursorInCameraSpace)
{
	Mat3x2 ownCursorRenderer, ownCursorCursor, ownCursorRestored;
	Mat3x2 expected, rendererInside, cursorInside, rendererAfter, cursorAfter;
	Vec2 outside, inside, cameraReading, insideLocal;
	bool updated = false;

	const int exitCode = test::RunEngineWith([&]
		{
			Camera2D camera{ Vec2{ 100.0, 50.0 }, 2.0 };
			camera.update(0.0);
			updated = ((camera.getCenter() == Vec2{ 100.0, 50.0 }) && (camera.getScale() == 2.0));
			expected = camera.getMat3x2();
			outside = Cursor::PosF();
			{
				const auto transformer = camera.createTransformer();
				rendererInside = Graphics2D::GetCameraTransform();
				cursorInside = Cursor::GetCameraTransform();
				inside = Cursor::PosF();

				const Transformer2D local{ Mat3x2::Translate(7.0f, 3.0f), TransformCursor::Yes };
				insideLocal = Cursor::PosF();
				cameraReading = Camera2DMouseInput::FromEngine().cursor();
			}
			rendererAfter = Graphics2D::GetCameraTransform();
			cursorAfter = Cursor::GetCameraTransform();

			{
				const Transformer2D own{ Mat3x2::Scale(2.0f), Mat3x2::Translate(1.0f, 1.0f), Transformer2D::Target::SetCamera };
				ownCursorRenderer = Graphics2D::GetCameraTransform();
				ownCursorCursor = Cursor::GetCameraTransform();
			}
			ownCursorRestored = Cursor::GetCameraTransform();
		}, EngineOption::Renderer::OpenGL);

	ASSERT_EQ(exitCode, 0);
	EXPECT_TRUE(updated);
	EXPECT_EQ(rendererInside, expected);
	EXPECT_EQ(cursorInside, expected);
	const Vec2 world = expected.inverse().transformPoint(outside);
	EXPECT_NEAR(inside.x, world.x, 1e-3);
	EXPECT_NEAR(inside.y, world.y, 1e-3);
	EXPECT_NEAR(insideLocal.x, (world.x - 7.0), 1e-3);
	EXPECT_NEAR(insideLocal.y, (world.y - 3.0), 1e-3);
	EXPECT_EQ(cameraReading, outside);
	EXPECT_EQ(rendererAfter, Mat3x2::Identity());
	EXPECT_EQ(cursorAfter, Mat3x2::Identity());

	// The cursor can be given a matrix of its own.
	EXPECT_EQ(ownCursorRenderer, Mat3x2::Scale(2.0f));
	EXPECT_EQ(ownCursorCursor, Mat3x2::Translate(1.0f, 1.0f));
	EXPECT_EQ(ownCursorRestored, Mat3x2::Identity());
}
