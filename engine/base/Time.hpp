// Time: the process clock (monotonic, counted from the program's start) and the wall clock (UTC since
// the Unix epoch). Safe to call from any thread, and from static initialisers of other files.
#pragma once

#include "base/Common.hpp"

namespace qrv::Time
{
	// ---- Process clock: counts since the clock base captured at static initialisation ----------------

	/// Whole seconds, milliseconds, microseconds or nanoseconds since the program started.
	///@{
	[[nodiscard]] uint64 GetSec() noexcept;
	[[nodiscard]] uint64 GetMillisec() noexcept;
	[[nodiscard]] uint64 GetMicrosec() noexcept;
	[[nodiscard]] uint64 GetNanosec() noexcept;
	///@}

	// ---- Wall clock: counts since 1970-01-01 00:00 UTC ----------------------------------------------

	/// Whole seconds, milliseconds or microseconds since 1970-01-01 00:00 UTC.
	///@{
	[[nodiscard]] uint64 GetSecSinceEpoch() noexcept;
	[[nodiscard]] uint64 GetMillisecSinceEpoch() noexcept;
	[[nodiscard]] uint64 GetMicrosecSinceEpoch() noexcept;
	///@}

	/// The local standard time's offset from UTC in minutes, positive east of Greenwich, from the TZ
	/// rules. Daylight saving time is not applied.
	[[nodiscard]] int32 UTCOffsetMinutes() noexcept;
}
