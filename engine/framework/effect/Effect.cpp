/*
 * Ties the lifetime of an effect group to shared handles and forwards each group operation to the
 * effect component by id. The constructors all end in MakeGroup, which creates the group and wraps
 * its id; the wrapper's destructor gives the id back. The operations fetch the component on each
 * call and dereference it unchecked, so they need a running engine.
 */
#include "framework/effect/Effect.hpp"
#include "framework/effect/detail/IMorvaneEffect.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"

namespace qrv
{
	// A handle may outlive the engine, for instance as a static object, so the release is skipped
	// once engine or component is gone. The specialization must be declared before MakeGroup,
	// whose make_shared would otherwise instantiate the general destructor.
	template <>
	AssetIDWrapper<AssetHandle<Effect>>::~AssetIDWrapper()
	{
		if ((m_id != NullID) && EngineInstance::IsActive())
		{
			if (IMorvaneEffect* effect = MORVANE_ENGINE(Effect))
			{
				effect->release(m_id);
			}
		}
	}

	namespace
	{
		[[nodiscard]]
		IMorvaneEffect& Component()
		{
			return *MORVANE_ENGINE(Effect);
		}

		// A new group, counted as made for the asset monitor (its release is counted by the table).
		[[nodiscard]]
		std::shared_ptr<AssetIDWrapper<AssetHandle<Effect>>> MakeGroup(const double maxLifeTimeSec)
		{
			// This check has to precede Component, which dereferences the engine slot.
			detail::RequireEngine(U"Effect");
			const EffectID id = Component().create(maxLifeTimeSec);

			// Id 0 is not counted as a created asset, yet it is still wrapped.
			if (id != 0)
			{
				MORVANE_ENGINE(AssetMonitor)->onAssetCreated();
			}

			return std::make_shared<AssetIDWrapper<AssetHandle<Effect>>>(id);
		}
	}

	Effect::Effect()
		: Effect{ 10.0 } {}

	Effect::Effect(const double maxLifeTimeSec)
		: AssetHandle{ MakeGroup(maxLifeTimeSec) } {}

	Effect::Effect(const Duration& maxLifeTime)
		: Effect{ maxLifeTime.count() } {}

	Effect::~Effect() = default;

	const Effect& Effect::add(std::unique_ptr<IEffect>&& effect) const
	{
		Component().add(id(), std::move(effect));
		return *this;
	}

	size_t Effect::num_effects() const
	{
		return Component().num_effects(id());
	}

	void Effect::pause() const
	{
		Component().pause(id());
	}

	bool Effect::isPaused() const
	{
		return Component().isPaused(id());
	}

	void Effect::resume() const
	{
		Component().resume(id());
	}

	void Effect::setSpeed(const double speed) const
	{
		Component().setSpeed(id(), speed);
	}

	double Effect::getSpeed() const
	{
		return Component().getSpeed(id());
	}

	void Effect::setMaxLifeTime(const double maxLifeTimeSec) const
	{
		Component().setMaxLifeTime(id(), maxLifeTimeSec);
	}

	double Effect::getMaxLifeTime() const
	{
		return Component().getMaxLifeTime(id());
	}

	void Effect::update() const
	{
		Component().updateEffects(id());
	}

	void Effect::clear() const
	{
		Component().clear(id());
	}
}
