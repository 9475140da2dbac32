/*
 * Checks durations, calendar types, clock functions, stopwatches and timers. The first part
 * evaluates script bodies against tables, where elapsed time is made predictable by using watches
 * that are paused or not started, or by testing only bounds. The later part builds the C++ watches
 * on a scripted clock that moves only when told to, so exact values can be expected after each
 * step. The final test covers spans that do not fit a 64-bit count.
 */
#include <cmath>
#include <limits>
#include "ScriptFixture.hpp"
#include "ScriptPrintRun.hpp"
#include "base/Date.hpp"
#include "base/DateTime.hpp"
#include "base/Time.hpp"
#include "base/Timer.hpp"
#include "base/Unicode.hpp"
#include "base/VariableSpeedStopwatch.hpp"
#include "fakes/ScriptedClock.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptTime = ScriptTest;

		TEST_F(ScriptTime, DurationUnitsDivideForTheSmallerUnits)
		{
			// The values are compared exactly, so the expected numbers are written as divisions.
			// Multiplying by 0.001 instead of dividing by 1000 can round differently in the last
			// bit.
			const std::pair<const char32*, double> cases[] = {
				{ U"return _h(0.5).count();", 1800.0 },
				{ U"return HoursF(2).count();", 7200.0 },
				{ U"return _min(1.5).count();", 90.0 },
				{ U"return MinutesF(2)._rep;", 120.0 },
				{ U"return _s(3).count() + SecondsF(0.25).count();", 3.25 },
				{ U"return _ms(1).count();", 1.0 / 1000.0 },
				{ U"return MillisecondsF(3).count();", 3.0 / 1000.0 },
				{ U"return _us(3).count();", 3.0 / 1000000.0 },
				{ U"return MicrosecondsF(7).count();", 7.0 / 1000000.0 },
				{ U"return _ns(1).count();", 1.0 / 1000000000.0 },
				{ U"return NanosecondsF(9).count();", 9.0 / 1000000000.0 },
				{ U"Duration d; return d.count();", 0.0 },
				{ U"Duration d(2.5); Duration e(d); return e._rep;", 2.5 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<double>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
			}
		}

		TEST_F(ScriptTime, CalendarRulesValidityAndOrder)
		{
			// Century years are leap only when divisible by 400, so February has 28 days in 1900
			// and 29 in 2000, and the rule holds for negative years too. Sums join two checks: 366
			// and 365 days make 731, and 29 and 28 make 57. The date with 7:08 on the 6th packs to
			// 600 + 70 + 8 = 678. A month outside 1 to 12 has 0 days.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Date d; return d.year + d.month + d.day + (d.isValid() ? 1 : 0);", 0 },
				{ U"return Date::DaysInMonth(1900, 2);", 28 },
				{ U"return Date::DaysInMonth(2000, 2);", 29 },
				{ U"return Date::DaysInMonth(2024, 13) + Date::DaysInMonth(2024, 0);", 0 },
				{ U"return Date::DaysInYear(2024) + Date(2023).daysInYear();", 731 },
				{ U"return (Date::IsLeapYear(-4) && Date::IsLeapYear(-400) && !Date::IsLeapYear(-100) && Date(2024, 2).isLeapYear()) ? 1 : 0;", 1 },
				{ U"return Date(2024, 2, 5).daysInMonth() + DateTime(2023, 2, 5).daysInMonth();", 57 },
				{ U"return Date(2024, 2, 30).isValid() ? 1 : 0;", 0 },
				{ U"return DateTime(2024, 1, 1, 24).isValid() ? 1 : 0;", 0 },
				{ U"return DateTime(2024, 1, 1, -1).isValid() ? 1 : 0;", 0 },
				{ U"return DateTime(2024, 1, 1, 0, 0, 0, 1000).isValid() ? 1 : 0;", 0 },
				{ U"return DateTime(2024, 2, 29, 23, 59, 59, 999).isValid() ? 1 : 0;", 1 },
				{ U"return (Date(2023, 12, 31) < Date(2024, 1, 1)) ? 1 : 0;", 1 },
				{ U"return Date(2024, 1, 1).opCmp(Date(2024, 1, 1));", 0 },
				{ U"return DateTime(2024, 1, 1, 0, 0, 0, 2).opCmp(DateTime(2024, 1, 1, 0, 0, 0, 1));", 1 },
				{ U"return (DateTime(-5, 1, 1) < DateTime(5, 1, 1)) ? 1 : 0;", 1 },
				{ U"DateTime t; return t.year + t.hour + t.milliseconds;", 0 },
				{ U"DateTime t(Date(2024, 5, 6), 7, 8); return t.day * 100 + t.hour * 10 + t.minute;", 678 },
				{ U"return (DateTime::Now().isToday() && Date::Today().isToday()) ? 1 : 0;", 1 },
				{ U"return (Date::Tomorrow() > Date::Today() && Date::Yesterday() < Date::Today() && DateTime::Yesterday() < DateTime::Tomorrow()) ? 1 : 0;", 1 },
				{ U"DateTime t = DateTime::Today(); return t.hour + t.minute + t.second + t.milliseconds;", 0 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<int64>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
			}

			const Date day{ 2024, 2, 3 };
			// The hash is FNV-1a over the object's own bytes: 12 bytes for the three fields of a
			// date and 28 for the seven of a date-time. Adding, resizing or reordering fields
			// changes it.
			EXPECT_EQ(eval<uint64>(U"return Date(2024, 2, 3).hash();").value, FNV1a64(&day, 12));
			const DateTime moment{ 2024, 2, 3, 4, 5, 6, 7 };
			EXPECT_EQ(eval<uint64>(U"return DateTime(2024, 2, 3, 4, 5, 6, 7).hash();").value, FNV1a64(&moment, 28));
		}

		TEST_F(ScriptTime, FormatsWithTheDefaultAndGivenPatterns)
		{
			// A date made from a year alone means January 1. The SSS pattern pads to three digits,
			// so 78 milliseconds print as 078.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"return Date(2024).format();", U"2024-01-01" },
				{ U"return Date(2024, 12, 5).format(\"dd/MM/yyyy\");", U"05/12/2024" },
				{ U"return DateTime(2024, 2, 3, 4, 5, 6).format();", U"2024-02-03 04:05:06" },
				{ U"return DateTime(2024, 2, 3, 4, 5, 6, 78).format(\"HH:mm:ss.SSS\");", U"04:05:06.078" },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<String>(body);
				EXPECT_EQ(result.value, String{ expected }) << String{ body } << "\n" << result.error;
			}
		}

		TEST_F(ScriptTime, TheClockFunctionsOfTime)
		{
			// The readings are taken in order on a clock that does not run backwards, so the
			// nanoseconds read last cannot be below the earlier microseconds times 1000.
			EXPECT_EQ(eval<bool>(U"uint64 a = Time::GetMicrosec(); uint64 b = Time::GetMicrosec(); return b >= a && Time::GetNanosec() >= b * 1000;").value, true);
			EXPECT_EQ(eval<bool>(U"return Time::GetSec() <= Time::GetMillisec() && Time::GetMillisecSinceEpoch() >= Time::GetSecSinceEpoch() * 1000;").value, true);
			// Both limits mark the same moment, the second being the first times a million, so a
			// wrong unit would show at once.
			EXPECT_EQ(eval<bool>(U"return Time::GetSecSinceEpoch() > 1700000000 && Time::GetMicrosecSinceEpoch() > 1700000000000000;").value, true);
			EXPECT_EQ(eval<int32>(U"return Time::UTCOffsetMinutes();").value, Time::UTCOffsetMinutes());
		}

		// Through a stopwatch made from the span: one that is not started reads exactly it.
		TEST_F(ScriptTime, DurationPatterns)
		{
			// 3725.5 seconds are 1 h, 2 min and 5.5 s. Capital M, S and X give the total in their
			// unit, so M is 62 and S is 3725, while the small letters give what is left over from
			// the larger unit. 360000 seconds are 100 hours, which is 4 days and 4 hours.
			// Fractions are cut, not rounded: 0.0999 gives 09 for xx. A negative span keeps its
			// sign even with an empty pattern.
			const std::tuple<const char32*, const char32*, const char32*> cases[] = {
				{ U"3725.5", U"H:mm:ss.xx", U"1:02:05.50" },
				{ U"3725.5", U"HH:mm", U"01:02" },
				{ U"3725.5", U"M", U"62" },
				{ U"3725.5", U"S", U"3725" },
				{ U"-1.5", U"H:mm:ss.xx", U"-0:00:01.50" },
				{ U"5", U"'Time' ss", U"Time 05" },
				{ U"5", U"''ss''", U"'05'" },
				{ U"3725.5", U"HHH", U"" },
				{ U"3725.5", U"HHmm", U"0102" },
				{ U"360000", U"HH hh DD d", U"100 04 04 4" },
				{ U"0.0999", U"x xx xxx", U"0 09 099" },
				{ U"1.25", U"X", U"1250" },
				{ U"1", U"", U"" },
				{ U"-1", U"", U"-" },
			};

			for (const auto& [seconds, pattern, expected] : cases)
			{
				// The pattern is pasted into a script string literal unescaped, so table entries
				// must not contain double quotes or backslashes.
				const String body = U"return Stopwatch(SecondsF(" + String{ seconds } + U")).format(\"" + String{ pattern } + U"\");";
				const auto result = eval<String>(body);
				EXPECT_EQ(result.value, String{ expected }) << body << "\n" << result.error;
			}

			// With no pattern given, the result has the form H:mm:ss.xx.
			EXPECT_EQ(eval<String>(U"return Timer(SecondsF(3725.5)).format();").value, String{ U"1:02:05.50" });
			EXPECT_EQ(eval<String>(U"return VariableSpeedStopwatch(SecondsF(-1.5)).format(\"S.xx\");").value, String{ U"-1.50" });
		}

		TEST_F(ScriptTime, StopwatchesAndTimersFromScripts)
		{
			// A stopwatch made from a span counts as started and paused, while a timer made from
			// one is not started. 3000 seconds are 3000000000 microseconds, more than an int32
			// holds, so us() must return a wider type. In the row expecting 60, setRemaining has
			// no effect on the timer that is not started, which adds 0; the running one adds 50
			// for half its time and 10 for its duration.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Stopwatch s; return (!s.isStarted() && !s.isPaused() && !s.isRunning() && s.us() == 0 && s.sF() == 0) ? 1 : 0;", 1 },
				{ U"Stopwatch s(SecondsF(5)); return (s.isStarted() && s.isPaused() && s.sF() == 5.0 && s.elapsed().count() == 5.0) ? 1 : 0;", 1 },
				{ U"Stopwatch s(SecondsF(3000)); return s.us();", 3000000000 },
				{ U"Stopwatch s(SecondsF(3000)); return s.ms64() + s.s() + s.min64() + s.h() + s.d();", 3000000000 / 1000 + 3000 + 50 + 0 + 0 },
				{ U"Stopwatch s(SecondsF(1)); return ((s < SecondsF(2)) && (s == SecondsF(1)) && (s > SecondsF(0.5))) ? 1 : 0;", 1 },
				{ U"Stopwatch s(true); return (s.isRunning() && !s.isPaused()) ? 1 : 0;", 1 },
				{ U"Stopwatch s(SecondsF(2)); s.pause(); s.reset(); return (s.isStarted() || s.us() != 0) ? 1 : 0;", 0 },
				{ U"Stopwatch s; s.set(SecondsF(3)); return (s.isStarted() && s.isPaused() && s.s() == 3) ? 1 : 0;", 1 },
				{ U"Stopwatch s(SecondsF(1e300)); return s.us64();", std::numeric_limits<int64>::max() },
				{ U"Timer t; return (t.reachedZero() && t.progress0_1() == 1 && t.progress1_0() == 0 && !t.isRunning()) ? 1 : 0;", 1 },
				{ U"Timer t(SecondsF(10)); return (!t.isStarted() && !t.reachedZero() && t.remaining().count() == 10 && t.duration().count() == 10 && t.s() == 10 && t.us() == t.us64()) ? 1 : 0;", 1 },
				{ U"Timer t(SecondsF(10)); t.reset(); return t.isPaused() ? 1 : 0;", 0 },
				{ U"Timer t(SecondsF(10), true); return (t.isRunning() && t > SecondsF(5) && t <= SecondsF(10)) ? 1 : 0;", 1 },
				{ U"Timer t(SecondsF(10)); t.setRemaining(SecondsF(5)); Timer u(SecondsF(10), true); u.setRemaining(SecondsF(5)); u.pause(); return int64(t.progress0_1() * 1000 + u.progress0_1() * 100 + u.duration().count());", 60 },
				{ U"Timer t(SecondsF(10)); t.restart(SecondsF(4)); t.pause(); return (t.duration().count() == 4 && t.isPaused() && t.remaining().count() <= 4) ? 1 : 0;", 1 },
				{ U"VariableSpeedStopwatch v; return (v.getSpeed() == 1 && !v.isStarted() && v.us() == 0) ? 1 : 0;", 1 },
				{ U"VariableSpeedStopwatch v(SecondsF(2), 3.0); return (v.getSpeed() == 3 && v.isPaused() && v.sF() == 2 && v.ms() == 2000 && v.usF() == 2000000) ? 1 : 0;", 1 },
				{ U"VariableSpeedStopwatch v(0.5, true); v.setSpeed(2); return (v.isRunning() && v.getSpeed() == 2) ? 1 : 0;", 1 },
				{ U"VariableSpeedStopwatch v(SecondsF(2)); v.set(SecondsF(7)); return v.s64();", 7 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<int64>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
			}
		}

		TEST(ScriptTimePrint, AStopwatchPrintsItsElapsedTime)
		{
			// A stopwatch that was never started always reads zero, so the printed line is the
			// same on each run.
			const std::vector<PrintedRun> runs = RunPrintingScripts({ PrintingBody(U"Print << Stopwatch();") });
			EXPECT_EQ(runs[0].lines, U"0:00:00.00\n") << runs[0].error;
		}

		// ---- The engine types on a clock the test moves -------------------------------------------

		TEST(VariableSpeedStopwatchTest, TimeAdvancesAtTheSpeedOfItsMoment)
		{
			fakes::ScriptedClock clock;
			// At speed 2.0, one second on the clock counts as two on the watch.
			VariableSpeedStopwatch watch{ clock, Duration{ 0 }, 2.0, true };
			clock.advanceMillisec(1000);
			EXPECT_EQ(watch.ms64(), 2000);

			// Changing the speed must keep the 2000 ms already counted and apply only to time that
			// passes afterwards.
			watch.setSpeed(0.0);
			clock.advanceMillisec(5000);
			EXPECT_EQ(watch.ms64(), 2000) << "frozen";

			// Setting the same speed again changes nothing. At -1.0 the next 500 ms are taken away
			// from 2000, and the five seconds spent frozen must not be counted.
			watch.setSpeed(0.0);
			watch.setSpeed(-1.0);
			clock.advanceMillisec(500);
			EXPECT_EQ(watch.ms64(), 1500) << "backwards";

			// Time that passes during the pause is dropped. After resuming at speed 1.0, 250 ms
			// bring 1500 to 1750.
			watch.pause();
			clock.advanceMillisec(1000);
			EXPECT_EQ(watch.ms64(), 1500);
			watch.resume();
			watch.setSpeed(1.0);
			clock.advanceMillisec(250);
			EXPECT_EQ(watch.us64(), 1750000);
			EXPECT_EQ(watch.sF(), 1.75);

			// Restart begins again from zero but keeps the speed of 1.0, so 1 ms reads as 1000
			// microseconds.
			watch.restart();
			clock.advanceMillisec(1);
			EXPECT_EQ(watch.us64(), 1000);
			watch.reset();
			EXPECT_FALSE(watch.isStarted());
			EXPECT_EQ(watch.ns64(), 0);
		}

		TEST(TimerTest, CountsDownToZeroAndStaysThere)
		{
			fakes::ScriptedClock clock;
			// Four of ten seconds pass, leaving 6 and a progress of 0.4.
			Timer timer{ clock, Duration{ 10 }, true };
			clock.advanceMillisec(4000);
			EXPECT_EQ(timer.remaining(), Duration{ 6 });
			EXPECT_DOUBLE_EQ(timer.progress0_1(), 0.4);

			// The three seconds on pause do not count, so 6 remain.
			timer.pause();
			clock.advanceMillisec(3000);
			EXPECT_EQ(timer.s64(), 6);
			timer.start();
			// Eight seconds are more than the 6 that remain, so the timer stops at zero and does
			// not go negative. It is then no longer running but still counts as started.
			clock.advanceMillisec(8000);
			EXPECT_EQ(timer.us64(), 0);
			EXPECT_TRUE(timer.reachedZero());
			EXPECT_FALSE(timer.isRunning());
			EXPECT_TRUE(timer.isStarted());
			EXPECT_EQ(timer.progress0_1(), 1.0);
			EXPECT_EQ(timer.progress1_0(), 0.0);

			timer.set(Duration{ 3 });
			clock.advanceMillisec(1000);
			EXPECT_EQ(timer.s64(), 2) << "set counts the new duration down at once";

			// Only the time left changes; the duration stays 3, so 1.5 seconds are half of it.
			timer.setRemaining(Duration{ 1.5 });
			EXPECT_EQ(timer.duration(), Duration{ 3 });
			EXPECT_DOUBLE_EQ(timer.progress1_0(), 0.5);

			// Restart counts down from the full duration again and ignores the shortened
			// remainder: 3000 less 500 is 2500.
			timer.restart();
			clock.advanceMillisec(500);
			EXPECT_EQ(timer.ms64(), 2500);

			timer.reset();
			EXPECT_FALSE(timer.isStarted());
			EXPECT_FALSE(timer.isPaused());
			clock.advanceMillisec(500);
			EXPECT_EQ(timer.ms64(), 3000) << "a reset timer waits with its full duration";
			timer.start();
			clock.advanceMillisec(1000);
			EXPECT_EQ(timer.ms64(), 2000);
		}

		TEST(TimerTest, SpansWithoutAMicrosecondCountAreDefined)
		{
			// Not-a-number becomes zero, and spans too large for the count stop at the nearest
			// int64 limit instead of overflowing in the conversion. For the timer the limit is the
			// lowest microsecond count, which read back in seconds is -9223372036854.775808.
			const double nan = std::numeric_limits<double>::quiet_NaN();
			EXPECT_EQ(Timer{ Duration{ nan } }.us64(), 0);
			EXPECT_EQ(Timer{ Duration{ -1e300 } }.duration().count(), -9223372036854.775808);
			EXPECT_EQ(VariableSpeedStopwatch{ Duration{ nan } }.ns64(), 0);
			EXPECT_EQ(VariableSpeedStopwatch{ Duration{ 1e300 } }.ns64(), std::numeric_limits<int64>::max());
			EXPECT_EQ(Stopwatch{ Duration{ -1e300 } }.us64(), std::numeric_limits<int64>::min());
		}
	}
}
