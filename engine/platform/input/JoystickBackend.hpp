// The game controllers as the engine's gamepad component reads them, in DirectInput's terms: a
// list of attached devices, and per opened device its objects and one state record in the layout
// of DirectInput's extended joystick state.
#pragma once
#include <memory>
#include <string>
#include "base/Array.hpp"
#include "base/Common.hpp"

namespace qrv::platform::input
{
	struct JoystickDeviceInfo
	{
		/// Stays the same while the device is attached; never reused for another device.
		int64 instanceID = 0;

		/// UTF-8.
		std::string name;

		uint16 vendorID = 0;

		uint16 productID = 0;
	};

	/// How many objects of each kind a device has, within what the state record holds.
	struct JoystickObjectCounts
	{
		/// X, Y, Z, Rx, Ry, Rz: the first `axes` of them (at most 6).
		uint32 axes = 0;

		/// At most 2.
		uint32 sliders = 0;

		/// At most 128.
		uint32 buttons = 0;

		/// At most 4.
		uint32 hats = 0;
	};

	/// The extended joystick state (272 bytes), field for field.
	struct JoystickState
	{
		/// X, Y, Z, Rx, Ry, Rz, each -32768 to 32767.
		int32 axes[6];

		int32 sliders[2];

		/// Hundredths of degrees clockwise from up; 0xFFFFFFFF when centred.
		uint32 povs[4];

		/// 0x80 while pressed.
		uint8 buttons[128];

		/// Velocities, accelerations and forces: not reported, left zero.
		int32 motion[24];
	};

	static_assert(sizeof(JoystickState) == 272);

	class IJoystickDevice
	{
	public:
		virtual ~IJoystickDevice() = default;

		[[nodiscard]]
		virtual JoystickObjectCounts objectCounts() const = 0;

		/// Reads the current state; false when the device is gone.
		[[nodiscard]]
		virtual bool poll(JoystickState& state) = 0;
	};

	class IJoystickBackend
	{
	public:
		virtual ~IJoystickBackend() = default;

		/// The attached devices, game controllers included.
		[[nodiscard]]
		virtual Array<JoystickDeviceInfo> enumerate() = 0;

		/// Opens a device for reading; null when it cannot be set up.
		[[nodiscard]]
		virtual std::unique_ptr<IJoystickDevice> open(int64 instanceID) = 0;
	};

	/// SDL's joysticks; null when SDL's joystick support cannot start.
	[[nodiscard]]
	std::unique_ptr<IJoystickBackend> OpenJoystickBackend();
}
