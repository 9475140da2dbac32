#include "base/Random.hpp"

namespace qrv
{
	SFMTEngine64& GetThreadRandomEngine()
	{
		// Constructed, and seeded from the random source, on the thread's first call; it lives until
		// the thread ends.
		thread_local SFMTEngine64 engine;
		return engine;
	}

	void Reseed(const uint64 seed)
	{
		GetThreadRandomEngine().seed(seed);
	}

	double Random()
	{
		return detail::UniformDoubleFromBits(GetThreadRandomEngine()());
	}

	int32 Random(const int32 min, const int32 max)
	{
		if (max < min)
		{
			return min;
		}
		const uint32 width = static_cast<uint32>(max) - static_cast<uint32>(min);
		return RandomInt32InRange(RandomIntRange<int32>{ min, width }, GetThreadRandomEngine());
	}
}
