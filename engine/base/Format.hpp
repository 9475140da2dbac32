// Turning values into text: the FormatData/Formatter mechanism behind Format(...), ToString, the
// byte-size text, and {fmt} with char32_t format strings (Fmt).
#pragma once

#include <algorithm>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>
#include <fmt/format.h>
#include <fmt/xchar.h>
#include "Common.hpp"
#include "String.hpp"
#include "StringView.hpp"

namespace qrv
{
	/// The text gathered by one formatting operation, and the digits after the point for float and
	/// double values.
	struct FormatData
	{
		String string; ///< The text written so far.

		int32 decimalPlaces = 5; ///< Digits after the point for float and double values.
	};

	/// Which letters stand for digit values 10 to 35.
	enum class LetterCase : uint8
	{
		Lower, ///< a to z.

		Upper, ///< A to Z.
	};

	// ---- Formatter overloads of the base types -------------------------------------------------------
	// Each appends the value's text to `formatData.string`. Engine types add their own overload next
	// to the type (found by argument-dependent lookup).

	/// Appends the decimal text of an integer.
	///@{
	void Formatter(FormatData& formatData, int8 value);

	void Formatter(FormatData& formatData, int16 value);

	void Formatter(FormatData& formatData, int32 value);

	void Formatter(FormatData& formatData, int64 value);

	void Formatter(FormatData& formatData, long long value);

	void Formatter(FormatData& formatData, uint8 value);

	void Formatter(FormatData& formatData, uint16 value);

	void Formatter(FormatData& formatData, uint32 value);

	void Formatter(FormatData& formatData, uint64 value);

	void Formatter(FormatData& formatData, unsigned long long value);
	///@}

	/// "true" or "false".
	void Formatter(FormatData& formatData, bool value);

	/// Appends one character.
	void Formatter(FormatData& formatData, char32 ch);

	/// Appends a zero-terminated text.
	/// The units before the first zero unit.
	void Formatter(FormatData& formatData, const char32* text);

	/// Appends a text.
	///@{
	void Formatter(FormatData& formatData, StringView text);

	void Formatter(FormatData& formatData, const String& text);

	void Formatter(FormatData& formatData, const std::u32string& text);
	///@}

	/// Appends a double with `formatData.decimalPlaces` digits at most.
	/// ToString(value, formatData.decimalPlaces).
	void Formatter(FormatData& formatData, double value);

	/// Appends a float as the double of the same value.
	/// The value converted exactly to double.
	void Formatter(FormatData& formatData, float value);

	/// Narrow text and plain chars have no text form here (they would silently become a bool or a
	/// number): widen them first.
	///@{
	void Formatter(FormatData& formatData, const char* text) = delete;

	void Formatter(FormatData& formatData, char ch) = delete;
	///@}

	// ---- Format --------------------------------------------------------------------------------------

	/// The text forms of the arguments, one after another, floats with 5 decimal places.
	template <class... Args>
	[[nodiscard]] String Format(const Args&... args)
	{
		FormatData formatData;
		(Formatter(formatData, args), ...);
		return std::move(formatData.string);
	}

	// ---- Numbers as text -----------------------------------------------------------------------------

	/// The decimal text of an integer.
	///@{
	[[nodiscard]] String ToString(int32 value);

	[[nodiscard]] String ToString(uint32 value);

	[[nodiscard]] String ToString(int64 value);

	[[nodiscard]] String ToString(uint64 value);

	[[nodiscard]] String ToString(long long value);

	[[nodiscard]] String ToString(unsigned long long value);
	///@}

	/// The digits of `value` in `radix` (2-36); any other radix gives an empty String. A '-' is written
	/// only in radix 10; other radixes show the 32-bit two's complement pattern (-1 in 16: ffffffff).
	[[nodiscard]] String ToString(int32 value, uint32 radix, LetterCase letterCase = LetterCase::Lower);

	/// Fixed notation with at most `decimalPlaces` digits after the point, trailing zeros (and a
	/// trailing point) removed, never "-0". Magnitudes from 1e60 on use the shortest exact form.
	///@{
	[[nodiscard]] String ToString(double value, int32 decimalPlaces = 5);

