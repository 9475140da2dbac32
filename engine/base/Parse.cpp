/*
 * Parses text into integers, bools and floating-point numbers, and holds the helpers that read
 * other types from a wide stream. Integers pass through ScanInteger, which takes off sign and
 * prefix, then an accumulator that stops before overflow, then a range check for the target type.
 * Floats are narrowed to ASCII and read by fast_float as double. The Opt functions report bad text
 * as none, while ParseInt, ParseBool and ParseFloat do the same work and throw ParseError.
 * Integers and bools must use up the trimmed text, but a float may be followed by other text.
 */
#include "Parse.hpp"
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <fast_float/fast_float.h>
#include "Format.hpp"
#include "Unicode.hpp"

namespace qrv
{
	namespace
	{
		// The parsers' white space; not the set of String::trim.
		[[nodiscard]] constexpr bool IsParseSpace(const char32 ch) noexcept
		{
			// Tab to carriage return, the space and the ideographic space.
			return ((0x09 <= ch) && (ch <= 0x0D)) || (ch == 0x20) || (ch == 0x3000);
		}

		// Letters run from 10 to 35, enough for radix 36. The 99 for other characters is above
		// every accepted radix, so one comparison in the accumulators rejects both foreign
		// characters and digits too large for the radix.
		[[nodiscard]] constexpr uint32 DigitValue(const char32 ch) noexcept
		{
			if ((U'0' <= ch) && (ch <= U'9'))
			{
				return static_cast<uint32>(ch - U'0');
			}
			else if ((U'A' <= ch) && (ch <= U'Z'))
			{
				return static_cast<uint32>(ch - U'A' + 10);
			}
			else if ((U'a' <= ch) && (ch <= U'z'))
			{
				return static_cast<uint32>(ch - U'a' + 10);
			}
			return 99;
		}

		[[nodiscard]] StringView TrimParseSpaceFront(StringView text) noexcept
		{
			size_t i = 0;
			while ((i < text.size()) && IsParseSpace(text[i]))
			{
				++i;
			}
			return text.substr(i);
		}

		[[nodiscard]] StringView TrimParseSpace(StringView text) noexcept
		{
			text = TrimParseSpaceFront(text);
			size_t n = text.size();
			while ((0 < n) && IsParseSpace(text[n - 1]))
			{
				--n;
			}
			return text.substr(0, n);
		}

		// digits is a view into the caller's text and may be empty: the text 0 with radix 0 loses
		// its only character as the octal mark, and the accumulators then give 0.
		struct IntegerText
		{
			StringView digits;

			uint32 radix = 10;

			bool negative = false;
		};

		// Splits an integer text into its sign, radix and digit run.
		[[nodiscard]] bool ScanInteger(StringView text, const uint32 radix, IntegerText& out) noexcept
		{
			text = TrimParseSpace(text);
			if (text.empty())
			{
				return false;
			}

			out.negative = (text[0] == U'-');
			if ((text[0] == U'-') || (text[0] == U'+'))
			{
				text = text.substr(1);
				if (text.empty())
				{
					return false;
				}
			}

			// Tested once the sign is gone, so -0x1F is accepted.
			const bool hexPrefix = (2 <= text.size()) && (text[0] == U'0') && ((text[1] == U'x') || (text[1] == U'X'));

			// Radix 0 takes the base from the text: 0x1F is 31, 010 is 8 and 25 is 25, while 08
			// fails later because 8 is no octal digit.
			if (radix == 0)
			{
				if (hexPrefix)
				{
					out.radix = 16;
					text = text.substr(2);
					if (text.empty())
					{
						return false;
					}
				}
				else if (text[0] == U'0')
				{
					out.radix = 8;
					text = text.substr(1);
				}
				else
				{
					out.radix = 10;
				}
			}
			else if (radix == 16)
			{
				out.radix = 16;
				// The prefix is optional here. Other explicit radixes do not take it off, so 0x10
				// in radix 10 fails at the x.
				if (hexPrefix)
				{
					text = text.substr(2);
					if (text.empty())
					{
						return false;
					}
				}
			}
			else if ((2 <= radix) && (radix <= 36))
			{
				out.radix = radix;
			}
			else
			{
				return false;
			}

			// The digits are still unchecked; a second sign or an inner space is refused by the
			// accumulators.
			out.digits = text;
			return true;
		}

