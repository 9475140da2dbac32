// SFMT-19937 with its published parameters. The regeneration uses SSE2 on x86-64 and the plain C++
// recursion elsewhere; both are kept so the vector one can be checked against the other.
#include <cstring>
#include <random>

#include "base/SFMT.hpp"

#if defined(__SSE2__)
#	include <emmintrin.h>
#endif

namespace qrv
{
	namespace
	{
		// POS1 is a distance in 128-bit words. SL1 and SR1 shift each 32-bit lane by bits, while
		// SL2 and SR2 shift the whole 128-bit value by bytes.
		constexpr int32 POS1 = 122;
		constexpr int32 SL1 = 18;
		constexpr int32 SL2 = 1; // bytes
		constexpr int32 SR1 = 11;
		constexpr int32 SR2 = 1; // bytes
		constexpr uint32 MSK[4] = { 0xdfffffefu, 0xddfecb7fu, 0xbffaffffu, 0xbffffff6u };
		constexpr uint32 PARITY[4] = { 0x00000001u, 0x00000000u, 0x00000000u, 0x13c9e684u };

		// N counts 128-bit words and N32 the same state in 32-bit words.
		constexpr int32 N = SFMTEngine64::N;
		constexpr int32 N32 = SFMTEngine64::N32;

		// ---- Plain recursion --------------------------------------------------------------------

		struct W128
		{
			// Least significant word first, matching the lane order of an SSE2 register on x86.
			uint32 u[4];
		};

		// The 128-bit value shifted left (or right) by `bytes` whole bytes.
		[[nodiscard]] W128 ShiftLeft128(const W128& in, const int32 bytes) noexcept
		{
			// The value is handled as two 64-bit halves. `bytes` must be 1 to 7: at 0 or 8 one of
			// the shifts below would be by 64 bits, which is undefined. With 1, the top byte of
			// the low half moves into the bottom of the high half.
			const uint64 th = (static_cast<uint64>(in.u[3]) << 32) | in.u[2];
			const uint64 tl = (static_cast<uint64>(in.u[1]) << 32) | in.u[0];
			const int32 bits = bytes * 8;
			const uint64 oh = (th << bits) | (tl >> (64 - bits));
			const uint64 ol = tl << bits;
			return{ { static_cast<uint32>(ol), static_cast<uint32>(ol >> 32), static_cast<uint32>(oh), static_cast<uint32>(oh >> 32) } };
		}

		[[nodiscard]] W128 ShiftRight128(const W128& in, const int32 bytes) noexcept
		{
			const uint64 th = (static_cast<uint64>(in.u[3]) << 32) | in.u[2];
			const uint64 tl = (static_cast<uint64>(in.u[1]) << 32) | in.u[0];
			const int32 bits = bytes * 8;
			const uint64 oh = th >> bits;
			const uint64 ol = (tl >> bits) | (th << (64 - bits));
			return{ { static_cast<uint32>(ol), static_cast<uint32>(ol >> 32), static_cast<uint32>(oh), static_cast<uint32>(oh >> 32) } };
		}

		// One step of the recursion: `a` is the word being replaced, `b` the word POS1 further on
		// (wrapping round), and `c` and `d` the two words produced just before, older first.
		[[nodiscard]] W128 Recursion(const W128& a, const W128& b, const W128& c, const W128& d) noexcept
		{
			const W128 x = ShiftLeft128(a, SL2);
			const W128 y = ShiftRight128(c, SR2);
			W128 r;
			for (int32 i = 0; i < 4; ++i)
			{
				r.u[i] = a.u[i] ^ x.u[i] ^ ((b.u[i] >> SR1) & MSK[i]) ^ y.u[i] ^ (d.u[i] << SL1);
			}
			return r;
		}

		// ---- Initialisation -------------------------------------------------------------------------

		[[nodiscard]] constexpr uint32 Mix1(const uint32 x) noexcept { return (x ^ (x >> 27)) * 1664525u; }
		// Used by the last seeding pass, Mix1 by the earlier ones. The xor-shift and the
		// multiplication by an odd number are both reversible modulo 2^32, so different inputs
		// give different results.
		[[nodiscard]] constexpr uint32 Mix2(const uint32 x) noexcept { return (x ^ (x >> 27)) * 1566083941u; }

