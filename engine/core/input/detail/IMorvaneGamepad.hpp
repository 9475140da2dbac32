// The gamepad component: up to 16 DirectInput-style pads, created on the first
// question a program asks, with button, hat and axis states and connection logging.
#pragma once
#include "base/Duration.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/Gamepad.hpp"

namespace qrv
{
	class IMorvaneGamepad : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneGamepad> Create();

		virtual ~IMorvaneGamepad() = default;

		/// Nothing: the pads are looked for on the first question.
		virtual void init() = 0;

		/// Once a frame; nothing until the pads have been looked for.
		virtual void update() = 0;

		[[nodiscard]] virtual Array<GamepadInfo> enumerate() = 0;

		[[nodiscard]] virtual bool isConnected(uint32 index) = 0;

		[[nodiscard]] virtual const GamepadInfo& getInfo(uint32 index) = 0;

		/// Codes below the number of button states pick one; 128 to 131 the first hat's up,
		/// right, down and left; any other code answers false.
		[[nodiscard]] virtual bool down(uint32 index, uint32 code) = 0;

		[[nodiscard]] virtual bool pressed(uint32 index, uint32 code) = 0;

		[[nodiscard]] virtual bool up(uint32 index, uint32 code) = 0;

		virtual void clearInput(uint32 index, uint32 code) = 0;

		[[nodiscard]] virtual bool cleared(uint32 index, uint32 code) = 0;

		[[nodiscard]] virtual Duration pressedDuration(uint32 index, uint32 code) = 0;

		[[nodiscard]] virtual Optional<int32> getPOVAngle(uint32 index) = 0;

		[[nodiscard]] virtual const Gamepad_impl& getPad(uint32 index) = 0;
	};
}
