// Camera2D: parameters per control choice, the world-to-target matrix, smoothing toward the
// targets, the wheel, key and drag controls with their limits, and the drag indicator. Input comes
// from the bindings and a scripted frame of mouse input; no engine runs.
#include <gtest/gtest.h>
#include <cmath>
#include "fakes/RecordingRenderer2D.hpp"
#include "renderer2d/Camera2D.hpp"

using namespace qrv;

namespace
{
	// The size is even on both axes, so the middle of the target is (400, 300) and the expected
	// world points stay whole numbers.
	constexpr Vec2 SceneSize{ 800.0, 600.0 };

	constexpr double Frame = (1.0 / 60.0);

	// A frame in which only the wheel turned. In these tests a negative notch zooms in and a
	// positive one zooms out. The cursor is captured by value, because the callable outlives the
	// reference passed in.
	[[nodiscard]] Camera2DMouseInput Wheel(const double notches, const Vec2& cursor)
	{
		return{ .wheel = notches, .rightDown = false, .rightUp = false, .cursor = [cursor] { return cursor; } };
	}

	// A frame without wheel movement. The button flags mark the frame of the press and the frame
	// of the release; a button held in between is given as false for both, and the camera has to
	// remember the drag itself.
	[[nodiscard]] Camera2DMouseInput Mouse(const Vec2& cursor, const bool rightDown = false, const bool rightUp = false)
	{
		return{ .wheel = 0.0, .rightDown = rightDown, .rightUp = rightUp, .cursor = [cursor] { return cursor; } };
	}

	// Bindings that answer from flags the test sets.
	struct Keys
	{
		bool up = false, left = false, down = false, right = false, zoomIn = false, zoomOut = false;

		// The lambdas read the flags at the time of the call, so a test can flip a key after
		// setParameters() and the next update() sees it. They capture this, so the Keys object
		// must stay in place for as long as a camera uses the parameters.
		void bind(Camera2DParameters& p)
		{
			p.moveToUp = [this] { return up; };
			p.moveToLeft = [this] { return left; };
			p.moveToDown = [this] { return down; };
			p.moveToRight = [this] { return right; };
			p.zoomIn = [this] { return zoomIn; };
			p.zoomOut = [this] { return zoomOut; };
		}
	};

	// The world point shown under a render-target point.
	[[nodiscard]] Vec2 WorldUnder(const Camera2D& camera, const Vec2& pos)
	{
		// Inverts the view: the offset from the middle of the target is divided by the scale and
		// added to the centre. With centre (0, 0) and scale 1, (600, 150) gives (200, -150).
		return (camera.getCenter() + (pos - SceneSize * 0.5) * (1.0 / camera.getScale()));
	}
}