		// When the state's parity under the parity words is even, flip the lowest parity bit (bit 0
		// of word 0) so the sequence has the full period.
		void CertifyPeriod(uint32* state) noexcept
		{
			uint32 inner = 0;
			for (int32 i = 0; i < 4; ++i)
			{
				inner ^= state[i] & PARITY[i];
			}
			// Folds the parity of all 32 bits into bit 0 by halving shifts: 16, 8, 4, 2, 1. An
			// `inner` of 0x11 has two bits set and ends as 0x1E, whose bit 0 is 0, so it counts as
			// even.
			for (int32 i = 16; i > 0; i >>= 1)
			{
				inner ^= inner >> i;
			}
			if (inner & 1)
			{
				return;
			}
			for (int32 i = 0; i < 4; ++i)
			{
				for (uint32 bit = 1; bit != 0; bit <<= 1)
				{
					if (bit & PARITY[i])
					{
						// Flipping a single bit that the parity words select turns the even parity
						// odd, so one change is enough.
						state[i] ^= bit;
						return;
					}
				}
			}
		}

		// SplitMix64 over the seed, one key word from the low half of each output.
		void ExpandSeed(uint64 s, uint32 (&key)[32]) noexcept
		{
			for (uint32& word : key)
			{
				// Stepping before mixing matters for a seed of 0: the mixing steps alone would map
				// 0 to 0.
				s += 0x9E3779B97F4A7C15ull;
				uint64 z = s;
				z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
				z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
				z = z ^ (z >> 31);
				word = static_cast<uint32>(z);
			}
		}
	}

	void detail::SFMTGenerateAllPortable(uint32* state) noexcept
	{
		W128 words[N];
		std::memcpy(words, state, sizeof(words));

		// The first two steps take the last two words of the old state as their predecessors, so
		// these are read before the loops overwrite anything.
		W128 r1 = words[N - 2];
		W128 r2 = words[N - 1];
		int32 i = 0;
		for (; i < (N - POS1); ++i)
		{
			words[i] = Recursion(words[i], words[i + POS1], r1, r2);
			r1 = r2;
			r2 = words[i];
		}
		// From here the word POS1 ahead wraps to the start and has already been regenerated in
		// this pass. The words must therefore be produced in ascending order, in place.
		for (; i < N; ++i)
		{
			words[i] = Recursion(words[i], words[i + POS1 - N], r1, r2);
			r1 = r2;
			r2 = words[i];
		}

		std::memcpy(state, words, sizeof(words));
	}

	SFMTEngine64::SFMTEngine64()
	{
		seedFromRandomDevice();
	}

	SFMTEngine64::SFMTEngine64(const uint64 seed) noexcept
	{
		this->seed(seed);
	}

	void SFMTEngine64::seed(const uint64 seed) noexcept
	{
		// The key depends on the seed alone and initByArray overwrites the whole state, so the
		// same seed restarts the same sequence whatever was drawn before.
		uint32 key[32];
		ExpandSeed(seed, key);
		initByArray(key, 32);
	}

	void SFMTEngine64::seedFromRandomDevice()
	{
		// Opening or reading the device can throw, which is why this method and the default
		// constructor are not noexcept.
		std::random_device device;
		uint32 key[32];
		for (uint32& word : key)
		{
			word = static_cast<uint32>(device());
		}
		initByArray(key, 32);
	}

