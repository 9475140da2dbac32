// Effect: the public handle of one effect group of the effect component. Copies share the group;
// the last copy to go releases it.
#pragma once
#include <memory>
#include <utility>
#include "base/Duration.hpp"
#include "graphics/AssetHandle.hpp"
#include "framework/effect/IEffect.hpp"

namespace qrv
{
	/// A group of short-lived effects (explosions, sparks, floating scores): each `IEffect` added
	/// is called with its age in seconds every time the group is updated, until it returns false
	/// or grows older than the group's maximum lifetime. The group's speed scales the ages, and a
	/// paused group stands still.
	///
	/// @code
	/// // A ring that widens and fades for half a second where it was added.
	/// struct Ring : IEffect
	/// {
	/// 	Vec2 pos;
	///
	/// 	explicit Ring(const Vec2& p) : pos{ p } {}
	///
	/// 	bool update(double t) override
	/// 	{
	/// 		Circle{ pos, 10 + 200 * t }.drawFrame(4, ColorF{ 1.0, 0.8, 0.2, 1.0 - 2 * t });
	/// 		return (t < 0.5);
	/// 	}
	/// };
	///
	/// void Main()
	/// {
	/// 	const Effect effect;
	///
	/// 	while (System::Update())
	/// 	{
	/// 		if (MouseL.down())
	/// 		{
	/// 			effect.add<Ring>(Cursor::PosF());
	/// 		}
	///
	/// 		effect.update();
	/// 	}
	/// }
	/// @endcode
	class Effect : public AssetHandle<Effect>
	{
	public:
		/// A new group whose effects end once they are older than 10 seconds.
		Effect();

		/// A new group whose effects end once they are older than `maxLifeTimeSec` seconds.
		explicit Effect(double maxLifeTimeSec);

		/// A new group whose effects end once they are older than `maxLifeTime`.
		explicit Effect(const Duration& maxLifeTime);

		~Effect() override;

		/// Adds an effect at age 0. A paused group does not take it: it is destroyed.
		const Effect& add(std::unique_ptr<IEffect>&& effect) const;

		/// Makes an effect of type `EffectType` from `args` and adds it at age 0.
		template <class EffectType, class... Args>
		const Effect& add(Args&&... args) const
		{
			return add(std::make_unique<EffectType>(std::forward<Args>(args)...));
		}

		/// The number of live effects.
		[[nodiscard]] size_t num_effects() const;

		/// Stops the ages; new effects are refused while paused.
		void pause() const;

		/// Whether the group is paused.
		[[nodiscard]] bool isPaused() const;

		/// Lets the ages run again.
		void resume() const;

		/// Scales how fast the ages run (1.0 by default; 2.0 twice as fast; below 0 backwards).
		void setSpeed(double speed) const;

		/// How fast the ages run.
		[[nodiscard]] double getSpeed() const;

		/// Effects older than this many seconds end without being called again.
		void setMaxLifeTime(double maxLifeTimeSec) const;

		/// The maximum lifetime in seconds.
		[[nodiscard]] double getMaxLifeTime() const;

		/// Ages every effect by the time since the previous frame and calls it; call once a frame.
		void update() const;

		/// Destroys every effect of the group.
		void clear() const;
	};
}
