// XInput controllers: four user indices, read through XInput(i).
//
//	if (XInput(0).buttonA.down()) { ... }
//	const double x = XInput(0).leftThumbX;
#pragma once
#include "base/Optional.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	/// How a dead zone applies to a stick.
	enum class DeadZoneType : uint8
	{
		None, ///< No dead zone.

		/// Each axis of a stick on its own.
		Independent,

		/// A stick's length, keeping its direction.
		Circular,
	};

	/// Values within `size` of zero read 0; the rest are stretched so that `maxValue` reads 1.
	struct DeadZone
	{
		double size = 0.0; ///< The distance from zero that reads 0.

		double maxValue = 1.0; ///< The value that reads 1.

		DeadZoneType type = DeadZoneType::None; ///< How the dead zone applies.
	};

	/// The strength of a controller's two motors.
	struct XInputVibration
	{
		/// 0 to 1.
		double leftMotor = 0.0;

		/// 0 to 1.
		double rightMotor = 0.0;
	};

	/// One controller as a program reads it; its values change only in the frame's update.
	class XInput_impl
	{
	public:
		/// The controller of the given user index.
		explicit XInput_impl(uint32 playerIndex) noexcept;

		uint32 playerIndex = 0; ///< The user index, 0 to 3.

		Input buttonUp; ///< D-pad up.
		Input buttonDown; ///< D-pad down.
		Input buttonLeft; ///< D-pad left.
		Input buttonRight; ///< D-pad right.
		Input buttonStart; ///< Start.
		Input buttonMenu; ///< Menu (the same button as Start).
		Input buttonBack; ///< Back.
		Input buttonView; ///< View (the same button as Back).
		Input buttonLThumb; ///< Pressing the left stick.
		Input buttonRThumb; ///< Pressing the right stick.
		Input buttonLB; ///< The left shoulder button.
		Input buttonRB; ///< The right shoulder button.
		Input buttonA; ///< A.
		Input buttonB; ///< B.
		Input buttonX; ///< X.
		Input buttonY; ///< Y.

		/// 0 to 1.
		double leftTrigger = 0.0;

		double rightTrigger = 0.0; ///< The right trigger, 0 to 1.

		/// -1 to 1, y up.
		double leftThumbX = 0.0;

		double leftThumbY = 0.0; ///< The left stick's y, -1 to 1, up positive.

		double rightThumbX = 0.0; ///< The right stick's x, -1 to 1.

		double rightThumbY = 0.0; ///< The right stick's y, -1 to 1, up positive.

		/// True when the controller is connected.
		[[nodiscard]]
		bool isConnected() const;

		/// True when the controller is connected.
		[[nodiscard]]
		explicit operator bool() const { return isConnected(); }

		/// Sets the dead zone of a trigger or a stick; the default removes it.
		///@{
		void setLeftTriggerDeadZone(const DeadZone& deadZone = {}) const;

		void setRightTriggerDeadZone(const DeadZone& deadZone = {}) const;

		void setLeftThumbDeadZone(const DeadZone& deadZone = {}) const;

		void setRightThumbDeadZone(const DeadZone& deadZone = {}) const;
		///@}

		/// Both motors, each clamped to 0 to 1; sent even while vibration is paused.
		void setVibration(const XInputVibration& vibration) const;

		/// What setVibration last sent.
		[[nodiscard]]
		const XInputVibration& getVibration() const;

		/// Stops the motors, keeping the stored vibration.
		void pauseVibration() const;

		/// Sends the stored vibration again after pauseVibration.
		void resumeVibration() const;

		/// Stops the motors and clears the stored vibration.
		void stopVibration() const;

		/// 0 up, 1 right, 2 down, 3 left; none while the stick is nearer the centre than `threshold`.
		[[nodiscard]]
		Optional<int32> leftThumbD4(double threshold = 0.2) const;

		/// 0 up, 1 up-right, ..., 7 up-left, clockwise.
		[[nodiscard]]
		Optional<int32> leftThumbD8(double threshold = 0.2) const;

		/// The right stick's direction among 4, as leftThumbD4().
		[[nodiscard]]
		Optional<int32> rightThumbD4(double threshold = 0.2) const;

		/// The right stick's direction among 8, as leftThumbD8().
		[[nodiscard]]
		Optional<int32> rightThumbD8(double threshold = 0.2) const;
	};

	/// XInput(i): controller i, 0 to 3.
	struct XInput_helper
	{
		/// Controller `playerIndex`, 0 to 3.
		[[nodiscard]]
		const XInput_impl& operator()(uint32 playerIndex) const;
	};

	/// The XInput controllers: XInput(0) to XInput(3), each a controller as the program reads it
	/// (its values change only in the frame's update). A controller is true while it is connected
	/// (`isConnected()`); its buttons are inputs, as keys are (`buttonA`, `buttonB`, `buttonX`,
	/// `buttonY`, `buttonLB`, `buttonRB`, `buttonStart` or `buttonMenu`, `buttonBack` or
	/// `buttonView`, `buttonLThumb`, `buttonRThumb` and the D-pad's `buttonUp`, `buttonDown`,
	/// `buttonLeft`, `buttonRight`); `leftTrigger` and `rightTrigger` read 0 to 1, `leftThumbX`,
	/// `leftThumbY`, `rightThumbX` and `rightThumbY` -1 to 1 (y up), and `leftThumbD4()`,
	/// `leftThumbD8()` (and the right stick's) give a stick's direction among 4 or 8, clockwise
	/// from up. `setLeftThumbDeadZone` and its kin set a `DeadZone`; `setVibration` sets the two
	/// motors (`XInputVibration`), `pauseVibration`, `resumeVibration` and `stopVibration` stop and
	/// start them.
	///
	/// @code
	/// Vec2 pos{ 400, 300 };
	///
	/// if (const auto& pad = XInput(0))
	/// {
	/// 	pos += Vec2{ pad.leftThumbX, -pad.leftThumbY } * 300 * Scene::DeltaTime();
	///
	/// 	if (pad.buttonA.down())
	/// 	{
	/// 		pad.setVibration({ 0.5, 0.5 });
	/// 	}
	/// }
	/// @endcode
	inline constexpr XInput_helper XInput;

	namespace detail
	{
		/// The direction of a stick at (x, y) among 4 (`D4`) or 8 sectors, clockwise from up.
		[[nodiscard]]
		Optional<int32> StickDirection(double x, double y, double threshold, int32 sectors);

		/// One axis through a dead zone (not of type None), clamped to -1 to 1.
		[[nodiscard]]
		double ApplyDeadZone(double value, const DeadZone& deadZone);
	}
}