		// Tests before each step that the result fits, because signed overflow is undefined.
		// Negative numbers are built downward from 0, as the lowest value has no positive
		// counterpart.
		template <class Wide>
		[[nodiscard]] Optional<Wide> AccumulateSigned(const IntegerText& text) noexcept
		{
			constexpr Wide Max = std::numeric_limits<Wide>::max();
			constexpr Wide Min = std::numeric_limits<Wide>::min();
			const Wide radix = static_cast<Wide>(text.radix);
			Wide value = 0;

			for (const char32 ch : text.digits)
			{
				const uint32 d = DigitValue(ch);
				if (text.radix <= d)
				{
					return none;
				}

				const Wide digit = static_cast<Wide>(d);

				if (not text.negative)
				{
					// The first test has to pass before value * radix may be computed. For
					// 2147483648 as int32, value is 214748364 at the last digit, and Max - 8 =
					// 2147483639 is below 2147483640, so it fails; a last digit of 7 passes.
					if (((Max / radix) < value) || ((Max - digit) < value * radix))
					{
						return none;
					}
					value = value * radix + digit;
				}
				else
				{
					// The same tests mirrored: at the last digit of -2147483648, value * radix is
					// -2147483640, equal to Min + 8, so the lowest int32 is reached. A last digit
					// of 9 fails.
					if ((value < (Min / radix)) || (value * radix < (Min + digit)))
					{
						return none;
					}
					value = value * radix - digit;
				}
			}

			return value;
		}

		template <class Wide>
		[[nodiscard]] Optional<Wide> AccumulateUnsigned(const IntegerText& text) noexcept
		{
			// A minus sign is refused whatever follows, even in -0.
			if (text.negative)
			{
				return none;
			}

			constexpr Wide Max = std::numeric_limits<Wide>::max();
			const Wide radix = static_cast<Wide>(text.radix);
			Wide value = 0;

			for (const char32 ch : text.digits)
			{
				const uint32 d = DigitValue(ch);
				if (text.radix <= d)
				{
					return none;
				}

				const Wide digit = static_cast<Wide>(d);
				// Unsigned arithmetic would wrap silently, so the step is taken only when it fits.
				if (((Max / radix) < value) || ((Max - digit) < value * radix))
				{
					return none;
				}
				value = value * radix + digit;
			}

			return value;
		}

		// Types of up to 32 bits share a 32-bit accumulator and are then compared with their own
		// limits: 300 for uint8 is read as 300 and refused against 255, where a bare cast would
		// give 44.
		template <class Int>
		[[nodiscard]] Optional<Int> ParseIntegerOpt(const StringView text, const uint32 radix) noexcept
		{
			IntegerText scanned;
			if (not ScanInteger(text, radix, scanned))
			{
				return none;
			}

			if constexpr (std::is_signed_v<Int>)
			{
				using Wide = std::conditional_t<(sizeof(Int) <= 4), int32, int64>;
				const Optional<Wide> value = AccumulateSigned<Wide>(scanned);

				if ((not value) || (*value < std::numeric_limits<Int>::min()) || (std::numeric_limits<Int>::max() < *value))
				{
					return none;
				}
				return static_cast<Int>(*value);
			}
			else
			{
				using Wide = std::conditional_t<(sizeof(Int) <= 4), uint32, uint64>;
				const Optional<Wide> value = AccumulateUnsigned<Wide>(scanned);

				if ((not value) || (std::numeric_limits<Int>::max() < *value))
				{
					return none;
				}
				return static_cast<Int>(*value);
			}
		}

		// The names only serve the error text of ParseInt; the last branch stands for uint64.
		template <class Int>
		constexpr const char32* IntTypeName() noexcept
		{
			if constexpr (std::is_same_v<Int, int8>) { return U"int8"; }
			else if constexpr (std::is_same_v<Int, uint8>) { return U"uint8"; }
			else if constexpr (std::is_same_v<Int, int16>) { return U"int16"; }
			else if constexpr (std::is_same_v<Int, uint16>) { return U"uint16"; }
			else if constexpr (std::is_same_v<Int, int32>) { return U"int32"; }
			else if constexpr (std::is_same_v<Int, uint32>) { return U"uint32"; }
			else if constexpr (std::is_same_v<Int, int64>) { return U"long long"; }
			else { return U"unsigned long long"; }
		}