TEST(Camera2D, ParametersFollowTheControlChoice)
{
	struct Row
	{
		CameraControl control;
		double wheelScaleFactor;
		double grabSpeedFactor;
		bool movementKeys;
		bool zoomKeys;
	};

	// A control that is left out gets a neutral value instead of a separate switch: a wheel factor
	// of 1.0 leaves the scale as it is, and a grab factor of 0.0 gives a drag no speed.
	const Row rows[] = {
		{ CameraControl::None_, 1.0, 0.0, false, false },
		{ CameraControl::WASDKeys, 1.0, 0.0, true, false },
		{ CameraControl::UpDownKeys, 1.0, 0.0, false, true },
		{ CameraControl::Keyboard, 1.0, 0.0, true, true },
		{ CameraControl::RightClick, 1.0, 4.0, false, false },
		{ CameraControl::Wheel, 1.125, 0.0, false, false },
		{ CameraControl::Mouse, 1.125, 4.0, false, false },
		{ CameraControl::Default, 1.125, 4.0, true, true },
	};

	for (const Row& row : rows)
	{
		const Camera2DParameters p = Camera2DParameters::Make(row.control);
		// Adds the control's number to a failure message, since each row fails on the same lines.
		SCOPED_TRACE(static_cast<int>(row.control));
		EXPECT_EQ(p.minScale, (1.0 / 128.0));
		EXPECT_EQ(p.maxScale, 128.0);
		EXPECT_EQ(p.scaleSmoothTime, 0.2);
		EXPECT_EQ(p.positionSmoothTime, 0.2);
		EXPECT_EQ(p.wheelScaleFactor, row.wheelScaleFactor);
		EXPECT_EQ(p.grabSpeedFactor, row.grabSpeedFactor);
		EXPECT_EQ(p.controlScaleFactor, 2.0);
		EXPECT_EQ(p.controlSpeedFactor, 400.0);
		// An unbound key is an empty function, which converts to false; a bound one converts to
		// true whatever the key's state.
		EXPECT_EQ(static_cast<bool>(p.moveToUp), row.movementKeys);
		EXPECT_EQ(static_cast<bool>(p.moveToLeft), row.movementKeys);
		EXPECT_EQ(static_cast<bool>(p.moveToDown), row.movementKeys);
		EXPECT_EQ(static_cast<bool>(p.moveToRight), row.movementKeys);
		EXPECT_EQ(static_cast<bool>(p.zoomIn), row.zoomKeys);
		EXPECT_EQ(static_cast<bool>(p.zoomOut), row.zoomKeys);
	}

	// Parameters built without Make() must agree with the Default row above.
	const Camera2DParameters defaults;
	EXPECT_EQ(defaults.wheelScaleFactor, 1.125);
	EXPECT_EQ(defaults.grabSpeedFactor, 4.0);
	EXPECT_TRUE(defaults.moveToUp && defaults.zoomOut);
}

TEST(Camera2D, MatrixAndRegionMapTheWorldOntoTheTarget)
{
	const Camera2D camera{ Vec2{ 100.0, 50.0 }, 2.0 };
	// The translation is half the target minus the scaled centre: 400 - 100 × 2 = 200 and 300 - 50
	// × 2 = 200.
	EXPECT_EQ(camera.getMat3x2(Point{ 800, 600 }), (Mat3x2{ 2.0f, 0.0f, 0.0f, 2.0f, 200.0f, 200.0f }));
	// At scale 2 the target shows 400 by 300 world units around (100, 50), which puts the top left
	// at (100 - 200, 50 - 150).
	EXPECT_EQ(camera.getRegion(Point{ 800, 600 }), (RectF{ -100.0, -100.0, 400.0, 300.0 }));

	// The translation is worked out in double and rounded once.
	const Camera2D fine{ Vec2{ 0.1, 1e8 + 0.3 }, 3.0 };
	// The odd size gives a half-pixel middle of 400.5. The centre's y is far above 2^24, where
	// float no longer holds every whole number, so rounding it to float before multiplying would
	// lose the 0.3.
	const Mat3x2 m = fine.getMat3x2(Point{ 801, 601 });
	EXPECT_EQ(m._31, static_cast<float>(801 * 0.5 - 0.1 * 3.0));
	EXPECT_EQ(m._32, static_cast<float>(601 * 0.5 - (1e8 + 0.3) * 3.0));
}

