/*
 * Turns a per-frame held flag into press and release edges by comparing it with the previous
 * frame's, timing each hold with a stopwatch.
 */
#include "core/input/InputState.hpp"

namespace qrv
{
	void InputState::update(const bool nowPressed)
	{
		const bool previouslyPressed = m_pressed;
		m_pressed = nowPressed;
		m_cleared = false;

		if ((not previouslyPressed) && nowPressed)
		{
			m_down = true;
			m_up = false;
			m_stopwatch.restart();
		}
		else if (previouslyPressed && (not nowPressed))
		{
			m_down = false;
			m_up = true;
			// Read before the reset, so the release frame still reports the finished hold.
			m_pressedDuration = Duration{ m_stopwatch.us64() / 1'000'000.0 };
			m_stopwatch.reset();
		}
		else if (nowPressed)
		{
			m_down = false;
			m_up = false;
			m_pressedDuration = Duration{ m_stopwatch.us64() / 1'000'000.0 };
		}
		else
		{
			m_down = false;
			m_up = false;
			m_pressedDuration = Duration{ 0.0 };
		}
	}
}
