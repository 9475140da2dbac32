// Text to values: integers in any radix (with automatic radix detection), bool, float and double,
// and any type with a wide-stream extraction. Each parser throws ParseError (with the text in the
// message); each *Opt form returns an empty Optional in exactly the same cases instead.
#pragma once

#include <istream>
#include <type_traits>
#include <typeinfo>
#include "Common.hpp"
#include "Error.hpp"
#include "Optional.hpp"
#include "String.hpp"
#include "StringView.hpp"

namespace qrv
{
	/// The integer types the integer parsers accept.
	template <class T>
	concept ParseableInteger = std::is_same_v<T, int8> || std::is_same_v<T, uint8>
		|| std::is_same_v<T, int16> || std::is_same_v<T, uint16>
		|| std::is_same_v<T, int32> || std::is_same_v<T, uint32>
		|| std::is_same_v<T, int64> || std::is_same_v<T, uint64>;

	/// The integer in the text; throws ParseError when it is not one or is out of range.
	/// `radix` is 0 (automatic: "0x1F" is hexadecimal, "017" octal, "17" decimal) or 2-36. Parse
	/// white space (U+0009-U+000D, U+0020, U+3000) around the number is ignored; one '+' or '-' may
	/// lead. Values outside the type's range fail.
	template <ParseableInteger Int>
	[[nodiscard]] Int ParseInt(StringView text, uint32 radix = 0);

	/// The integer in the text, or none where ParseInt would throw.
	template <ParseableInteger Int>
	[[nodiscard]] Optional<Int> ParseIntOpt(StringView text, uint32 radix = 0) noexcept;

	/// The bool in the text; throws ParseError when it is neither "true" nor "false".
	/// "true" or "false" in any letter case, white space around them ignored.
	[[nodiscard]] bool ParseBool(StringView text);

	/// The bool in the text, or none where ParseBool would throw.
	[[nodiscard]] Optional<bool> ParseBoolOpt(StringView text) noexcept;

	/// The floating-point number at the start of the text; throws ParseError when there is none.
	/// The longest number at the start of the text after its leading white space: "1.5x" gives 1.5,
	/// "0x10" gives 0. No leading '+'. Out-of-range values ("1e400", "1e-400") fail.
	template <class Float>
		requires std::is_same_v<Float, double> || std::is_same_v<Float, float>
	[[nodiscard]] Float ParseFloat(StringView text);

	/// The floating-point number at the start of the text, or none where ParseFloat would throw.
	template <class Float>
		requires std::is_same_v<Float, double> || std::is_same_v<Float, float>
	[[nodiscard]] Optional<Float> ParseFloatOpt(StringView text) noexcept;

	namespace detail
	{
		// Runs `extract` on a wide input stream over the text; true when the stream's fail and bad
		// states are clear afterwards.
		[[nodiscard]] bool ExtractFromWideStream(StringView text, void* value, void (*extract)(std::wistream&, void*));

		[[noreturn]] void ThrowParseFailure(const std::type_info& type, StringView text);
	}

	/// A value of any type from the text, or none when it cannot be read.
	/// Integers (automatic radix), bool and floating-point values use the parsers above; every other
	/// type is read with its extraction from a wide stream (a String reads one word). Text left after
	/// the value is not an error.
	template <class T>
	[[nodiscard]] Optional<T> ParseOpt(const StringView text)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return ParseBoolOpt(text);
		}
		else if constexpr (ParseableInteger<T>)
		{
			return ParseIntOpt<T>(text);
		}
		else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
		{
			return ParseFloatOpt<T>(text);
		}
		else
		{
			T value{};

			if (detail::ExtractFromWideStream(text, &value,
				[](std::wistream& is, void* p) { is >> *static_cast<T*>(p); }))
			{
				return value;
			}

			return none;
		}
	}

	/// A value of any type from the text; throws ParseError when it cannot be read.
	template <class T>
	[[nodiscard]] T Parse(const StringView text)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return ParseBool(text);
		}
		else if constexpr (ParseableInteger<T>)
		{
			return ParseInt<T>(text);
		}
		else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
		{
			return ParseFloat<T>(text);
		}
		else
		{
			if (auto value = ParseOpt<T>(text))
			{
				return std::move(*value);
			}

			detail::ThrowParseFailure(typeid(T), text);
		}
	}

	/** @cond INTERNAL */
	extern template int8 ParseInt<int8>(StringView, uint32);
	extern template uint8 ParseInt<uint8>(StringView, uint32);
	extern template int16 ParseInt<int16>(StringView, uint32);
	extern template uint16 ParseInt<uint16>(StringView, uint32);
	extern template int32 ParseInt<int32>(StringView, uint32);
	extern template uint32 ParseInt<uint32>(StringView, uint32);
	extern template int64 ParseInt<int64>(StringView, uint32);
	extern template uint64 ParseInt<uint64>(StringView, uint32);

	extern template Optional<int8> ParseIntOpt<int8>(StringView, uint32) noexcept;
	extern template Optional<uint8> ParseIntOpt<uint8>(StringView, uint32) noexcept;
	extern template Optional<int16> ParseIntOpt<int16>(StringView, uint32) noexcept;
	extern template Optional<uint16> ParseIntOpt<uint16>(StringView, uint32) noexcept;
	extern template Optional<int32> ParseIntOpt<int32>(StringView, uint32) noexcept;
	extern template Optional<uint32> ParseIntOpt<uint32>(StringView, uint32) noexcept;
	extern template Optional<int64> ParseIntOpt<int64>(StringView, uint32) noexcept;
	extern template Optional<uint64> ParseIntOpt<uint64>(StringView, uint32) noexcept;

	extern template double ParseFloat<double>(StringView);
	extern template float ParseFloat<float>(StringView);
	extern template Optional<double> ParseFloatOpt<double>(StringView) noexcept;
	extern template Optional<float> ParseFloatOpt<float>(StringView) noexcept;
	/** @endcond */
}
