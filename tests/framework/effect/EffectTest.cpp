// The public Effect handle over the running engine's effect component: a group of its own, shared by
// copies and released with the last one, and each member reaching that group.
#include <gtest/gtest.h>
#include <vector>
#include "framework/effect/Effect.hpp"
#include "framework/effect/detail/IMorvaneEffect.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	// Records the ages it is called with; ends once called `calls` times.
	struct Probe : IEffect
	{
		// Held by reference, so the test's vector must outlive the group that owns the probe.
		// Probes given the same vector also share its length.
		std::vector<double>& ages;

		size_t calls;

		Probe(std::vector<double>& a, const size_t c) : ages{ a }, calls{ c } {}

		bool update(const double t) override
		{
			ages.push_back(t);
			// Counts by the vector's length, not by this probe's own calls. From an empty vector
			// with `calls` 2, the first call leaves length 1 and returns true, the second leaves 2
			// and returns false.
			return (ages.size() < calls);
		}
	};

	void RunEngine(std::function<void()> body)
	{
		EXPECT_EQ(test::RunEngineWith(std::move(body)), 0);
	}
}

TEST(Effect, EachHandleMakesAGroupOfItsOwnThatRunsItsEffectsUntilTheyEnd)
{
	RunEngine([]
		{
			const Effect a;
			const Effect b{ 2.5 };
			const Effect c{ Duration{ 0.25 } };
			EXPECT_NE(a.id(), 0u);
			EXPECT_NE(a.id(), b.id());
			EXPECT_EQ(a.getMaxLifeTime(), 10.0);
			EXPECT_EQ(b.getMaxLifeTime(), 2.5);
			EXPECT_EQ(c.getMaxLifeTime(), 0.25);

			std::vector<double> ages;
			a.add<Probe>(ages, 2);
			EXPECT_EQ(a.num_effects(), 1u);
			EXPECT_EQ(b.num_effects(), 0u);

			a.update();
			EXPECT_EQ(a.num_effects(), 1u);
			a.update();
			EXPECT_EQ(a.num_effects(), 0u) << "the effect said it had ended";
			ASSERT_EQ(ages.size(), 2u);
			EXPECT_GE(ages[0], 0.0);
			EXPECT_GE(ages[1], ages[0]);

			// The vector already holds two ages, so a limit of 100 keeps both probes far from
			// ending and only clear() can empty the group.
			a.add<Probe>(ages, 100).add<Probe>(ages, 100);
			EXPECT_EQ(a.num_effects(), 2u);
			a.clear();
			EXPECT_EQ(a.num_effects(), 0u);
		});
}

TEST(Effect, SpeedPauseAndLifetimeReachTheGroup)
{
	RunEngine([]
		{
			const Effect effect;
			effect.setSpeed(0.5);
			EXPECT_EQ(effect.getSpeed(), 0.5);
			effect.setMaxLifeTime(3.0);
			EXPECT_EQ(effect.getMaxLifeTime(), 3.0);

			std::vector<double> ages;
			effect.pause();
			EXPECT_TRUE(effect.isPaused());
			// The call on a paused group is dropped, not queued: after resume() the count is 1,
			// from the second add alone.
			effect.add<Probe>(ages, 100);
			EXPECT_EQ(effect.num_effects(), 0u) << "a paused group takes no effect";
			effect.resume();
			EXPECT_FALSE(effect.isPaused());
			effect.add<Probe>(ages, 100);
			EXPECT_EQ(effect.num_effects(), 1u);
		});
}

TEST(Effect, CopiesShareTheGroupAndTheLastOneReleasesIt)
{
	RunEngine([]
		{
			IMorvaneEffect& component = *MORVANE_ENGINE(Effect);
			std::vector<double> ages;
			// Kept outside the handles' scopes so the component can still be asked about the group
			// once both are gone.
			EffectID id = 0;
			{
				const Effect original;
				id = original.id();
				{
					const Effect copy = original;
					EXPECT_EQ(copy.id(), id);
					copy.add<Probe>(ages, 100);
				}
				EXPECT_EQ(original.num_effects(), 1u) << "the copy's going left the group";
				EXPECT_EQ(component.num_effects(id), 1u);
			}
			EXPECT_EQ(component.num_effects(id), 0u) << "the group outlived its last handle";
			// A live group reports 10.0 by default, so 0.0 tells a released group from one that
			// merely ran out of effects.
			EXPECT_EQ(component.getMaxLifeTime(id), 0.0);
		});
}
