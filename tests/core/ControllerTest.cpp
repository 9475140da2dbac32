// XInput controllers, DirectInput-style gamepads and the pen tablet, over fake back ends that
// report raw device states.
#include <cmath>
#include <numbers>
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "core/input/detail/CGamepad.hpp"
#include "core/input/detail/CPentablet.hpp"
#include "core/input/detail/CXInput.hpp"
#include "base/detail/ProcessClockSource.hpp"
#include "fakes/FakeControllers.hpp"
#include "fakes/ScriptedClock.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
using fakes::FakeJoystickBackend;
using fakes::FakeXInputBackend;
using platform::input::XInputGamepad;

namespace
{
	// A component over a fake the test keeps a pointer to.
	struct XInputRig
	{
		FakeXInputBackend* fake = nullptr;

		CXInput xinput{ [this]
			{
				auto backend = std::make_unique<FakeXInputBackend>();
				fake = backend.get();
				return backend;
			} };

		XInputRig()
		{
			xinput.init();
		}
	};

	constexpr uint16 BitA = (1u << 12);
}

TEST(XInput, RawStatesThroughTheDeadZones)
{
	const DeadZone none{};
	const DeadZone trigger{ 0.1, 0.9, DeadZoneType::Independent };
	const DeadZone circular{ 0.2, 1.0, DeadZoneType::Circular };

	struct Row
	{
		const char* what;
		XInputGamepad raw;
		DeadZone triggerZone, stickZone;
		double leftTrigger, x, y;
	};

	// A stick of length 0.1 up and to the right: 0.1 * (cos 45°, sin 45°) in raw units.
	const int16 tenth = static_cast<int16>(std::lround(0.1 * std::numbers::sqrt2 / 2.0 * 32767.5 - 0.5));

	const Row rows[] = {
		{ "full trigger", { 0, 255, 0, 0, 0, 0, 0 }, none, none, 1.0, 1.5259021896696422e-05, 1.5259021896696422e-05 },
		{ "full trigger past its zone's maximum is clamped", { 0, 255, 0, 0, 0, 0, 0 }, trigger, none, 1.0, 1.5259021896696422e-05, 1.5259021896696422e-05 },
		{ "a light trigger inside its zone", { 0, 20, 0, 0, 0, 0, 0 }, trigger, none, 0.0, 1.5259021896696422e-05, 1.5259021896696422e-05 },
		{ "stick at both ends", { 0, 0, 0, -32768, 32767, 0, 0 }, none, none, 0.0, -1.0, 1.0 },
		{ "a short stick in a circular zone", { 0, 0, 0, tenth, tenth, 0, 0 }, none, circular, 0.0, 0.0, 0.0 },
		{ "a full stick keeps its length in a circular zone", { 0, 0, 0, 32767, 0, 0, 0 }, none, circular, 0.0, 1.0, 1.5259021896696422e-05 },
	};

	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.what);
		XInputRig rig;
		rig.xinput.setDeadZone(0, 0, row.triggerZone);
		rig.xinput.setDeadZone(0, 2, row.stickZone);
		rig.fake->controllers[0] = row.raw;
		rig.xinput.update(true);

		const XInput_impl& view = rig.xinput.getState(0);
		EXPECT_EQ(view.leftTrigger, row.leftTrigger);
		EXPECT_NEAR(view.leftThumbX, row.x, 1e-9);
		EXPECT_NEAR(view.leftThumbY, row.y, 1e-9);
	}

	// A centred stick reads just off the centre, as the raw value's half step puts it.
	{
		XInputRig centred;
		centred.fake->controllers[0] = XInputGamepad{};
		centred.xinput.update(true);
		EXPECT_EQ(centred.xinput.getState(0).leftThumbX, 1.5259021896696422e-05);
	}

	// The full stick in the circular zone keeps its direction and length exactly.
	XInputRig rig;
	rig.xinput.setDeadZone(0, 2, circular);
	rig.fake->controllers[0] = XInputGamepad{ 0, 0, 0, 32767, 32767, 0, 0 };
	rig.xinput.update(true);
	const XInput_impl& view = rig.xinput.getState(0);
	EXPECT_NEAR(std::hypot(view.leftThumbX, view.leftThumbY), 1.0, 1e-12);
	EXPECT_EQ(view.leftThumbX, view.leftThumbY);
}

