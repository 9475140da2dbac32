// CEffect: the effect component, the groups in a handle table under the type name "Effect".
#pragma once
#include <list>
#include "kernel/detail/AssetHandleTable.hpp"
#include "framework/effect/detail/IMorvaneEffect.hpp"

namespace qrv
{
	// One effect group.
	struct EffectData
	{
		struct Entry
		{
			std::unique_ptr<IEffect> effect;

			// Age in seconds.
			double t = 0.0;
		};

		// The live effects in insertion order.
		std::list<Entry> effects;

		// An effect older than this is removed without being called.
		double maxLifeTimeSec;

		// Time to add to every age at the next updateEffects.
		double deltaSec = 0.0;

		double speed = 1.0;

		bool paused = false;

		// While updateEffects walks the group, an effect may clear or release its own group: the
		// cleared effects (the running one among them) wait here, and the release waits, until the
		// walk has ended.
		std::list<Entry> retired;

		bool walking = false;

		bool clearedDuringWalk = false;

		bool releaseRequested = false;

		explicit EffectData(const double maxLifeTimeSec_) noexcept
			: maxLifeTimeSec{ maxLifeTimeSec_ } {}
	};

	class CEffect final : public IMorvaneEffect
	{
	public:

		CEffect();

		~CEffect() override;

		void init() override;

		void update() override;

		// `update` at the process-clock time `nowMicrosec` (what `update` reads from Time::GetMicrosec).
		void updateAt(uint64 nowMicrosec);

		[[nodiscard]] EffectID create(double maxLifeTimeSec) override;

		void release(EffectID id) override;

		void add(EffectID id, std::unique_ptr<IEffect>&& effect) override;

		[[nodiscard]] size_t num_effects(EffectID id) const override;

		void pause(EffectID id) override;

		[[nodiscard]] bool isPaused(EffectID id) const override;

		void resume(EffectID id) override;

		void setSpeed(EffectID id, double speed) override;

		[[nodiscard]] double getSpeed(EffectID id) const override;

		void setMaxLifeTime(EffectID id, double maxLifeTimeSec) override;

		[[nodiscard]] double getMaxLifeTime(EffectID id) const override;

		void updateEffects(EffectID id) override;

		void clear(EffectID id) override;

		// The time each effect of the group gets at its next updateEffects (0 for no group).
		[[nodiscard]] double getDeltaSec(EffectID id) const;

	private:

		// Lookups never insert: an id that names no group gives null.
		mutable AssetHandleTable<EffectData> m_effects{ U"Effect" };

		// 0 until the first update.
		uint64 m_previousTimeMicrosec = 0;
	};
}
