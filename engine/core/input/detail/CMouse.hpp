// The mouse component: buttons from the keyboard component's states, the wheel from the window
// procedure, the primary touch from SDL's finger events.
#pragma once
#include <array>
#include <mutex>
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/InputState.hpp"

namespace qrv
{
	struct PrimaryTouch
	{
		/// Screen pixels.
		Point pos{ 0, 0 };

		bool down = false;
	};

	class CMouse final : public IMorvaneMouse
	{
	public:
		CMouse();

		~CMouse() override;

		void init() override {}

		void update() override;

		[[nodiscard]] bool down(uint32 code) const override { return ((code < 8) && m_states[code].down()); }

		[[nodiscard]] bool pressed(uint32 code) const override { return ((code < 8) && m_states[code].pressed()); }

		[[nodiscard]] bool up(uint32 code) const override { return ((code < 8) && m_states[code].up()); }

		void clearInput(uint32 code) override;

		[[nodiscard]] bool cleared(uint32 code) const override { return ((code < 8) && m_states[code].cleared()); }

		[[nodiscard]] Duration pressedDuration(uint32 code) const override;

		[[nodiscard]] const Array<Input>& getAllInputs() const override { return m_allInputs; }

		[[nodiscard]] const Vec2& wheel() const override { return m_wheel; }

		void onScroll(double horizontal, double vertical) override;

		/// UI thread: one finger event at a screen position. The first finger that touches while
		/// none is tracked becomes the primary one until it lifts.
		void onTouchInput(int64 fingerId, bool lifted, const Point& screenPos);

		[[nodiscard]]
		PrimaryTouch getPrimaryTouch() const;

	private:
		std::array<InputState, 8> m_states;

		Array<Input> m_allInputs;

		mutable std::mutex m_wheelMutex;

		Vec2 m_accumulatedWheel{ 0.0, 0.0 };

		Vec2 m_wheel{ 0.0, 0.0 };

		mutable std::mutex m_touchMutex;

		int64 m_trackedTouch = 0;

		bool m_tracking = false;

		PrimaryTouch m_touch;
	};
}
