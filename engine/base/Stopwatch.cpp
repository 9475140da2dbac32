/*
 * Keeps elapsed time as a stored total in microseconds plus, while running, the clock's advance
 * since a start mark. Starting and resuming set a new mark, pausing folds the running span into
 * the total, and each reading combines the two according to the state flags.
 */
#include "base/FormatDuration.hpp"
#include "base/Stopwatch.hpp"
#include "base/Time.hpp"
#include "base/detail/TruncateToInt64.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] int64 ToMicrosec(const Duration& time) noexcept
		{
			return detail::TruncateToInt64(time.count() * 1000000.0);
		}
	}

	Stopwatch::Stopwatch(const bool startImmediately)
	{
		if (startImmediately)
		{
			start();
		}
	}

	Stopwatch::Stopwatch(const Duration& time, const bool startImmediately)
	{
		startAt(time, startImmediately);
	}

	Stopwatch::Stopwatch(IClockSource& clock, const bool startImmediately)
		: m_clock{ &clock }
	{
		if (startImmediately)
		{
			start();
		}
	}

	Stopwatch::Stopwatch(IClockSource& clock, const Duration& time, const bool startImmediately)
		: m_clock{ &clock }
	{
		startAt(time, startImmediately);
	}

	void Stopwatch::startAt(const Duration& time, const bool startImmediately)
	{
		m_isStarted = true;
		// Paused is set before start() is called, since start() does nothing on a running
		// stopwatch.
		m_isPaused = true;
		m_accumulatedMicrosec = ToMicrosec(time);
		m_startMicrosec = now();
		if (startImmediately)
		{
			start();
		}
	}

	void Stopwatch::start()
	{
		// The flag is also true before the first start and after reset(), so only a running
		// stopwatch returns here.
		if (!m_isPaused)
		{
			return;
		}
		m_isStarted = true;
		m_isPaused = false;
		m_startMicrosec = now();
	}

	void Stopwatch::pause()
	{
		// Read before the flag changes: once paused, elapsedMicrosec() would leave out the running
		// span.
		m_accumulatedMicrosec = elapsedMicrosec();
		m_isPaused = true;
	}

	void Stopwatch::resume()
	{
		if (!isPaused())
		{
			return;
		}
		m_isPaused = false;
		m_startMicrosec = now();
	}

	void Stopwatch::reset() noexcept
	{
		m_accumulatedMicrosec = 0;
		m_isStarted = false;
		m_isPaused = true;
	}

	void Stopwatch::restart()
	{
		m_accumulatedMicrosec = 0;
		m_isStarted = true;
		m_isPaused = false;
		m_startMicrosec = now();
	}

	void Stopwatch::set(const Duration& time)
	{
		m_isStarted = true;
		m_accumulatedMicrosec = ToMicrosec(time);
		// The mark moves too, or a running stopwatch would add its earlier span to the new time.
		m_startMicrosec = now();
	}

	String Stopwatch::format(const StringView pattern) const
	{
		return FormatDuration(elapsed(), pattern);
	}

	int64 Stopwatch::now() const
	{
		return m_clock ? m_clock->getMicrosec() : static_cast<int64>(Time::GetMicrosec());
	}

	int64 Stopwatch::elapsedMicrosec() const
	{
		const int64 t = now();
		if (!m_isStarted)
		{
			return 0;
		}
		if (m_isPaused)
		{
			return m_accumulatedMicrosec;
		}
		// With 500 gathered, a mark at 1000 and the clock at 1300, the reading is 800.
		return m_accumulatedMicrosec + (t - m_startMicrosec);
	}
}
