// The engine's exception family. Handlers catch `Error` by reference beside the standard
// exceptions: it deliberately does not derive from std::exception.
#pragma once

#include <type_traits>
#include "Format.hpp"
#include "String.hpp"
#include "StringView.hpp"

namespace qrv
{
	/// The base of the engine's exceptions: a message and the name of its class.
	class Error
	{
	public:
		/// Makes an error with an empty message.
		Error() = default;

		/// Makes an error with the given message.
		explicit Error(const char32* message) : m_message{ message } {}

		/// Makes an error with the given message.
		explicit Error(StringView message) : m_message{ message } {}

		/// Makes an error with the given message.
		explicit Error(const String& message) : m_message{ message } {}

		/// Takes the message over; `message` is left empty.
		explicit Error(String&& message) noexcept : m_message{ std::move(message) } {}

		/// Copies an error.
		Error(const Error&) = default;

		/// Moves an error.
		Error(Error&&) noexcept = default;

		/// Copies an error.
		Error& operator=(const Error&) = default;

		/// Moves an error.
		Error& operator=(Error&&) noexcept = default;

		/// Destroys the error.
		virtual ~Error() = default;

		/// The message.
		[[nodiscard]] const String& what() const noexcept { return m_message; }

		/// The class's name, such as "ParseError".
		[[nodiscard]] virtual StringView type() const noexcept { return StringView{ U"Error" }; }

	private:
		String m_message;
	};

	/// A component or service cannot set itself up.
	class EngineError : public Error
	{
	public:
		using Error::Error;

		[[nodiscard]] StringView type() const noexcept override { return StringView{ U"EngineError" }; }
	};

	/// A text cannot be parsed.
	class ParseError : public Error
	{
	public:
		using Error::Error;

		[[nodiscard]] StringView type() const noexcept override { return StringView{ U"ParseError" }; }
	};

	/// An operation the chosen back end does not support.
	class NotImplementedError : public Error
	{
	public:
		using Error::Error;

		[[nodiscard]] StringView type() const noexcept override { return StringView{ U"NotImplementedError" }; }
	};

	// "[" type "] " message
	/// Appends the error as "[Type] message".
	void Formatter(FormatData& formatData, const Error& error);
}

/// \cond
/// Every class of the family in {fmt} char32_t format strings, as "[Type] message".
template <class T>
struct fmt::formatter<T, char32_t, std::enable_if_t<std::is_base_of_v<qrv::Error, T>>>
	: fmt::formatter<fmt::basic_string_view<char32_t>, char32_t>
{
	/// Writes the error as "[Type] message".
	template <class FormatContext>
	auto format(const qrv::Error& error, FormatContext& ctx) const
	{
		qrv::FormatData formatData;
		Formatter(formatData, error);
		return fmt::formatter<fmt::basic_string_view<char32_t>, char32_t>::format(
			{ formatData.string.data(), formatData.string.size() }, ctx);
	}
};
/// \endcond
