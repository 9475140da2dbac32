// The mouse component: eight button states (from the keyboard snapshot's mouse codes
// and the primary touch), the wheel of this frame, the primary touch point.
#pragma once
#include "core/input/Mouse.hpp"
#include "base/Array.hpp"
#include "base/Duration.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/Input.hpp"
#include "geometry/Point.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	class IMorvaneMouse : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneMouse> Create();

		virtual ~IMorvaneMouse() = default;

		virtual void init() = 0;

		virtual void update() = 0;

		[[nodiscard]] virtual bool down(uint32 code) const = 0;

		[[nodiscard]] virtual bool pressed(uint32 code) const = 0;

		[[nodiscard]] virtual bool up(uint32 code) const = 0;

		virtual void clearInput(uint32 code) = 0;

		[[nodiscard]] virtual bool cleared(uint32 code) const = 0;

		[[nodiscard]] virtual Duration pressedDuration(uint32 code) const = 0;

		[[nodiscard]] virtual const Array<Input>& getAllInputs() const = 0;

		/// x horizontal (right positive), y vertical (toward the user positive), in notches.
		[[nodiscard]] virtual const Vec2& wheel() const = 0;

		/// Adds to the wheel of the next frame; any thread.
		virtual void onScroll(double horizontal, double vertical) = 0;
	};
}
