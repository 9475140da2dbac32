// Input: one button a program can ask about (a key, a mouse button, a gamepad or XInput button).
//
// An Input holds no state: down(), pressed() and up() ask the component of its device, whose
// answers change only in that component's per-frame update. The engine core implements them.
#pragma once
#include <compare>
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/Duration.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// The device an input belongs to.
	enum class InputDeviceType : uint8
	{
		Undefined = 0, ///< No device.
		Keyboard = 1, ///< The keyboard.
		Mouse = 2, ///< The mouse.
		Gamepad = 3, ///< A gamepad.
		XInput = 4, ///< An XInput controller.
	};

	/// One button a program can ask about: a key, a mouse button, a gamepad or XInput button.
	/// It holds no state; its answers change once per frame.
	class Input
	{
	public:

		/// No input (device Undefined).
		Input() = default;

		/// The input of the given device and code, and player for gamepads.
		constexpr Input(InputDeviceType deviceType, uint8 code, uint8 playerIndex = 0) noexcept
			: m_deviceType{ deviceType }, m_code{ code }, m_playerIndex{ playerIndex } {}

		/// The device.
		[[nodiscard]] constexpr InputDeviceType deviceType() const noexcept { return m_deviceType; }

		/// The code within the device (the virtual-key code of a key).
		[[nodiscard]] constexpr uint8 code() const noexcept { return m_code; }

		/// The player of a gamepad or XInput controller.
		[[nodiscard]] constexpr uint8 playerIndex() const noexcept { return m_playerIndex; }

		/// The four bytes as one little-endian word: device type lowest, then code, player index.
		[[nodiscard]] constexpr uint32 asUint32() const noexcept
		{
			return (static_cast<uint32>(m_deviceType) | (static_cast<uint32>(m_code) << 8)
				| (static_cast<uint32>(m_playerIndex) << 16) | (static_cast<uint32>(m_reserved) << 24));
		}

		/// True in the frame in which the input went down.
		[[nodiscard]] bool down() const;

		/// True while the input is held.
		[[nodiscard]] bool pressed() const;

		/// True in the frame in which the input was released.
		[[nodiscard]] bool up() const;

		/// How long the input has been held.
		[[nodiscard]] Duration pressedDuration() const;

		/// The input's display name ("A", "MouseL", "XInput-A", ...); empty for no device.
		[[nodiscard]] String name() const;

		/// Compares device, code and player.
		///@{
		[[nodiscard]] friend constexpr bool operator==(const Input& a, const Input& b) noexcept
		{
			return (a.asUint32() == b.asUint32());
		}

		[[nodiscard]] friend constexpr std::strong_ordering operator<=>(const Input& a, const Input& b) noexcept
		{
			return (a.asUint32() <=> b.asUint32());
		}
		///@}

	private:

		InputDeviceType m_deviceType = InputDeviceType::Undefined;

		uint8 m_code = 0;

		uint8 m_playerIndex = 0;

		uint8 m_reserved = 0;
	};

	static_assert(sizeof(Input) == 4);

	/// A modifier held while a key goes down.
	class InputCombination
	{
	public:
		/// No combination.
		InputCombination() = default;

		/// The key pressed while the modifier is held.
		constexpr InputCombination(const Input& modifier, const Input& key) noexcept
			: m_modifier{ modifier }, m_key{ key } {}

		/// The modifier is pressed and the key went down.
		[[nodiscard]] bool down() const { return (m_modifier.pressed() && m_key.down()); }

		/// The modifier.
		[[nodiscard]] constexpr const Input& modifier() const noexcept { return m_modifier; }

		/// The key.
		[[nodiscard]] constexpr const Input& key() const noexcept { return m_key; }

	private:
		Input m_modifier;

		Input m_key;
	};

	/// Inputs and combinations, any of which counts. The inputs stay sorted and unique.
	class InputGroup
	{
	public:
		/// An empty group.
		InputGroup() = default;

		/// A group of the listed inputs.
		InputGroup(std::initializer_list<Input> inputs);

		/// Adds an input or a combination; returns *this.
		///@{
		InputGroup& append(const Input& input);

		InputGroup& append(const InputCombination& combination);
		///@}

		/// Any input down (tried first, in order), else any combination down.
		[[nodiscard]] bool down() const;

		/// The inputs, sorted.
		[[nodiscard]] const Array<Input>& inputs() const noexcept { return m_inputs; }

		/// The combinations, in the order added.
		[[nodiscard]] const Array<InputCombination>& combinations() const noexcept { return m_combinations; }

	private:
		Array<Input> m_inputs;

		Array<InputCombination> m_combinations;
	};

	inline constexpr Input MouseL{ InputDeviceType::Mouse, 0 }; ///< The left mouse button.
	inline constexpr Input MouseR{ InputDeviceType::Mouse, 1 }; ///< The right mouse button.
	inline constexpr Input MouseM{ InputDeviceType::Mouse, 2 }; ///< The middle mouse button.
	inline constexpr Input MouseX1{ InputDeviceType::Mouse, 3 }; ///< Extra mouse button 1 (usually back).
	inline constexpr Input MouseX2{ InputDeviceType::Mouse, 4 }; ///< Extra mouse button 2 (usually forward).
	inline constexpr Input MouseX3{ InputDeviceType::Mouse, 5 }; ///< Extra mouse button 3.
	inline constexpr Input MouseX4{ InputDeviceType::Mouse, 6 }; ///< Extra mouse button 4.
	inline constexpr Input MouseX5{ InputDeviceType::Mouse, 7 }; ///< Extra mouse button 5.
}