TEST(XInput, StickDirections)
{
	struct Row
	{
		double degrees, length;
		int32 sectors;
		Optional<int32> direction;
	};

	const Row rows[] = {
		{ 90.0, 1.0, 8, 2 },
		{ -140.0, 1.0, 4, 2 },
		{ -130.0, 1.0, 4, 3 },
		{ 180.0, 1.0, 4, 2 },
		{ 0.0, 1.0, 4, 0 },
		{ 45.0, 1.0, 8, 1 },
		{ -45.0, 1.0, 8, 7 },
		{ -170.0, 1.0, 8, 4 },
		{ 30.0, 0.19, 4, none },
		{ 30.0, 0.2, 4, 0 },
	};

	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.degrees);
		const double radians = (row.degrees * std::numbers::pi / 180.0);
		// Clockwise from straight up: x = sin, y = cos.
		const double x = (row.length * std::sin(radians)), y = (row.length * std::cos(radians));
		EXPECT_EQ(detail::StickDirection(x, y, 0.2, row.sectors), row.direction);
	}

	EXPECT_EQ(detail::StickDirection(0.0, 0.2, 0.2, 8), 0);
}

TEST(XInput, ConnectionsAreLoggedAndAVanishedControllerNeverReleasesItsButtons)
{
	test::LogCapture log;
	XInputRig rig;

	// Plugged in after start: noticed only on a frame with a device change.
	rig.fake->controllers[0] = XInputGamepad{ BitA };
	rig.xinput.update(false);
	EXPECT_FALSE(rig.xinput.isConnected(0));
	rig.xinput.update(true);
	EXPECT_TRUE(rig.xinput.isConnected(0));
	EXPECT_TRUE(rig.xinput.down(0, 12));
	EXPECT_TRUE(log.contains(LogLevel::Info, U"🎮 XInput(0) connected"));

	rig.xinput.setVibration(0, XInputVibration{ 0.5, 0.25 });
	rig.xinput.pauseVibration(0);

	// Unplugged with A held: the connected one is asked every frame.
	rig.fake->controllers[0].reset();
	rig.xinput.update(false);
	EXPECT_FALSE(rig.xinput.isConnected(0));
	EXPECT_TRUE(log.contains(LogLevel::Info, U"🎮 XInput(0) disconnected"));
	EXPECT_FALSE(rig.xinput.up(0, 12));
	EXPECT_FALSE(rig.xinput.pressed(0, 12));
	EXPECT_EQ(rig.xinput.pressedDuration(0, 12).count(), 0.0);
	EXPECT_EQ(rig.xinput.getVibration(0).leftMotor, 0.0);

	// Paused was cleared: resuming sends nothing.
	const size_t calls = rig.fake->motorCalls.size();
	rig.xinput.resumeVibration(0);
	EXPECT_EQ(rig.fake->motorCalls.size(), calls);

	rig.xinput.update(false);
	EXPECT_FALSE(rig.xinput.up(0, 12));

	// Only connected controllers are asked on a frame without a device change.
	rig.fake->reads = {};
	rig.fake->controllers[2] = XInputGamepad{};
	rig.xinput.update(true);
	rig.xinput.update(false);
	EXPECT_EQ(rig.fake->reads, (std::array<int, 4>{ 1, 1, 2, 1 }));
}

