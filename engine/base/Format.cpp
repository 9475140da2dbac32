#include "Format.hpp"
#include <algorithm>
#include <type_traits>
#include <double-conversion/double-to-string.h>
#include <double-conversion/utils.h>
#include "Unicode.hpp"

namespace qrv
{
	namespace
	{
		// The two-digit table: entry k (0-99) is the two characters of k at 2k.
		struct DigitTable
		{
			char32 pairs[200];

			constexpr DigitTable() : pairs{}
			{
				for (int i = 0; i < 100; ++i)
				{
					pairs[2 * i] = static_cast<char32>(U'0' + i / 10);
					pairs[2 * i + 1] = static_cast<char32>(U'0' + i % 10);
				}
			}
		};

		constexpr DigitTable Digits{};

		constexpr size_t IntegerBufferSize = 21;

		// Writes the digits of `magnitude` ending just before `end`; returns the first unit written.
		template <class UInt>
		char32* WriteDigitsBackward(UInt magnitude, char32* end) noexcept
		{
			char32* p = end;

			while (100 <= magnitude)
			{
				const auto pair = static_cast<size_t>(magnitude % 100) * 2;
				magnitude /= 100;
				*--p = Digits.pairs[pair + 1];
				*--p = Digits.pairs[pair];
			}

			if (magnitude < 10)
			{
				*--p = static_cast<char32>(U'0' + magnitude);
			}
			else
			{
				const auto pair = static_cast<size_t>(magnitude) * 2;
				*--p = Digits.pairs[pair + 1];
				*--p = Digits.pairs[pair];
			}

			return p;
		}

		template <class UInt>
		void AppendUnsigned(String& out, const UInt value)
		{
			char32 buffer[IntegerBufferSize];
			char32* const end = buffer + IntegerBufferSize;
			const char32* first = WriteDigitsBackward(value, end);
			out.base_type::append(first, static_cast<size_t>(end - first));
		}

		template <class Int>
		void AppendSigned(String& out, const Int value)
		{
			using UInt = std::make_unsigned_t<Int>;
			char32 buffer[IntegerBufferSize];
			char32* const end = buffer + IntegerBufferSize;

			// The magnitude in the unsigned type, so that the most negative value prints correctly.
			const bool negative = (value < 0);
			const UInt magnitude = negative ? static_cast<UInt>(UInt(0) - static_cast<UInt>(value)) : static_cast<UInt>(value);
			char32* first = WriteDigitsBackward(magnitude, end);

			if (negative)
			{
				*--first = U'-';
			}

			out.base_type::append(first, static_cast<size_t>(end - first));
		}

		// Decimal exponents from -324 up to and including 308 use decimal notation in the shortest
		// form, so every finite double is written without an exponent (the upper bound is exclusive).
		const double_conversion::DoubleToStringConverter& Converter() noexcept
		{
			static const double_conversion::DoubleToStringConverter converter{
				double_conversion::DoubleToStringConverter::UNIQUE_ZERO
					| double_conversion::DoubleToStringConverter::EMIT_POSITIVE_EXPONENT_SIGN,
				"inf", "nan", 'e', -324, 309, 0, 0 };
			return converter;
		}

		constexpr int DoubleBufferSize = 384;

		void AppendDouble(String& out, const double value, int32 decimalPlaces)
		{
			if (decimalPlaces < 0)
			{
				decimalPlaces = 0;
			}

			char buffer[DoubleBufferSize];
			double_conversion::StringBuilder builder{ buffer, DoubleBufferSize };

			if (Converter().ToFixed(value, decimalPlaces, &builder))
			{
				int length = builder.position();

				if (decimalPlaces != 0)
				{
					while ((0 < length) && (buffer[length - 1] == '0'))
					{
						--length;
					}

					if ((0 < length) && (buffer[length - 1] == '.'))
					{
						--length;
					}
				}

				const char* first = buffer;
				const char* const last = buffer + length;
				if ((length == 2) && (buffer[0] == '-') && (buffer[1] == '0'))
				{
					++first;
				}

				out.append(Unicode::WidenAscii(first, last));
				return;
			}

			builder.Reset();
			Converter().ToShortest(value, &builder);
			const int length = builder.position();
			out.append(Unicode::WidenAscii(buffer, buffer + length));
		}
	}

	// ---- {fmt} -----------------------------------------------------------------------------------------

	namespace
	{
		// A width or a precision written in the pattern is bounded as one taken from an argument,
		// with the error {fmt} gives for a number it refuses as too big (see FmtDynamicSize), so
		// that a pattern read from outside cannot ask for gigabytes of padding or digits.
		void BoundWrittenSizes(const fmt::basic_format_specs<char32_t>& specs)
		{
			if ((MaxFmtDynamicSize < specs.width) || (MaxFmtDynamicSize < specs.precision))
			{
				throw fmt::format_error{ "number is too big" };
			}
		}

		// What {fmt}'s parse of a specification reads from the pattern itself; a width or precision
		// taken from an argument is left to the bounded sizes.
		struct WrittenSpecs : fmt::detail::specs_setter<char32_t>
		{
			using specs_setter::specs_setter;

