// The XInput-controller component: four controllers, 16 button states each, triggers
// and sticks with dead zones, connection logging and vibration.
#pragma once
#include "base/Duration.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/XInput.hpp"

namespace qrv
{
	class IMorvaneXInput : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneXInput> Create();

		virtual ~IMorvaneXInput() = default;

		virtual void init() = 0;

		/// Once a frame; `deviceChanged` asks the controllers that were not connected as well.
		virtual void update(bool deviceChanged) = 0;

		[[nodiscard]] virtual bool isConnected(uint32 index) const = 0;

		/// `which`: 0 left trigger, 1 right trigger, 2 left stick, 3 right stick.
		virtual void setDeadZone(uint32 index, uint8 which, const DeadZone& deadZone) = 0;

		virtual void setVibration(uint32 index, const XInputVibration& vibration) = 0;

		[[nodiscard]] virtual const XInputVibration& getVibration(uint32 index) const = 0;

		virtual void pauseVibration(uint32 index) = 0;

		virtual void resumeVibration(uint32 index) = 0;

		[[nodiscard]] virtual bool down(uint32 index, uint32 code) const = 0;

		[[nodiscard]] virtual bool pressed(uint32 index, uint32 code) const = 0;

		[[nodiscard]] virtual bool up(uint32 index, uint32 code) const = 0;

		virtual void clearInput(uint32 index, uint32 code) = 0;

		[[nodiscard]] virtual bool cleared(uint32 index, uint32 code) const = 0;

		[[nodiscard]] virtual Duration pressedDuration(uint32 index, uint32 code) const = 0;

		[[nodiscard]] virtual const XInput_impl& getState(uint32 index) const = 0;
	};
}
