// FormatDuration: a time span as text by a pattern such as "H:mm:ss.xx".
//
// Tokens (u the span in whole microseconds, truncated; a negative span writes "-" and then its
// magnitude): D/d days, DD/dd padded to 2; H total hours, HH padded; h, hh hours within the day;
// M, MM total minutes; m, mm minutes within the hour; S, SS total seconds; s, ss seconds within the
// minute; X total milliseconds; x tenths, xx hundredths, xxx milliseconds within the second.
// Padding never cuts a longer number; fractions truncate. Text between single quotes is copied, ''
// gives one quote, other characters are copied and unknown letter runs vanish. It never fails.
#pragma once

#include "base/Duration.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// The span written by a pattern such as "H:mm:ss.xx" (the tokens are listed at the top of this file).
	[[nodiscard]] String FormatDuration(const Duration& time, StringView pattern = U"H:mm:ss.xx");
}
