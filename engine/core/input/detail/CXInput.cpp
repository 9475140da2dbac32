/*
 * Polls up to four controllers through the platform back end and keeps their buttons, axes and
 * vibration for the program. init() must run first, since it loads the back end; without one,
 * updates do nothing and every controller reads as absent. Each update() reads the controllers,
 * applies the dead zones and then copies the axes into the views that getState() hands out.
 * Vibration goes the other way, through send() and renewMotors(), and update() repeats it while
 * the motors run.
 */
#include "core/input/detail/CXInput.hpp"
#include <algorithm>
#include <cmath>
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Time.hpp"

namespace qrv
{
	namespace
	{
		// Both the bits read from the button mask and the length of Controller::states, so it is
		// the bound for every code passed in.
		constexpr uint32 CodeCount = 16;

		[[nodiscard]]
		double StickAxis(const int16 raw) noexcept
		{
			// -32768 reads -1 and 32767 reads 1; 0 sits just right of the centre.
			return ((raw + 0.5) * 2.0 / 65535.0);
		}

		// Independent treats each axis alone. Circular applies the dead zone to the stick's
		// distance from the centre and scales both axes by the same factor, which keeps the
		// direction: if a length of 0.5 becomes 0.25, (0.3, 0.4) becomes (0.15, 0.2). Other types
		// leave the axes as they are.
		void ApplyStickDeadZone(double& x, double& y, const DeadZone& deadZone)
		{
			switch (deadZone.type)
			{
			case DeadZoneType::Independent:
				x = detail::ApplyDeadZone(x, deadZone);
				y = detail::ApplyDeadZone(y, deadZone);
				break;
			case DeadZoneType::Circular:
				if (const double length = std::sqrt(x * x + y * y); 0.0 < length)
				{
					const double scaled = detail::ApplyDeadZone(length, deadZone);

					if (0.0 < scaled)
					{
						// A stick pushed into a corner can have a length above 1, so the scaled
						// axes are held to the range again.
						x = std::clamp((x * (scaled / length)), -1.0, 1.0);
						y = std::clamp((y * (scaled / length)), -1.0, 1.0);
						break;
					}
				}

				// Reached when the stick is exactly centred or its length falls inside the dead
				// zone.
				x = y = 0.0;
				break;
			default:
				break;
			}
		}

		[[nodiscard]]
		double ApplyTriggerDeadZone(const double value, const DeadZone& deadZone)
		{
			// A trigger has a single axis, so each type other than None acts the same here.
			return ((deadZone.type == DeadZoneType::None) ? value : detail::ApplyDeadZone(value, deadZone));
		}

		// Half the back end's hold: a frame loop that stalls for a while still sends in time.
		constexpr uint64 MotorRenewalMilliseconds = (platform::input::MotorHoldMilliseconds / 2);

		// Expects 0 to 1, which setVibration() ensures by clamping; a value outside would not fit
		// the integer. The fraction is cut off, so 0.5 gives 32767 and 1 gives 65535.
		[[nodiscard]]
		uint16 MotorSpeed(const double value) noexcept
		{
			return static_cast<uint16>(value * 65535.0);
		}
	}

	std::unique_ptr<IMorvaneXInput> IMorvaneXInput::Create()
	{
		return std::make_unique<CXInput>();
	}

	CXInput::CXInput()
		: CXInput{ [] { return platform::input::OpenXInputBackend(); } } {}

	CXInput::CXInput(BackendLoader load)
		: m_load{ std::move(load) } {}

	CXInput::~CXInput() = default;

	void CXInput::init()
	{
		// The loader runs here and not in the constructor. An empty loader counts as no back end.
		m_backend = (m_load ? m_load() : nullptr);

		if (m_backend)
		{
			// Reports a device change so that controllers already plugged in are found at once.
			update(true);
		}
	}

