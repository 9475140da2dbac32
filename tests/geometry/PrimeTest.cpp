#include <gtest/gtest.h>
#include "geometry/Prime.hpp"

namespace qrv
{
	TEST(IsPrime, SmallNumbersAndCarmichaelNumbers)
	{
		for (const uint64 n : { 0ull, 1ull, 4ull, 9ull, 49ull, 119ull, 120ull, 121ull, 341ull, 561ull, 1105ull })
		{
			EXPECT_FALSE(Math::IsPrime(n)) << n;
		}

		for (const uint64 n : { 2ull, 3ull, 5ull, 7ull, 11ull, 113ull, 127ull, 7919ull })
		{
			EXPECT_TRUE(Math::IsPrime(n)) << n;
		}
	}

	TEST(IsPrime, AgreesWithTrialDivisionBelowOneHundredThousand)
	{
		for (uint64 n = 0; n < 100000; ++n)
		{
			bool prime = (n >= 2);

			for (uint64 d = 2; prime && (d * d <= n); ++d)
			{
				prime = ((n % d) != 0);
			}

			ASSERT_EQ(Math::IsPrime(n), prime) << n;
		}
	}

	TEST(IsPrime, StrongPseudoprimesAndTheEdgesOfTheIntegerRanges)
	{
		struct Case
		{
			uint64 n;
			bool prime;
		};

		const Case cases[] = {
			{ 3215031751ull, false },                // strong pseudoprime to the bases 2, 3, 5 and 7
			{ 2152302898747ull, false },             // ... and to 11
			{ 3825123056546413051ull, false },       // ... to every prime base up to 23
			{ 4294967291ull, true },                 // the largest prime below 2^32
			{ 4294967295ull, false },                // 2^32 - 1
			{ 4294967296ull, false },
			{ 4294967311ull, true },                 // the first prime above 2^32
			{ 1000000007ull * 998244353ull, false }, // a product of two large primes
			{ 18446744073709551557ull, true },       // the largest prime below 2^64
			{ 18446744073709551615ull, false },      // 2^64 - 1
		};

		for (const Case& c : cases)
		{
			EXPECT_EQ(Math::IsPrime(c.n), c.prime) << c.n;
		}
	}
}
