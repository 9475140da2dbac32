// The XInput controllers as the engine's XInput component reads them: four user indices, each a
// raw state in XInput's own terms (button bits, byte triggers, signed 16-bit sticks with y up).
#pragma once
#include <memory>
#include "base/Common.hpp"

namespace qrv::platform::input
{
	/// One controller's state, as XInput reports it.
	struct XInputGamepad
	{
		/// Bit n is button code n: 0 to 3 the D-pad (up, down, left, right), 4 Start, 5 Back,
		/// 6 and 7 the stick presses, 8 and 9 the shoulders, 12 to 15 A, B, X, Y.
		uint16 buttons = 0;

		uint8 leftTrigger = 0;

		uint8 rightTrigger = 0;

		int16 thumbLX = 0;

		int16 thumbLY = 0;

		int16 thumbRX = 0;

		int16 thumbRY = 0;
	};

	/// How long the motors keep the speeds setState gave them: the caller sends them again within
	/// this time to hold them longer.
	inline constexpr uint32 MotorHoldMilliseconds = 0xFFFF;

	/// What the XInput library offers: a state to read and two motors to drive per user index.
	class IXInputBackend
	{
	public:
		virtual ~IXInputBackend() = default;

		/// The controller at user index 0 to 3; false when none is connected there.
		[[nodiscard]]
		virtual bool getState(uint32 index, XInputGamepad& state) = 0;

		/// Motor speeds 0 to 65535, kept for MotorHoldMilliseconds; false when no controller is
		/// connected there.
		virtual bool setState(uint32 index, uint16 leftMotor, uint16 rightMotor) = 0;
	};

	/// The game controllers SDL knows, each keeping the user index it was first given; null when
	/// SDL's game-controller support cannot start (there are then no controllers).
	[[nodiscard]]
	std::unique_ptr<IXInputBackend> OpenXInputBackend();
}
