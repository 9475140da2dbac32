// Stopwatch states and readings over a scripted clock.
#include <gtest/gtest.h>

#include "base/Stopwatch.hpp"

using namespace qrv;

namespace
{
	// A clock whose time changes only when a test assigns now, so that readings can be compared
	// exactly and without waiting.
	class ScriptedClock final : public IClockSource
	{
	public:

		int64 now = 0;

		// Counts the calls, to show how often a Stopwatch consults its clock.
		int32 reads = 0;

		int64 getMicrosec() override
		{
			++reads;
			return now;
		}
	};
}

TEST(Stopwatch, DefaultIsNotStartedAndReadsZeroInEveryUnit)
{
	ScriptedClock clock;
	// A nonzero time, so that a reading taken from the clock without a start would not pass as
	// zero.
	clock.now = 123456789;
	const Stopwatch sw{ clock };
	EXPECT_FALSE(sw.isStarted());
	EXPECT_FALSE(sw.isPaused());
	EXPECT_FALSE(sw.isRunning());
	EXPECT_EQ(sw.d(), 0);
	EXPECT_EQ(sw.h(), 0);
	EXPECT_EQ(sw.min(), 0);
	EXPECT_EQ(sw.s(), 0);
	EXPECT_EQ(sw.ms(), 0);
	EXPECT_EQ(sw.us64(), 0);
	EXPECT_EQ(sw.sF(), 0.0);

	const Stopwatch plain;
	EXPECT_FALSE(plain.isStarted());
	EXPECT_EQ(plain.us(), 0);
}

TEST(Stopwatch, ReadingsTruncateInEveryUnit)
{
	ScriptedClock clock;
	Stopwatch sw{ clock, true };
	// 1999900 microseconds are 1.9999 s: whole units drop the fraction instead of rounding to 2 s
	// or 2000 ms.
	clock.now = 1999900;

	EXPECT_EQ(sw.s(), 1);
	EXPECT_EQ(sw.ms(), 1999);
	EXPECT_EQ(sw.us(), 1999900);
	EXPECT_DOUBLE_EQ(sw.sF(), 1.9999);
	EXPECT_DOUBLE_EQ(sw.msF(), 1999.9);
	EXPECT_DOUBLE_EQ(sw.elapsed().count(), 1.9999);

	// Each unit reads the total, not a remainder: 3 days and 5 hours are 77 hours, and 7 more
	// minutes make 4627 minutes.
	clock.now = 3 * 86400000000LL + 5 * 3600000000LL + 7 * 60000000LL;
	EXPECT_EQ(sw.d(), 3);
	EXPECT_EQ(sw.h(), 77);
	EXPECT_EQ(sw.min(), 77 * 60 + 7);
	EXPECT_EQ(sw.min64(), 77 * 60 + 7);
	EXPECT_DOUBLE_EQ(sw.hF(), 77.0 + 7.0 / 60.0);
}

TEST(Stopwatch, EveryReadingReadsTheClockOnceEvenWhenNotStarted)
{
	ScriptedClock clock;
	Stopwatch sw{ clock };
	(void)sw.s();
	(void)sw.msF();
	(void)sw.elapsed();
	EXPECT_EQ(clock.reads, 3);
}

TEST(Stopwatch, StartWhileRunningDoesNotRestart)
{
	ScriptedClock clock;
	Stopwatch sw{ clock };
	clock.now = 100;
	sw.start();
	EXPECT_TRUE(sw.isRunning());
	clock.now = 600;
	// This second start is ignored, so the reading is 1100 - 100 = 1000; a restart would give 500.
	sw.start();
	clock.now = 1100;
	EXPECT_EQ(sw.us(), 1000);
}

TEST(Stopwatch, PauseThenStartContinuesFromThePausedReading)
{
	ScriptedClock clock;
	Stopwatch sw{ clock, true };
	clock.now = 400;
	sw.pause();
	EXPECT_TRUE(sw.isPaused());
	// The 9600 microseconds spent paused don't count: 400 before the pause plus 100 after the
	// start make 500.
	clock.now = 10000;
	EXPECT_EQ(sw.us(), 400);
	sw.start();
	clock.now = 10100;
	EXPECT_EQ(sw.us(), 500);

	sw.pause();
	clock.now = 20000;
	// After a pause, resume continues just as start does, adding 1 to the paused 500.
	sw.resume();
	clock.now = 20001;
	EXPECT_EQ(sw.us(), 501);
}

