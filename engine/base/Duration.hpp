// Duration: a span of time as a double count of seconds (std::chrono's double-second duration, so
// it mixes with the standard clocks and sleeps), with the unit literals _h, _min, _s, _ms, _us and
// _ns, reachable through `using namespace qrv`.
#pragma once

#include <chrono>

namespace qrv
{
	/// A span of time as a double count of seconds; it mixes with the standard clocks and sleeps.
	using Duration = std::chrono::duration<double>;

	inline namespace Literals
	{
		inline namespace DurationLiterals
		{
			/// A Duration of hours, minutes, seconds, milliseconds, microseconds or nanoseconds: 1.5_h, 30_s, 16.7_ms.
			///@{
			[[nodiscard]] constexpr Duration operator ""_h(long double hours) noexcept { return Duration{ static_cast<double>(hours) * 3600.0 }; }
			[[nodiscard]] constexpr Duration operator ""_h(unsigned long long hours) noexcept { return Duration{ static_cast<double>(hours) * 3600.0 }; }
			[[nodiscard]] constexpr Duration operator ""_min(long double minutes) noexcept { return Duration{ static_cast<double>(minutes) * 60.0 }; }
			[[nodiscard]] constexpr Duration operator ""_min(unsigned long long minutes) noexcept { return Duration{ static_cast<double>(minutes) * 60.0 }; }
			[[nodiscard]] constexpr Duration operator ""_s(long double seconds) noexcept { return Duration{ static_cast<double>(seconds) }; }
			[[nodiscard]] constexpr Duration operator ""_s(unsigned long long seconds) noexcept { return Duration{ static_cast<double>(seconds) }; }
			[[nodiscard]] constexpr Duration operator ""_ms(long double ms) noexcept { return Duration{ static_cast<double>(ms) / 1000.0 }; }
			[[nodiscard]] constexpr Duration operator ""_ms(unsigned long long ms) noexcept { return Duration{ static_cast<double>(ms) / 1000.0 }; }
			[[nodiscard]] constexpr Duration operator ""_us(long double us) noexcept { return Duration{ static_cast<double>(us) / 1000000.0 }; }
			[[nodiscard]] constexpr Duration operator ""_us(unsigned long long us) noexcept { return Duration{ static_cast<double>(us) / 1000000.0 }; }
			[[nodiscard]] constexpr Duration operator ""_ns(long double ns) noexcept { return Duration{ static_cast<double>(ns) / 1e9 }; }
			[[nodiscard]] constexpr Duration operator ""_ns(unsigned long long ns) noexcept { return Duration{ static_cast<double>(ns) / 1e9 }; }
			///@}
		}
	}
}
