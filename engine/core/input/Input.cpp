/*
 * Implements the parts of Input that need a device: hold time comes from the engine component
 * matching the device type, while most names come from the tables here. It also builds InputGroup,
 * which keeps its single inputs sorted and unique and asks each input or combination in turn
 * whether it went down.
 */
#include "core/input/Input.hpp"
#include <algorithm>
#include "base/Format.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneGamepad.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/detail/IMorvaneXInput.hpp"

namespace qrv
{
	namespace
	{
		constexpr const char32* MouseNames[8] = {
			U"MouseL", U"MouseR", U"MouseM", U"MouseX1", U"MouseX2", U"MouseX3", U"MouseX4", U"MouseX5",
		};

		// Indexed by the XInput code, so the order must match those codes.
		constexpr const char32* XInputNames[16] = {
			U"Dpad_Up", U"Dpad_Down", U"Dpad_Left", U"Dpad_Right", U"Menu(Start)", U"View(Back)", U"LT", U"RT",
			U"LB", U"RB", U"Unknown", U"Unknown", U"A", U"B", U"X", U"Y",
		};

		constexpr const char32* PovNames[4] = { U"Up", U"Right", U"Down", U"Left" };
	}

	Duration Input::pressedDuration() const
	{
		switch (m_deviceType)
		{
		case InputDeviceType::Keyboard:
			return MORVANE_ENGINE(Keyboard)->pressedDuration(m_code);
		case InputDeviceType::Mouse:
			return MORVANE_ENGINE(Mouse)->pressedDuration(m_code);
		case InputDeviceType::Gamepad:
			return MORVANE_ENGINE(Gamepad)->pressedDuration(m_playerIndex, m_code);
		case InputDeviceType::XInput:
			return MORVANE_ENGINE(XInput)->pressedDuration(m_playerIndex, m_code);
		default:
			return Duration{ 0.0 };
		}
	}

	String Input::name() const
	{
		switch (m_deviceType)
		{
		case InputDeviceType::Keyboard:
			return MORVANE_ENGINE(Keyboard)->name(m_code);
		case InputDeviceType::Mouse:
			// The bound keeps an unknown code from reading past the table; it yields an empty
			// name.
			return ((m_code < 8) ? String{ MouseNames[m_code] } : String{});
		case InputDeviceType::XInput:
			return ((m_code < 16) ? (String{ U"XInput-" } + XInputNames[m_code]) : String{});
		case InputDeviceType::Gamepad:
			if ((128 <= m_code) && (m_code <= 131))
			{
				// Code 129 gives index 1, so the name is Gamepad-POV_Right.
				return String{ U"Gamepad-POV_" } + PovNames[m_code - 128];
			}

			// The cast makes the code print as a number even if uint8 is a character type.
			return Fmt(U"Gamepad-Button{}", static_cast<uint32>(m_code));
		default:
			return {};
		}
	}

	InputGroup::InputGroup(const std::initializer_list<Input> inputs)
	{
		for (const Input& input : inputs)
		{
			append(input);
		}
	}

	InputGroup& InputGroup::append(const Input& input)
	{
		m_inputs.push_back(input);
		// Sorting must come first, because std::unique drops only adjacent equals. Order follows
		// asUint32, so MouseL (0x0002) precedes KeyA (0x4101).
		std::sort(m_inputs.begin(), m_inputs.end());
		m_inputs.erase(std::unique(m_inputs.begin(), m_inputs.end()), m_inputs.end());
		return *this;
	}

	InputGroup& InputGroup::append(const InputCombination& combination)
	{
		// Unlike inputs, combinations are neither sorted nor deduplicated.
		m_combinations.push_back(combination);
		return *this;
	}

	bool InputGroup::down() const
	{
		// An empty group is never down.
		return (std::any_of(m_inputs.begin(), m_inputs.end(), [](const Input& input) { return input.down(); })
			|| std::any_of(m_combinations.begin(), m_combinations.end(), [](const InputCombination& combination) { return combination.down(); }));
	}
}
