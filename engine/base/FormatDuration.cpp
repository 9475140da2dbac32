/*
 * Turns a time span into text by a token pattern. FormatDuration first reduces the span to a sign
 * and whole microseconds, so the token arithmetic that follows is plain integer division. The
 * pattern scanner then hands letter runs to a callback, which asks Lookup for a number and a width
 * and appends the padded digits.
 */
#include <cmath>

#include "base/Format.hpp"
#include "base/FormatDuration.hpp"
#include "base/detail/PatternScanner.hpp"

namespace qrv
{
	namespace
	{
		// The magnitude of the span in whole microseconds, truncated toward zero, and its sign. A NaN
		// span counts as 0 and a span beyond the 64-bit range saturates.
		struct Microseconds
		{
			uint64 magnitude;
			bool negative;
		};

		[[nodiscard]] Microseconds ToMicroseconds(const Duration& time) noexcept
		{
			// A span of -0.0000004 s truncates to -0.0, which equals 0.0 below, so it gets no
			// sign.
			const double us = std::trunc(time.count() * 1000000.0);
			if (std::isnan(us) || (us == 0.0))
			{
				return{ 0, false };
			}
			const double magnitude = std::fabs(us);
			// Infinity and spans too large for the cast below end here. NaN has to be ruled out
			// before, since it fails this comparison.
			if (magnitude >= 9223372036854775808.0)
			{
				return{ 9223372036854775808ull, (us < 0.0) };
			}
			return{ static_cast<uint64>(magnitude), (us < 0.0) };
		}

		// The number and its padded width of a token; width 0 writes it as is.
		struct Field
		{
			uint64 value;
			size_t width;
		};

		// Fills field for a known letter run, else returns false and leaves it unset. H, M, S and
		// X count the whole span, the small letters what is left within the next larger unit. For
		// 26 h 3 min 4.567 s, H gives 26, h 2, M 1563, m 3 and xx 56.
		[[nodiscard]] bool Lookup(const char32 letter, const size_t run, const uint64 u, Field& field) noexcept
		{
			const uint64 days = u / 86400000000;
			const uint64 hours = u / 3600000000;
			const uint64 minutes = u / 60000000;
			const uint64 seconds = u / 1000000;

			if (run > 3)
			{
				return false;
			}

			switch (letter)
			{
			case U'D':
			case U'd':
				if (run > 2) { return false; }
				field = { days, (run == 2) ? 2u : 0u };
				return true;
			case U'H':
				if (run > 2) { return false; }
				field = { hours, (run == 2) ? 2u : 0u };
				return true;
			case U'h':
				if (run > 2) { return false; }
				field = { hours % 24, (run == 2) ? 2u : 0u };
				return true;
			case U'M':
				if (run > 2) { return false; }
				field = { minutes, (run == 2) ? 2u : 0u };
				return true;
			case U'm':
				if (run > 2) { return false; }
				field = { minutes % 60, (run == 2) ? 2u : 0u };
				return true;
			case U'S':
				if (run > 2) { return false; }
				field = { seconds, (run == 2) ? 2u : 0u };
				return true;
			case U's':
				if (run > 2) { return false; }
				field = { seconds % 60, (run == 2) ? 2u : 0u };
				return true;
			case U'X':
				if (run > 1) { return false; }
				field = { u / 1000, 0 };
				return true;
			case U'x':
				// The widths keep leading zeros: 0.05 s has 5 hundredths, written 05, since a bare
				// 5 would read as half a second.
				if (run == 1) { field = { (u / 100000) % 10, 0 }; }
				else if (run == 2) { field = { (u / 10000) % 100, 2 }; }
				else { field = { (u / 1000) % 1000, 3 }; }
				return true;
			default:
				return false;
			}
		}
	}

	String FormatDuration(const Duration& time, const StringView pattern)
	{
		const Microseconds u = ToMicroseconds(time);

		String result;
		// The sign does not depend on the tokens shown, so -0.001 s as H:mm:ss.xx reads
		// -0:00:00.00.
		if (u.negative)
		{
			result.push_back(U'-');
		}

		detail::ScanPattern(pattern, result, [&u](const char32 letter, const size_t run, String& output)
		{
			Field field;
			if (Lookup(letter, run, u.magnitude, field))
			{
				detail::AppendPadded(output, ToString(field.value), field.width);
			}
		});

		return result;
	}
}