	[[nodiscard]] String ToString(float value, int32 decimalPlaces = 5);
	///@}

	/// Writes the decimal text of `value` at `cursor` and moves the cursor past it; the caller
	/// guarantees room for 11 units.
	void WriteInt32Digits(char32*& cursor, int32 value) noexcept;

	/// A byte count as "0B", "1.5KiB", "1024KiB", "10MiB", ... (no space before the unit).
	[[nodiscard]] String FormatDataSize(int64 bytes);

	// ---- {fmt} with char32_t format strings ---------------------------------------------------------

	/// A char32_t format string for Fmt, checked against the argument types at compile time.
	template <class... Args>
	using FmtString = fmt::basic_format_string<char32_t, std::type_identity_t<Args>...>;

	/// The largest width or precision a placeholder may take from an argument ({:{}}, {:.{}}, {:{w}})
	/// or write in the pattern ({:>12}, {:.3f}): a larger one throws fmt::format_error, as a bad
	/// format string does.
	inline constexpr int32 MaxFmtDynamicSize = 65536;

	namespace detail
	{
		using FmtContext = fmt::buffer_context<char32_t>;

		using FmtArgs = fmt::basic_format_args<FmtContext>;

		// What {fmt} reads when it takes a width or a precision from an argument: an integer (of any
		// type {fmt} reads as one, char32_t and 128-bit integers included) as itself while it is
		// within the bound, -1 below zero and a number {fmt} refuses as too big above the bound; any
		// other value as a bool, which {fmt} refuses as not an integer, as it does the value itself.
		template <class T>
		[[nodiscard]] constexpr auto FmtDynamicSize(const T& value) noexcept
		{
			if constexpr (fmt::detail::is_named_arg<T>::value)
			{
				return FmtDynamicSize(value.value);
			}
			else
			{
				constexpr fmt::detail::type Type = fmt::detail::mapped_type_constant<T, FmtContext>::value;

				if constexpr (fmt::detail::is_integral_type(Type) && (Type != fmt::detail::type::bool_type))
				{
					const auto number = fmt::detail::arg_mapper<FmtContext>().map(value);
					using Number = decltype(number);

					if (fmt::detail::is_negative(number))
					{
						return -1LL;
					}

					return (static_cast<Number>(MaxFmtDynamicSize) < number) ? std::numeric_limits<long long>::max() : static_cast<long long>(number);
				}
				else
				{
					return false;
				}
			}
		}

		// The size an argument stands for, under the argument's name when it has one.
		template <class T, class Size>
		[[nodiscard]] constexpr decltype(auto) FmtNamedSize(const T& argument, const Size& size) noexcept
		{
			if constexpr (fmt::detail::is_named_arg<T>::value)
			{
				return fmt::arg(argument.name, size);
			}
			else
			{
				return (size);
			}
		}

		// Formats `values` as {fmt} does, but every width and precision the format takes from an
		// argument, in the placeholder's own specification or in an engine type's formatter, is read
		// from `sizes`, which holds FmtDynamicSize of each value under the same index and name. The
		// formatting itself is compiled once, in Format.cpp, rather than in every caller.
		[[nodiscard]] String VFmt(fmt::basic_string_view<char32_t> format, FmtArgs values, FmtArgs sizes);
	}

	/// {fmt} formatting with a char32_t format string, checked at compile time:
	///   Fmt(U"loaded {} ({} bytes)", path, size)
	template <class... Args>
	[[nodiscard]] String Fmt(FmtString<Args...> format, Args&&... args)
	{
		const std::tuple sizes{ detail::FmtDynamicSize(args)... };
		return detail::VFmt(format, fmt::make_format_args<detail::FmtContext>(args...),
			std::apply([&](const auto&... size) { return fmt::make_format_args<detail::FmtContext>(detail::FmtNamedSize(args, size)...); }, sizes));
	}

