// IEffect: one short-lived effect of an effect group, called with its age until it ends.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The id of an effect group; 0 is the null group.
	using EffectID = uint64;

	/// One short-lived effect of an effect group, called with its age each frame until it ends.
	class IEffect
	{
	public:

		/// Destroys the effect.
		virtual ~IEffect() = default;

		/// Advances the effect to age t seconds and draws it; false ends the effect.
		virtual bool update(double t) = 0;
	};
}
