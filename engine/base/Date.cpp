// Dates and date-times: calendar arithmetic, the system clock and the pattern formatter.
#include <ctime>

#include "base/Date.hpp"
#include "base/DateTime.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/detail/PatternScanner.hpp"

namespace qrv
{
	namespace
	{
		// Days before each month in a common year, and the 13th entry closing the year.
		constexpr int32 DaysBeforeMonth[13] = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365 };

		// Entry 0 is empty, so month numbers index the table directly and the default date's month
		// 0 prints as nothing.
		constexpr StringView MonthNames[13] = { U"", U"January", U"February", U"March", U"April", U"May", U"June",
			U"July", U"August", U"September", U"October", U"November", U"December" };

		constexpr StringView DayNames[7] = { U"Sunday", U"Monday", U"Tuesday", U"Wednesday", U"Thursday", U"Friday", U"Saturday" };

		// Names outside the table (a month outside 0-12) are empty: nothing formats such dates.
		[[nodiscard]] StringView MonthName(const int32 month) noexcept
		{
			return ((0 <= month) && (month <= 12)) ? MonthNames[month] : StringView{};
		}

		[[nodiscard]] StringView FirstThree(const StringView name) noexcept
		{
			return name.substr(0, 3);
		}

		// Rounds the quotient down, where C++ division rounds toward zero: -1 / 146097 is 0 in
		// C++, but gives -1 here. DateFromDayNumber needs this so that the rest it keeps is not
		// negative for days before 0001-01-01.
		[[nodiscard]] int32 FloorDiv(const int32 a, const int32 b) noexcept
		{
			const int32 q = a / b;
			return (((a % b) != 0) && ((a < 0) != (b < 0))) ? (q - 1) : q;
		}

		// The broken-down time still in the C library's conventions, with the milliseconds that
		// std::tm has no field for.
		struct LocalTime
		{
			std::tm tm;
			int32 milliseconds;
		};

		[[nodiscard]] LocalTime ReadSystemTime(const bool utc) noexcept
		{
			timespec ts{};
			::clock_gettime(CLOCK_REALTIME, &ts);
			const std::time_t seconds = ts.tv_sec;
			LocalTime result{};
			if (utc)
			{
				::gmtime_r(&seconds, &result.tm);
			}
			else
			{
				::localtime_r(&seconds, &result.tm);
			}
			// Truncated rather than rounded, so 999999999 ns gives 999 and never 1000.
			result.milliseconds = static_cast<int32>(ts.tv_nsec / 1000000);
			return result;
		}

		[[nodiscard]] DateTime ToDateTime(const LocalTime& t) noexcept
		{
			// std::tm counts years from 1900 and months from 0, while DateTime holds the calendar
			// year and months from 1.
			return{ t.tm.tm_year + 1900, t.tm.tm_mon + 1, t.tm.tm_mday, t.tm.tm_hour, t.tm.tm_min, t.tm.tm_sec, t.milliseconds };
		}

		void AppendNumber(String& output, const int32 value, const size_t width)
		{
			detail::AppendPadded(output, ToString(value), width);
		}

		// The date tokens; true when the run was one of them.
		bool ExpandDateToken(const Date& date, const char32 letter, const size_t run, String& output)
		{
			switch (letter)
			{
			case U'y':
				if (run == 4) { AppendNumber(output, date.year, 4); }
				else if (run == 2) { AppendNumber(output, date.year % 100, 2); }
				else if (run == 1) { AppendNumber(output, date.year, 0); }
				// Also true for lengths that write nothing, such as yyy: the letter belongs to the
				// date, so DateTime::format does not offer it to the time tokens.
				return true;
			case U'M':
				if (run == 4) { output.append(MonthName(date.month)); }
				else if (run == 3) { output.append(FirstThree(MonthName(date.month))); }
				else if (run == 2) { AppendNumber(output, date.month, 2); }
				else if (run == 1) { AppendNumber(output, date.month, 0); }
				return true;
			case U'd':
				if (run == 2) { AppendNumber(output, date.day, 2); }
				else if (run == 1) { AppendNumber(output, date.day, 0); }
				return true;
			case U'E':
				// dayOfWeek() stays within 0 to 6 even for invalid dates, so this index needs no
				// check.
				if (run == 4) { output.append(DayNames[date.dayOfWeek()]); }
				else if (run == 3) { output.append(FirstThree(DayNames[date.dayOfWeek()])); }
				return true;
			default:
				return false;
			}
		}