TEST(Camera2D, SmoothsTowardItsTargetsAndArrivesExactly)
{
	// With no controls bound, only the two target setters can move this camera.
	Camera2D camera{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::None_ };
	camera.setTargetCenter(Vec2{ 300.0, -40.0 });
	camera.setTargetScale(4.0);

	double lastScale = camera.getScale();
	double lastX = camera.getCenter().x;
	int frames = 0;

	// The comparison is exact on purpose: a camera that only creeps closer must not pass. The cap
	// of 2000 frames, about 33 seconds, turns such a camera into a failure instead of an endless
	// loop.
	while (((camera.getCenter() != camera.getTargetCenter()) || (camera.getScale() != camera.getTargetScale())) && (frames < 2000))
	{
		camera.update(Frame, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
		// Scale and x may only approach their targets, so a step back or an overshoot stops the
		// test at the frame where it happens.
		ASSERT_GE(camera.getScale(), lastScale);
		ASSERT_LE(camera.getScale(), 4.0);
		ASSERT_GE(camera.getCenter().x, lastX);
		ASSERT_LE(camera.getCenter().x, 300.0);
		lastScale = camera.getScale();
		lastX = camera.getCenter().x;
		++frames;
	}

	EXPECT_LT(frames, 2000);
	EXPECT_EQ(camera.getCenter(), (Vec2{ 300.0, -40.0 }));
	EXPECT_EQ(camera.getScale(), 4.0);

	// A first frame behaves like one step of the smoothing itself.
	Camera2D fresh{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::None_ };
	fresh.setTargetScale(1.125);
	fresh.update(Frame, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
	// The first step covers about 1.2 % of the gap of 0.125, where an even move over the smooth
	// time of 0.2 s would cover 8.3 %. The exact comparison pins down the smoothing formula.
	EXPECT_EQ(fresh.getScale(), 1.0015262724653589);
}

TEST(Camera2D, WheelZoomsWithinTheLimitsAndKeepsThePointUnderTheCursor)
{
	Camera2D camera{ Vec2{ 0.0, 0.0 }, 1.0 };
	Keys keys;
	Camera2DParameters p = Camera2DParameters::Default();
	// Replaces the default key bindings, so that the test's flags alone decide which keys are
	// down.
	keys.bind(p);
	camera.setParameters(p);

	const Vec2 cursor{ 600.0, 150.0 };
	camera.update(Frame, SceneSize, Wheel(-1.0, cursor));
	EXPECT_EQ(camera.getTargetScale(), 1.125);
	EXPECT_TRUE(camera.isAnchored());

	// The world point under the cursor before the zoom, at scale 1: (600 - 400, 150 - 300).
	const Vec2 anchor{ 200.0, -150.0 };

	// The check comes before the update, so the first pass looks at the frame of the notch itself.
	// Later frames have no notch, yet the centre must keep shifting while the scale is smoothed:
	// at 1.125 it has to be near (22.2, -16.7) for the cursor to stay on (200, -150).
	for (int frame = 0; frame < 120; ++frame)
	{
		EXPECT_NEAR(WorldUnder(camera, cursor).x, anchor.x, 1e-9);
		EXPECT_NEAR(WorldUnder(camera, cursor).y, anchor.y, 1e-9);
		camera.update(Frame, SceneSize, Mouse(cursor));
	}

	EXPECT_NEAR(camera.getScale(), 1.125, 1e-6);
	// While anchored, the centre follows from the scale, and the target centre goes along with it.
	// Otherwise the camera would drift to an old target once the anchoring ends.
	EXPECT_EQ(camera.getTargetCenter(), camera.getCenter());

	// From scale 1, 42 notches of 1.125 are needed to pass 128, so 100 surely reach the limit. The
	// way down to 1/128 takes 83, well within the 200 below.
	for (int notch = 0; notch < 100; ++notch)
	{
		camera.update(Frame, SceneSize, Wheel(-1.0, cursor));
	}

	EXPECT_EQ(camera.getTargetScale(), 128.0);

	for (int notch = 0; notch < 200; ++notch)
	{
		camera.update(Frame, SceneSize, Wheel(1.0, cursor));
	}

	EXPECT_EQ(camera.getTargetScale(), (1.0 / 128.0));

	// A movement key ends the anchoring.
	keys.right = true;
	camera.update(Frame, SceneSize, Mouse(cursor));
	EXPECT_FALSE(camera.isAnchored());
}

TEST(Camera2D, WithNoTimePassedOnlyTheTargetsChange)
{
	Camera2D camera{ Vec2{ 10.0, 20.0 }, 1.0, CameraControl::Mouse };
	// A notch changes the target at once, while the visible scale needs time to follow. The cursor
	// is in the middle of the target, so the anchor is the camera's centre.
	camera.update(0.0, SceneSize, Wheel(-1.0, Vec2{ 400.0, 300.0 }));
	EXPECT_EQ(camera.getTargetScale(), 1.125);
	EXPECT_EQ(camera.getScale(), 1.0);
	EXPECT_EQ(camera.getCenter(), (Vec2{ 10.0, 20.0 }));

	// At rest, frames without time must not spoil the next real step.
	Camera2D resting{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::None_ };
	// Nothing moves and no time passes here, so a speed worked out as distance over time would be
	// 0 / 0. Such a NaN would be carried into the steps that follow.
	resting.update(0.0, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
	resting.setTargetScale(2.0);
	resting.update(Frame, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
	EXPECT_FALSE(std::isnan(resting.getScale()));
	EXPECT_GT(resting.getScale(), 1.0);
}

TEST(Camera2D, KeysMoveAndZoomTheTarget)
{
	// The step is the distance in world units for one second: 400 / scale, so that the movement
	// looks equally fast on the screen at each zoom.
	struct Row
	{
		double scale;
		double expectedStep;
	};

	for (const Row row : { Row{ 1.0, 400.0 }, Row{ 2.0, 200.0 } })
	{
		Camera2D camera;
		camera.jumpTo(Vec2{ 0.0, 0.0 }, row.scale);
		Keys keys;
		Camera2DParameters p;
		keys.bind(p);
		camera.setParameters(p);
		// Two keys at once make a diagonal, which must not be faster than a single direction: each
		// axis gets the step times √0.5, about 282.8 at scale 1. Up lowers y.
		keys.up = keys.right = true;

		for (int frame = 0; frame < 60; ++frame)
		{
			camera.update(Frame, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
		}

		EXPECT_NEAR(camera.getTargetCenter().x, (row.expectedStep * std::sqrt(0.5)), 1e-9) << row.scale;
		EXPECT_NEAR(camera.getTargetCenter().y, -(row.expectedStep * std::sqrt(0.5)), 1e-9) << row.scale;
	}

	Camera2D camera;
	Keys keys;
	Camera2DParameters p;
	keys.bind(p);
	camera.setParameters(p);
	keys.zoomIn = true;
	camera.update(0.5, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
	// With a factor of 2 per second, half a second gives 1.5 and not √2. The same time with
	// zoomOut leads back to exactly 1.
	EXPECT_EQ(camera.getTargetScale(), 1.5);
	keys.zoomIn = false;
	keys.zoomOut = true;
	camera.update(0.5, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(camera.getTargetScale(), 1.0);

	// Starts just below the upper limit, so a second of zooming in ends on maxScale.
	camera.jumpTo(Vec2{ 0.0, 0.0 }, 127.0);
	keys.zoomOut = false;
	keys.zoomIn = true;
	camera.update(1.0, SceneSize, Mouse(Vec2{ 0.0, 0.0 }));
	EXPECT_EQ(camera.getTargetScale(), 128.0);
}

TEST(Camera2D, RightButtonDragsFromWhereItWentDown)
{
	Camera2D camera{ Vec2{ 0.0, 0.0 }, 2.0, CameraControl::Mouse };
	camera.update(Frame, SceneSize, Mouse(Vec2{ 100.0, 100.0 }, true));
	EXPECT_TRUE(camera.isGrabbing());
	// The origin is kept in pixels of the target, not in world units.
	EXPECT_EQ(camera.getGrabOrigin(), (Vec2{ 100.0, 100.0 }));
	EXPECT_EQ(camera.getTargetCenter(), (Vec2{ 0.0, 0.0 }));

	// Held 50 pixels to the right: (50 / 2) × (0.25 × 4) per frame, again while still held there.
	camera.update(0.25, SceneSize, Mouse(Vec2{ 150.0, 100.0 }));
	// The drag works like a joystick: the distance from the origin sets a speed, and the origin
	// stays where it was. A time step of 0.25 makes 0.25 × 4 exactly 1, which allows exact
	// comparison.
	EXPECT_EQ(camera.getTargetCenter(), (Vec2{ 25.0, 0.0 }));
	camera.update(0.25, SceneSize, Mouse(Vec2{ 150.0, 100.0 }));
	EXPECT_EQ(camera.getTargetCenter(), (Vec2{ 50.0, 0.0 }));

	// The frame of release still moves, then the drag is over.
	camera.update(0.25, SceneSize, Mouse(Vec2{ 150.0, 100.0 }, false, true));
	EXPECT_EQ(camera.getTargetCenter(), (Vec2{ 75.0, 0.0 }));
	EXPECT_FALSE(camera.isGrabbing());
	camera.update(0.25, SceneSize, Mouse(Vec2{ 150.0, 100.0 }));
	EXPECT_EQ(camera.getTargetCenter(), (Vec2{ 75.0, 0.0 }));

	// Keyboard only: the button grabs, at speed 0, and the wheel anchors without zooming.
	Camera2D keyboard{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::Keyboard };
	Keys keys;
	Camera2DParameters p = keyboard.getParameters();
	keys.bind(p);
	keyboard.setParameters(p);
	keyboard.update(Frame, SceneSize, Wheel(-1.0, Vec2{ 10.0, 10.0 }));
	EXPECT_EQ(keyboard.getTargetScale(), 1.0);
	EXPECT_TRUE(keyboard.isAnchored());
	keyboard.update(Frame, SceneSize, Mouse(Vec2{ 10.0, 10.0 }, true));
	// The cursor is 290 pixels from the origin, but a grab factor of 0 makes the movement 0.
	keyboard.update(Frame, SceneSize, Mouse(Vec2{ 300.0, 10.0 }));
	EXPECT_TRUE(keyboard.isGrabbing());
	EXPECT_EQ(keyboard.getTargetCenter(), (Vec2{ 0.0, 0.0 }));

	// A target setter ends the drag.
	keyboard.setTargetCenter(Vec2{ 5.0, 5.0 });
	EXPECT_FALSE(keyboard.isGrabbing());
}

TEST(Camera2D, DragIndicatorShowsCircleAndArrow)
{
	fakes::ScopedRenderer2D recorder;
	Camera2D camera{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::RightClick };

	camera.draw(Palette::White, Vec2{ 200.0, 100.0 });
	EXPECT_TRUE(recorder.renderer.calls.empty());

	camera.update(Frame, SceneSize, Mouse(Vec2{ 100.0, 100.0 }, true));
	// At 10 pixels from the origin there is only the circle, placed where the button went down and
	// not at the cursor.
	camera.draw(Palette::White, Vec2{ 110.0, 100.0 });
	ASSERT_EQ(recorder.renderer.calls.size(), 1u);
	EXPECT_EQ(recorder.renderer.calls[0].op, "addCircleFrame");
	EXPECT_EQ(recorder.renderer.calls[0].args, (std::vector<float>{ 100.0f, 100.0f, 8.0f, 6.0f }));

	recorder.renderer.calls.clear();
	camera.draw(Palette::White, Vec2{ 200.0, 100.0 });
	ASSERT_EQ(recorder.renderer.calls.size(), 2u);
	EXPECT_EQ(recorder.renderer.calls[1].op, "addQuad");
	const float a = static_cast<float>(100.0 + 0.6 * 24);
	const float b = static_cast<float>(100.0 + 0.9 * 24);
	// The arrow's tip is the cursor, (200, 100). Its two back corners lie 10 pixels either side of
	// the line at x = 114.4, and the notch between them is at 121.6.
	EXPECT_EQ(recorder.renderer.calls[1].args, (std::vector<float>{ a, 110.0f, b, 100.0f, a, 90.0f, 200.0f, 100.0f }));

	// While the wheel anchors, no indicator.
	recorder.renderer.calls.clear();
	// The button has not been released, so it is the notch alone that hides the indicator. The
	// wheel factor of RightClick is 1.0, so the scale stays as it is.
	camera.update(Frame, SceneSize, Wheel(1.0, Vec2{ 200.0, 100.0 }));
	camera.draw(Palette::White, Vec2{ 200.0, 100.0 });
	EXPECT_TRUE(recorder.renderer.calls.empty());
}
