/*
 * Elapsed time is held as accumulated nanoseconds plus the clock reading up to which they are
 * counted. While running, elapsedNanosec() adds what has passed since that reading and moves it
 * forward; pause() and setSpeed() go through it before they change state, so time already run
 * keeps its old rate. The other state changes write the two values directly.
 */
#include "base/VariableSpeedStopwatch.hpp"
#include <cmath>
#include "base/FormatDuration.hpp"
#include "base/Time.hpp"
#include "base/detail/TruncateToInt64.hpp"

namespace qrv
{
	VariableSpeedStopwatch::VariableSpeedStopwatch(const bool startImmediately)
	{
		if (startImmediately)
		{
			start();
		}
	}

	VariableSpeedStopwatch::VariableSpeedStopwatch(const double speed, const bool startImmediately)
		: m_speed{ speed }
	{
		if (startImmediately)
		{
			start();
		}
	}

	VariableSpeedStopwatch::VariableSpeedStopwatch(const Duration& time, const double speed, const bool startImmediately)
		: m_speed{ speed }
	{
		startAt(time, startImmediately);
	}

	VariableSpeedStopwatch::VariableSpeedStopwatch(IClockSource& clock, const Duration& time, const double speed, const bool startImmediately)
		: m_speed{ speed }, m_clock{ &clock }
	{
		startAt(time, startImmediately);
	}

	void VariableSpeedStopwatch::startAt(const Duration& time, const bool startImmediately)
	{
		m_accumulatedNanosec = detail::TruncateToInt64(time.count() * 1000000000.0);
		m_isStarted = true;
		// start() returns at once unless this flag is set.
		m_isPaused = true;
		m_lastNanosec = now();
		if (startImmediately)
		{
			start();
		}
	}

	void VariableSpeedStopwatch::start()
	{
		// A stopwatch that was never started or was reset also has this flag set, so it passes.
		if (!m_isPaused)
		{
			return;
		}
		m_isStarted = true;
		m_isPaused = false;
		m_lastNanosec = now();
	}

	void VariableSpeedStopwatch::pause()
	{
		// Must come before the flag changes: once paused, elapsedNanosec() no longer adds the time
		// since the last reading.
		m_accumulatedNanosec = elapsedNanosec();
		m_isPaused = true;
	}

	void VariableSpeedStopwatch::resume()
	{
		if (!isPaused())
		{
			return;
		}
		m_isPaused = false;
		m_lastNanosec = now();
	}

	void VariableSpeedStopwatch::reset() noexcept
	{
		m_accumulatedNanosec = 0;
		m_isStarted = false;
		m_isPaused = true;
	}

	void VariableSpeedStopwatch::restart()
	{
		m_accumulatedNanosec = 0;
		m_isStarted = true;
		m_isPaused = false;
		m_lastNanosec = now();
	}

	void VariableSpeedStopwatch::set(const Duration& time)
	{
		m_isStarted = true;
		m_accumulatedNanosec = detail::TruncateToInt64(time.count() * 1000000000.0);
		// If running, time before this call must not be added to the new value.
		m_lastNanosec = now();
	}

	void VariableSpeedStopwatch::setSpeed(const double speed)
	{
		// != is true when either is NaN, so a NaN speed is always replaced.
		if (speed != m_speed)
		{
			// 10 s at speed 1, then 5 s at speed 2, read 20 s.
			m_accumulatedNanosec = elapsedNanosec();
			m_speed = speed;
		}
	}

	String VariableSpeedStopwatch::format(const StringView pattern) const
	{
		return FormatDuration(elapsed(), pattern);
	}

	int64 VariableSpeedStopwatch::now() const
	{
		return m_clock ? m_clock->getNanosec() : static_cast<int64>(Time::GetNanosec());
	}

	int64 VariableSpeedStopwatch::elapsedNanosec() const
	{
		const int64 t = now();
		if (!m_isStarted)
		{
			return 0;
		}
		if (m_isPaused)
		{
			return m_accumulatedNanosec;
		}
		// The difference wraps in unsigned arithmetic rather than overflowing.
		const int64 passed = static_cast<int64>(static_cast<uint64>(t) - static_cast<uint64>(m_lastNanosec));
		// The fraction is dropped: at speed 0.5, two readings 1 ns apart gain 0, one after 2 ns
		// gains 1.
		const int64 gained = detail::TruncateToInt64(static_cast<double>(passed) * m_speed);
		m_accumulatedNanosec = static_cast<int64>(static_cast<uint64>(m_accumulatedNanosec) + static_cast<uint64>(gained));
		m_lastNanosec = t;
		return m_accumulatedNanosec;
	}
}
