// The 2D camera as scripts see it: the control bits, the parameter presets and the record's mix of
// a preset's keys with its own numbers, the camera's transform and visible region for a given render
// target, and its targets.
#include "ScriptValueTest.hpp"
#include "renderer2d/Camera2D.hpp"

namespace qrv::test
{
	// An explicit specialization has to be declared before any use that would instantiate the
	// template for Camera2D, so it stays above the tests.
	template <> inline constexpr const char* ScriptTypeName<Camera2D> = "Camera2D";

	namespace
	{
		using ScriptCamera = ScriptValueTest;

		TEST_F(ScriptCamera, ControlsAndPresets)
		{
			// Default is the union of the two groups: 3 | 12 = 15.
			expectExactly<int32>({
				{ U"return CameraControl::Keyboard;", 3 },
				{ U"return CameraControl::Mouse;", 12 },
				{ U"return CameraControl::Default;", 15 },
				{ U"return CameraControl::None_;", 0 },
			});
			// Two factors share one number, the first scaled by 1000: 1129 is a wheel factor of
			// 1.125 and a grab factor of 4. Dropping the grab leaves 1125, and dropping the wheel
			// too leaves 1000, because a disabled scale factor is the neutral 1 while a disabled
			// speed is 0.
			expectExactly<double>({
				{ U"Camera2DParameters p; return p.minScale;", 0.0078125 },
				{ U"Camera2DParameters p; return p.maxScale + p.scaleSmoothTime + p.positionSmoothTime;", (128.0 + 0.2 + 0.2) },
				{ U"Camera2DParameters p; return p.wheelScaleFactor * 1000 + p.grabSpeedFactor;", 1129.0 },
				{ U"Camera2DParameters p; return p.controlScaleFactor * 1000 + p.controlSpeedFactor;", 2400.0 },
				{ U"Camera2DParameters p = Camera2DParameters::MouseOnly(); return p.wheelScaleFactor * 1000 + p.grabSpeedFactor;", 1129.0 },
				{ U"Camera2DParameters p = Camera2DParameters::NoControl(); return p.wheelScaleFactor * 1000 + p.grabSpeedFactor;", 1000.0 },
				{ U"Camera2DParameters p = Camera2DParameters::KeyboardOnly(); return p.wheelScaleFactor * 1000 + p.grabSpeedFactor;", 1000.0 },
				{ U"Camera2DParameters p = Camera2DParameters::Make(CameraControl::Wheel); return p.wheelScaleFactor * 1000 + p.grabSpeedFactor;", 1125.0 },
				{ U"Camera2DParameters p = Camera2DParameters::Default(); return p.controlSpeedFactor;", 400.0 },
			});
		}

		TEST_F(ScriptCamera, TransformAndRegionOfARenderTarget)
		{
			// The translation is half the target size minus the scaled center: 800 / 2 - 100 * 2 =
			// 200 and 600 / 2 - 50 * 2 = 200. The later rows tell current values from targets:
			// setScale(5) leaves the target at 3, giving 53, and setTargetCenter leaves the
			// center's y at 2, giving 82, whereas jumpTo moves the targets as well.
			expectExactly<double>({
				{ U"Camera2D c(Vec2(100, 50), 2); Mat3x2 m = c.getMat3x2(Point(800, 600)); return m._31;", 200.0 },
				{ U"Camera2D c(Vec2(100, 50), 2); Mat3x2 m = c.getMat3x2(Point(800, 600)); return m._32;", 200.0 },
				{ U"Camera2D c(Vec2(100, 50), 2); Mat3x2 m = c.getMat3x2(Point(800, 600)); return m._11 + m._22;", 4.0 },
				{ U"Camera2D c; return c.getScale() + c.getTargetScale() + c.getCenter().x;", 2.0 },
				{ U"Camera2D c(Vec2(1, 2), 3); c.setScale(5); return c.getScale() * 10 + c.getTargetScale();", 53.0 },
				{ U"Camera2D c(Vec2(1, 2)); c.setTargetCenter(Vec2(7, 8)); return c.getTargetCenter().y * 10 + c.getCenter().y;", 82.0 },
				{ U"Camera2D c(Vec2(1, 2)); c.setTargetScale(4); c.jumpTo(Vec2(9, 9), 0.5); return c.getTargetScale() + c.getTargetCenter().x;", 9.5 },
				{ U"Camera2D c(Vec2(1, 2), 3); Camera2D d(c); Camera2D e; e = d; return e.getScale() + e.getCenter().y;", 5.0 },
			});
			// At scale 2 the region is 800 / 2 by 600 / 2, centered on (100, 50), so its corner is
			// at 100 - 200 and 50 - 150.
			expectExactly<RectF>({
				{ U"Camera2D c(Vec2(100, 50), 2); return c.getRegion(Point(800, 600));", RectF{ -100, -100, 400, 300 } },
			});
		}

		TEST_F(ScriptCamera, ARecordKeepsItsNumbersOverThePresetsKeys)
		{
			const Evaluated<Camera2D> noControl = eval<Camera2D>(U"Camera2DParameters p = Camera2DParameters::NoControl();"
				U" p.controlSpeedFactor = 10; return Camera2D(Vec2(1, 2), 3, p);");
			// A script that fails gives no value, so the test has to stop here before the optional
			// is dereferenced.
			ASSERT_TRUE(noControl.value.has_value()) << noControl.error;
			const Camera2DParameters& parameters = noControl.value->getParameters();
			EXPECT_EQ(parameters.controlSpeedFactor, 10.0);
			EXPECT_EQ(parameters.wheelScaleFactor, 1.0);
			EXPECT_FALSE(parameters.moveToUp) << "the preset has no movement keys";
			EXPECT_FALSE(parameters.zoomIn);

			// The opposite case: changing one number of a preset that has keys must not lose them.
			const Evaluated<Camera2D> keyboard = eval<Camera2D>(U"Camera2DParameters p = Camera2DParameters::KeyboardOnly();"
				U" p.minScale = 0.5; return Camera2D(Vec2(0, 0), 1, p);");
			ASSERT_TRUE(keyboard.value.has_value()) << keyboard.error;
			EXPECT_EQ(keyboard.value->getParameters().minScale, 0.5);
			EXPECT_TRUE(keyboard.value->getParameters().moveToUp);
			EXPECT_TRUE(keyboard.value->getParameters().zoomOut);
			EXPECT_EQ(keyboard.value->getCenter(), Vec2(0, 0));
		}
	}
}
