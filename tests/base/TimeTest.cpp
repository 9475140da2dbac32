// The process and wall clocks, the time-zone offset and the duration literals.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/Duration.hpp"
#include "base/Stopwatch.hpp"
#include "base/Time.hpp"
#include "base/detail/ProcessClockSource.hpp"

using namespace qrv;

namespace
{
	// Sets TZ for one test and puts the previous value back.
	class ScopedTimeZone
	{
	public:

		explicit ScopedTimeZone(const char* tz)
		{
			if (const char* old = std::getenv("TZ"))
			{
				m_old = old;
			}
			::setenv("TZ", tz, 1);
			::tzset();
		}

		~ScopedTimeZone()
		{
			if (m_old)
			{
				::setenv("TZ", m_old->c_str(), 1);
			}
			else
			{
				::unsetenv("TZ");
			}
			::tzset();
		}

	private:

		std::optional<std::string> m_old;
	};
}

TEST(Time, UTCOffsetFollowsTheTimeZoneRulesWithoutDaylightSaving)
{
	const struct { const char* tz; int32 minutes; } cases[] = {
		{ "JST-9", 540 },
		{ "EST5EDT", -300 },
		{ "UTC0", 0 },
		{ "IST-5:30", 330 },
		{ "NST3:30NDT", -210 },
	};
	for (const auto& c : cases)
	{
		const ScopedTimeZone zone{ c.tz };
		EXPECT_EQ(Time::UTCOffsetMinutes(), c.minutes) << c.tz;
	}
}

TEST(Time, ProcessClockUnitsAgreeAndNeverGoBackwards)
{
	const uint64 ns0 = Time::GetNanosec();
	const uint64 us = Time::GetMicrosec();
	const uint64 ms = Time::GetMillisec();
	const uint64 s = Time::GetSec();
	const uint64 ns1 = Time::GetNanosec();

	EXPECT_LE(ns0, ns1);
	EXPECT_LE(ns0 / 1000, us);
	EXPECT_LE(us, ns1 / 1000);
	EXPECT_LE(ms, ns1 / 1000000);
	EXPECT_LE(s, ns1 / 1000000000);
}

namespace
{
	// Counts its readings, so a test sees that each Time call reads the source exactly once.
	class CountingClock final : public IClockSource
	{
	public:

		int64 now = 0;

		int reads = 0;

		int64 getMicrosec() override
		{
			++reads;
			return now;
		}
	};

	// Installs a source for one test and always puts the process clock back.
	class InstalledClock
	{
	public:

		explicit InstalledClock(IClockSource& source) { detail::SetProcessClockSource(&source); }

		~InstalledClock() { detail::SetProcessClockSource(nullptr); }

		InstalledClock(const InstalledClock&) = delete;

		InstalledClock& operator=(const InstalledClock&) = delete;
	};
}

TEST(Time, AnInstalledClockSourceReplacesTheProcessClockUntilRemoved)
{
	ASSERT_EQ(detail::GetProcessClockSource(), nullptr);
	const uint64 before = Time::GetMicrosec();

	CountingClock clock;
	{
		const InstalledClock installed{ clock };
		EXPECT_EQ(detail::GetProcessClockSource(), &clock);

		clock.now = 5'678'901'234;
		EXPECT_EQ(Time::GetSec(), 5678u);
		EXPECT_EQ(Time::GetMillisec(), 5'678'901u);
		EXPECT_EQ(Time::GetMicrosec(), 5'678'901'234u);
		EXPECT_EQ(Time::GetNanosec(), 5'678'901'234'000u);
		EXPECT_EQ(clock.reads, 4);

		// Everything on the process clock follows it: a default Stopwatch reads 1.5 s of it.
		clock.now = 1'000'000;
		Stopwatch stopwatch{ true };
		clock.now = 2'500'000;
		EXPECT_EQ(stopwatch.us64(), 1'500'000);

		// The wall clock is not the process clock.
		EXPECT_GT(Time::GetSecSinceEpoch(), 1'600'000'000u);
	}

	EXPECT_EQ(detail::GetProcessClockSource(), nullptr);
	const int reads = clock.reads;
	EXPECT_GE(Time::GetMicrosec(), before);
	EXPECT_EQ(clock.reads, reads);
}

TEST(Time, WallClockCountsFromTheUnixEpoch)
{
	// The system's real-time clock itself: std::time reads a coarse copy of it that may lag a
	// scheduler tick behind, across a second's turn.
	const auto secondsNow = [] { return static_cast<uint64>(std::chrono::duration_cast<std::chrono::seconds>(
		std::chrono::system_clock::now().time_since_epoch()).count()); };
	const uint64 before = secondsNow();
	const uint64 ms = Time::GetMillisecSinceEpoch();
	const uint64 us = Time::GetMicrosecSinceEpoch();
	const uint64 s = Time::GetSecSinceEpoch();
	const uint64 after = secondsNow();

	EXPECT_LE(before, ms / 1000);
	EXPECT_LE(ms / 1000, after);
	EXPECT_LE(ms, us / 1000);
	EXPECT_LE(before, s);
	EXPECT_LE(s, after);
}

TEST(Duration, LiteralsScaleToSeconds)
{
	EXPECT_DOUBLE_EQ((2_h).count(), 7200.0);
	EXPECT_DOUBLE_EQ((1.5_min).count(), 90.0);
	EXPECT_DOUBLE_EQ((3_s).count(), 3.0);
	EXPECT_DOUBLE_EQ((250_ms).count(), 0.25);
	EXPECT_DOUBLE_EQ((20_us).count(), 0.00002);
	EXPECT_DOUBLE_EQ((5_ns).count(), 5e-9);
	EXPECT_DOUBLE_EQ(Duration{ 2.5 }.count(), 2.5);
	EXPECT_LT(1_s, 1001_ms);
}