TEST(XInput, VibrationIsClampedSentAndResumed)
{
	XInputRig rig;
	rig.fake->controllers[1] = XInputGamepad{};
	rig.xinput.update(true);
	using Call = FakeXInputBackend::MotorCall;

	rig.xinput.setVibration(1, XInputVibration{ 1.5, 0.5 });
	EXPECT_EQ(rig.fake->motorCalls.back(), (Call{ 1, 65535, 32767 }));
	EXPECT_EQ(rig.xinput.getVibration(1).leftMotor, 1.0);

	rig.xinput.pauseVibration(1);
	EXPECT_EQ(rig.fake->motorCalls.back(), (Call{ 1, 0, 0 }));

	// A change while paused vibrates at once; resuming sends it again and clears the pause.
	rig.xinput.setVibration(1, XInputVibration{ 0.25, -1.0 });
	EXPECT_EQ(rig.fake->motorCalls.back(), (Call{ 1, 16383, 0 }));
	rig.xinput.resumeVibration(1);
	EXPECT_EQ(rig.fake->motorCalls.back(), (Call{ 1, 16383, 0 }));
	const size_t calls = rig.fake->motorCalls.size();
	rig.xinput.resumeVibration(1);
	EXPECT_EQ(rig.fake->motorCalls.size(), calls);
}

// The back end keeps a speed for 65,535 ms; a vibration holds until it is changed, however long, and
// the motors do what the last call asked (nothing after a pause, the new values after a set, paused
// or not), frame after frame on a clock that moves a second a frame.
TEST(XInput, AVibrationHoldsUntilItIsChangedAndTheMotorsAgreeWithIt)
{
	fakes::ScriptedClock clock;
	clock.now = 1'000'000;
	struct Installed
	{
		explicit Installed(IClockSource& source) { detail::SetProcessClockSource(&source); }
		~Installed() { detail::SetProcessClockSource(nullptr); }
	} installed{ clock };
	XInputRig rig;
	rig.fake->controllers[0] = XInputGamepad{};
	rig.xinput.update(true);
	using Motors = std::pair<uint16, uint16>;
	const Motors still{ 0, 0 };

	const auto seconds = [&](const int count, const uint32 index, const Motors expected)
		{
			for (int second = 0; second < count; ++second)
			{
				clock.advanceMillisec(1000);
				rig.xinput.update(false);
				ASSERT_EQ(rig.fake->motors(index), expected) << "after " << (second + 1) << " s";
			}
		};

	rig.xinput.setVibration(0, XInputVibration{ 0.5, 0.25 });
	seconds(200, 0, Motors{ 32767, 16383 });
	rig.xinput.pauseVibration(0);
	seconds(100, 0, still);
	rig.xinput.resumeVibration(0);
	seconds(100, 0, Motors{ 32767, 16383 });

	// Paused, then set: it vibrates at once with the new values and holds them, the pause
	// notwithstanding; resuming sends the same again.
	rig.xinput.pauseVibration(0);
	seconds(10, 0, still);
	rig.xinput.setVibration(0, XInputVibration{ 0.75, 0.5 });
	EXPECT_EQ(rig.fake->motors(0), (Motors{ 49151, 32767 }));
	seconds(200, 0, Motors{ 49151, 32767 });
	EXPECT_EQ(rig.xinput.getVibration(0).leftMotor, 0.75);
	rig.xinput.resumeVibration(0);
	seconds(100, 0, Motors{ 49151, 32767 });
	rig.xinput.setVibration(0, XInputVibration{});
	EXPECT_EQ(rig.fake->motors(0), still);
	seconds(10, 0, still);

	// Set while nothing is plugged in at the index: the controller that arrives is only found and
	// read, and stays still until the program sets a vibration again.
	rig.xinput.setVibration(2, XInputVibration{ 1.0, 1.0 });
	const size_t callsBefore = rig.fake->motorCalls.size();
	rig.fake->controllers[2] = XInputGamepad{ BitA };
	rig.xinput.update(true);
	EXPECT_TRUE(rig.xinput.isConnected(2));
	EXPECT_TRUE(rig.xinput.down(2, 12));
	EXPECT_EQ(rig.fake->motorCalls.size(), callsBefore) << "nothing is sent to the controller that arrives";
	seconds(100, 2, still);
	rig.xinput.setVibration(2, XInputVibration{ 1.0, 1.0 });
	seconds(100, 2, Motors{ 65535, 65535 });
}