			template <class Id>
			constexpr void on_dynamic_width(Id) {}

			template <class Id>
			constexpr void on_dynamic_precision(Id) {}

			[[noreturn]] void on_error(const char* message)
			{
				throw fmt::format_error{ message };
			}
		};

		// The widths and precisions written in the format fields an engine type's formatter is about
		// to parse, read by {fmt}'s own parse of a specification (the one the engine's formatters
		// use, or hand on to their components). One that parse does not take is the formatter's own
		// language: nothing is read from it.
		[[nodiscard]] fmt::basic_format_specs<char32_t> WrittenIn(const char32_t* begin, const char32_t* end)
		{
			fmt::basic_format_specs<char32_t> specs;
			try
			{
				WrittenSpecs handler{ specs };
				fmt::detail::parse_format_specs(begin, end, handler);
			}
			catch (const fmt::format_error&)
			{
				return {};
			}
			return specs;
		}
	}

	// {fmt}'s own formatting loop, with two changes: the context every specification and every
	// formatter reads widths and precisions from holds the bounded sizes, while the values come from
	// the arguments themselves; and the widths and precisions the pattern writes are bounded alike.
	// The parse stays {fmt}'s, so no placeholder can be read one way here and another way there (a
	// '}' as the fill, a named argument, an engine type's own fields).
	String detail::VFmt(const fmt::basic_string_view<char32_t> format, const FmtArgs values, const FmtArgs sizes)
	{
		using Parse = fmt::basic_format_parse_context<char32_t>;

		struct Handler : fmt::detail::error_handler
		{
			Parse parse;

			FmtContext context;

			FmtArgs values;

			Handler(fmt::detail::buffer<char32_t>& out, const fmt::basic_string_view<char32_t> format, const FmtArgs values, const FmtArgs sizes)
				: parse{ format }
				, context{ fmt::detail::buffer_appender<char32_t>{ out }, sizes }
				, values{ values } {}

			void on_text(const char32_t* begin, const char32_t* end)
			{
				context.advance_to(fmt::detail::write<char32_t>(context.out(), fmt::basic_string_view<char32_t>(begin, static_cast<size_t>(end - begin))));
			}

			int on_arg_id()
			{
				return parse.next_arg_id();
			}

			int on_arg_id(const int id)
			{
				parse.check_arg_id(id);
				return id;
			}

			int on_arg_id(const fmt::basic_string_view<char32_t> name)
			{
				const int id = context.arg_id(name);

				if (id < 0)
				{
					on_error("argument not found");
				}

				return id;
			}

			[[nodiscard]] fmt::basic_format_arg<FmtContext> value(const int id)
			{
				const fmt::basic_format_arg<FmtContext> arg = values.get(id);

				if (not arg)
				{
					on_error("argument not found");
				}

				return arg;
			}

			void on_replacement_field(const int id, const char32_t*)
			{
				context.advance_to(fmt::visit_format_arg(fmt::detail::default_arg_formatter<char32_t>{ context.out(), context.args(), context.locale() }, value(id)));
			}

			const char32_t* on_format_specs(const int id, const char32_t* begin, const char32_t* end)
			{
				const fmt::basic_format_arg<FmtContext> arg = value(id);

				if (arg.type() == fmt::detail::type::custom_type)
				{
					BoundWrittenSizes(WrittenIn(begin, end));
					parse.advance_to(parse.begin() + (begin - &*parse.begin()));
					fmt::visit_format_arg(fmt::detail::custom_formatter<char32_t>{ parse, context }, arg);
					return parse.begin();
				}

				fmt::basic_format_specs<char32_t> specs;
				fmt::detail::specs_checker<fmt::detail::specs_handler<char32_t>> handler{ fmt::detail::specs_handler<char32_t>{ specs, parse, context }, arg.type() };
				begin = fmt::detail::parse_format_specs(begin, end, handler);

				if ((begin == end) || (*begin != U'}'))
				{
					on_error("missing '}' in format string");
				}

				BoundWrittenSizes(specs);

				context.advance_to(fmt::visit_format_arg(fmt::detail::arg_formatter<char32_t>{ context.out(), specs, context.locale() }, arg));
				return begin;
			}
		};

		fmt::basic_memory_buffer<char32_t> out;
		fmt::detail::parse_format_string<false>(format, Handler{ out, format, values, sizes });
		return String(out.data(), out.size());
	}

	// ---- Formatter ---------------------------------------------------------------------------------

	void Formatter(FormatData& formatData, const int8 value)
	{
		AppendSigned(formatData.string, static_cast<int32>(value));
	}

	void Formatter(FormatData& formatData, const int16 value)
	{
		AppendSigned(formatData.string, static_cast<int32>(value));
	}

	void Formatter(FormatData& formatData, const int32 value)
	{
		AppendSigned(formatData.string, value);
	}

	void Formatter(FormatData& formatData, const int64 value)
	{
		AppendSigned(formatData.string, value);
	}

	void Formatter(FormatData& formatData, const long long value)
	{
		AppendSigned(formatData.string, static_cast<int64>(value));
	}

