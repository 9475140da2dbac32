// The XInput component over the platform's XInput back end.
#pragma once
#include <array>
#include <functional>
#include "core/input/detail/IMorvaneXInput.hpp"
#include "core/input/InputState.hpp"
#include "platform/input/XInputBackend.hpp"

namespace qrv
{
	class CXInput final : public IMorvaneXInput
	{
	public:
		using BackendLoader = std::function<std::unique_ptr<platform::input::IXInputBackend>()>;

		/// With the platform's controllers.
		CXInput();

		/// With the back end `load` gives at init (null: no XInput library).
		explicit CXInput(BackendLoader load);

		~CXInput() override;

		void init() override;

		void update(bool deviceChanged) override;

		[[nodiscard]] bool isConnected(uint32 index) const override;

		void setDeadZone(uint32 index, uint8 which, const DeadZone& deadZone) override;

		void setVibration(uint32 index, const XInputVibration& vibration) override;

		[[nodiscard]] const XInputVibration& getVibration(uint32 index) const override;

		void pauseVibration(uint32 index) override;

		void resumeVibration(uint32 index) override;

		[[nodiscard]] bool down(uint32 index, uint32 code) const override;

		[[nodiscard]] bool pressed(uint32 index, uint32 code) const override;

		[[nodiscard]] bool up(uint32 index, uint32 code) const override;

		void clearInput(uint32 index, uint32 code) override;

		[[nodiscard]] bool cleared(uint32 index, uint32 code) const override;

		[[nodiscard]] Duration pressedDuration(uint32 index, uint32 code) const override;

		[[nodiscard]] const XInput_impl& getState(uint32 index) const override;

	private:
		static constexpr uint32 ControllerCount = 4;

		struct Controller
		{
			std::array<InputState, 16> states;

			double leftTrigger = 0.0;
			double rightTrigger = 0.0;
			double leftThumbX = 0.0;
			double leftThumbY = 0.0;
			double rightThumbX = 0.0;
			double rightThumbY = 0.0;

			/// Left trigger, right trigger, left stick, right stick.
			std::array<DeadZone, 4> deadZones;

			XInputVibration vibration;

			bool vibrationPaused = false;

			// What the motors were last sent and when (process clock, ms): the back end keeps it
			// only for a while, so a running vibration is sent again before that runs out. It is
			// the last call's, paused or not: a set while paused vibrates as well.
			uint16 motorsLeft = 0;

			uint16 motorsRight = 0;

			bool motorsRunning = false;

			uint64 motorsSentAt = 0;

			bool connected = false;
		};

		BackendLoader m_load;

		std::unique_ptr<platform::input::IXInputBackend> m_backend;

		std::array<Controller, ControllerCount> m_controllers;

		std::array<XInput_impl, ControllerCount> m_views{ XInput_impl{ 0 }, XInput_impl{ 1 }, XInput_impl{ 2 }, XInput_impl{ 3 } };

		// What an index out of range reads: never connected.
		XInput_impl m_absentView{ 0xFF };

		XInputVibration m_noVibration;

		[[nodiscard]] const InputState* state(uint32 index, uint32 code) const noexcept;

		void read(uint32 index, const platform::input::XInputGamepad& gamepad);

		void send(uint32 index, const XInputVibration& vibration);

		/// Sends the motors what they were last sent, so that the back end holds it again.
		void renewMotors(uint32 index);
	};
}
