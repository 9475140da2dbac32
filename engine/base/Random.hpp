// Random numbers: one SFMTEngine64 per thread, seeded from the system's random source on the thread's
// first draw, and the uniform distributions over it. Reseed() makes the calling thread's sequence
// repeatable; other threads are unaffected, and a new thread always starts from the random source.
//
// The integer methods draw without bias by multiply-and-reject: a division only when the first
// product falls in the biased low part, and no multiplication for a power-of-two span. The 8- and
// 16-bit ranges, the real ranges and the discrete distribution are Abseil's own, driven by the
// same engine, so a reseeded program gets Abseil's sequence for them.
#pragma once

#include <initializer_list>
#include <type_traits>

#include <absl/random/discrete_distribution.h>
#include <absl/random/uniform_int_distribution.h>
#include <absl/random/uniform_real_distribution.h>

#include "base/Common.hpp"
#include "base/SFMT.hpp"

namespace qrv
{
	/// A range of integers for the range draws.
	/// The values min, min + 1, ..., min + width. The width is max - min in the unsigned type, so the
	/// full range has the width 2^32 - 1 (or 2^64 - 1).
	template <class IntType>
	struct RandomIntRange
	{
		IntType min; ///< The smallest value.
		std::make_unsigned_t<IntType> width; ///< max - min.
	};

	namespace detail
	{
		// The top 53 bits of a 64-bit output as a double in [0, 1).
		[[nodiscard]] constexpr double UniformDoubleFromBits(const uint64 bits) noexcept
		{
			return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);
		}
	}

	/// The calling thread's engine, created and seeded from the random source on first use.
	[[nodiscard]] SFMTEngine64& GetThreadRandomEngine();

	// Seeds the calling thread's engine.
	/// Seeds the calling thread's engine, making its sequence repeatable; other threads are unaffected.
	void Reseed(uint64 seed);

	/// Uniform in [0, 1): the top 53 bits of the next output, times 2^-53. Never 1.0.
	///
	/// @code
	/// const double chance = Random();                    // 0.0 <= chance < 1.0
	/// const int32 die = Random(1, 6);                    // 1 to 6, each as likely
	/// const Point pos{ Random(0, 800), Random(0, 600) };
	/// Reseed(12345);                                     // the same numbers on every run from here
	/// @endcode
	[[nodiscard]] double Random();

	/// Uniform in [min, max]; min when max < min.
	[[nodiscard]] int32 Random(int32 min, int32 max);

	// ---- The range methods, over any engine whose operator() returns 64 bits ---------------------------

	/// A uniform value in the range, drawn without bias from `engine`.
	template <class Engine>
	[[nodiscard]] uint32 RandomUInt32InRange(const RandomIntRange<uint32>& range, Engine& engine)
	{
		uint32 x = static_cast<uint32>(engine());
		const uint32 s = range.width + 1u;

		// A power-of-two span (or all 2^32 values, where s wraps to 0) is a mask.
		if ((range.width & s) == 0)
		{
			return range.min + (x & range.width);
		}

		uint64 m = static_cast<uint64>(s) * x;
		uint32 l = static_cast<uint32>(m);
		if (l < s)
		{
			const uint32 t = (0u - s) % s;
			while (l < t)
			{
				x = static_cast<uint32>(engine());
				m = static_cast<uint64>(s) * x;
				l = static_cast<uint32>(m);
			}
		}
		return range.min + static_cast<uint32>(m >> 32);
	}

	/// A uniform value in the range, drawn without bias from `engine`.
	template <class Engine>
	[[nodiscard]] int32 RandomInt32InRange(const RandomIntRange<int32>& range, Engine& engine)
	{
		const uint32 offset = RandomUInt32InRange(RandomIntRange<uint32>{ 0, range.width }, engine);
		return static_cast<int32>(static_cast<uint32>(range.min) + offset);
	}

	/// A uniform value in the range, drawn without bias from `engine`.
	template <class Engine>
	[[nodiscard]] int64 RandomInt64InRange(const RandomIntRange<int64>& range, Engine& engine)
	{
		uint64 x = static_cast<uint64>(engine());
		const uint64 s = range.width + 1u;
		const uint64 base = static_cast<uint64>(range.min);

		if ((range.width & s) == 0)
		{
			return static_cast<int64>(base + (x & range.width));
		}

		unsigned __int128 m = static_cast<unsigned __int128>(s) * x;
		uint64 l = static_cast<uint64>(m);
		if (l < s)
		{
			const uint64 t = (0u - s) % s;
			while (l < t)
			{
				x = static_cast<uint64>(engine());
				m = static_cast<unsigned __int128>(s) * x;
				l = static_cast<uint64>(m);
			}
		}
		return static_cast<int64>(base + static_cast<uint64>(m >> 64));
	}

	namespace detail
	{
		// Abseil's uniform integer draw over [min, min + width], in the type's own width: the
		// offset depends on the width only, so one body serves the signed and the unsigned type.
		template <class IntType, class Engine>
		[[nodiscard]] IntType AbseilIntInRange(const RandomIntRange<IntType>& range, Engine& engine)
		{
			using Unsigned = std::make_unsigned_t<IntType>;
			const Unsigned offset = absl::uniform_int_distribution<Unsigned>{ Unsigned{ 0 }, range.width }(engine);
			return static_cast<IntType>(static_cast<Unsigned>(static_cast<Unsigned>(range.min) + offset));
		}
	}

	// [min, min + width] of an 8-bit type, signed or unsigned.
	/// A uniform value in the range of an 8-bit type, signed or unsigned.
	template <class IntType, class Engine>
		requires (std::is_integral_v<IntType> && (sizeof(IntType) == 1))
	[[nodiscard]] IntType RandomInt8InRange(const RandomIntRange<IntType>& range, Engine& engine)
	{
		return detail::AbseilIntInRange(range, engine);
	}

	// [min, min + width] of a 16-bit type, signed or unsigned.
	/// A uniform value in the range of a 16-bit type, signed or unsigned.
	template <class IntType, class Engine>
		requires (std::is_integral_v<IntType> && (sizeof(IntType) == 2))
	[[nodiscard]] IntType RandomInt16InRange(const RandomIntRange<IntType>& range, Engine& engine)
	{
		return detail::AbseilIntInRange(range, engine);
	}

	/// A uniform value in [min, max) of float or double.
	/// [min, max) of float or double, computed in that type. The caller checks the range: min <= max
	/// and a finite width.
	template <class Real, class Engine>
		requires std::is_floating_point_v<Real>
	[[nodiscard]] Real RandomRealInRange(const Real min, const Real max, Engine& engine)
	{
		return absl::uniform_real_distribution<Real>{ min, max }(engine);
	}

	// The indices 0 to n - 1 drawn with chances in proportion to n non-negative weights, through an
	// alias table built once: a sample is an index draw and a biased coin.
	/// Draws the indices 0 to n - 1 with chances in proportion to n non-negative weights.
	class DiscreteDistribution
	{
	public:

		/// A distribution over the given weights.
		explicit DiscreteDistribution(std::initializer_list<double> weights)
			: m_distribution{ weights } {}

		/// One index drawn from `engine`.
		template <class Engine>
		[[nodiscard]] size_t operator()(Engine& engine)
		{
			return m_distribution(engine);
		}

	private:

		absl::discrete_distribution<size_t> m_distribution;
	};
}
