// The unit readings of a measured time in whole microseconds, for the measuring types that count
// microseconds (Stopwatch, Timer): Derived gives us64(), this gives every other unit from it.
#pragma once
#include "base/Common.hpp"

namespace qrv::detail
{
	template <class Derived>
	class MicrosecondReadings
	{
	public:
		// Whole units, truncated toward zero.
		[[nodiscard]] int64 d64() const { return microseconds() / 86400000000; }
		[[nodiscard]] int64 h64() const { return microseconds() / 3600000000; }
		[[nodiscard]] int64 min64() const { return microseconds() / 60000000; }
		[[nodiscard]] int64 s64() const { return microseconds() / 1000000; }
		[[nodiscard]] int64 ms64() const { return microseconds() / 1000; }

		[[nodiscard]] double dF() const { return static_cast<double>(microseconds()) / 8.64e10; }
		[[nodiscard]] double hF() const { return static_cast<double>(microseconds()) / 3.6e9; }
		[[nodiscard]] double minF() const { return static_cast<double>(microseconds()) / 6e7; }
		[[nodiscard]] double sF() const { return static_cast<double>(microseconds()) / 1e6; }
		[[nodiscard]] double msF() const { return static_cast<double>(microseconds()) / 1e3; }
		[[nodiscard]] double usF() const { return static_cast<double>(microseconds()); }

	private:
		[[nodiscard]] int64 microseconds() const { return static_cast<const Derived&>(*this).us64(); }
	};
}
