// Math::IsPrime: an exact primality test for every unsigned 64-bit value.
#pragma once
#include "base/Common.hpp"

namespace qrv::Math
{
	/// True exactly when n is prime (0 and 1 are not). A deterministic strong-probable-prime test:
	/// a few trial divisions, then at most seven modular exponentiations with 128-bit products.
	[[nodiscard]] bool IsPrime(uint64 n) noexcept;
}