TEST(XInput, WithoutTheLibraryNothingIsConnectedOrSent)
{
	test::LogCapture log;
	CXInput xinput{ [] { return nullptr; } };
	xinput.init();
	xinput.update(true);
	xinput.setVibration(0, XInputVibration{ 1.0, 1.0 });

	EXPECT_FALSE(xinput.isConnected(0));
	EXPECT_FALSE(xinput.pressed(0, 12));
	EXPECT_EQ(xinput.getState(0).leftThumbX, 0.0);
	EXPECT_TRUE(log.texts().empty());

	// Indices and codes out of range answer as a missing controller.
	EXPECT_FALSE(xinput.down(4, 0));
	EXPECT_FALSE(xinput.down(0, 16));
	EXPECT_EQ(xinput.getState(9).leftTrigger, 0.0);
}

namespace
{
	struct GamepadRig
	{
		FakeJoystickBackend* fake = nullptr;

		int loads = 0;

		bool loadFails = false;

		// The pads the back end has when it is made.
		std::function<void(FakeJoystickBackend&)> attachAtStart;

		CGamepad gamepad{ [this]() -> std::unique_ptr<platform::input::IJoystickBackend>
			{
				++loads;

				if (loadFails)
				{
					return nullptr;
				}

				auto backend = std::make_unique<FakeJoystickBackend>();
				fake = backend.get();

				if (attachAtStart)
				{
					attachAtStart(*backend);
				}

				return backend;
			} };
	};

	constexpr platform::input::JoystickObjectCounts TwelveButtonsOneHat{ 2, 0, 12, 1 };
}

TEST(Gamepad, ButtonsHatAndAxesOfAPad)
{
	GamepadRig rig;
	rig.attachAtStart = [](FakeJoystickBackend& fake) { fake.attach(7, "Fake Pad", TwelveButtonsOneHat); };
	ASSERT_TRUE(rig.gamepad.isConnected(0));

	auto& pad = rig.fake->pads.at(7);
	const Gamepad_impl& view = rig.gamepad.getPad(0);
	EXPECT_EQ(view.buttons.size(), 16u);
	EXPECT_EQ(view.buttons[15], (Input{ InputDeviceType::Gamepad, 15, 0 }));
	EXPECT_EQ(rig.gamepad.getInfo(0).name, U"Fake Pad");

	struct Row
	{
		uint32 pov;
		bool up, right, down, left;
		Optional<int32> angle;
	};

	const Row rows[] = {
		{ 0, true, false, false, false, 0 },
		{ 4499, true, false, false, false, 0 },
		{ 4500, true, true, false, false, 45 },
		{ 13500, false, true, true, false, 135 },
		{ 27000, false, false, false, true, 270 },
		{ 31500, true, false, false, true, 315 },
		{ 65535, false, false, false, false, none },
		{ 0xFFFF'FFFF, false, false, false, false, none },
	};

	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.pov);
		pad.state.povs[0] = row.pov;
		rig.gamepad.update();

		// Codes 12 to 15 follow the twelve buttons; 128 to 131 are the same directions.
		const bool held[4] = { row.up, row.right, row.down, row.left };

		for (uint32 direction = 0; direction < 4; ++direction)
		{
			EXPECT_EQ(rig.gamepad.pressed(0, 12 + direction), held[direction]) << direction;
			EXPECT_EQ(rig.gamepad.pressed(0, 128 + direction), held[direction]) << direction;
		}

		EXPECT_EQ(rig.gamepad.getPOVAngle(0), row.angle);
	}

	pad.state.axes[0] = -32768;
	pad.state.axes[1] = 32767;
	pad.state.buttons[11] = 0x80;
	rig.gamepad.update();
	EXPECT_EQ(view.axes, (Array<double>{ -1.0, 1.0 }));
	EXPECT_TRUE(rig.gamepad.down(0, 11));
	EXPECT_TRUE(Input(InputDeviceType::Gamepad, 11, 0).name() == U"Gamepad-Button11");
	EXPECT_FALSE(rig.gamepad.pressed(0, 200));
	EXPECT_FALSE(rig.gamepad.pressed(0, 16));
	EXPECT_FALSE(rig.gamepad.pressed(1, 0));
}

