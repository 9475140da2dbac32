// Timer: a count-down in whole microseconds of the process clock (or of an IClockSource it is
// given). The remaining time never goes below 0 and stays 0 after expiry; the flags stay as they
// were, so an expired timer still reports itself started.
#pragma once

#include <compare>

#include "base/Common.hpp"
#include "base/Duration.hpp"
#include "base/Stopwatch.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"
#include "base/MicrosecondReadings.hpp"

namespace qrv
{
	class Timer : public detail::MicrosecondReadings<Timer>
	{
	public:

		// A zero duration, not started.
		Timer() = default;

		// `duration` truncated to whole microseconds; running from now when startImmediately.
		explicit Timer(const Duration& duration, bool startImmediately = false);

		// The same on a clock of the caller's (not owned; it must outlive the timer).
		Timer(IClockSource& clock, const Duration& duration, bool startImmediately = false);

		[[nodiscard]] bool isStarted() const noexcept { return m_isStarted; }
		[[nodiscard]] bool isPaused() const noexcept { return m_isStarted && m_isPaused; }
		[[nodiscard]] bool isRunning() const { return m_isStarted && !m_isPaused && (remainingMicrosec() != 0); }
		[[nodiscard]] bool reachedZero() const { return (remainingMicrosec() == 0); }

		// Starts a timer that was never started or was reset, and resumes a paused one.
		void start();

		void pause();

		// Only when started and paused.
		void resume();

		// The full duration again, not started.
		void reset() noexcept;

		// Counts the full duration down again from now.
		void restart();

		void restart(const Duration& duration);

		// A new duration and remaining time, counted from now; the flags stay.
		void set(const Duration& duration);

		// A new remaining time counted from now; the duration and the flags stay.
		void setRemaining(const Duration& remaining);

		[[nodiscard]] Duration duration() const noexcept { return Duration{ static_cast<double>(m_durationMicrosec) / 1e6 }; }
		[[nodiscard]] Duration remaining() const { return Duration{ static_cast<double>(remainingMicrosec()) / 1e6 }; }

		// 1 at the start, 0 at expiry (0 for a zero duration).
		[[nodiscard]] double progress1_0() const;

		// 0 at the start, 1 at expiry (1 for a zero duration).
		[[nodiscard]] double progress0_1() const;

		// Whole units of the remaining time, truncated.
		[[nodiscard]] int64 us64() const { return remainingMicrosec(); }

		// The remaining time written by FormatDuration's pattern tokens.
		[[nodiscard]] String format(StringView pattern = U"H:mm:ss.xx") const;

	private:

		int64 m_durationMicrosec = 0;

		int64 m_startMicrosec = 0;

		int64 m_remainingMicrosec = 0;

		IClockSource* m_clock = nullptr;

		bool m_isStarted = false;

		bool m_isPaused = false;

		[[nodiscard]] int64 now() const;

		[[nodiscard]] int64 remainingMicrosec() const;
	};
}
