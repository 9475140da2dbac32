/*
 * Routes gamepad queries to the engine's gamepad component, passing the slot number along. A
 * Gamepad_impl asks the component afresh for connection, info and hat angle. The detail functions
 * turn a raw hat value into direction bits, then bits into an angle.
 */
#include "core/input/Gamepad.hpp"
#include <algorithm>
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneGamepad.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		IMorvaneGamepad* Component()
		{
			return MORVANE_ENGINE(Gamepad);
		}

		[[nodiscard]]
		constexpr Input Pov(const uint8 code, const uint32 playerIndex) noexcept
		{
			return Input{ InputDeviceType::Gamepad, code, static_cast<uint8>(playerIndex) };
		}
	}

	// The hat codes run clockwise from up, 128 to 131, the order Input::name relies on.
	Gamepad_impl::Gamepad_impl(const uint32 index) noexcept
		: playerIndex{ index }
		, povUp{ Pov(128, index) }
		, povDown{ Pov(130, index) }
		, povLeft{ Pov(131, index) }
		, povRight{ Pov(129, index) } {}

	bool Gamepad_impl::isConnected() const
	{
		return Component()->isConnected(playerIndex);
	}

	const GamepadInfo& Gamepad_impl::getInfo() const
	{
		return Component()->getInfo(playerIndex);
	}

	Optional<int32> Gamepad_impl::povAngle() const
	{
		return Component()->getPOVAngle(playerIndex);
	}

	const Gamepad_impl& Gamepad_helper::operator()(const uint32 playerIndex) const
	{
		return Component()->getPad(playerIndex);
	}

	Array<GamepadInfo> Gamepad_helper::enumerate() const
	{
		return Component()->enumerate();
	}

	namespace detail
	{
		uint8 HatDirectionBits(const uint32 value) noexcept
		{
			// By eighths of a turn from up; anything past the last one (centred is 0xFFFFFFFF,
			// often read as 65535) is no direction.
			constexpr uint8 Directions[9] = { 1, 3, 2, 6, 4, 12, 8, 9, 0 };
			// Division truncates: 13500 gives index 3, bits 6 (right and down). 36000 and above
			// clamp to index 8, no direction.
			return Directions[std::min<uint32>((value / 4500), 8)];
		}

		// Contradictory bits still give one angle: up wins over down, and left over right.
		Optional<int32> HatAngle(const uint8 bits) noexcept
		{
			const bool up = (bits & 1), right = (bits & 2), down = (bits & 4), left = (bits & 8);

			if (up)
			{
				return (left ? 315 : right ? 45 : 0);
			}

			if (right && (not down))
			{
				return (left ? 270 : 90);
			}

			if (down)
			{
				return (left ? 225 : right ? 135 : 180);
			}

			if (left)
			{
				return 270;
			}

			return none;
		}
	}
}