	void CXInput::update(const bool deviceChanged)
	{
		if (not m_backend)
		{
			return;
		}

		for (uint32 index = 0; index < ControllerCount; ++index)
		{
			Controller& controller = m_controllers[index];

			// Empty slots are probed only after a device change, while connected ones are read on
			// each update, which is also how a disconnection is noticed.
			if ((not controller.connected) && (not deviceChanged))
			{
				continue;
			}

			platform::input::XInputGamepad gamepad;

			if (m_backend->getState(index, gamepad))
			{
				if (not controller.connected)
				{
					// A controller that arrives is still: a vibration set while nothing was there
					// reached no motors, and only a new set starts them.
					controller.connected = true;
					LogToEngine(LogLevel::Info, Fmt(U"🎮 XInput({}) connected", index));
				}
				else if (controller.motorsRunning && (MotorRenewalMilliseconds <= (Time::GetMillisec() - controller.motorsSentAt)))
				{
					// The back end drops a vibration that is not sent again in time, so a running
					// one is renewed from here. This needs update() to keep being called.
					renewMotors(index);
				}

				read(index, gamepad);
			}
			else if (controller.connected)
			{
				// A held button is forgotten, never released: no up() for a vanished controller.
				controller.states.fill(InputState{});
				// The axes and vibration go back to rest, but the dead zones stay, so a controller
				// that returns to this slot keeps its settings.
				controller.leftTrigger = controller.rightTrigger = 0.0;
				controller.leftThumbX = controller.leftThumbY = controller.rightThumbX = controller.rightThumbY = 0.0;
				controller.vibration = XInputVibration{};
				controller.vibrationPaused = false;
				controller.motorsLeft = controller.motorsRight = 0;
				controller.motorsRunning = false;
				controller.connected = false;
				LogToEngine(LogLevel::Info, Fmt(U"🎮 XInput({}) disconnected", index));
			}
		}

		// Runs for all slots, so a controller that vanished above shows zeros in its view in the
		// same update.
		for (uint32 index = 0; index < ControllerCount; ++index)
		{
			const Controller& controller = m_controllers[index];
			XInput_impl& view = m_views[index];
			view.leftTrigger = controller.leftTrigger;
			view.rightTrigger = controller.rightTrigger;
			view.leftThumbX = controller.leftThumbX;
			view.leftThumbY = controller.leftThumbY;
			view.rightThumbX = controller.rightThumbX;
			view.rightThumbY = controller.rightThumbY;
		}
	}

	void CXInput::read(const uint32 index, const platform::input::XInputGamepad& gamepad)
	{
		Controller& controller = m_controllers[index];

		for (uint32 code = 0; code < CodeCount; ++code)
		{
			// Bit n of the mask is code n. Each code is updated on every read, pressed or not, so
			// that its state can follow the changes between frames.
			controller.states[code].update(((gamepad.buttons >> code) & 1u) != 0);
		}

		controller.leftTrigger = ApplyTriggerDeadZone((gamepad.leftTrigger / 255.0), controller.deadZones[0]);
		controller.rightTrigger = ApplyTriggerDeadZone((gamepad.rightTrigger / 255.0), controller.deadZones[1]);

		controller.leftThumbX = StickAxis(gamepad.thumbLX);
		controller.leftThumbY = StickAxis(gamepad.thumbLY);
		// Both axes must be stored first, because a circular dead zone needs the pair.
		ApplyStickDeadZone(controller.leftThumbX, controller.leftThumbY, controller.deadZones[2]);

		controller.rightThumbX = StickAxis(gamepad.thumbRX);
		controller.rightThumbY = StickAxis(gamepad.thumbRY);
		ApplyStickDeadZone(controller.rightThumbX, controller.rightThumbY, controller.deadZones[3]);
	}

	bool CXInput::isConnected(const uint32 index) const
	{
		return ((index < ControllerCount) && m_controllers[index].connected);
	}

	void CXInput::setDeadZone(const uint32 index, const uint8 which, const DeadZone& deadZone)
	{
		if ((index < ControllerCount) && (which < 4))
		{
			m_controllers[index].deadZones[which] = deadZone;
		}
	}

