// The process clock's stand-in: while an IClockSource is installed here, Time::GetSec, GetMillisec,
// GetMicrosec and GetNanosec (and so every Stopwatch, Timer and scene time on the process clock)
// read it instead of CLOCK_MONOTONIC. Tests install a virtual clock this way; with none installed a
// reading costs one atomic load more than the bare clock.
#pragma once

namespace qrv
{
	class IClockSource;

	namespace detail
	{
		// nullptr puts the process clock back. The source must stay alive until every reading
		// that may have begun before it was replaced has returned (a source of static storage
		// duration always does), and its readings must not throw: the Time functions are noexcept.
		// GetSec and GetMillisec divide its getMicrosec(), GetNanosec reads its getNanosec().
		void SetProcessClockSource(IClockSource* source) noexcept;

		// The installed source, or nullptr.
		[[nodiscard]] IClockSource* GetProcessClockSource() noexcept;
	}
}
