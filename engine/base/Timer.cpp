/*
 * Counts down by storing the time left at a reference instant and subtracting the clock's advance
 * since then. Starting, resuming and setting move that instant to now, while pausing folds the
 * elapsed part into the stored remainder. Readings are computed on demand, so nothing has to be
 * called periodically.
 */
#include "base/Timer.hpp"
#include <algorithm>
#include "base/FormatDuration.hpp"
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

	Timer::Timer(const Duration& duration, const bool startImmediately)
		: m_durationMicrosec{ ToMicrosec(duration) }, m_remainingMicrosec{ m_durationMicrosec }, m_isPaused{ true }
	{
		if (startImmediately)
		{
			start();
		}
	}

	Timer::Timer(IClockSource& clock, const Duration& duration, const bool startImmediately)
		: m_durationMicrosec{ ToMicrosec(duration) }, m_remainingMicrosec{ m_durationMicrosec }, m_clock{ &clock }, m_isPaused{ true }
	{
		if (startImmediately)
		{
			start();
		}
	}

	void Timer::start()
	{
		if (m_isStarted && !m_isPaused)
		{
			return;
		}
		m_isStarted = true;
		m_isPaused = false;
		// The stored remainder is left alone, so a paused timer goes on from where it stopped and
		// the paused time is not counted.
		m_startMicrosec = now();
	}

	void Timer::pause()
	{
		// The remainder must be read before the flag is set, because a paused timer returns the
		// stored value. With 5000000 stored at clock 1000000, pausing at 3000000 stores 3000000.
		m_remainingMicrosec = remainingMicrosec();
		m_isPaused = true;
	}

	void Timer::resume()
	{
		if (!isPaused())
		{
			return;
		}
		m_isPaused = false;
		m_startMicrosec = now();
	}

	void Timer::reset() noexcept
	{
		m_remainingMicrosec = m_durationMicrosec;
		m_isStarted = false;
		m_isPaused = false;
	}

	void Timer::restart()
	{
		// This moves the reference instant too, so a running timer restarts even though start()
		// then returns early.
		setRemaining(duration());
		start();
	}

	void Timer::restart(const Duration& duration)
	{
		// Clearing the flags makes start() take effect even on a running timer.
		reset();
		set(duration);
		start();
	}

	void Timer::set(const Duration& duration)
	{
		m_durationMicrosec = m_remainingMicrosec = ToMicrosec(duration);
		m_startMicrosec = now();
	}

	void Timer::setRemaining(const Duration& remaining)
	{
		m_remainingMicrosec = ToMicrosec(remaining);
		m_startMicrosec = now();
	}

	double Timer::progress1_0() const
	{
		if (m_durationMicrosec == 0)
		{
			return 0.0;
		}
		return static_cast<double>(remainingMicrosec()) / static_cast<double>(m_durationMicrosec);
	}

	double Timer::progress0_1() const
	{
		if (m_durationMicrosec == 0)
		{
			return 1.0;
		}
		return 1.0 - static_cast<double>(remainingMicrosec()) / static_cast<double>(m_durationMicrosec);
	}

	String Timer::format(const StringView pattern) const
	{
		return FormatDuration(remaining(), pattern);
	}

	int64 Timer::now() const
	{
		return m_clock ? m_clock->getMicrosec() : static_cast<int64>(Time::GetMicrosec());
	}

	int64 Timer::remainingMicrosec() const
	{
		if (!m_isStarted)
		{
			return m_durationMicrosec;
		}
		if (m_isPaused)
		{
			return std::max<int64>(m_remainingMicrosec, 0);
		}
		// Wrapping unsigned arithmetic: a saturated duration must not overflow.
		const int64 left = static_cast<int64>(static_cast<uint64>(m_remainingMicrosec) + static_cast<uint64>(m_startMicrosec) - static_cast<uint64>(now()));
		return std::max<int64>(left, 0);
	}
}
