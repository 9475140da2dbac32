// The letterbox composition and the scene sizes of the resize modes.
#include <gmock/gmock.h>
#include "core/window/detail/IMorvaneWindow.hpp"
#include "graphics/Letterbox.hpp"

using namespace qrv;

// Checks the arithmetic that fits a scene into a back buffer, on plain sizes and without a
// renderer. The composition takes the smaller of the two side ratios as its scale and centres the
// scaled scene; a second check tells whether bars remain, and a third picks the scene size for a
// resize mode.
TEST(Letterbox, CompositionOfSceneAndBackBuffer)
{
	struct Case { Point back, scene; float scale; double x, y, w, h; };

	const Case cases[] =
	{
		{ { 1000, 480 }, { 432, 240 }, 2.0f, 68, 0, 864, 480 },
		{ { 864, 480 }, { 432, 240 }, 2.0f, 0, 0, 864, 480 },
		{ { 1920, 1080 }, { 432, 240 }, 4.4444447f, 0, 6.666656494140625, 1920, 1066.6666870117188 },
		{ { 800, 600 }, { 800, 600 }, 1.0f, 0, 0, 800, 600 },
	};

	for (const Case& c : cases)
	{
		const LetterboxComposition composition = detail::CalculateLetterboxComposition(c.back, c.scene);
		EXPECT_FLOAT_EQ(composition.scale, c.scale);
		EXPECT_NEAR(composition.rect.x, c.x, 1e-3);
		EXPECT_NEAR(composition.rect.y, c.y, 1e-3);
		EXPECT_NEAR(composition.rect.w, c.w, 1e-3);
		EXPECT_NEAR(composition.rect.h, c.h, 1e-3);
	}
}

TEST(Letterbox, OnlyASceneOfTheBackBuffersShapeLeavesNoBars)
{
	struct Case { Point back, scene; bool fills; };

	// One row too many is enough for bars: 800 / 400 is 2 but 600 / 301 is not. A zero side never
	// counts as filled.
	const Case cases[] =
	{
		{ { 800, 600 }, { 800, 600 }, true },
		{ { 864, 480 }, { 432, 240 }, true },
		{ { 1000, 480 }, { 432, 240 }, false },
		{ { 1920, 1080 }, { 432, 240 }, false },
		{ { 800, 600 }, { 400, 301 }, false },
		{ { 800, 600 }, { 0, 600 }, false },
		{ { 0, 0 }, { 800, 600 }, false },
	};

	for (const Case& c : cases)
	{
		EXPECT_EQ(detail::SceneFillsBackBuffer(c.back, c.scene), c.fills) << c.back.x << "x" << c.back.y << " / " << c.scene.x << "x" << c.scene.y;
	}
}

TEST(Letterbox, ResizeModesChooseTheSceneSize)
{
	// The three candidate sizes all differ, so a wrong choice cannot pass.
	WindowState window;
	window.virtualSize = Point{ 640, 360 };
	window.frameBufferSize = Point{ 1280, 720 };

	EXPECT_EQ(detail::SceneSizeForResizeMode(ResizeMode::Actual, window, Point{ 432, 240 }), (Point{ 1280, 720 }));
	EXPECT_EQ(detail::SceneSizeForResizeMode(ResizeMode::Virtual, window, Point{ 432, 240 }), (Point{ 640, 360 }));
	EXPECT_EQ(detail::SceneSizeForResizeMode(ResizeMode::Keep, window, Point{ 432, 240 }), (Point{ 432, 240 }));
}
