// Effect groups: the per-frame delta, ageing, the maximum lifetime, pause, speed and ids that name
// no group.
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include "composition/detail/EngineComponents.hpp"
#include "framework/effect/detail/CEffect.hpp"
#include "support/EngineRunner.hpp"

namespace qrv
{
	namespace
	{
		// Records every age it is called with and stays alive while `keep` says so.
		class ProbeEffect final : public IEffect
		{
		public:

			// Without `keep` the effect asks to stay for as long as it is updated, so its end
			// comes from the group: age, clear, release or destruction.
			ProbeEffect(std::vector<double>& ages, int32& destroyed, std::function<bool(double)> keep = nullptr)
				: m_ages{ ages }, m_destroyed{ destroyed }, m_keep{ std::move(keep) } {}

			~ProbeEffect() override
			{
				// Also counts effects that a group refused, once their owner lets go of them.
				++m_destroyed;
			}

			bool update(const double t) override
			{
				// Stored before `m_keep` runs, so the call that ends an effect is recorded too,
				// and so is one whose `m_keep` clears the group.
				m_ages.push_back(t);
				return (m_keep ? m_keep(t) : true);
			}

		private:

			std::vector<double>& m_ages;

			int32& m_destroyed;

			std::function<bool(double)> m_keep;
		};

		// Gives each test a started component whose clock is already running, so the first
		// advance() yields a full delta.
		struct EffectFixture : ::testing::Test
		{
			CEffect effects;

			std::vector<double> ages;

			int32 destroyed = 0;

			// The clock of the next update, started at an arbitrary non-zero time.
			uint64 now = 5'000'000;

			EffectFixture()
			{
				effects.init();
				// The first update just records the time. Without it the first advance() of a test
				// would give a delta of 0.
				effects.updateAt(now);
			}

			[[nodiscard]] std::unique_ptr<IEffect> probe(std::function<bool(double)> keep = nullptr)
			{
				return std::make_unique<ProbeEffect>(ages, destroyed, std::move(keep));
			}

			// Moves the absolute clock and sets the deltas of the groups. No effect is called
			// until the test runs updateEffects.
			void advance(const uint64 microsec)
			{
				now += microsec;
				effects.updateAt(now);
			}
		};
	}

	TEST_F(EffectFixture, InitMakesTheNullGroupOfTenSeconds)
	{
		EXPECT_EQ(effects.getMaxLifeTime(0), 10.0);
		EXPECT_EQ(effects.getSpeed(0), 1.0);
		EXPECT_FALSE(effects.isPaused(0));

		effects.add(0, probe());
		EXPECT_EQ(effects.num_effects(0), 1u);

		// Id 0 is never released.
		effects.release(0);
		EXPECT_EQ(effects.num_effects(0), 1u);
		EXPECT_EQ(destroyed, 0);
	}

	TEST(CEffect, TheFirstUpdateOnlyRecordsTheTime)
	{
		CEffect effects;
		effects.init();
		effects.updateAt(1'000'000);
		EXPECT_EQ(effects.getDeltaSec(0), 0.0);
		effects.updateAt(1'020'000);
		// 1'020'000 - 1'000'000 = 20'000 microseconds, which is 0.02 s.
		EXPECT_DOUBLE_EQ(effects.getDeltaSec(0), 0.02);
	}