TEST(Gamepad, ArrivalAndRemovalAreLoggedAndAHeldButtonIsForgotten)
{
	test::LogCapture log;
	GamepadRig rig;

	// Nothing is made until a program asks; a back end that cannot start is tried again.
	rig.gamepad.update();
	rig.gamepad.onDeviceArrival();
	EXPECT_EQ(rig.loads, 0);
	rig.loadFails = true;
	EXPECT_FALSE(rig.gamepad.isConnected(0));
	rig.loadFails = false;
	EXPECT_TRUE(rig.gamepad.enumerate().empty());
	EXPECT_EQ(rig.loads, 2);

	auto& pad = rig.fake->attach(3, "Fake Pad", TwelveButtonsOneHat);
	pad.state.buttons[0] = 0x80;
	rig.gamepad.onDeviceArrival();
	rig.gamepad.onDeviceArrival();
	rig.gamepad.update();
	EXPECT_TRUE(rig.gamepad.pressed(0, 0));
	EXPECT_EQ(rig.gamepad.enumerate().size(), 1u);
	EXPECT_EQ(rig.fake->openDevices, 1);
	EXPECT_TRUE(log.contains(LogLevel::Info, U"🎮 Gamepad(0) `Fake Pad` connected"));

	pad.attached = false;
	rig.gamepad.onDeviceRemoval();
	EXPECT_EQ(log.texts().back(), U"🎮 Gamepad(0) disconnected");
	EXPECT_EQ(rig.fake->openDevices, 0);
	EXPECT_TRUE(rig.gamepad.isConnected(0));

	rig.gamepad.update();
	EXPECT_EQ(log.texts().back(), U"🎮 Gamepad(0) `Fake Pad` disconnected");
	EXPECT_FALSE(rig.gamepad.isConnected(0));
	EXPECT_FALSE(rig.gamepad.up(0, 0));
	EXPECT_FALSE(rig.gamepad.up(0, 128));
	EXPECT_TRUE(rig.gamepad.getPad(0).buttons.empty());
	EXPECT_EQ(rig.gamepad.getPOVAngle(0), none);
}

TEST(Gamepad, SixteenSlotsAtMost)
{
	GamepadRig rig;
	rig.attachAtStart = [](FakeJoystickBackend& fake)
		{
			for (int64 id = 0; id < 17; ++id)
			{
				fake.attach(id, "Pad", platform::input::JoystickObjectCounts{ 0, 0, 1, 0 });
			}
		};

	EXPECT_EQ(rig.gamepad.enumerate().size(), 16u);
	EXPECT_EQ(rig.fake->openDevices, 16);
	EXPECT_EQ(rig.gamepad.getPad(15).buttons.size(), 1u);
	EXPECT_EQ(rig.gamepad.getPOVAngle(15), none) << "the pad has no hat";
}

TEST(Pentablet, NoTabletIsEverAvailable)
{
	test::LogCapture log;
	CPentablet tablet;
	tablet.update();
	EXPECT_TRUE(log.texts().empty()) << "nothing is looked for before a program asks";

	const PentabletState& state = tablet.getState();
	EXPECT_EQ(state.pressure, 0.0);
	EXPECT_FALSE(state.pressureSupported);
	EXPECT_FALSE(tablet.isAvailable());
	EXPECT_EQ(log.texts(), (std::vector<String>{ U"ℹ️ Wintab is not available" }));
}
