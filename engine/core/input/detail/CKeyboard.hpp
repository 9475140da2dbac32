// The keyboard component over the UI thread's key snapshot.
#pragma once
#include <array>
#include <mutex>
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/InputState.hpp"

namespace qrv
{
	class CKeyboard final : public IMorvaneKeyboard
	{
	public:
		CKeyboard();

		~CKeyboard() override;

		void init() override;

		void update() override;

		[[nodiscard]] bool down(uint32 code) const override { return ((code < 256) && m_states[code].down()); }

		[[nodiscard]] bool pressed(uint32 code) const override { return ((code < 256) && m_states[code].pressed()); }

		[[nodiscard]] bool up(uint32 code) const override { return ((code < 256) && m_states[code].up()); }

		void clearInput(uint32 code) override;

		[[nodiscard]] bool cleared(uint32 code) const override { return ((code < 256) && m_states[code].cleared()); }

		[[nodiscard]] Duration pressedDuration(uint32 code) const override;

		[[nodiscard]] const String& name(uint32 code) const override;

		[[nodiscard]] const Array<Input>& getAllInputs() const override { return m_allInputs; }

		[[nodiscard]] Array<KeyboardEvent> getEventHistory() const override;

		/// UI thread: a key went down (not an auto-repeat) or up.
		void onKeyEvent(uint8 code, bool down, bool up);

		/// The name of a code from the built-in table, or "0x.." for codes without one.
		[[nodiscard]]
		static String BuiltInName(uint8 code);

	private:
		std::array<String, 256> m_names;

		std::array<InputState, 256> m_states;

		Array<Input> m_allInputs;

		mutable std::mutex m_eventMutex;

		uint32 m_eventCounter = 0;

		Array<KeyboardEvent> m_events;
	};
}