	void CXInput::setVibration(const uint32 index, const XInputVibration& vibration)
	{
		if ((not m_backend) || (ControllerCount <= index))
		{
			return;
		}

		// Clamped before sending, because the conversion to motor speeds relies on it.
		// getVibration() therefore returns the limited values, not the ones passed in.
		const XInputVibration clamped{ std::clamp(vibration.leftMotor, 0.0, 1.0), std::clamp(vibration.rightMotor, 0.0, 1.0) };
		send(index, clamped);
		m_controllers[index].vibration = clamped;
	}

	const XInputVibration& CXInput::getVibration(const uint32 index) const
	{
		return ((index < ControllerCount) ? m_controllers[index].vibration : m_noVibration);
	}

	// Stops the motors but leaves the stored vibration alone, so resumeVibration() can send it
	// again. Zero speeds also end the renewal in update().
	void CXInput::pauseVibration(const uint32 index)
	{
		if (ControllerCount <= index)
		{
			return;
		}

		m_controllers[index].vibrationPaused = true;

		if (m_backend)
		{
			send(index, XInputVibration{});
		}
	}

	void CXInput::resumeVibration(const uint32 index)
	{
		// Resuming without a pause does nothing, so it does not send the vibration a second time.
		if ((ControllerCount <= index) || (not m_controllers[index].vibrationPaused))
		{
			return;
		}

		m_controllers[index].vibrationPaused = false;

		if (m_backend)
		{
			// Sends the newest setting, which may have been made during the pause.
			send(index, m_controllers[index].vibration);
		}
	}

	// Callers must have checked the index and the back end; neither is tested here or in
	// renewMotors().
	void CXInput::send(const uint32 index, const XInputVibration& vibration)
	{
		Controller& controller = m_controllers[index];
		controller.motorsLeft = MotorSpeed(vibration.leftMotor);
		controller.motorsRight = MotorSpeed(vibration.rightMotor);
		renewMotors(index);
	}

	void CXInput::renewMotors(const uint32 index)
	{
		Controller& controller = m_controllers[index];
		// Only a successful send with at least one motor turning counts as running. After a failed
		// send update() stops renewing until a new vibration is sent.
		controller.motorsRunning = (m_backend->setState(index, controller.motorsLeft, controller.motorsRight)
			&& ((controller.motorsLeft != 0) || (controller.motorsRight != 0)));
		controller.motorsSentAt = Time::GetMillisec();
	}

	// Gives nullptr for an index or code out of range, which the queries below turn into false or
	// a zero duration.
	const InputState* CXInput::state(const uint32 index, const uint32 code) const noexcept
	{
		return (((index < ControllerCount) && (code < CodeCount)) ? &m_controllers[index].states[code] : nullptr);
	}

	bool CXInput::down(const uint32 index, const uint32 code) const
	{
		const InputState* s = state(index, code);
		return (s && s->down());
	}

	bool CXInput::pressed(const uint32 index, const uint32 code) const
	{
		const InputState* s = state(index, code);
		return (s && s->pressed());
	}

	bool CXInput::up(const uint32 index, const uint32 code) const
	{
		const InputState* s = state(index, code);
		return (s && s->up());
	}

	void CXInput::clearInput(const uint32 index, const uint32 code)
	{
		// Checks the range itself, since state() gives only const access.
		if ((index < ControllerCount) && (code < CodeCount))
		{
			m_controllers[index].states[code].clearInput();
		}
	}

	bool CXInput::cleared(const uint32 index, const uint32 code) const
	{
		const InputState* s = state(index, code);
		return (s && s->cleared());
	}

	Duration CXInput::pressedDuration(const uint32 index, const uint32 code) const
	{
		const InputState* s = state(index, code);
		return (s ? s->pressedDuration() : Duration{ 0.0 });
	}

	const XInput_impl& CXInput::getState(const uint32 index) const
	{
		// The references point into members, so they stay valid as long as this object, and
		// update() changes what they show.
		return ((index < ControllerCount) ? m_views[index] : m_absentView);
	}
}
