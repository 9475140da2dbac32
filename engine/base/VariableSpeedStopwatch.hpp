// VariableSpeedStopwatch: a stopwatch in whole nanoseconds whose time advances at an adjustable rate
// (2 runs twice as fast as the clock, 0 freezes it, a negative speed runs backwards).
//
// Every reading folds the clock time since the last reading, times the speed, into the accumulated
// time, so a reading changes the stored state even through a const member; the truncation to whole
// nanoseconds happens once per reading.
#pragma once

#include <compare>

#include "base/Common.hpp"
#include "base/Duration.hpp"
#include "base/Stopwatch.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// A stopwatch in whole nanoseconds whose time advances at an adjustable speed.
	/// At 2 it runs twice as fast as the clock, at 0 it stands still, below 0 it runs backwards.
	class VariableSpeedStopwatch
	{
	public:

		/// Speed 1, not started, paused, on the process clock.
		VariableSpeedStopwatch() = default;

		/// Speed 1, running from now when startImmediately.
		explicit VariableSpeedStopwatch(bool startImmediately);

		/// The given speed, running from now when startImmediately.
		explicit VariableSpeedStopwatch(double speed, bool startImmediately = false);

		/// Started and paused at `time`; when startImmediately it then runs from now.
		explicit VariableSpeedStopwatch(const Duration& time, double speed = 1.0, bool startImmediately = false);

		/// As above, on a clock of the caller's (not owned; it must outlive the stopwatch).
		VariableSpeedStopwatch(IClockSource& clock, const Duration& time, double speed = 1.0, bool startImmediately = false);

		/// True once started, until reset.
		[[nodiscard]] bool isStarted() const noexcept { return m_isStarted; }
		/// True when started and paused.
		[[nodiscard]] bool isPaused() const noexcept { return m_isStarted && m_isPaused; }
		/// True when started and counting.
		[[nodiscard]] bool isRunning() const noexcept { return m_isStarted && !m_isPaused; }

		/// From not started or paused: running from now.
		void start();

		/// Keeps the current reading and stops counting.
		void pause();

		/// Counts again from now.
		/// Only when started and paused.
		void resume();

		/// Not started, reading 0.
		void reset() noexcept;

		/// Running from 0.
		void restart();

		/// Started at `time`, keeping whether it is paused.
		void set(const Duration& time);

		/// Changes the speed from now on.
		/// Time before the change counts at the old speed, time after it at the new one. The same
		/// speed again changes nothing.
		void setSpeed(double speed);

		/// The current speed.
		[[nodiscard]] double getSpeed() const noexcept { return m_speed; }

		/// The elapsed time in whole days, hours, minutes, seconds, milliseconds, microseconds or nanoseconds.
		///@{
		[[nodiscard]] int64 d64() const { return ns64() / 86400000000000; }
		[[nodiscard]] int64 h64() const { return ns64() / 3600000000000; }
		[[nodiscard]] int64 min64() const { return ns64() / 60000000000; }
		[[nodiscard]] int64 s64() const { return ns64() / 1000000000; }
		[[nodiscard]] int64 ms64() const { return ns64() / 1000000; }
		[[nodiscard]] int64 us64() const { return ns64() / 1000; }
		[[nodiscard]] int64 ns64() const { return elapsedNanosec(); }
		///@}

		/// The elapsed time in days, hours, minutes, seconds, milliseconds or microseconds, with fractions.
		///@{
		[[nodiscard]] double dF() const { return static_cast<double>(ns64()) / 8.64e13; }
		[[nodiscard]] double hF() const { return static_cast<double>(ns64()) / 3.6e12; }
		[[nodiscard]] double minF() const { return static_cast<double>(ns64()) / 6e10; }
		[[nodiscard]] double sF() const { return static_cast<double>(ns64()) / 1e9; }
		[[nodiscard]] double msF() const { return static_cast<double>(ns64()) / 1e6; }
		[[nodiscard]] double usF() const { return static_cast<double>(ns64()) / 1e3; }
		///@}

		/// The elapsed time as a Duration in seconds.
		[[nodiscard]] Duration elapsed() const { return Duration{ sF() }; }

		/// The elapsed time written by FormatDuration's pattern tokens.
		[[nodiscard]] String format(StringView pattern = U"H:mm:ss.xx") const;

	private:

		double m_speed = 1.0;

		mutable int64 m_lastNanosec = 0;

		mutable int64 m_accumulatedNanosec = 0;

		IClockSource* m_clock = nullptr;

		bool m_isStarted = false;

		bool m_isPaused = true;

		[[nodiscard]] int64 now() const;

		void startAt(const Duration& time, bool startImmediately);

		[[nodiscard]] int64 elapsedNanosec() const;
	};
}
