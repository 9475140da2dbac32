// Date: a calendar date in the proleptic Gregorian calendar, without a time zone. Fields are stored
// unchecked; isValid() says whether they name a real day.
#pragma once

#include <functional>

#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	struct FormatData;

	/// A calendar date without a time zone; isValid() says whether it names a real day.
	struct Date
	{
		int32 year = 0; ///< Year; 0 and negative years are allowed.
		int32 month = 0; ///< Month, 1 to 12 when valid.
		int32 day = 0; ///< Day of the month, from 1 when valid.

		/// Makes the date 0000-00-00, which is not valid.
		Date() = default;

		/// Makes a date from its fields, unchecked.
		constexpr Date(int32 _year, int32 _month = 1, int32 _day = 1) noexcept
			: year{ _year }, month{ _month }, day{ _day } {}

		// From the system's local time.
		/// Today's, yesterday's or tomorrow's date in the system's local time.
		///@{
		[[nodiscard]] static Date Today();
		[[nodiscard]] static Date Yesterday();
		[[nodiscard]] static Date Tomorrow();
		///@}

		/// True when `year` is a leap year.
		/// Divisible by 4 and not by 100, or by 400 (remainders toward zero, so also for year 0 and
		/// negative years).
		[[nodiscard]] static constexpr bool IsLeapYear(int32 year) noexcept
		{
			return (((year % 4) == 0) && ((year % 100) != 0)) || ((year % 400) == 0);
		}

		/// 366 in a leap year, else 365.
		[[nodiscard]] static constexpr int32 DaysInYear(int32 year) noexcept { return IsLeapYear(year) ? 366 : 365; }

		/// The number of days in `month` of `year`.
		/// 0 when `month` is outside 1-12.
		[[nodiscard]] static constexpr int32 DaysInMonth(int32 year, int32 month) noexcept
		{
			constexpr int32 days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
			if ((month < 1) || (12 < month))
			{
				return 0;
			}
			return ((month == 2) && IsLeapYear(year)) ? 29 : days[month - 1];
		}

		/// Whether this date's year is a leap year, its days, and the days of its month.
		///@{
		[[nodiscard]] constexpr bool isLeapYear() const noexcept { return IsLeapYear(year); }
		[[nodiscard]] constexpr int32 daysInYear() const noexcept { return DaysInYear(year); }
		[[nodiscard]] constexpr int32 daysInMonth() const noexcept { return DaysInMonth(year, month); }
		///@}

		/// True when the date is today's in local time.
		[[nodiscard]] bool isToday() const;

		/// True when the fields name a real day.
		/// Month 1-12 and day 1 to the days of that month; any year.
		[[nodiscard]] constexpr bool isValid() const noexcept
		{
			return (1 <= month) && (month <= 12) && (1 <= day) && (day <= DaysInMonth(year, month));
		}

		/// The day of the week.
		/// 0 Sunday ... 6 Saturday.
		[[nodiscard]] int32 dayOfWeek() const noexcept;

		/// The date written by a pattern.
		/// The date tokens of DateTime::format: yyyy yy y MMMM MMM MM M dd d EEEE EEE.
		[[nodiscard]] String format(const String& pattern = U"yyyy-MM-dd") const;

		/// A hash of the date.
		/// FNV-1a 64 over year, month and day as little-endian int32.
		[[nodiscard]] uint64 hash() const noexcept;

		/// True when all fields are equal.
		[[nodiscard]] friend constexpr bool operator ==(const Date&, const Date&) noexcept = default;
	};

	// "yyyy-MM-dd".
	/// Appends the date as "yyyy-MM-dd".
	void Formatter(FormatData& formatData, const Date& value);

	namespace detail
	{
		// Days since 0001-01-01 (day 0), and back.
		[[nodiscard]] int32 DayNumber(const Date& date) noexcept;
		[[nodiscard]] Date DateFromDayNumber(int32 dayNumber) noexcept;
	}
}

/// \cond
/// Hashes a date with Date::hash().
template <>
struct std::hash<qrv::Date>
{
	/// The date's hash().
	[[nodiscard]] size_t operator ()(const qrv::Date& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