	void Formatter(FormatData& formatData, const uint8 value)
	{
		AppendUnsigned(formatData.string, static_cast<uint32>(value));
	}

	void Formatter(FormatData& formatData, const uint16 value)
	{
		AppendUnsigned(formatData.string, static_cast<uint32>(value));
	}

	void Formatter(FormatData& formatData, const uint32 value)
	{
		AppendUnsigned(formatData.string, value);
	}

	void Formatter(FormatData& formatData, const uint64 value)
	{
		AppendUnsigned(formatData.string, value);
	}

	void Formatter(FormatData& formatData, const unsigned long long value)
	{
		AppendUnsigned(formatData.string, static_cast<uint64>(value));
	}

	void Formatter(FormatData& formatData, const bool value)
	{
		formatData.string.append(value ? StringView{ U"true" } : StringView{ U"false" });
	}

	void Formatter(FormatData& formatData, const char32 ch)
	{
		formatData.string.push_back(ch);
	}

	void Formatter(FormatData& formatData, const char32* text)
	{
		if (text)
		{
			formatData.string.append(StringView{ text });
		}
	}

	void Formatter(FormatData& formatData, const StringView text)
	{
		formatData.string.append(text);
	}

	void Formatter(FormatData& formatData, const String& text)
	{
		formatData.string.append(text.view());
	}

	void Formatter(FormatData& formatData, const std::u32string& text)
	{
		formatData.string.append(StringView{ text });
	}

	void Formatter(FormatData& formatData, const double value)
	{
		AppendDouble(formatData.string, value, formatData.decimalPlaces);
	}

	void Formatter(FormatData& formatData, const float value)
	{
		AppendDouble(formatData.string, static_cast<double>(value), formatData.decimalPlaces);
	}

	// ---- ToString ----------------------------------------------------------------------------------

	String ToString(const int32 value)
	{
		String result;
		AppendSigned(result, value);
		return result;
	}

	String ToString(const uint32 value)
	{
		String result;
		AppendUnsigned(result, value);
		return result;
	}

	String ToString(const int64 value)
	{
		String result;
		AppendSigned(result, value);
		return result;
	}

	String ToString(const uint64 value)
	{
		String result;
		AppendUnsigned(result, value);
		return result;
	}

	String ToString(const long long value)
	{
		return ToString(static_cast<int64>(value));
	}

	String ToString(const unsigned long long value)
	{
		return ToString(static_cast<uint64>(value));
	}

	String ToString(const int32 value, const uint32 radix, const LetterCase letterCase)
	{
		if ((radix < 2) || (36 < radix))
		{
			return{};
		}

		char32 buffer[33];
		size_t length = 0;

		const bool negative = ((radix == 10) && (value < 0));
		uint32 rest = negative ? (0u - static_cast<uint32>(value)) : static_cast<uint32>(value);
		const char32 letterBase = (letterCase == LetterCase::Upper) ? U'A' : U'a';

		do
		{
			const uint32 digit = rest % radix;
			rest /= radix;
			buffer[length++] = (digit < 10) ? static_cast<char32>(U'0' + digit) : static_cast<char32>(letterBase + (digit - 10));
		} while (rest != 0);

		String result;
		result.reserve(length + (negative ? 1 : 0));

		if (negative)
		{
			result.push_back(U'-');
		}

		while (length)
		{
			result.push_back(buffer[--length]);
		}

		return result;
	}

	String ToString(const double value, const int32 decimalPlaces)
	{
		String result;
		AppendDouble(result, value, decimalPlaces);
		return result;
	}

	String ToString(const float value, const int32 decimalPlaces)
	{
		return ToString(static_cast<double>(value), decimalPlaces);
	}

	void WriteInt32Digits(char32*& cursor, const int32 value) noexcept
	{
		char32 buffer[IntegerBufferSize];
		char32* const end = buffer + IntegerBufferSize;

		const bool negative = (value < 0);
		const uint32 magnitude = negative ? (0u - static_cast<uint32>(value)) : static_cast<uint32>(value);
		const char32* first = WriteDigitsBackward(magnitude, end);

		if (negative)
		{
			*cursor++ = U'-';
		}

		cursor = std::copy(first, static_cast<const char32*>(end), cursor);
	}

	String FormatDataSize(const int64 bytes)
	{
		constexpr StringView Units[9] = { U"B", U"KiB", U"MiB", U"GiB", U"TiB", U"PiB", U"EiB", U"ZiB", U"YiB" };

		double x = static_cast<double>(bytes);

		for (size_t i = 0; i < 9; ++i)
		{
			if (x < 10)
			{
				return ToString(x, 2).append(Units[i]);
			}
			else if (x < 100)
			{
				return ToString(x, 1).append(Units[i]);
			}
			else if (x < 1024)
			{
				return ToString(x, 0).append(Units[i]);
			}

			x *= (1.0 / 1024.0);
		}

		return{};
	}
}

template void fmt::detail::vformat_to<char32_t>(fmt::detail::buffer<char32_t>&, fmt::basic_string_view<char32_t>,
	fmt::basic_format_args<fmt::buffer_context<char32_t>>, fmt::detail::locale_ref);