		// Only text is folded, so lowerWord must already be in lower case. Adding 0x20 turns A to
		// Z into a to z; other characters must match exactly.
		[[nodiscard]] constexpr bool EqualsIgnoreAsciiCase(const StringView text, const std::u32string_view lowerWord) noexcept
		{
			if (text.size() != lowerWord.size())
			{
				return false;
			}

			for (size_t i = 0; i < text.size(); ++i)
			{
				const char32 ch = ((U'A' <= text[i]) && (text[i] <= U'Z')) ? (text[i] + 0x20) : text[i];
				if (ch != lowerWord[i])
				{
					return false;
				}
			}

			return true;
		}

		// The number text fast_float reads, narrowed to ASCII; the first unit outside ASCII ends it,
		// so no other unit can ever become part of a number.
		class NarrowNumberText
		{
		public:
			explicit NarrowNumberText(const StringView text)
			{
				size_t length = 0;
				while ((length < text.size()) && (text[length] < 0x80))
				{
					++length;
				}

				char* out = m_buffer;
				// Up to 128 characters fit the member buffer, which spares short numbers an
				// allocation.
				if (sizeof(m_buffer) < length)
				{
					m_heap = std::make_unique<char[]>(length);
					out = m_heap.get();
				}

				for (size_t i = 0; i < length; ++i)
				{
					out[i] = static_cast<char>(text[i]);
				}

				// The range has no terminating zero. It may point into m_buffer, so the object
				// must stay where it was built.
				m_first = out;
				m_last = out + length;
			}

			[[nodiscard]] const char* first() const noexcept { return m_first; }

			[[nodiscard]] const char* last() const noexcept { return m_last; }

		private:
			char m_buffer[128];

			std::unique_ptr<char[]> m_heap;

			const char* m_first = nullptr;

			const char* m_last = nullptr;
		};

		[[nodiscard]] Optional<double> ParseDoubleOpt(const StringView text) noexcept
		{
			// Only the front is trimmed, since fast_float stops at the first character that is not
			// part of the number: 1.5px gives 1.5.
			const StringView rest = TrimParseSpaceFront(text);
			if (rest.empty())
			{
				return none;
			}

			// Narrowing a long text allocates, and an exception leaving this noexcept function
			// would end the program.
			try
			{
				const NarrowNumberText narrow{ rest };
				double value = 0.0;
				const auto [ptr, ec] = fast_float::from_chars(narrow.first(), narrow.last(), value);

				// Text without a number, also one whose first character is outside ASCII, ends
				// here, so there is a character to read at *p below.
				if (ec != std::errc{})
				{
					return none;
				}

				// fast_float gives infinity or zero for magnitudes out of range; the words inf and
				// nan aside, those are failures.
				const char* p = narrow.first();
				if (*p == '-')
				{
					++p;
				}

				// Separates digits from words: 1e999 fails, while -inf is returned as infinity.
				const bool numeric = ((('0' <= *p) && (*p <= '9')) || (*p == '.'));
				if (numeric && std::isinf(value))
				{
					return none;
				}

				if (numeric && (value == 0.0))
				{
					// A zero is genuine only when no digit before the exponent is above 0: 1e-999
					// fails, 0.0e5 stays 0. The loop stops at the e because the exponent's digits
					// say nothing about that.
					for (; (p != ptr) && (*p != 'e') && (*p != 'E'); ++p)
					{
						if (('1' <= *p) && (*p <= '9'))
						{
							return none;
						}
					}
				}

				return value;
			}
			catch (...)
			{
				return none;
			}
		}

		[[nodiscard]] std::string DemangledName(const std::type_info& type)
		{
			int status = 0;
			// __cxa_demangle returns memory from malloc, hence std::free as the deleter. When it
			// fails, the raw type name is used.
			std::unique_ptr<char, decltype(&std::free)> name{ abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free };
			return ((status == 0) && name) ? std::string{ name.get() } : std::string{ type.name() };
		}
	}

	// ---- Integers -----------------------------------------------------------------------------------

	template <ParseableInteger Int>
	Optional<Int> ParseIntOpt(const StringView text, const uint32 radix) noexcept
	{
		return ParseIntegerOpt<Int>(text, radix);
	}

	template <ParseableInteger Int>
	Int ParseInt(const StringView text, const uint32 radix)
	{
		if (const auto value = ParseIntegerOpt<Int>(text, radix))
		{
			return *value;
		}

		throw ParseError{ Fmt(U"ParseInt<{}>(\"{}\") failed", StringView{ IntTypeName<Int>() }, text) };
	}

