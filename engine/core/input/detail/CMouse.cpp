/*
 * Builds the mouse's button states from the keyboard component's codes, with the primary touch
 * acting as the left button. update() reads what the keyboard's latest update left, so the
 * keyboard has to update first for both to show the same frame. Wheel and touch input arrive
 * between frames, each under its own mutex.
 */
#include "core/input/detail/CMouse.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/window/detail/WindowProc.hpp"

namespace qrv
{
	namespace
	{
		// The keyboard-state codes of the mouse codes 0 to 5 (left, right, middle, extra 1 and
		// 2; code 5 reads code 0, which no button sets).
		constexpr uint32 ButtonKeyCodes[6] = { 1, 2, 4, 5, 6, 0 };
	}

	std::unique_ptr<IMorvaneMouse> IMorvaneMouse::Create()
	{
		return std::make_unique<CMouse>();
	}

	CMouse::CMouse() = default;

	CMouse::~CMouse()
	{
		detail::CloseWindowProcRouting();
	}

	void CMouse::update()
	{
		const IMorvaneKeyboard* keyboard = MORVANE_ENGINE(Keyboard);
		const bool touchDown = getPrimaryTouch().down;

		for (size_t code = 0; code < 6; ++code)
		{
			const uint32 keyCode = ButtonKeyCodes[code];
			// The sources are joined before the state update, so lifting the finger while the left
			// button is held causes no release.
			const bool nowPressed = (((keyCode != 0) && keyboard->pressed(keyCode)) || ((code == 0) && touchDown));
			m_states[code].update(nowPressed);
		}

		{
			std::lock_guard lock{ m_wheelMutex };
			// Taken and zeroed under one lock, so no scroll is lost or counted twice: steps of 1
			// and 0.5 give 1.5 this frame, then 0.
			m_wheel = m_accumulatedWheel;
			m_accumulatedWheel = Vec2{ 0.0, 0.0 };
		}

		m_allInputs.clear();

		for (size_t code = 0; code < 8; ++code)
		{
			if (m_states[code].pressed() || m_states[code].up())
			{
				m_allInputs.push_back(Input{ InputDeviceType::Mouse, static_cast<uint8>(code) });
			}
		}
	}

	void CMouse::clearInput(const uint32 code)
	{
		if (code < 8)
		{
			m_states[code].clearInput();
		}
	}

	Duration CMouse::pressedDuration(const uint32 code) const
	{
		return ((code < 8) ? m_states[code].pressedDuration() : Duration{ 0.0 });
	}

	void CMouse::onScroll(const double horizontal, const double vertical)
	{
		std::lock_guard lock{ m_wheelMutex };
		m_accumulatedWheel.x += horizontal;
		m_accumulatedWheel.y += vertical;
	}

	void CMouse::onTouchInput(const int64 fingerId, const bool lifted, const Point& screenPos)
	{
		std::lock_guard lock{ m_touchMutex };

		// Fingers other than the tracked one are ignored. If 7 touches and then 9, only 7 counts;
		// once 7 lifts, the next event of 9 that is not a lift makes it primary.
		if ((not m_tracking) && (not lifted))
		{
			m_trackedTouch = fingerId;
			m_tracking = true;
		}

		if (m_tracking && (fingerId == m_trackedTouch))
		{
			if (lifted)
			{
				m_tracking = false;
				// The position stays at the last contact point.
				m_touch.down = false;
			}
			else
			{
				m_touch.pos = screenPos;
				m_touch.down = true;
			}
		}
	}

	PrimaryTouch CMouse::getPrimaryTouch() const
	{
		// The lock keeps position and down flag from the same event.
		std::lock_guard lock{ m_touchMutex };
		return m_touch;
	}

	namespace Mouse
	{
		const Array<Input>& GetAllInputs()
		{
			return MORVANE_ENGINE(Mouse)->getAllInputs();
		}

		double Wheel()
		{
			return MORVANE_ENGINE(Mouse)->wheel().y;
		}

		double WheelH()
		{
			return MORVANE_ENGINE(Mouse)->wheel().x;
		}
	}
}
