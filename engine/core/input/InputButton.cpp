// Alone in its file: test executables may stand in for these with scripted buttons.
#include "core/input/Input.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneGamepad.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/detail/IMorvaneXInput.hpp"

namespace qrv
{
	// Keyboard and mouse are asked by code alone, so two key inputs differing only in player index
	// answer alike though they compare unequal. Gamepad and XInput need the player index to pick
	// the controller.
	bool Input::down() const
	{
		switch (m_deviceType)
		{
		case InputDeviceType::Keyboard:
			return MORVANE_ENGINE(Keyboard)->down(m_code);
		case InputDeviceType::Mouse:
			return MORVANE_ENGINE(Mouse)->down(m_code);
		case InputDeviceType::Gamepad:
			return MORVANE_ENGINE(Gamepad)->down(m_playerIndex, m_code);
		case InputDeviceType::XInput:
			return MORVANE_ENGINE(XInput)->down(m_playerIndex, m_code);
		default:
			// An input with no device is never down, so it adds nothing to an InputGroup.
			return false;
		}
	}

	// InputCombination uses this for its modifier and down() for its key, so the modifier may have
	// been held for many frames.
	bool Input::pressed() const
	{
		switch (m_deviceType)
		{
		case InputDeviceType::Keyboard:
			return MORVANE_ENGINE(Keyboard)->pressed(m_code);
		case InputDeviceType::Mouse:
			return MORVANE_ENGINE(Mouse)->pressed(m_code);
		case InputDeviceType::Gamepad:
			return MORVANE_ENGINE(Gamepad)->pressed(m_playerIndex, m_code);
		case InputDeviceType::XInput:
			return MORVANE_ENGINE(XInput)->pressed(m_playerIndex, m_code);
		default:
			// This keeps a default InputCombination from ever firing.
			return false;
		}
	}

	bool Input::up() const
	{
		switch (m_deviceType)
		{
		case InputDeviceType::Keyboard:
			return MORVANE_ENGINE(Keyboard)->up(m_code);
		case InputDeviceType::Mouse:
			return MORVANE_ENGINE(Mouse)->up(m_code);
		case InputDeviceType::Gamepad:
			return MORVANE_ENGINE(Gamepad)->up(m_playerIndex, m_code);
		case InputDeviceType::XInput:
			return MORVANE_ENGINE(XInput)->up(m_playerIndex, m_code);
		default:
			return false;
		}
	}
}