		void ExpandTimeToken(const DateTime& dateTime, const char32 letter, const size_t run, String& output)
		{
			switch (letter)
			{
			case U'a':
				if (run == 1) { output.append((dateTime.hour <= 11) ? U"AM" : U"PM"); }
				break;
			case U'H':
				if (run == 2) { AppendNumber(output, dateTime.hour, 2); }
				else if (run == 1) { AppendNumber(output, dateTime.hour, 0); }
				break;
			case U'h':
				if (run == 2) { AppendNumber(output, dateTime.hour % 12, 2); }
				else if (run == 1) { AppendNumber(output, dateTime.hour % 12, 0); }
				break;
			case U'm':
				if (run == 2) { AppendNumber(output, dateTime.minute, 2); }
				break;
			case U's':
				if (run == 2) { AppendNumber(output, dateTime.second, 2); }
				break;
			case U'S':
				// Shorter runs keep the leading digits: 987 ms gives 9 for S, 98 for SS and 987
				// for SSS.
				if (run == 1) { AppendNumber(output, dateTime.milliseconds / 100, 0); }
				else if (run == 2) { AppendNumber(output, dateTime.milliseconds / 10, 2); }
				else if (run == 3) { AppendNumber(output, dateTime.milliseconds, 3); }
				break;
			default:
				break;
			}
		}
	}

	// ---- Date ---------------------------------------------------------------------------------------

	Date Date::Today()
	{
		return ToDateTime(ReadSystemTime(false)).date();
	}

	Date Date::Yesterday()
	{
		// Going through the day number carries over month and year ends: the day before 2024-03-01
		// comes out as 2024-02-29.
		return detail::DateFromDayNumber(detail::DayNumber(Today()) - 1);
	}

	Date Date::Tomorrow()
	{
		return detail::DateFromDayNumber(detail::DayNumber(Today()) + 1);
	}

	bool Date::isToday() const
	{
		// Reads the clock on each call, so the answer for the same date changes at local midnight.
		return (*this == Today());
	}

	// The two forms shift January and February to the end of the previous year, so the leap day is
	// the last day of that year; the remainder is normalised for years the formula was not made for.
	int32 Date::dayOfWeek() const noexcept
	{
		// In 64 bits: the fields are unchecked, and no value of them may overflow the formula.
		const int64 y = year;
		const int64 m = month;
		const int64 d = day;
		int64 w;
		if (m <= 2)
		{
			// For 2024-01-01: 2024 + 35 + 5 - 20 + 505 + 1 - 1 = 2549, and 2549 % 7 = 1, a Monday.
			w = (y + (13 * m + 164) / 5 + (y - 1) / 400 - (y - 1) / 100 + (y - 1) / 4 + d - 1) % 7;
		}
		else
		{
			w = ((13 * m + 8) / 5 + y / 400 + y + y / 4 + d - y / 100) % 7;
		}
		// The remainder takes the sign of the sum, which early years can make negative; adding 7
		// brings it back into 0 to 6.
		return static_cast<int32>((w < 0) ? (w + 7) : w);
	}

	String Date::format(const String& pattern) const
	{
		String result;
		detail::ScanPattern(pattern, result, [this](const char32 letter, const size_t run, String& output)
		{
			// The result is ignored: a time letter such as H matches no date token and leaves
			// nothing in the output.
			ExpandDateToken(*this, letter, run, output);
		});
		return result;
	}

	uint64 Date::hash() const noexcept
	{
		const int32 fields[3] = { year, month, day };
		return FNV1a64(fields, sizeof(fields));
	}

	void Formatter(FormatData& formatData, const Date& value)
	{
		formatData.string.append(value.format(U"yyyy-MM-dd"));
	}

	// ---- Day numbers --------------------------------------------------------------------------------

	int32 detail::DayNumber(const Date& date) noexcept
	{
		const int32 y = date.year - 1;
		// An unchecked month outside 1 to 12 counts as January, which keeps the table index in
		// range.
		const int32 month = ((1 <= date.month) && (date.month <= 12)) ? date.month : 1;
		int32 dayOfYear = DaysBeforeMonth[month - 1];
		if ((month > 2) && Date::IsLeapYear(date.year))
		{
			++dayOfYear;
		}
		// Days of the whole years before this one, with their leap days, plus the days within it.
		// 2024-03-01 gives 0 + 60 + 738395 + 505 - 20 + 5 = 738945. The day is not checked but
		// simply added, so April 31 gets the same number as May 1.
		return (date.day - 1) + dayOfYear + 365 * y + y / 4 - y / 100 + y / 400;
	}

	// Whole 400-year cycles, centuries, 4-year cycles and years; the last day of a 400-year or of a
	// 4-year cycle stays in the cycle's final year.
	Date detail::DateFromDayNumber(const int32 dayNumber) noexcept
	{
		const int32 cycles400 = FloorDiv(dayNumber, 146097);
		int32 n = dayNumber - cycles400 * 146097;

		int32 centuries = n / 36524;
		// A 400-year cycle has one day more than four times 36524, so its last day, n = 146096,
		// divides to 4.
		if (centuries == 4)
		{
			centuries = 3;
		}
		n -= centuries * 36524;

		const int32 cycles4 = n / 1461;
		n -= cycles4 * 1461;

		int32 years = n / 365;
		// Likewise, day 1460 of a 4-year cycle divides to 4 but is December 31 of its leap year.
		if (years == 4)
		{
			years = 3;
		}
		n -= years * 365;

		// The parts count completed years and the calendar starts at year 1, hence the + 1. Day
		// 738945 splits into 5 cycles of 400, 0 centuries, 5 cycles of 4 and 3 years, with n = 60
		// left: 2000 + 0 + 20 + 3 + 1 = 2024.
		const int32 year = cycles400 * 400 + centuries * 100 + cycles4 * 4 + years + 1;
		const bool leap = Date::IsLeapYear(year);
		const auto before = [leap](const int32 month) { return DaysBeforeMonth[month - 1] + ((leap && (month > 2)) ? 1 : 0); };

		// The month whose start is the last one at or before day n of the year.
		int32 lo = 1;
		int32 hi = 12;
		while (lo < hi)
		{
			// Rounded up so that lo = mid always advances; rounded down, the loop would never end
			// once hi is lo + 1. Throughout, before(lo) <= n holds.
			const int32 mid = (lo + hi + 1) / 2;
			if (before(mid) <= n)
			{
				lo = mid;
			}
			else
			{
				hi = mid - 1;
			}
		}

		// For n = 60 in 2024 the search stops at March, which has 60 days before it, so the day is
		// 1.
		return{ year, lo, n - before(lo) + 1 };
	}

	// ---- DateTime -----------------------------------------------------------------------------------

	DateTime DateTime::Now()
	{
		return ToDateTime(ReadSystemTime(false));
	}

	DateTime DateTime::NowUTC()
	{
		return ToDateTime(ReadSystemTime(true));
	}

	DateTime DateTime::Today()
	{
		return DateTime{ Date::Today() };
	}

	DateTime DateTime::Yesterday()
	{
		return DateTime{ Date::Yesterday() };
	}

	DateTime DateTime::Tomorrow()
	{
		return DateTime{ Date::Tomorrow() };
	}

	String DateTime::format(const String& pattern) const
	{
		String result;
		const Date d = date();
		detail::ScanPattern(pattern, result, [this, &d](const char32 letter, const size_t run, String& output)
		{
			// Date letters go first; case tells M (month) from m (minute), and a letter neither
			// function knows writes nothing.
			if (!ExpandDateToken(d, letter, run, output))
			{
				ExpandTimeToken(*this, letter, run, output);
			}
		});
		return result;
	}

	uint64 DateTime::hash() const noexcept
	{
		// The same seven fields that operator == compares, so equal moments hash alike.
		const int32 fields[7] = { year, month, day, hour, minute, second, milliseconds };
		return FNV1a64(fields, sizeof(fields));
	}

	void Formatter(FormatData& formatData, const DateTime& value)
	{
		// Milliseconds are left out, so moments that differ only in them print the same.
		formatData.string.append(value.format(U"yyyy-MM-dd HH:mm:ss"));
	}
}
