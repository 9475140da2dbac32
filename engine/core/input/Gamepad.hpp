// Game controllers read as DirectInput reads them: up to 16 pads by slot, through Gamepad(i).
//
//	if (const auto& pad = Gamepad(0)) { if (pad.buttons.size() > 0 && pad.buttons[0].down()) { ... } }
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	struct GamepadInfo
	{
		uint32 playerIndex = 0;

		uint32 vendorID = 0;

		uint32 productID = 0;

		String name;
	};

	/// One pad slot as a program reads it; its values change only in the frame's update.
	class Gamepad_impl
	{
	public:
		explicit Gamepad_impl(uint32 playerIndex) noexcept;

		uint32 playerIndex = 0;

		/// -1 to 1: the pad's X, Y, Z, Rx, Ry and Rz axes that it has, then its sliders.
		Array<double> axes;

		/// Its buttons (codes 0 up), then four per hat switch (up, right, down, left).
		Array<Input> buttons;

		Input povUp;

		Input povDown;

		Input povLeft;

		Input povRight;

		[[nodiscard]]
		bool isConnected() const;

		[[nodiscard]]
		explicit operator bool() const { return isConnected(); }

		[[nodiscard]]
		const GamepadInfo& getInfo() const;

		/// The first hat switch's direction in degrees (0, 45, ..., 315, clockwise from up);
		/// none when it is centred or the pad has none.
		[[nodiscard]]
		Optional<int32> povAngle() const;
	};

	/// Gamepad(i): pad slot i, 0 to 15.
	struct Gamepad_helper
	{
		[[nodiscard]]
		const Gamepad_impl& operator()(uint32 playerIndex) const;

		/// The connected pads, in slot order.
		[[nodiscard]]
		Array<GamepadInfo> enumerate() const;
	};

	inline constexpr Gamepad_helper Gamepad;

	namespace detail
	{
		/// A hat switch's value in hundredths of degrees as its direction bits (1 up, 2 right,
		/// 4 down, 8 left); 0 when centred.
		[[nodiscard]]
		uint8 HatDirectionBits(uint32 value) noexcept;

		/// The angle of the direction bits: 0, 45, ..., 315 clockwise from up; none without one.
		[[nodiscard]]
		Optional<int32> HatAngle(uint8 bits) noexcept;
	}
}