	void SFMTEngine64::initByArray(const uint32* key, const int32 length) noexcept
	{
		constexpr int32 lag = 11;
		constexpr int32 mid = (N32 - lag) / 2;

		uint32* const s = m_state;
		std::memset(s, 0x8B, sizeof(m_state));
		std::memset(&m_index, 0x8B, sizeof(m_index));

		// Enough steps to take in every key word and to visit every state word at least once. With
		// a 32-word key the state's size decides.
		const int32 count = ((length + 1) > N32) ? (length + 1) : N32;

		uint32 r = Mix1(s[0] ^ s[mid] ^ s[N32 - 1]);
		s[mid] += r;
		r += static_cast<uint32>(length);
		s[mid + lag] += r;
		s[0] = r;

		int32 i = 1;
		int32 j = 0;
		// Mixes in one key word per step. Each step also adds to two words further round the ring,
		// so a key word's influence spreads; `i` carries on into the next loops.
		for (; (j < (count - 1)) && (j < length); ++j)
		{
			// Adding N32 - 1 reaches the previous word without a negative index: i = 0 gives N32 -
			// 1.
			r = Mix1(s[i] ^ s[(i + mid) % N32] ^ s[(i + N32 - 1) % N32]);
			s[(i + mid) % N32] += r;
			r += key[j] + static_cast<uint32>(i);
			s[(i + mid + lag) % N32] += r;
			s[i] = r;
			i = (i + 1) % N32;
		}
		// The key is used up, so the remaining steps mix with the position only.
		for (; j < (count - 1); ++j)
		{
			r = Mix1(s[i] ^ s[(i + mid) % N32] ^ s[(i + N32 - 1) % N32]);
			s[(i + mid) % N32] += r;
			r += static_cast<uint32>(i);
			s[(i + mid + lag) % N32] += r;
			s[i] = r;
			i = (i + 1) % N32;
		}
		// A final pass over all N32 words, with addition and xor swapped compared with the loops
		// above.
		for (j = 0; j < N32; ++j)
		{
			r = Mix2(s[i] + s[(i + mid) % N32] + s[(i + N32 - 1) % N32]);
			s[(i + mid) % N32] ^= r;
			r -= static_cast<uint32>(i);
			s[(i + mid + lag) % N32] ^= r;
			s[i] = r;
			i = (i + 1) % N32;
		}

		// The seeded words are the recursion's starting state and not output, so the index is left
		// one past the last word.
		m_index = N32;
		// Has to come after all mixing, since a later change to the first four words could make
		// the parity even again.
		CertifyPeriod(s);
	}

	void SFMTEngine64::generateAll() noexcept
	{
		detail::SFMTGenerateAll(m_state);
	}

#if defined(__SSE2__)

	void detail::SFMTGenerateAll(uint32* state) noexcept
	{
		// The aligned loads and stores below need `state` on a 16-byte boundary; the portable form
		// copies through memcpy and does not.
		__m128i* const w = reinterpret_cast<__m128i*>(state);
		// _mm_set_epi32 takes the highest lane first, so the reversed order puts MSK[0] in lane 0.
		const __m128i mask = _mm_set_epi32(static_cast<int>(MSK[3]), static_cast<int>(MSK[2]), static_cast<int>(MSK[1]), static_cast<int>(MSK[0]));

		const auto recursion = [&mask](const __m128i a, const __m128i b, const __m128i c, const __m128i d)
		{
			const __m128i y = _mm_and_si128(_mm_srli_epi32(b, SR1), mask);
			__m128i z = _mm_srli_si128(c, SR2);
			z = _mm_xor_si128(z, a);
			z = _mm_xor_si128(z, _mm_slli_epi32(d, SL1));
			z = _mm_xor_si128(z, _mm_slli_si128(a, SL2));
			return _mm_xor_si128(z, y);
		};

		__m128i r1 = _mm_load_si128(&w[N - 2]);
		__m128i r2 = _mm_load_si128(&w[N - 1]);
		int32 i = 0;
		for (; i < (N - POS1); ++i)
		{
			const __m128i r = recursion(_mm_load_si128(&w[i]), _mm_load_si128(&w[i + POS1]), r1, r2);
			_mm_store_si128(&w[i], r);
			// Keeping the last two results in registers saves reloading them from the state.
			r1 = r2;
			r2 = r;
		}
		for (; i < N; ++i)
		{
			const __m128i r = recursion(_mm_load_si128(&w[i]), _mm_load_si128(&w[i + POS1 - N]), r1, r2);
			_mm_store_si128(&w[i], r);
			r1 = r2;
			r2 = r;
		}
	}

#else

	void detail::SFMTGenerateAll(uint32* state) noexcept
	{
		SFMTGenerateAllPortable(state);
	}

#endif
}