TEST(Stopwatch, ResumeOnANeverStartedStopwatchDoesNothing)
{
	ScriptedClock clock;
	Stopwatch sw{ clock };
	sw.resume();
	clock.now = 5000;
	EXPECT_FALSE(sw.isStarted());
	EXPECT_EQ(sw.us(), 0);
}

TEST(Stopwatch, PauseBeforeStartStaysAtZeroAndNotStarted)
{
	ScriptedClock clock;
	Stopwatch sw{ clock };
	clock.now = 700;
	sw.pause();
	EXPECT_FALSE(sw.isStarted());
	EXPECT_EQ(sw.us(), 0);
}

TEST(Stopwatch, SetKeepsWhetherItIsPaused)
{
	ScriptedClock clock;
	clock.now = 1000;

	Stopwatch paused{ clock, true };
	paused.pause();
	paused.set(2.5_s);
	clock.now = 9000;
	EXPECT_TRUE(paused.isPaused());
	EXPECT_EQ(paused.sF(), 2.5);

	clock.now = 1000;
	Stopwatch running{ clock, true };
	// While running, the set value becomes a new base: 2500000 plus the 250 that follow.
	running.set(2.5_s);
	clock.now = 1250;
	EXPECT_TRUE(running.isRunning());
	EXPECT_EQ(running.us(), 2500250);

	Stopwatch idle{ clock };
	// Setting a stopwatch that was never started leaves it paused at that value, no longer in the
	// not-started state.
	idle.set(1_s);
	EXPECT_TRUE(idle.isPaused());
	EXPECT_EQ(idle.ms(), 1000);
}

TEST(Stopwatch, ResetAndRestart)
{
	ScriptedClock clock;
	Stopwatch sw{ clock, true };
	clock.now = 800;
	sw.reset();
	EXPECT_FALSE(sw.isStarted());
	EXPECT_EQ(sw.us(), 0);

	// Counts from the clock's current 800, so 900 reads as 100.
	sw.restart();
	clock.now = 900;
	EXPECT_TRUE(sw.isRunning());
	EXPECT_EQ(sw.us(), 100);
}

TEST(Stopwatch, ConstructedFromADuration)
{
	ScriptedClock clock;
	clock.now = 50;

	const Stopwatch paused{ clock, 1.5_s };
	clock.now = 5000;
	EXPECT_TRUE(paused.isPaused());
	EXPECT_EQ(paused.us(), 1500000);

	// The flag starts it at construction, when the clock shows 5000; without it the duration is
	// held paused.
	Stopwatch running{ clock, 1.5_s, true };
	clock.now = 5100;
	EXPECT_TRUE(running.isRunning());
	EXPECT_EQ(running.us(), 1500100);
}

TEST(Stopwatch, ComparesWithADuration)
{
	ScriptedClock clock;
	Stopwatch sw{ clock, true };
	clock.now = 2000000;
	EXPECT_TRUE(sw < 3_s);
	EXPECT_TRUE(sw > 1_s);
	EXPECT_TRUE(sw == 2_s);
	EXPECT_TRUE(sw >= 2_s);
	// Plain floating-point comparison with NaN would be false; this operator yields true.
	EXPECT_TRUE(sw > Duration{ std::numeric_limits<double>::quiet_NaN() });
}

TEST(Stopwatch, FormatWritesTheElapsedTime)
{
	ScriptedClock clock;
	Stopwatch sw{ clock, true };
	// 3725.5 s are 1 h, 2 min and 5.5 s; the pattern M gives the total of 62 whole minutes.
	clock.now = 3725500000;
	EXPECT_EQ(sw.format(), U"1:02:05.50");
	EXPECT_EQ(sw.format(U"M"), U"62");
}
