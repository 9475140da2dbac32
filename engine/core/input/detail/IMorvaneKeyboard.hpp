// The keyboard component: 256 key states by Windows virtual-key code, sampled once a
// frame from the UI thread's keyboard snapshot; names; the inputs that changed this frame; a
// history of key events; the Escape, any-key and mouse-button user actions.
#pragma once
#include "base/Array.hpp"
#include "base/Duration.hpp"
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	struct KeyboardEvent
	{
		/// Milliseconds since the process started.
		uint64 timeMillisec = 0;

		/// 1 for the first event ever; never reset.
		uint32 index = 0;

		uint8 code = 0;

		bool down = false;

		bool up = false;
	};

	class IMorvaneKeyboard : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneKeyboard> Create();

		virtual ~IMorvaneKeyboard() = default;

		virtual void init() = 0;

		virtual void update() = 0;

		[[nodiscard]] virtual bool down(uint32 code) const = 0;

		[[nodiscard]] virtual bool pressed(uint32 code) const = 0;

		[[nodiscard]] virtual bool up(uint32 code) const = 0;

		virtual void clearInput(uint32 code) = 0;

		[[nodiscard]] virtual bool cleared(uint32 code) const = 0;

		[[nodiscard]] virtual Duration pressedDuration(uint32 code) const = 0;

		[[nodiscard]] virtual const String& name(uint32 code) const = 0;

		[[nodiscard]] virtual const Array<Input>& getAllInputs() const = 0;

		[[nodiscard]] virtual Array<KeyboardEvent> getEventHistory() const = 0;
	};
}
