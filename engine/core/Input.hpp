// Input: one button a program can ask about (a key, a mouse button, a gamepad or XInput button).
//
// An Input holds no state: down(), pressed() and up() ask the component of its device, whose
// answers change only in that component's per-frame update. The engine core implements them.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	enum class InputDeviceType : uint8
	{
		Undefined = 0,
		Keyboard = 1,
		Mouse = 2,
		Gamepad = 3,
		XInput = 4,
	};

	class Input
	{
	public:

		Input() = default;

		constexpr Input(InputDeviceType deviceType, uint8 code, uint8 playerIndex = 0) noexcept
			: m_deviceType{ deviceType }, m_code{ code }, m_playerIndex{ playerIndex } {}

		[[nodiscard]] constexpr InputDeviceType deviceType() const noexcept { return m_deviceType; }

		[[nodiscard]] constexpr uint8 code() const noexcept { return m_code; }

		[[nodiscard]] constexpr uint8 playerIndex() const noexcept { return m_playerIndex; }

		// True in the frame in which the input went down.
		[[nodiscard]] bool down() const;

		// True while the input is held.
		[[nodiscard]] bool pressed() const;

		// True in the frame in which the input was released.
		[[nodiscard]] bool up() const;

	private:

		InputDeviceType m_deviceType = InputDeviceType::Undefined;

		uint8 m_code = 0;

		uint8 m_playerIndex = 0;

		uint8 m_reserved = 0;
	};

	static_assert(sizeof(Input) == 4);

	inline constexpr Input MouseL{ InputDeviceType::Mouse, 0 };
	inline constexpr Input MouseR{ InputDeviceType::Mouse, 1 };
}
