// IMorvaneEffect: the effect component (engine slot Effect). It keeps effect groups: lists of
// effects that age by the time since they were added, at a speed that can be changed or paused per
// group, and end when they pass the group's maximum lifetime or say so. The null group (id 0, at
// most 10 s) exists from `init` on. Operations on an id that names no group do nothing.
#pragma once
#include <memory>
#include "kernel/EngineInstance.hpp"
#include "framework/effect/IEffect.hpp"

namespace qrv
{
	class IMorvaneEffect : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneEffect> Create();

		virtual ~IMorvaneEffect() = default;

		// Creates the null group. Throws EngineError when it cannot.
		virtual void init() = 0;

		// Once a frame: gives every group the time since the previous call, scaled by its speed, for
		// its next `updateEffects`. The first call only records the time.
		virtual void update() = 0;

		// A new group, or 0 when no id is left.
		[[nodiscard]] virtual EffectID create(double maxLifeTimeSec) = 0;

		// Id 0 is ignored.
		virtual void release(EffectID id) = 0;

		// Takes the effect at age 0, unless the group is paused or absent: the effect then stays
		// with the caller.
		virtual void add(EffectID id, std::unique_ptr<IEffect>&& effect) = 0;

		[[nodiscard]] virtual size_t num_effects(EffectID id) const = 0;

		virtual void pause(EffectID id) = 0;

		[[nodiscard]] virtual bool isPaused(EffectID id) const = 0;

		virtual void resume(EffectID id) = 0;

		virtual void setSpeed(EffectID id, double speed) = 0;

		[[nodiscard]] virtual double getSpeed(EffectID id) const = 0;

		virtual void setMaxLifeTime(EffectID id, double maxLifeTimeSec) = 0;

		[[nodiscard]] virtual double getMaxLifeTime(EffectID id) const = 0;

		// Ages the group's effects by its pending time and runs them.
		virtual void updateEffects(EffectID id) = 0;

		// Destroys every effect of the group.
		virtual void clear(EffectID id) = 0;
	};
}
