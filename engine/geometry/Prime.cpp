#include "geometry/Prime.hpp"

namespace qrv::Math
{
	namespace
	{
		using uint128 = unsigned __int128;

		[[nodiscard]] constexpr uint64 MulMod(const uint64 a, const uint64 b, const uint64 n) noexcept
		{
			return static_cast<uint64>((static_cast<uint128>(a) * b) % n);
		}

		[[nodiscard]] constexpr uint64 PowMod(uint64 base, uint64 exponent, const uint64 n) noexcept
		{
			uint64 result = 1;
			base %= n;

			while (exponent != 0)
			{
				if (exponent & 1)
				{
					result = MulMod(result, base, n);
				}

				base = MulMod(base, base, n);
				exponent >>= 1;
			}

			return result;
		}

		// Strong probable-prime test of the odd n > 2 for base b, with n - 1 = d * 2^s.
		[[nodiscard]] constexpr bool PassesStrongTest(const uint64 n, const uint64 d, const uint32 s, const uint64 base) noexcept
		{
			const uint64 b = (base % n);

			// A base that is a multiple of n says nothing about n.
			if (b == 0)
			{
				return true;
			}

			uint64 x = PowMod(b, d, n);

			if ((x == 1) || (x == (n - 1)))
			{
				return true;
			}

			for (uint32 i = 1; i < s; ++i)
			{
				x = MulMod(x, x, n);

				if (x == (n - 1))
				{
					return true;
				}
			}

			return false;
		}
	}

	bool IsPrime(const uint64 n) noexcept
	{
		if (n < 2)
		{
			return false;
		}

		for (const uint64 p : { 2ull, 3ull, 5ull, 7ull })
		{
			if (n == p)
			{
				return true;
			}

			if ((n % p) == 0)
			{
				return false;
			}
		}

		if (n < 121)
		{
			return true;
		}

		uint64 d = (n - 1);
		uint32 s = 0;

		while ((d & 1) == 0)
		{
			d >>= 1;
			++s;
		}

		// These seven bases leave no strong pseudoprime below 2^64, so the test is exact for every
		// input without a table of bases.
		for (const uint64 base : { 2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull })
		{
			if (not PassesStrongTest(n, d, s, base))
			{
				return false;
			}
		}

		return true;
	}
}
