// XInput controllers: four user indices, read through XInput(i).
//
//	if (XInput(0).buttonA.down()) { ... }
//	const double x = XInput(0).leftThumbX;
#pragma once
#include "base/Optional.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	enum class DeadZoneType : uint8
	{
		None,

		/// Each axis of a stick on its own.
		Independent,

		/// A stick's length, keeping its direction.
		Circular,
	};

	/// Values within `size` of zero read 0; the rest are stretched so that `maxValue` reads 1.
	struct DeadZone
	{
		double size = 0.0;

		double maxValue = 1.0;

		DeadZoneType type = DeadZoneType::None;
	};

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
		explicit XInput_impl(uint32 playerIndex) noexcept;

		uint32 playerIndex = 0;

		Input buttonUp;
		Input buttonDown;
		Input buttonLeft;
		Input buttonRight;
		Input buttonStart;
		Input buttonMenu;
		Input buttonBack;
		Input buttonView;
		Input buttonLThumb;
		Input buttonRThumb;
		Input buttonLB;
		Input buttonRB;
		Input buttonA;
		Input buttonB;
		Input buttonX;
		Input buttonY;

		/// 0 to 1.
		double leftTrigger = 0.0;

		double rightTrigger = 0.0;

		/// -1 to 1, y up.
		double leftThumbX = 0.0;

		double leftThumbY = 0.0;

		double rightThumbX = 0.0;

		double rightThumbY = 0.0;

		[[nodiscard]]
		bool isConnected() const;

		[[nodiscard]]
		explicit operator bool() const { return isConnected(); }

		void setLeftTriggerDeadZone(const DeadZone& deadZone = {}) const;

		void setRightTriggerDeadZone(const DeadZone& deadZone = {}) const;

		void setLeftThumbDeadZone(const DeadZone& deadZone = {}) const;

		void setRightThumbDeadZone(const DeadZone& deadZone = {}) const;

		/// Both motors, each clamped to 0 to 1; sent even while vibration is paused.
		void setVibration(const XInputVibration& vibration) const;

		/// What setVibration last sent.
		[[nodiscard]]
		const XInputVibration& getVibration() const;

		void pauseVibration() const;

		/// Sends the stored vibration again after pauseVibration.
		void resumeVibration() const;

		void stopVibration() const;

		/// 0 up, 1 right, 2 down, 3 left; none while the stick is nearer the centre than `threshold`.
		[[nodiscard]]
		Optional<int32> leftThumbD4(double threshold = 0.2) const;

		/// 0 up, 1 up-right, ..., 7 up-left, clockwise.
		[[nodiscard]]
		Optional<int32> leftThumbD8(double threshold = 0.2) const;

		[[nodiscard]]
		Optional<int32> rightThumbD4(double threshold = 0.2) const;

		[[nodiscard]]
		Optional<int32> rightThumbD8(double threshold = 0.2) const;
	};

	/// XInput(i): controller i, 0 to 3.
	struct XInput_helper
	{
		[[nodiscard]]
		const XInput_impl& operator()(uint32 playerIndex) const;
	};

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
