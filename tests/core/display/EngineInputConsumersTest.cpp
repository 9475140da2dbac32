// What reads input for itself, driven by real SDL events: the 2D camera's wheel,
// right button and keys, and the screen capture's shortcut key.
#include <gtest/gtest.h>
#include <filesystem>
#include <Morvane.hpp>
#include "composition/detail/EngineComponents.hpp"
#include "fakes/SDLEvents.hpp"
#include "graphics/detail/IMorvaneScreenCapture.hpp"
#include "renderer2d/Camera2D.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	// One frame at 60 Hz, in seconds. The camera is stepped with it wherever the test looks only
	// at state, not at distance moved.
	constexpr double Frame = (1.0 / 60.0);

	using fakes::NextFocusedFrame;
	using fakes::RunWindowed;
}

TEST(EngineInputConsumers, TheCameraReadsTheWheelTheRightButtonAndItsKeys)
{
	double targetScale = 0.0;
	// These flags start at the opposite of what is expected, so a body that never ran cannot pass.
	// Note that `released` holds isGrabbing(), so false means let go.
	bool anchored = false, grabbing = false, released = true;
	Vec2 movedTarget{ 0.0, 0.0 };

	EXPECT_EQ(RunWindowed([&]
		{
			Camera2D camera{ Vec2{ 0.0, 0.0 }, 1.0 };

			fakes::PushWheel(-1);
			NextFocusedFrame();
			camera.update(Frame);
			targetScale = camera.getTargetScale();
			anchored = camera.isAnchored();

			fakes::PushMouseButton(3, true);
			NextFocusedFrame();
			camera.update(Frame);
			grabbing = camera.isGrabbing();

			fakes::PushMouseButton(3, false);
			NextFocusedFrame();
			camera.update(Frame);
			released = camera.isGrabbing();

			// Taken after the button is up, so only the held key accounts for the difference.
			const Vec2 before = camera.getTargetCenter();
			fakes::PushKey(0x57, true);
			NextFocusedFrame();
			camera.update(0.5);
			movedTarget = (camera.getTargetCenter() - before);
			fakes::PushKey(0x57, false);
			NextFocusedFrame();
		}), 0);

	EXPECT_EQ(targetScale, 1.125);
	EXPECT_TRUE(anchored);
	EXPECT_TRUE(grabbing);
	EXPECT_FALSE(released);
	EXPECT_DOUBLE_EQ(movedTarget.x, 0.0);
	// Half a second at 400 units per second, divided by the 1.125 zoom, is about 177.8 units,
	// negative in y.
	EXPECT_DOUBLE_EQ(movedTarget.y, -(0.5 * 400.0 / 1.125));
}

TEST(EngineInputConsumers, TheScreenshotKeySavesACapture)
{
	const test::TemporaryDirectory directory;

	EXPECT_EQ(RunWindowed([&]
		{
			// Set before the key is pushed, so the capture lands in the temporary directory.
			MORVANE_ENGINE(ScreenCapture)->setScreenshotDirectory(directory.path());
			fakes::PushKey(0x7B, true);
			NextFocusedFrame();
			fakes::PushKey(0x7B, false);
			NextFocusedFrame();
		}), 0);

	size_t pngs = 0;

	for (const auto& entry : std::filesystem::directory_iterator{ directory.native(U"") })
	{
		// The comparison adds 0 or 1.
		pngs += (entry.path().extension() == ".png");
	}

	EXPECT_EQ(pngs, 1u);
}
