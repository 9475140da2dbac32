// A controller plugged in while the program runs, made with SDL's virtual joystick API: the real
// back ends see it through the window's device events and the frame's update.
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "fakes/SDLEvents.hpp"
#include "fakes/VirtualController.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

TEST(ControllerDevice, AVirtualControllerReachesXInputAndGamepadThroughTheFrame)
{
	test::LogCapture log;
	bool connected[2]{}, downs[2]{}, ups[2]{}, stillConnected[2]{ true, true };
	String name;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			// The gamepads are looked for on the first question, so the pad arrives later.
			EXPECT_TRUE(Gamepad.enumerate().empty());

			fakes::VirtualController controller;
			ASSERT_TRUE(controller.attached());

			const auto nextFrame = [] { fakes::WaitForUIThread(); (void)System::Update(); };
			nextFrame();
			connected[0] = XInput(0).isConnected();
			connected[1] = Gamepad(0).isConnected();
			name = Gamepad(0).getInfo().name;

			// SDL's first controller button is A, and button 0 of the joystick.
			controller.setButton(0, true);
			nextFrame();
			downs[0] = XInput(0).buttonA.down();
			downs[1] = ((not Gamepad(0).buttons.empty()) && Gamepad(0).buttons[0].down());

			controller.setButton(0, false);
			nextFrame();
			ups[0] = XInput(0).buttonA.up();
			ups[1] = Gamepad(0).buttons[0].up();

			controller.unplug();
			nextFrame();
			stillConnected[0] = XInput(0).isConnected();
			stillConnected[1] = Gamepad(0).isConnected();
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_TRUE(connected[0]);
	EXPECT_TRUE(connected[1]);
	EXPECT_EQ(name, U"Virtual Controller");
	EXPECT_TRUE(downs[0]);
	EXPECT_TRUE(downs[1]);
	EXPECT_TRUE(ups[0]);
	EXPECT_TRUE(ups[1]);
	EXPECT_FALSE(stillConnected[0]);
	EXPECT_FALSE(stillConnected[1]);

	for (const char32* line : { U"🎮 XInput(0) connected", U"🎮 Gamepad(0) `Virtual Controller` connected",
		U"🎮 Gamepad(0) disconnected", U"🎮 Gamepad(0) `Virtual Controller` disconnected", U"🎮 XInput(0) disconnected" })
	{
		EXPECT_TRUE(log.contains(LogLevel::Info, line)) << Unicode::ToUTF8(line);
	}
}
