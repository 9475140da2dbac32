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
	/// What identifies a connected pad.
	struct GamepadInfo
	{
		uint32 playerIndex = 0; ///< The pad's slot.

		uint32 vendorID = 0; ///< The USB vendor ID.

		uint32 productID = 0; ///< The USB product ID.

		String name; ///< The pad's name.
	};

	/// One pad slot as a program reads it; its values change only in the frame's update.
	class Gamepad_impl
	{
	public:
		/// The pad in the given slot.
		explicit Gamepad_impl(uint32 playerIndex) noexcept;

		uint32 playerIndex = 0; ///< The slot, 0 to 15.

		/// -1 to 1: the pad's X, Y, Z, Rx, Ry and Rz axes that it has, then its sliders.
		Array<double> axes;

		/// Its buttons (codes 0 up), then four per hat switch (up, right, down, left).
		Array<Input> buttons;

		Input povUp; ///< The first hat switch up.

		Input povDown; ///< The first hat switch down.

		Input povLeft; ///< The first hat switch left.

		Input povRight; ///< The first hat switch right.

		/// True when a pad is connected in this slot.
		[[nodiscard]]
		bool isConnected() const;

		/// True when a pad is connected in this slot.
		[[nodiscard]]
		explicit operator bool() const { return isConnected(); }

		/// The pad's slot, IDs and name.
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
		/// Pad slot `playerIndex`, 0 to 15.
		[[nodiscard]]
		const Gamepad_impl& operator()(uint32 playerIndex) const;

		/// The connected pads, in slot order.
		[[nodiscard]]
		Array<GamepadInfo> enumerate() const;
	};

	/// The gamepads: Gamepad(0) to Gamepad(15), each a pad slot as the program reads it (its
	/// values change only in the frame's update). A slot is true while a pad is connected in it
	/// (`isConnected()`); it holds its `buttons` (inputs, as keys are: `down()`, `pressed()`,
	/// `up()`; then four per hat switch), its `axes` (-1 to 1: X, Y, Z, Rx, Ry and Rz as the pad
	/// has them, then its sliders), the first hat switch as `povUp`, `povDown`, `povLeft` and
	/// `povRight` and as `povAngle()` in degrees, and `getInfo()`, the pad's `GamepadInfo`.
	/// `Gamepad.enumerate()` lists the connected pads.
	///
	/// @code
	/// Vec2 pos{ 400, 300 };
	///
	/// if (const auto& pad = Gamepad(0))
	/// {
	/// 	pos.x += pad.axes.isEmpty() ? 0.0 : (pad.axes[0] * 300 * Scene::DeltaTime());
	///
	/// 	if ((not pad.buttons.isEmpty()) && pad.buttons[0].down())
	/// 	{
	/// 		Print << U"button 0 of " << pad.getInfo().name;
	/// 	}
	/// }
	/// @endcode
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
