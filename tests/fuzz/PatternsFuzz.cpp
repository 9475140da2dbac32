// The small languages of texts a program or a script hands over at run time: the date-time and the
// duration patterns, {fmt} format strings and hexadecimal colour codes. The first bytes choose the
// values; the rest is the pattern.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "FuzzSupport.hpp"
#include "PatternsFuzzValues.hpp"
#include "base/Date.hpp"
#include "base/DateTime.hpp"
#include "base/Format.hpp"
#include "base/FormatDuration.hpp"
#include "base/Unicode.hpp"
#include "geometry/Color.hpp"

namespace qrv::fuzz
{
	namespace
	{
		[[nodiscard]] Bytes WithValues(const std::string& pattern, const uint8 fill)
		{
			Bytes bytes(PatternValueBytes, fill);
			bytes.insert(bytes.end(), pattern.begin(), pattern.end());
			return bytes;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("date", WithValues("yyyy-MM-dd (E) 'quoted''s' d/M/yy", 3));
		seeds.add("datetime", WithValues("yyyy-MM-dd HH:mm:ss.SSS a h:m:s EEEE MMMM", 200));
		seeds.add("duration", WithValues("D'd' HH:mm:ss.xxx X S M h hh dd", 0x7F));
		seeds.add("fmt", WithValues("{} {:>10.3f} {1:x} {0:^8} {:#x} {{}}", 9));
		seeds.add("fmt-dynamic", WithValues("{0:>{3}} {1:.{3}f} {2:^{3}.{3}} {3:{3}}", 12));
		// Every way a width or a precision can be named: a '}' as the fill, a name, the fields of an
		// Error, automatic numbering after them, a 128-bit integer and a char32.
		seeds.add("fmt-fill-brace", WithValues("{1:}<{0}} {1:}^{3}.{3}}", 0x7F));
		seeds.add("fmt-named", WithValues("{:{w}} {1:.{w}f} {4:>{w}}", 0x7F));
		seeds.add("fmt-error-fields", WithValues("{4:{0}} {4:>{3}.{3}} {}{}{}{}{:>{}}|{:{}}|", 0x7F));
		seeds.add("fmt-wide-integers", WithValues("{0:{6}} {1:.{7}} {2:{6}.{7}}", 0x10));
		// Widths and precisions written in the pattern, at the bound and past it.
		seeds.add("fmt-written-sizes", WithValues("{0:*>65536} {1:.65537f} {2:}^999999999} {4:<65536.3} {:{}.65536}", 9));
		seeds.add("colour", WithValues("#1f2e3dc0", 1));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		if (size < PatternValueBytes)
		{
			return;
		}
		const PatternInput input{ data, size };
		const int32 (&values)[4] = input.values;
		const String& pattern = input.pattern;

		// Any fields, valid or not: the patterns never fail.
		const Date date{ values[0] % 100000, values[1], values[2] };
		(void)date.format(pattern);
		const DateTime time{ values[0], values[1] % 13, values[2] % 32, values[3] % 24, values[1] % 60, values[2] % 60, values[3] % 1000 };
		(void)time.format(pattern);
		(void)FormatDuration(Duration{ input.seconds }, pattern);
		(void)FormatDuration(Duration{ static_cast<double>(values[0]) / 7.0 }, pattern);

		// A bad format string is the one error, and a clear one. Every width and precision, written
		// in the pattern or taken from an argument, is bounded by Fmt itself; one that escaped the
		// bound would stop the run at libFuzzer's limit on a single allocation.
		try
		{
			(void)FmtPattern(input);
		}
		catch (const fmt::format_error&)
		{
		}

		const Color colour = ParseHexColor(pattern);
		if ((pattern.size() != 4) && (pattern.size() != 5) && (pattern.size() != 7) && (pattern.size() != 9) && (colour != Color{ 0, 0, 0, 255 }))
		{
			std::abort();
		}
	}
}
