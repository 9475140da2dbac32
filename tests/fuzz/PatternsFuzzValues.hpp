// The values the patterns harness hands a format text, shared with the tests that replay its kept
// inputs: the first bytes of an input choose them, the rest is the text.
#pragma once

#include <cstring>
#include <string_view>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"

namespace qrv::fuzz
{
	/// The bytes before the text.
	inline constexpr size_t PatternValueBytes = 16;

	/// An input read as the harness reads it.
	struct PatternInput
	{
		int32 values[4] = {};

		double seconds = 0.0; ///< The bytes of values[2] and values[3].

		String pattern;

		/// `size` of at least PatternValueBytes.
		PatternInput(const uint8* data, const size_t size)
		{
			std::memcpy(values, data, sizeof(values));
			std::memcpy(&seconds, (data + 8), sizeof(seconds));
			pattern = Unicode::FromUTF8(std::string_view{ reinterpret_cast<const char*>(data + PatternValueBytes), (size - PatternValueBytes) });
		}
	};

	/// The pattern as a format text over arguments of every kind a width or a precision can be taken
	/// from: {0} an int32, {1} a double, {2} the text itself, {3} a uint8, {4} an Error (whose
	/// formatter reads its own fields), {5} (also named w) an int32, {6} a 128-bit integer and {7}
	/// a char32, the last three of the input's third and fourth values.
	[[nodiscard]] inline String FmtPattern(const PatternInput& input)
	{
		return Fmt(FmtRuntime(input.pattern), input.values[0], input.seconds, input.pattern, static_cast<uint8>(input.values[1]),
			ParseError{ U"bad" }, fmt::arg(U"w", input.values[2]), static_cast<__int128>(input.values[3]),
			static_cast<char32>(static_cast<uint32>(input.values[3])));
	}
}
