// SFMTEngine64: the SIMD-oriented Fast Mersenne Twister SFMT-19937 with 64-bit output, the one
// generator behind every random number of the engine. Period 2^19937 - 1. A regeneration makes 312
// outputs at once; a draw is an index check and a load. Satisfies UniformRandomBitGenerator.
#pragma once

#include <limits>

#include "base/Common.hpp"

namespace qrv
{
	/// The SFMT-19937 generator with 64-bit output, behind every random number of the engine.
	/// It satisfies UniformRandomBitGenerator, so it works with the standard distributions.
	class SFMTEngine64
	{
	public:

		using result_type = uint64; ///< The type of one output.

		// The state: 156 words of 128 bits, addressed as 624 words of 32 bits.
		static constexpr int32 N = 156; ///< State size in 128-bit words.
		static constexpr int32 N32 = N * 4; ///< State size in 32-bit words.

		/// Seeded from the system's nondeterministic random source.
		SFMTEngine64();

		/// Seeded by expanding `seed` to 32 key words with SplitMix64.
		explicit SFMTEngine64(uint64 seed) noexcept;

		/// Seeds again as the constructor from a seed does.
		void seed(uint64 seed) noexcept;

		/// Seeds again from the system's nondeterministic random source.
		/// 32 values of 32 bits from the system's nondeterministic random source, as the key.
		void seedFromRandomDevice();

		/// Seeds from `length` key words.
		/// The SFMT array initialisation with period certification; the next draw regenerates.
		void initByArray(const uint32* key, int32 length) noexcept;

		/// One full regeneration of the state.
		void generateAll() noexcept;

		/// The next 64-bit output.
		[[nodiscard]] result_type operator()() noexcept
		{
			if (m_index > (N32 - 1))
			{
				generateAll();
				m_index = 0;
			}
			const result_type low = m_state[m_index];
			const result_type high = m_state[m_index + 1];
			m_index += 2;
			return (low | (high << 32));
		}

		/// The smallest output, 0.
		[[nodiscard]] static constexpr result_type min() noexcept { return 0; }
		/// The largest output, 2^64 - 1.
		[[nodiscard]] static constexpr result_type max() noexcept { return std::numeric_limits<result_type>::max(); }

	private:

		alignas(16) uint32 m_state[N32];

		// The next output's position, in 32-bit words.
		int32 m_index;
	};

	namespace detail
	{
		// One regeneration of a state of 624 words (156 words of 128 bits, lowest 32 bits first),
		// 16-byte aligned: with SSE2 where the target has it, and the plain C++ recursion, kept on
		// every platform so that the two can be compared.
		void SFMTGenerateAll(uint32* state) noexcept;
		void SFMTGenerateAllPortable(uint32* state) noexcept;
	}
}
