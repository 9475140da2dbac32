// DateTime: a date with a time of day to the millisecond, without a time zone. Fields are stored
// unchecked; isValid() says whether they name a real moment.
#pragma once

#include <functional>

#include "base/Date.hpp"

namespace qrv
{
	/// A date with a time of day to the millisecond, without a time zone; isValid() says whether it is real.
	struct DateTime
	{
		int32 year = 0; ///< Year.
		int32 month = 0; ///< Month, 1 to 12.
		int32 day = 0; ///< Day of the month, from 1.
		int32 hour = 0; ///< Hour, 0 to 23.
		int32 minute = 0; ///< Minute, 0 to 59.
		int32 second = 0; ///< Second, 0 to 59.
		int32 milliseconds = 0; ///< Milliseconds, 0 to 999.

		/// Makes the moment 0000-00-00 00:00:00, which is not valid.
		DateTime() = default;

		/// Makes a moment from its fields, or from a date and a time of day, unchecked.
		///@{
		constexpr DateTime(int32 _year, int32 _month, int32 _day, int32 _hour = 0, int32 _minute = 0, int32 _second = 0, int32 _milliseconds = 0) noexcept
			: year{ _year }, month{ _month }, day{ _day }, hour{ _hour }, minute{ _minute }, second{ _second }, milliseconds{ _milliseconds } {}

		constexpr DateTime(const Date& date, int32 _hour = 0, int32 _minute = 0, int32 _second = 0, int32 _milliseconds = 0) noexcept
			: DateTime{ date.year, date.month, date.day, _hour, _minute, _second, _milliseconds } {}
		///@}

		/// The system's local time, and the same in UTC.
		///@{
		[[nodiscard]] static DateTime Now();
		[[nodiscard]] static DateTime NowUTC();
		///@}

		/// The local date (minus or plus one day) at 00:00:00.000.
		///@{
		[[nodiscard]] static DateTime Today();
		[[nodiscard]] static DateTime Yesterday();
		[[nodiscard]] static DateTime Tomorrow();
		///@}

		/// The date part.
		[[nodiscard]] constexpr Date date() const noexcept { return{ year, month, day }; }

		/// The same as the members of date().
		///@{
		[[nodiscard]] constexpr bool isLeapYear() const noexcept { return date().isLeapYear(); }
		[[nodiscard]] constexpr int32 daysInYear() const noexcept { return date().daysInYear(); }
		[[nodiscard]] constexpr int32 daysInMonth() const noexcept { return date().daysInMonth(); }
		[[nodiscard]] bool isToday() const { return date().isToday(); }
		///@}

		/// True when the fields name a real moment.
		/// A valid date, hour <= 23, minute and second <= 59, milliseconds <= 999 (negative values are
		/// invalid).
		[[nodiscard]] constexpr bool isValid() const noexcept
		{
			return date().isValid() && (static_cast<uint32>(hour) <= 23) && (static_cast<uint32>(minute) <= 59)
				&& (static_cast<uint32>(second) <= 59) && (static_cast<uint32>(milliseconds) <= 999);
		}

		/// The moment written by a pattern.
		/// Tokens: the date tokens and a HH H hh h mm ss S SS SSS (hh/h are hour mod 12, 0 at noon and
		/// midnight). Text between single quotes is copied, '' gives one quote, other characters are
		/// copied and unknown letter runs vanish.
		[[nodiscard]] String format(const String& pattern = U"yyyy-MM-dd HH:mm:ss") const;

		/// A hash of the moment.
		/// FNV-1a 64 over the seven fields as little-endian int32.
		[[nodiscard]] uint64 hash() const noexcept;

		/// True when all fields are equal.
		[[nodiscard]] friend constexpr bool operator ==(const DateTime&, const DateTime&) noexcept = default;
	};

	// "yyyy-MM-dd HH:mm:ss".
	/// Appends the moment as "yyyy-MM-dd HH:mm:ss".
	void Formatter(FormatData& formatData, const DateTime& value);
}

/// \cond
/// Hashes a moment with DateTime::hash().
template <>
struct std::hash<qrv::DateTime>
{
	/// The moment's hash().
	[[nodiscard]] size_t operator ()(const qrv::DateTime& value) const noexcept { return static_cast<size_t>(value.hash()); }
};
/// \endcond
