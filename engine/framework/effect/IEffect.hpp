// IEffect: one short-lived effect of an effect group, called with its age until it ends.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	// The id of an effect group; 0 is the null group.
	using EffectID = uint64;

	class IEffect
	{
	public:

		virtual ~IEffect() = default;

		// `t` is the effect's age in seconds. False ends the effect.
		virtual bool update(double t) = 0;
	};
}
