/*
 * Runs short scripts against the input values, the controller type and the input queries, each
 * test walking a table of script bodies and expected results. The first two tests evaluate a body
 * to one bool that joins several checks with &&, so a failure names the body but not the check.
 * The last one compares printed text instead, which lets a single script show names, states and
 * durations. No device is pressed or connected, so the queries are expected to report idle values.
 */
#include "ScriptFixture.hpp"
#include "ScriptPrintRun.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptInput = ScriptTest;

		TEST_F(ScriptInput, InputsAreFourBytesComparedInOrder)
		{
			// In the packed number the low byte is the device, 1 for a key and 2 for the mouse,
			// and the next byte is the code: KeyEscape is 0x1B01. Ordering weighs the device
			// first, so keys come before mouse buttons, although as plain numbers 0x1B01 exceeds
			// MouseL's 2.
			const std::pair<const char32*, bool> cases[] = {
				{ U"Input i; return i.asUint32() == 0 && i.code() == 0 && i.playerIndex() == 0 && i == Input();", true },
				{ U"return KeyEscape.asUint32() == 0x1B01 && MouseL.asUint32() == 2 && MouseX5.asUint32() == 0x0702;", true },
				{ U"return KeyColon_JIS == KeySemicolon_US && KeyYen_JIS == KeyBackslash_US && KeyCaret_JIS == KeyApostrophe_US;", true },
				{ U"return KeyA.opCmp(KeyB) == -1 && KeyB.opCmp(KeyA) == 1 && KeyA.opCmp(KeyA) == 0 && KeyA < KeyB;", true },
				{ U"return KeyUnderscore_JIS < MouseL && KeyCancel < MouseL && KeyF24 < MouseR;", true },
				{ U"Input a(KeyZ); return a == KeyZ && a.code() == 0x5A && a != KeyY;", true },
				{ U"return KeyNumEnter.code() == 0x6C && KeyRightCommand.code() == 0xDA && KeyEqual_US.code() == 0xBB;", true },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<bool>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << result.error;
			}
		}

		TEST_F(ScriptInput, AControllerValueHasItsButtonsAndStickDirections)
		{
			// Directions count clockwise from 0 at up, in quarters for D4 and eighths for D8. A
			// stick at (0.5, -0.5) points down and right, which is 3 in eighths, and D4 settles
			// that tie as 1, right. A stick at rest has no direction, nor has one pushed by 1 when
			// the threshold passed is 2.
			const std::pair<const char32*, bool> cases[] = {
				{ U"XInput_impl x(2); return x.playerIndex == 2 && x.buttonA.playerIndex() == 2 && x.buttonA.code() == 12 && x.buttonStart == x.buttonMenu"
				  U" && x.buttonBack == x.buttonView && x.buttonY.code() == 15 && not x.leftThumbD4().has_value() && x.leftTrigger == 0;", true },
				{ U"XInput_impl x(0); x.leftThumbY = 1; return x.leftThumbD4().value() == 0 && x.leftThumbD8().value() == 0 && not x.leftThumbD4(2).has_value();", true },
				{ U"XInput_impl x(0); x.rightThumbX = 0.5; x.rightThumbY = -0.5; return x.rightThumbD4().value() == 1 && x.rightThumbD8().value() == 3;", true },
				{ U"XInput_impl x(0); x.leftThumbX = -1; return x.leftThumbD4().value() == 3 && x.leftThumbD8().value() == 6;", true },
				{ U"XInputVibration v; return v.leftMotor == 0 && v.rightMotor == 0;", true },
				// Without an engine every controller is absent and keeps no vibration.
				{ U"XInputVibration v; v.leftMotor = 1; XInput(0).setVibration(v); return not XInput(0).isConnected() && not XInput(9) && XInput(0).getVibration().leftMotor == 0;", true },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<bool>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << result.error;
			}
		}

		TEST(ScriptInputEngine, QueriesReachTheInputComponents)
		{
			// Values are printed without separators, so "0000" is four results in a row. An
			// unconnected controller among the first four still keeps its vibration, with a motor
			// value of 2 held as 1 until stopVibration sets it to 0, whereas number 7 keeps
			// nothing and reads back 0.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Print << KeyA.name() << \" \" << MouseL.name() << \" \" << XInput(0).buttonA.name();", U"A MouseL XInput-A\n" },
				{ U"Print << KeyA.down() << KeyA.pressed() << KeyA.up() << MouseR.pressed() << \" \" << KeyA.pressedDuration();", U"falsefalsefalsefalse 0s\n" },
				{ U"Print << Keyboard::GetAllInputs().size() << Mouse::GetAllInputs().size() << Mouse::Wheel() << Mouse::WheelH();", U"0000\n" },
				// Controller numbers past the four the component keeps are controllers never connected.
				{ U"Print << XInput(4).isConnected() << XInput(4294967296).isConnected() << XInput(3).isConnected();", U"falsefalsefalse\n" },
				{ U"XInputVibration v; v.leftMotor = 0.5; XInput_impl x(7); x.setVibration(v); x.pauseVibration(); x.resumeVibration(); Print << x.getVibration().leftMotor << bool(x); x.stopVibration();", U"0false\n" },
				{ U"XInputVibration v; v.rightMotor = 2; XInput(1).setVibration(v); Print << XInput(1).getVibration().rightMotor; XInput(1).stopVibration(); Print << XInput(1).getVibration().rightMotor;", U"1\n0\n" },
			};

			// Print ends its output with a line break, which is why each expected text has a
			// newline after its last value.
			ExpectPrintedLines(cases);
		}
	}
}
