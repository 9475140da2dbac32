// A clock for Stopwatch and InputState that stands still until the test moves it.
#pragma once
#include "base/Stopwatch.hpp"

namespace qrv::fakes
{
	class ScriptedClock final : public IClockSource
	{
	public:
		/// Microseconds.
		int64 now = 0;

		int64 getMicrosec() override { return now; }

		void advanceMillisec(const int64 ms) { now += (ms * 1000); }
	};
}
