// InputState: one button's per-frame state (down, pressed, up, cleared) and how long it has been
// held, advanced once a frame by the component of its device.
#pragma once
#include "base/Duration.hpp"
#include "base/Stopwatch.hpp"

namespace qrv
{
	/// One button's per-frame state (down, pressed, up, cleared) and how long it has been held.
	class InputState
	{
	public:
		/// On the engine's microsecond clock.
		InputState() = default;

		/// On a clock of the caller's (tests); it must outlive the state.
		explicit InputState(IClockSource& clock) : m_stopwatch{ clock } {}

		/// Once a frame, with whether the button is held now.
		void update(bool nowPressed);

		/// Newly pressed at this frame's update (hidden by clearInput).
		[[nodiscard]]
		bool down() const noexcept { return (m_down && (not m_cleared)); }

		/// Held at this frame's update (hidden by clearInput).
		[[nodiscard]]
		bool pressed() const noexcept { return (m_pressed && (not m_cleared)); }

		/// Released at this frame's update; clearInput does not hide it.
		[[nodiscard]]
		bool up() const noexcept { return m_up; }

		/// Hides down and pressed until the next update.
		void clearInput() noexcept { m_cleared = true; }

		/// True when clearInput() hid the button for this frame.
		[[nodiscard]]
		bool cleared() const noexcept { return m_cleared; }

		/// How long the button has been held (on the release frame: the finished hold).
		[[nodiscard]]
		Duration pressedDuration() const noexcept { return m_pressedDuration; }

	private:
		Duration m_pressedDuration{ 0.0 };

		Stopwatch m_stopwatch;

		bool m_up = false;

		bool m_pressed = false;

		bool m_down = false;

		bool m_cleared = false;
	};
}
