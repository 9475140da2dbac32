// Stopwatch: measures elapsed time with start, pause, resume and restart, in whole microseconds of
// the process clock or of an IClockSource it is given (tests script one).
//
// States: not started (reads 0), running, paused (reads the time gathered so far). Every reading
// reads the clock exactly once, first, even when the state makes the value unnecessary.
#pragma once

#include <compare>

#include "base/Common.hpp"
#include "base/Duration.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"
#include "base/MicrosecondReadings.hpp"

namespace qrv
{
	/// A clock a Stopwatch may read instead of the process clock.
	class IClockSource
	{
	public:

		/// Destroys the clock.
		virtual ~IClockSource() = default;

		/// The current time in microseconds.
		[[nodiscard]] virtual int64 getMicrosec() = 0;

		/// The current time in nanoseconds (VariableSpeedStopwatch reads this one).
		[[nodiscard]] virtual int64 getNanosec() { return (getMicrosec() * 1000); }
	};

	/// Measures elapsed time with start, pause, resume and restart, in whole microseconds.
	/// Not started it reads 0; paused it reads the time gathered so far.
	///
	/// @code
	/// Stopwatch stopwatch{ true };                       // running from now
	///
	/// while (System::Update())
	/// {
	/// 	if (stopwatch.sF() > 2.0)
	/// 	{
	/// 		stopwatch.restart();                        // every two seconds
	/// 	}
	///
	/// 	Print << stopwatch.ms() << U" ms";
	/// }
	/// @endcode
	class Stopwatch : public detail::MicrosecondReadings<Stopwatch>
	{
	public:

		/// Not started, paused, on the process clock.
		Stopwatch() = default;

		/// As the default; running from now when startImmediately.
		explicit Stopwatch(bool startImmediately);

		/// Started and paused at `time` (truncated to whole microseconds); when startImmediately it
		/// then runs from now, so its reading starts at `time`.
		explicit Stopwatch(const Duration& time, bool startImmediately = false);

		/// Not started, or running from now when startImmediately, on a clock of the caller's (not owned;
		/// it must outlive the stopwatch).
		explicit Stopwatch(IClockSource& clock, bool startImmediately = false);
		/// Started and paused at `time` on a clock of the caller's (not owned); running from now when startImmediately.
		Stopwatch(IClockSource& clock, const Duration& time, bool startImmediately = false);

		/// True once started, until reset.
		[[nodiscard]] bool isStarted() const noexcept { return m_isStarted; }
		/// True when started and paused.
		[[nodiscard]] bool isPaused() const noexcept { return m_isStarted && m_isPaused; }
		/// True when started and counting.
		[[nodiscard]] bool isRunning() const noexcept { return m_isStarted && !m_isPaused; }

		/// From not started or paused: running from now, keeping the time gathered so far. A running
		/// stopwatch is unchanged.
		void start();

		/// Keeps the current reading and stops counting (from not started: stays at 0).
		void pause();

		/// Only when started and paused: running from now.
		void resume();

		/// Not started, reading 0.
		void reset() noexcept;

		/// Running from 0.
		void restart();

		/// Started at `time`, keeping whether it is paused.
		void set(const Duration& time);

		/// Whole units of the elapsed time, truncated.
		///@{
		[[nodiscard]] int32 d() const { return static_cast<int32>(d64()); }
		[[nodiscard]] int32 h() const { return static_cast<int32>(h64()); }
		[[nodiscard]] int32 min() const { return static_cast<int32>(min64()); }
		[[nodiscard]] int32 s() const { return static_cast<int32>(s64()); }
		[[nodiscard]] int32 ms() const { return static_cast<int32>(ms64()); }
		[[nodiscard]] int32 us() const { return static_cast<int32>(us64()); }
		///@}

		/// The elapsed time in whole microseconds.
		[[nodiscard]] int64 us64() const { return elapsedMicrosec(); }

		/// The elapsed time as a Duration in seconds.
		[[nodiscard]] Duration elapsed() const { return Duration{ sF() }; }

		/// The elapsed time written by FormatDuration's pattern tokens.
		[[nodiscard]] String format(StringView pattern = U"H:mm:ss.xx") const;

		/// Compares the elapsed time with a duration.
		/// Unordered (a NaN duration) compares as greater.
		[[nodiscard]] friend std::weak_ordering operator <=>(const Stopwatch& stopwatch, const Duration& time)
		{
			const double e = stopwatch.sF();
			const double t = time.count();
			if (e < t)
			{
				return std::weak_ordering::less;
			}
			if (e == t)
			{
				return std::weak_ordering::equivalent;
			}
			return std::weak_ordering::greater;
		}

		/// True when the elapsed time equals the duration.
		[[nodiscard]] friend bool operator ==(const Stopwatch& stopwatch, const Duration& time)
		{
			return (stopwatch.sF() == time.count());
		}

	private:

		int64 m_startMicrosec = 0;

		int64 m_accumulatedMicrosec = 0;

		IClockSource* m_clock = nullptr;

		bool m_isStarted = false;

		bool m_isPaused = true;

		[[nodiscard]] int64 now() const;

		// Started and paused at `time`, then running when startImmediately.
		void startAt(const Duration& time, bool startImmediately);

		[[nodiscard]] int64 elapsedMicrosec() const;
	};
}