	TEST_F(EffectFixture, TheDeltaIsTheElapsedTimeTimesTheSpeedInWholeMicroseconds)
	{
		const EffectID half = effects.create(1.0);
		const EffectID paused = effects.create(1.0);
		effects.setSpeed(half, 0.5);
		EXPECT_EQ(effects.getSpeed(half), 0.5);
		effects.pause(paused);

		advance(33'333);
		// 33'333 * 0.5 is 16'666.5, and the half microsecond is dropped before the division to
		// seconds. Keeping the fraction would break this exact comparison.
		EXPECT_EQ(effects.getDeltaSec(half), (16'666 / 1'000'000.0));
		EXPECT_EQ(effects.getDeltaSec(0), (33'333 / 1'000'000.0));
		EXPECT_EQ(effects.getDeltaSec(paused), 0.0);

		// Only the last value counts when no updateEffects ran in between.
		advance(10'000);
		// The new delta replaces the unused one: 10'000 * 0.5 = 5'000, where adding up would give
		// 21'666.
		EXPECT_EQ(effects.getDeltaSec(half), (5'000 / 1'000'000.0));

		effects.add(half, probe());
		effects.updateEffects(half);
		EXPECT_EQ(ages, (std::vector<double>{ 0.005 }));
		// updateEffects uses the delta up, so calling it twice between clock updates does not age
		// the effects twice.
		EXPECT_EQ(effects.getDeltaSec(half), 0.0);
	}

	TEST_F(EffectFixture, AnEffectRunsUntilItsAgePassesTheMaximum)
	{
		const EffectID group = effects.create(0.5);
		effects.add(group, probe());

		advance(250'000);
		effects.updateEffects(group);
		advance(250'000);
		effects.updateEffects(group);
		// An age equal to the maximum of 0.5 still gets its call. Both values are exact in binary,
		// so they can be compared without a tolerance.
		EXPECT_EQ(ages, (std::vector<double>{ 0.25, 0.5 }));
		EXPECT_EQ(effects.num_effects(group), 1u);

		// Older than the maximum: removed without a call.
		advance(1);
		effects.updateEffects(group);
		EXPECT_EQ(ages.size(), 2u);
		EXPECT_EQ(effects.num_effects(group), 0u);
		EXPECT_EQ(destroyed, 1);
	}

	TEST_F(EffectFixture, AnEffectThatReturnsFalseEnds)
	{
		const EffectID group = effects.create(10.0);
		// At age 0.1 the test t < 0.1 is false, so this effect ends on its first call, while the
		// other one must still get its own call and stay.
		effects.add(group, probe([](const double t) { return (t < 0.1); }));
		effects.add(group, probe());

		advance(100'000);
		effects.updateEffects(group);
		EXPECT_EQ(ages, (std::vector<double>{ 0.1, 0.1 }));
		EXPECT_EQ(effects.num_effects(group), 1u);
		EXPECT_EQ(destroyed, 1);
	}

	TEST_F(EffectFixture, ANegativeSpeedTakesAgesBelowZeroWithoutCalls)
	{
		const EffectID group = effects.create(10.0);
		effects.add(group, probe());
		effects.setSpeed(group, -1.0);

		// The age becomes -0.02 s: too young for a call, yet the effect is not removed.
		advance(20'000);
		effects.updateEffects(group);
		EXPECT_TRUE(ages.empty());
		EXPECT_EQ(effects.num_effects(group), 1u);

		effects.setSpeed(group, 2.0);
		advance(20'000);
		effects.updateEffects(group);
		EXPECT_EQ(ages.size(), 1u);
		// Twice 0.02 s on top of -0.02 s gives 0.02 s, compared with a tolerance because the sum
		// may round.
		EXPECT_NEAR(ages.front(), 0.02, 1e-12);
	}

	TEST_F(EffectFixture, APausedGroupKeepsItsEffectsAndRefusesNewOnes)
	{
		const EffectID group = effects.create(10.0);
		effects.add(group, probe());
		effects.pause(group);
		EXPECT_TRUE(effects.isPaused(group));

		std::unique_ptr<IEffect> refused = probe();
		effects.add(group, std::move(refused));
		// std::move is only a cast; add() takes the effect over when it accepts it. On a refusal
		// the caller still owns it.
		ASSERT_NE(refused, nullptr);
		EXPECT_EQ(effects.num_effects(group), 1u);

		advance(500'000);
		effects.updateEffects(group);
		// A paused group still calls its effects, with a delta of 0, so the age stays at 0.0.
		EXPECT_EQ(ages, (std::vector<double>{ 0.0 }));

		effects.resume(group);
		EXPECT_FALSE(effects.isPaused(group));
		advance(500'000);
		effects.updateEffects(group);
		// The half second that passed during the pause is not made up: the age goes from 0.0 to
		// 0.5, not to 1.0.
		EXPECT_EQ(ages, (std::vector<double>{ 0.0, 0.5 }));

		effects.add(group, nullptr);
		EXPECT_EQ(effects.num_effects(group), 1u);
	}

	TEST_F(EffectFixture, IdsThatNameNoGroupDoNothing)
	{
		constexpr EffectID Unknown = 42;
		std::unique_ptr<IEffect> effect = probe();
		effects.add(Unknown, std::move(effect));
		EXPECT_NE(effect, nullptr);
		effects.pause(Unknown);
		effects.setSpeed(Unknown, 3.0);
		effects.setMaxLifeTime(Unknown, 3.0);
		effects.updateEffects(Unknown);
		effects.clear(Unknown);
		effects.release(Unknown);
		EXPECT_EQ(effects.num_effects(Unknown), 0u);
		EXPECT_FALSE(effects.isPaused(Unknown));
		// A real group starts at speed 1.0, so 0.0 marks an id without a group, even after the
		// setSpeed above.
		EXPECT_EQ(effects.getSpeed(Unknown), 0.0);
		EXPECT_EQ(effects.getMaxLifeTime(Unknown), 0.0);

		// No lookup made a group: the next one is still the first.
		EXPECT_EQ(effects.create(1.0), 1u);
		EXPECT_EQ(effects.num_effects(Unknown), 0u);
	}

	TEST_F(EffectFixture, ClearReleaseAndDestructionDestroyTheEffects)
	{
		const EffectID first = effects.create(10.0);
		const EffectID second = effects.create(10.0);
		EXPECT_EQ(first, 1u);
		EXPECT_EQ(second, 2u);
		effects.setMaxLifeTime(second, 2.5);
		EXPECT_EQ(effects.getMaxLifeTime(second), 2.5);

		effects.add(first, probe());
		effects.add(first, probe());
		effects.add(second, probe());
		effects.clear(first);
		EXPECT_EQ(destroyed, 2);
		EXPECT_EQ(effects.num_effects(first), 0u);

		effects.release(second);
		EXPECT_EQ(destroyed, 3);
		effects.add(second, probe());
		// The released id takes no effects any more. The refused probe stays with the temporary
		// pointer and dies at the end of that statement, taking the count from 3 to 4.
		EXPECT_EQ(destroyed, 4);

		{
			CEffect other;
			other.init();
			other.add(0, probe());
			// One effect in the null group and one in a created group: the component's destructor
			// has to destroy both, from 4 to 6.
			other.add(other.create(1.0), probe());
		}

		EXPECT_EQ(destroyed, 6);
	}

	// An effect may end its own group from inside its update: the walk stops and nothing it walked
	// is touched after being destroyed.
	TEST_F(EffectFixture, AnEffectCanClearOrReleaseItsOwnGroup)
	{
		const EffectID group = effects.create(10.0);
		effects.add(group, probe([&](double) { effects.clear(group); return true; }));
		effects.add(group, probe());
		advance(1'000);
		effects.updateEffects(group);
		// The second effect was never called: the first cleared the group, and its `true` does not
		// keep it alive.
		EXPECT_EQ(ages.size(), 1u);
		EXPECT_EQ(destroyed, 2);
		EXPECT_EQ(effects.num_effects(group), 0u);

		// The effect is released with its group and also asks to end by returning false. The count
		// must still rise by just two, one for each effect.
		effects.add(group, probe([&](double) { effects.release(group); return false; }));
		effects.add(group, probe());
		advance(1'000);
		effects.updateEffects(group);
		EXPECT_EQ(ages.size(), 3u);
		EXPECT_EQ(destroyed, 4);
		EXPECT_EQ(effects.num_effects(group), 0u);
		effects.add(group, probe());
		// clear() left the group usable for the two effects above, but release() did not: this
		// probe is refused and destroyed at once.
		EXPECT_EQ(destroyed, 5);
	}

	TEST(CEffect, TheEngineStartsTheComponentWithItsNullGroup)
	{
		const int exitCode = test::RunEngineWith([]
			{
				IMorvaneEffect& effects = *MORVANE_ENGINE(Effect);
				EXPECT_EQ(effects.getMaxLifeTime(0), 10.0);
				const EffectID group = effects.create(2.0);
				EXPECT_NE(group, 0u);
				EXPECT_EQ(effects.getMaxLifeTime(group), 2.0);
				effects.release(group);
				// After its release the group reads 0.0 instead of its 2.0, just like an id that
				// never had a group.
				EXPECT_EQ(effects.getMaxLifeTime(group), 0.0);
			});
		EXPECT_EQ(exitCode, 0);
	}
}