	/// A format string known only at run time, for Fmt(FmtRuntime(pattern), args...). An invalid
	/// pattern throws fmt::format_error.
	[[nodiscard]] inline fmt::basic_runtime<char32_t> FmtRuntime(StringView format) noexcept
	{
		return{ fmt::basic_string_view<char32_t>{ format.data(), format.size() } };
	}

	/// A base for fmt formatters of engine types made of several numbers, such as points and vectors:
	/// it keeps the placeholder's specification (everything up to the closing '}') and applies it to
	/// each component. With {:03}, a point (3, -4) reads "(003, -04)".
	struct FmtComponentFormatter
	{
		static constexpr size_t MaxSpecification = 32; ///< Longest placeholder specification kept, in units.

		char32 specification[MaxSpecification] = {}; ///< The placeholder's specification.

		size_t specificationLength = 0; ///< Units used in `specification`.

		/// Keeps the placeholder's specification; a longer one than MaxSpecification throws fmt::format_error.
		constexpr auto parse(fmt::basic_format_parse_context<char32_t>& ctx)
		{
			auto it = ctx.begin();
			const auto end = ctx.end();

			while ((it != end) && (*it != U'}'))
			{
				if (specificationLength == MaxSpecification)
				{
					throw fmt::format_error{ "format specification too long" };
				}

				specification[specificationLength++] = *it++;
			}

			return it;
		}

		/// Writes open, the components separated by ", " and close.
		template <class FormatContext, class... Components>
		auto formatComponents(FormatContext& ctx, const StringView open, const StringView close, const Components&... components) const
		{
			auto out = ctx.out();
			out = std::copy(open.begin(), open.end(), out);

			bool first = true;
			const auto one = [&](const auto& component)
			{
				if (not std::exchange(first, false))
				{
					*out++ = U',';
					*out++ = U' ';
				}

				if (specificationLength == 0)
				{
					out = fmt::vformat_to(out, fmt::basic_string_view<char32_t>{ U"{}" },
						fmt::make_format_args<fmt::buffer_context<char32_t>>(component));
				}
				else
				{
					char32 pattern[MaxSpecification + 3] = { U'{', U':' };
					std::copy(specification, specification + specificationLength, pattern + 2);
					pattern[specificationLength + 2] = U'}';
					out = fmt::vformat_to(out, fmt::basic_string_view<char32_t>{ pattern, specificationLength + 3 },
						fmt::make_format_args<fmt::buffer_context<char32_t>>(component));
				}
			};
			(one(components), ...);

			return std::copy(close.begin(), close.end(), out);
		}
	};
}

// {fmt}'s formatting engine for char32_t is instantiated once, in Format.cpp: without this, every
// file that formats char32_t text would compile its own copy.
/** @cond INTERNAL */
extern template void fmt::detail::vformat_to<char32_t>(fmt::detail::buffer<char32_t>&, fmt::basic_string_view<char32_t>,
	fmt::basic_format_args<fmt::buffer_context<char32_t>>, fmt::detail::locale_ref);
/** @endcond */

/// \cond
/// String and StringView inside {fmt} char32_t format strings, with every string specification.
template <>
struct fmt::formatter<qrv::String, char32_t> : fmt::formatter<fmt::basic_string_view<char32_t>, char32_t>
{
	/// Writes the text with the placeholder's specification.
	template <class FormatContext>
	auto format(const qrv::String& text, FormatContext& ctx) const
	{
		return fmt::formatter<fmt::basic_string_view<char32_t>, char32_t>::format({ text.data(), text.size() }, ctx);
	}
};
/// \endcond

/// \cond
/// StringView inside {fmt} char32_t format strings, with every string specification.
template <>
struct fmt::formatter<qrv::StringView, char32_t> : fmt::formatter<fmt::basic_string_view<char32_t>, char32_t>
{
	/// Writes the text with the placeholder's specification.
	template <class FormatContext>
	auto format(const qrv::StringView text, FormatContext& ctx) const
	{
		return fmt::formatter<fmt::basic_string_view<char32_t>, char32_t>::format({ text.data(), text.size() }, ctx);
	}
};
/// \endcond
