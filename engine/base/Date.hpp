// Date: a calendar date in the proleptic Gregorian calendar, without a time zone. Fields are stored
// unchecked; isValid() says whether they name a real day.
#pragma once

#include <functional>

#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	struct FormatData;

	struct Date
	{
		int32 year = 0;
		int32 month = 0;
		int32 day = 0;

		Date() = default;

		constexpr Date(int32 _year, int32 _month = 1, int32 _day = 1) noexcept
			: year{ _year }, month{ _month }, day{ _day } {}

		// From the system's local time.
		[[nodiscard]] static Date Today();
		[[nodiscard]] static Date Yesterday();
		[[nodiscard]] static Date Tomorrow();

		// Divisible by 4 and not by 100, or by 400 (remainders toward zero, so also for year 0 and
		// negative years).
		[[nodiscard]] static constexpr bool IsLeapYear(int32 year) noexcept
		{
			return (((year % 4) == 0) && ((year % 100) != 0)) || ((year % 400) == 0);
		}

		[[nodiscard]] static constexpr int32 DaysInYear(int32 year) noexcept { return IsLeapYear(year) ? 366 : 365; }

		// 0 when `month` is outside 1-12.
		[[nodiscard]] static constexpr int32 DaysInMonth(int32 year, int32 month) noexcept
		{
			constexpr int32 days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
			if ((month < 1) || (12 < month))
			{
				return 0;
			}
			return ((month == 2) && IsLeapYear(year)) ? 29 : days[month - 1];
		}

		[[nodiscard]] constexpr bool isLeapYear() const noexcept { return IsLeapYear(year); }
		[[nodiscard]] constexpr int32 daysInYear() const noexcept { return DaysInYear(year); }
		[[nodiscard]] constexpr int32 daysInMonth() const noexcept { return DaysInMonth(year, month); }

		[[nodiscard]] bool isToday() const;

		// Month 1-12 and day 1 to the days of that month; any year.
		[[nodiscard]] constexpr bool isValid() const noexcept
		{
			return (1 <= month) && (month <= 12) && (1 <= day) && (day <= DaysInMonth(year, month));
		}

		// 0 Sunday ... 6 Saturday.
		[[nodiscard]] int32 dayOfWeek() const noexcept;

		// The date tokens of DateTime::format: yyyy yy y MMMM MMM MM M dd d EEEE EEE.
		[[nodiscard]] String format(const String& pattern = U"yyyy-MM-dd") const;

		// FNV-1a 64 over year, month and day as little-endian int32.
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] friend constexpr bool operator ==(const Date&, const Date&) noexcept = default;
	};

	// "yyyy-MM-dd".
	void Formatter(FormatData& formatData, const Date& value);

	namespace detail
	{
		// Days since 0001-01-01 (day 0), and back.
		[[nodiscard]] int32 DayNumber(const Date& date) noexcept;
		[[nodiscard]] Date DateFromDayNumber(int32 dayNumber) noexcept;
	}
}

template <>
struct std::hash<qrv::Date>
{
	[[nodiscard]] size_t operator ()(const qrv::Date& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