	// The templates are defined in this source file, so other sources can link only to the types
	// instantiated here; a new type needs a line in both lists.
	template int8 ParseInt<int8>(StringView, uint32);
	template uint8 ParseInt<uint8>(StringView, uint32);
	template int16 ParseInt<int16>(StringView, uint32);
	template uint16 ParseInt<uint16>(StringView, uint32);
	template int32 ParseInt<int32>(StringView, uint32);
	template uint32 ParseInt<uint32>(StringView, uint32);
	template int64 ParseInt<int64>(StringView, uint32);
	template uint64 ParseInt<uint64>(StringView, uint32);

	template Optional<int8> ParseIntOpt<int8>(StringView, uint32) noexcept;
	template Optional<uint8> ParseIntOpt<uint8>(StringView, uint32) noexcept;
	template Optional<int16> ParseIntOpt<int16>(StringView, uint32) noexcept;
	template Optional<uint16> ParseIntOpt<uint16>(StringView, uint32) noexcept;
	template Optional<int32> ParseIntOpt<int32>(StringView, uint32) noexcept;
	template Optional<uint32> ParseIntOpt<uint32>(StringView, uint32) noexcept;
	template Optional<int64> ParseIntOpt<int64>(StringView, uint32) noexcept;
	template Optional<uint64> ParseIntOpt<uint64>(StringView, uint32) noexcept;

	// ---- bool -----------------------------------------------------------------------------------------

	Optional<bool> ParseBoolOpt(const StringView text) noexcept
	{
		// The whole trimmed word has to match: True with spaces around it passes, 1 and yes give
		// none.
		const StringView word = TrimParseSpace(text);

		if (EqualsIgnoreAsciiCase(word, U"true"))
		{
			return true;
		}
		else if (EqualsIgnoreAsciiCase(word, U"false"))
		{
			return false;
		}

		return none;
	}

	bool ParseBool(const StringView text)
	{
		if (const auto value = ParseBoolOpt(text))
		{
			return *value;
		}

		throw ParseError{ Fmt(U"ParseBool(\"{}\") failed", text) };
	}

	// ---- Floating point ---------------------------------------------------------------------------------

	template <class Float>
		requires std::is_same_v<Float, double> || std::is_same_v<Float, float>
	Optional<Float> ParseFloatOpt(const StringView text) noexcept
	{
		// Range failures are judged for double, so 1e999 gives none for float too, while 1e40 goes
		// on to the conversion below.
		const auto value = ParseDoubleOpt(text);

		if (not value)
		{
			return none;
		}

		if constexpr (std::is_same_v<Float, float>)
		{
			// Parsed as a double, then converted: past float's range this gives infinity, below it
			// zero, as the conversion does.
			return static_cast<float>(*value);
		}
		else
		{
			return *value;
		}
	}

	template <class Float>
		requires std::is_same_v<Float, double> || std::is_same_v<Float, float>
	Float ParseFloat(const StringView text)
	{
		if (const auto value = ParseFloatOpt<Float>(text))
		{
			return *value;
		}

		// The message quotes the text without its leading white space.
		throw ParseError{ Fmt(U"ParseFloat(\"{}\") failed", TrimParseSpaceFront(text)) };
	}

	template double ParseFloat<double>(StringView);
	template float ParseFloat<float>(StringView);
	template Optional<double> ParseFloatOpt<double>(StringView) noexcept;
	template Optional<float> ParseFloatOpt<float>(StringView) noexcept;

	// ---- Other types ---------------------------------------------------------------------------------------

	namespace detail
	{
		// value carries no type, so extract must cast it back to the type of the object the caller
		// passed.
		bool ExtractFromWideStream(const StringView text, void* value, void (*extract)(std::wistream&, void*))
		{
			std::wistringstream is{ Unicode::ToWide(text) };
			extract(is, value);
			// Reaching the end of the text sets only eofbit and is no failure. Text left over
			// after the value is not checked.
			return not (is.fail() || is.bad());
		}

		// Does not return: it ends in a ParseError that names the type in readable form where
		// demangling works.
		void ThrowParseFailure(const std::type_info& type, const StringView text)
		{
			throw ParseError{ Fmt(U"Parse<{}>(\"{}\") failed", Unicode::FromUTF8(DemangledName(type)), text) };
		}
	}
}
