/*
 * Keeps groups of timed effects and runs them in two stages each frame. The per-frame update
 * measures the time since the previous call and stores it, scaled by speed, as every group's
 * pending delta; updateEffects then spends one group's delta on the ages and calls the effects.
 * Effects may call back into their own group during that walk, so clear and release check the
 * walking flag and leave the destruction to the end of updateEffects.
 */
#include "framework/effect/detail/CEffect.hpp"
#include <cmath>
#include "base/Error.hpp"
#include "base/Time.hpp"

namespace qrv
{
	namespace
	{
		// Elapsed time x speed, truncated toward zero to whole microseconds, in seconds. Products
		// outside the int64 range saturate, NaN gives 0.
		[[nodiscard]] double ScaledDeltaSec(const uint64 elapsedMicrosec, const double speed) noexcept
		{
			// For example, 16667 microseconds at speed 0.5 give 8333.5, cut to 8333, so the result
			// is 0.008333 s.
			const double scaled = std::trunc(static_cast<double>(elapsedMicrosec) * speed);
			// As a double this literal rounds up to 2^63, one past INT64_MAX, so the test below
			// needs >=: casting 2^63 itself would overflow.
			constexpr double Limit = 9223372036854775807.0;

			int64 microsec = 0;

			if (scaled >= Limit)
			{
				microsec = INT64_MAX;
			}
			else if (scaled <= -Limit)
			{
				microsec = INT64_MIN;
			}
			else if (not std::isnan(scaled))
			{
				microsec = static_cast<int64>(scaled);
			}

			return (static_cast<double>(microsec) / 1'000'000.0);
		}
	}

	std::unique_ptr<IMorvaneEffect> IMorvaneEffect::Create()
	{
		return std::make_unique<CEffect>();
	}

	CEffect::CEffect() = default;

	CEffect::~CEffect()
	{
		m_effects.destroy();
	}

	void CEffect::init()
	{
		try
		{
			m_effects.setNullData(std::make_unique<EffectData>(10.0));
		}
		catch (const std::bad_alloc&)
		{
			throw EngineError{ U"Null Effect initialization failed" };
		}

		if (m_effects[0] == nullptr)
		{
			throw EngineError{ U"Null Effect initialization failed" };
		}
	}

	void CEffect::update()
	{
		updateAt(Time::GetMicrosec());
	}

	void CEffect::updateAt(const uint64 nowMicrosec)
	{
		// Zero marks that no time has been recorded; without this return the first delta would be
		// the whole clock value.
		if (m_previousTimeMicrosec == 0)
		{
			m_previousTimeMicrosec = nowMicrosec;
			return;
		}

		const uint64 elapsedMicrosec = (nowMicrosec - m_previousTimeMicrosec);
		m_previousTimeMicrosec = nowMicrosec;

		m_effects.forEachUnlocked([&](const EffectID, EffectData& data)
		{
			// Replaces the pending delta instead of adding to it, so a group not run between two
			// updates gets only the latest one. The previous time moves on during a pause too, so
			// resuming causes no jump in age.
			data.deltaSec = (data.paused ? 0.0 : ScaledDeltaSec(elapsedMicrosec, data.speed));
		});
	}

	EffectID CEffect::create(const double maxLifeTimeSec)
	{
		return m_effects.add(std::make_unique<EffectData>(maxLifeTimeSec));
	}

	void CEffect::release(const EffectID id)
	{
		if (id == 0)
		{
			return;
		}

		// The walk in updateEffects still holds a pointer to this group and iterators into its
		// list, so erasing it now would leave them dangling.
		if (EffectData* data = m_effects[id]; data && data->walking)
		{
			data->releaseRequested = true;
			return;
		}

		m_effects.erase(id);
	}

	void CEffect::add(const EffectID id, std::unique_ptr<IEffect>&& effect)
	{
		EffectData* data = m_effects[id];

		if ((data == nullptr) || (not effect) || data->paused)
		{
			return;
		}

		// A list keeps its iterators valid on push_back, so an effect may add others to its own
		// group while it runs; the current walk reaches them, at age 0.
		data->effects.push_back(EffectData::Entry{ std::move(effect), 0.0 });
	}

	size_t CEffect::num_effects(const EffectID id) const
	{
		const EffectData* data = m_effects[id];
		return (data ? data->effects.size() : 0);
	}

	void CEffect::pause(const EffectID id)
	{
		if (EffectData* data = m_effects[id])
		{
			data->paused = true;
		}
	}

	bool CEffect::isPaused(const EffectID id) const
	{
		const EffectData* data = m_effects[id];
		return (data ? data->paused : false);
	}

	void CEffect::resume(const EffectID id)
	{
		if (EffectData* data = m_effects[id])
		{
			data->paused = false;
		}
	}

	void CEffect::setSpeed(const EffectID id, const double speed)
	{
		if (EffectData* data = m_effects[id])
		{
			data->speed = speed;
		}
	}

	double CEffect::getSpeed(const EffectID id) const
	{
		const EffectData* data = m_effects[id];
		return (data ? data->speed : 0.0);
	}

	void CEffect::setMaxLifeTime(const EffectID id, const double maxLifeTimeSec)
	{
		if (EffectData* data = m_effects[id])
		{
			data->maxLifeTimeSec = maxLifeTimeSec;
		}
	}

	double CEffect::getMaxLifeTime(const EffectID id) const
	{
		const EffectData* data = m_effects[id];
		return (data ? data->maxLifeTimeSec : 0.0);
	}

	double CEffect::getDeltaSec(const EffectID id) const
	{
		const EffectData* data = m_effects[id];
		return (data ? data->deltaSec : 0.0);
	}

	void CEffect::updateEffects(const EffectID id)
	{
		EffectData* data = m_effects[id];

		// An effect that runs its own group again from inside its update is ignored.
		if ((data == nullptr) || data->walking)
		{
			return;
		}

		for (EffectData::Entry& entry : data->effects)
		{
			entry.t += data->deltaSec;
		}

		// Spent once: a second updateEffects before the next update calls the effects again with
		// unchanged ages.
		data->deltaSec = 0.0;
		data->walking = true;
		data->clearedDuringWalk = false;

		for (auto it = data->effects.begin(); it != data->effects.end();)
		{
			// A negative speed can take an age below zero; such an effect is kept but not called
			// until its age is back at 0 or more.
			if (it->t < 0.0)
			{
				++it;
				continue;
			}

			// Strict comparison: with a maximum of 10.0, an effect aged exactly 10.0 still runs.
			if (data->maxLifeTimeSec < it->t)
			{
				it = data->effects.erase(it);
				continue;
			}

			const bool alive = it->effect->update(it->t);

			// The effect cleared its own group: `it` now lies among the retired effects.
			if (data->clearedDuringWalk)
			{
				break;
			}

			if (alive)
			{
				++it;
			}
			else
			{
				it = data->effects.erase(it);
			}
		}

		data->walking = false;
		// Destroys the cleared effects only now, when the update call of the one that was running
		// has returned.
		data->retired.clear();

		if (data->releaseRequested)
		{
			// Must stay the last step, since data points to the group erased here.
			m_effects.erase(id);
		}
	}

	void CEffect::clear(const EffectID id)
	{
		EffectData* data = m_effects[id];

		if (data == nullptr)
		{
			return;
		}

		if (data->walking)
		{
			// Splicing moves the list nodes without destroying them, so the running effect
			// survives its own clear. Appending keeps what an earlier clear in the same walk put
			// there.
			data->retired.splice(data->retired.end(), data->effects);
			data->clearedDuringWalk = true;
			return;
		}

		data->effects.clear();
	}
}
