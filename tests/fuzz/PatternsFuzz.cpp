// The small languages of texts a program or a script hands over at run time: the date-time and the
// duration patterns, {fmt} format strings and hexadecimal colour codes. The first bytes choose the
// values; the rest is the pattern.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "FuzzSupport.hpp"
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
		constexpr size_t ValueBytes = 16;

		[[nodiscard]] Bytes WithValues(const std::string& pattern, const uint8 fill)
		{
			Bytes bytes(ValueBytes, fill);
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
		seeds.add("colour", WithValues("#1f2e3dc0", 1));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		if (size < ValueBytes)
		{
			return;
		}
		int32 values[4];
		std::memcpy(values, data, sizeof(values));
		double seconds = 0.0;
		std::memcpy(&seconds, data + 8, sizeof(seconds));
		const String pattern = Unicode::FromUTF8(std::string_view{ reinterpret_cast<const char*>(data + ValueBytes), size - ValueBytes });

		// Any fields, valid or not: the patterns never fail.
		const Date date{ values[0] % 100000, values[1], values[2] };
		(void)date.format(pattern);
		const DateTime time{ values[0], values[1] % 13, values[2] % 32, values[3] % 24, values[1] % 60, values[2] % 60, values[3] % 1000 };
		(void)time.format(pattern);
		(void)FormatDuration(Duration{ seconds }, pattern);
		(void)FormatDuration(Duration{ static_cast<double>(values[0]) / 7.0 }, pattern);

		// A bad format string is the one error, and a clear one. A width or a precision of six
		// digits and more written in the pattern is left out: {fmt} pads or expands to what it asks
		// for (gigabytes). One taken from an argument is bounded by Fmt itself.
		bool modestSizes = true;
		for (size_t i = 0, digits = 0; i < pattern.size(); ++i)
		{
			digits = (((U'0' <= pattern[i]) && (pattern[i] <= U'9')) ? (digits + 1) : 0);
			modestSizes = (modestSizes && (digits < 6));
		}
		try
		{
			if (modestSizes)
			{
				(void)Fmt(FmtRuntime(pattern), values[0], seconds, pattern, static_cast<uint8>(values[1]));
			}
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
